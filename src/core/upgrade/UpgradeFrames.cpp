/*
 * Builds an upgrade as hex text frames. build() validates the model, cuts the image with
 * SectionPlan, then emits one start frame, one data frame per section and one end frame. Every
 * frame goes through frame(), which lays out the header, code, routing bytes, counter, section
 * address, length and payload in that order.
 */
#include "UpgradeFrames.h"

#include "FirmwareFile.h"
#include "UpgradeLog.h"
#include "protocol/FrameCodec.h"

namespace {
const QString kDataCode = QStringLiteral("2102");
} // namespace

QString UpgradeFrames::startCode(FirmwareKind kind, UpgradeTarget target)
{
    // The MCU start code does not depend on the target. FPGA uses 2302 for the sending card and
    // 2402 for receiving cards.
    if (kind == FirmwareKind::Mcu)
        return QStringLiteral("2202");
    return target == UpgradeTarget::SendingCard ? QStringLiteral("2302") : QStringLiteral("2402");
}

QString UpgradeFrames::endCode(int systemType)
{
    return systemType == 0 ? QStringLiteral("2002") : QStringLiteral("2005");
}

QString UpgradeFrames::addressText(qint64 sectionCount, int index)
{
    // Each field is padded to four hex digits. A value above 0xFFFF would widen the field, which
    // build() rules out by limiting the count.
    return QStringLiteral("%1%2").arg(sectionCount, 4, 16, QLatin1Char('0')).arg(index, 4, 16, QLatin1Char('0'));
}

QString UpgradeFrames::sectionSizeText()
{
    return tr("分段大小必须在1到65535字节之间！");
}

QString UpgradeFrames::tooManySectionsText()
{
    return tr("升级文件分段数超过65535，请加大分段大小后再升级！");
}

QString UpgradeFrames::frame(const UpgradeModel &model, const QString &code, bool toAllCards, const QString &address,
                             const QString &length, const QString &data)
{
    // The fifth field is 00 for a sending-card upgrade and 01 for receiving cards.
    const bool sending = model.target == UpgradeTarget::SendingCard;
    // The sending card's own data frames go to the board itself; every other upgrade frame
    // addresses all receivers.
    const QString destAddr1 = toAllCards ? QStringLiteral("ff") : QStringLiteral("00");
    const QString destAddr2 = toAllCards ? QStringLiteral("ffff") : QStringLiteral("0000");
    // The arguments are filled by two arg() calls because one multi-argument QString::arg takes at
    // most nine strings; %10 and %11 come from the second call.
    return QStringLiteral("%1%2%3%4%5%6%7%8%9%10%11")
        .arg(QStringLiteral("55aa00"), code, QStringLiteral("fe"), QStringLiteral("01"),
             sending ? QStringLiteral("00") : QStringLiteral("01"), destAddr1, destAddr2,
             QString(QStringLiteral("01") + FrameCodec::hexByte(model.counter)), address)
        .arg(length, data);
}

QString UpgradeFrames::startFrame(const UpgradeModel &model, const SectionPlan &plan)
{
    // The length field 0400 goes with the four-byte size payload produced by le32.
    return frame(model, startCode(model.kind, model.target), true, addressText(plan.count, 0), QStringLiteral("0400"),
                 FrameCodec::le32(quint32(model.image.size())));
}

QString UpgradeFrames::dataFrame(const UpgradeModel &model, const SectionPlan &plan, int index)
{
    const int length = plan.length(index, model.sectionSize);
    // The payload is passed empty here and written in place below.
    QString text = frame(model, kDataCode, model.target == UpgradeTarget::ReceivingCards, addressText(plan.count, index),
                         FrameCodec::le16(quint16(length)), QString());
    // The section's hex goes straight into the frame: a large file is millions of characters,
    // and building it through intermediate copies took most of the list's time.
    const qint64 offset = qint64(index) * model.sectionSize;
    // The last section may be shorter, and the clamp gives 0 when the offset lies past the image,
    // so no byte outside it is read. For example, an image of 10241 bytes in 5120-byte sections at
    // index 2 gives offset 10240 and available 1.
    const int available = int(qBound<qint64>(0, model.image.size() - offset, length));
    if (available > 0) {
        static const char kHex[] = "0123456789abcdef";
        const int headerChars = text.size();
        // Reserved first: resize alone would round the capacity up, and memory is the limit here.
        text.reserve(headerChars + 2 * available);
        text.resize(headerChars + 2 * available);
        // Writes two characters per byte through data() after the resize, high nibble first.
        QChar *d = text.data() + headerChars;
        const char *bytes = model.image.constData() + offset;
        for (int i = 0; i < available; ++i) {
            const auto u = uchar(bytes[i]);
            *d++ = QLatin1Char(kHex[u >> 4]);
            *d++ = QLatin1Char(kHex[u & 0xF]);
        }
    }
    return text;
}

QString UpgradeFrames::endFrame(const UpgradeModel &model, const SectionPlan &plan)
{
    return frame(model, endCode(model.systemType), true, addressText(plan.count, 0), QStringLiteral("0100"),
                 QStringLiteral("00"));
}

QStringList UpgradeFrames::build(const UpgradeModel &model, QString *error)
{
    // The error is cleared first, so on success it is empty as well as the list being full.
    error->clear();
    if (model.image.isEmpty()) {
        *error = FirmwareFile::emptyText();
        return {};
    }
    // The size limit is repeated here, so a model filled without FirmwareFile::read still cannot
    // exceed it.
    if (model.image.size() > FirmwareFile::kMaxBuildable) {
        *error = FirmwareFile::tooLargeText();
        return {};
    }
    if (model.sectionSize < 1 || model.sectionSize > UpgradeModel::kMaxSectionSize) {
        *error = sectionSizeText();
        return {};
    }
    const SectionPlan plan = SectionPlan::of(model.image.size(), model.sectionSize);
    // Above 0xFFFF sections the count no longer fits the four hex digits of the address; for
    // example, 1-byte sections cap the image at 65535 bytes.
    if (plan.count > kMaxSections) {
        *error = tooManySectionsText();
        return {};
    }
    const bool sending = model.target == UpgradeTarget::SendingCard;
    QStringList frames;
    // Start and end frames add two to the section count.
    frames.reserve(int(plan.count) + 2);
    frames << startFrame(model, plan);
    qCDebug(lcUpgrade).noquote() << (sending ? "发送卡升级数据发送开始指令：" : "接收卡升级数据发送开始指令：")
                                 << frames.last();
    for (int i = 0; i < plan.count; ++i) {
        frames << dataFrame(model, plan, i);
        qCDebug(lcUpgrade).noquote() << "第" << i + 1 << "条升级数据指令长度：" << plan.length(i, model.sectionSize);
    }
    frames << endFrame(model, plan);
    qCDebug(lcUpgrade).noquote() << (sending ? "发送卡升级数据发送完毕指令：" : "接收卡升级数据发送完毕指令：")
                                 << frames.last();
    return frames;
}
