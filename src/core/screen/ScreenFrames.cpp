/*
 * Builds the frames that write the BNC cutting tables and the HDMI layout, and the read requests
 * for that layout. Each builder checks ScreenLimits first, so a refusal yields an empty list and a
 * message in error. The vector overloads unpack the page's flat records into a ScreenLayout and
 * pass it to the layout overloads; bncRecords and hdmiRecords pack it back with the same field
 * order.
 */
#include "ScreenFrames.h"

#include "ScreenLimits.h"
#include "ScreenLog.h"
#include "protocol/FrameCodec.h"

#include <climits>

namespace {

// Titles of the BNC tables in the order they are sent.
const char *const kBncTitles[4] = {"切割配置X表指令：", "切割配置Y表指令：", "切割配置宽度表指令：", "切割配置高度表指令："};
const char *const kBncCodes[4] = {"1d01", "1e01", "1f01", "2001"};

bool checkHdmiScreen(const ScreenLayout &l, QString *error)
{
    return ScreenLimits::pixel(l.startX, ScreenLimits::startXName(), error)
        && ScreenLimits::pixel(l.startY, ScreenLimits::startYName(), error)
        && ScreenLimits::pixel(l.cardWidth, ScreenLimits::widthName(), error)
        && ScreenLimits::pixel(l.cardHeight, ScreenLimits::heightName(), error)
        && ScreenLimits::gridSize(l.columns, ScreenLimits::columnsName(), error)
        && ScreenLimits::gridSize(l.rows, ScreenLimits::rowsName(), error);
}

} // namespace

QString ScreenFrames::recordLengthText(int length, int recordSize)
{
    return tr("切割配置数据长度 %1 不是 %2 的倍数！").arg(length).arg(recordSize);
}

// The cast keeps only the low 16 bits, so out-of-range values must be refused before this call;
// the builders below check their limits first.
QString ScreenFrames::le16(qint64 value)
{
    return FrameCodec::le16(quint16(value));
}

QString ScreenFrames::writeFrame(const QString &code, int destination, int output, const QString &data)
{
    // A single QString::arg call with several strings fills only %1..%9, so a second call fills
    // %10 with the byte count and %11 with the data. The count is data.size()/2 because each byte
    // is two hex digits: one le16 value of 4 digits gives a length of 2.
    return QStringLiteral("%1%2%3%4%5%6%7%8%9%10%11")
        .arg(QStringLiteral("55aa00"), code, QStringLiteral("fe"), FrameCodec::hexByte(destination),
             FrameCodec::hexByte(output), QStringLiteral("01"), QStringLiteral("0000"), QStringLiteral("0100"),
             QStringLiteral("00000000"))
        .arg(FrameCodec::le16(quint16(data.size() / 2)), data);
}

QString ScreenFrames::readFrame(const QString &code, int destination, int length)
{
    // Built the same way as writeFrame, but the output byte is 00 and the frame ends with the
    // requested length instead of data.
    return QStringLiteral("%1%2%3%4%5%6%7%8%9%10")
        .arg(QStringLiteral("55aa00"), code, QStringLiteral("fe"), FrameCodec::hexByte(destination),
             QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("0000"), QStringLiteral("0000"),
             QStringLiteral("00000000"))
        .arg(FrameCodec::le16(quint16(length)));
}

QStringList ScreenFrames::bnc(const ScreenLayout &layout, QString *error)
{
    if (error)
        error->clear();
    // Split in one pass so each port's cards keep their order from layout.cards, which becomes
    // their order in the tables.
    QVector<ScreenCard> perPort[4];
    for (const ScreenCard &c : layout.cards) {
        if (c.port == ScreenCard::kHdmiPort)
            continue; // the HDMI list's cards, sent by hdmi()
        if (!ScreenLimits::inRange(c.port, 1, 4, tr("BNC口"), error))
            return {};
        perPort[c.port - 1] << c;
    }
    // Every port is checked before any frame is built, so a refusal never leaves a partial list.
    for (const QVector<ScreenCard> &cards : perPort) {
        if (!ScreenLimits::cards(cards, ScreenLimits::kMaxByte, error))
            return {};
    }
    QStringList frames;
    for (int port = 1; port <= 4; ++port) {
        const QVector<ScreenCard> &cards = perPort[port - 1];
        // An unused port sends nothing; a layout with only HDMI cards returns an empty list with
        // error cleared.
        if (cards.isEmpty())
            continue;
        // Each table is the port's values joined together: two cards give X table data of 8 hex
        // digits, sent with a length of 4.
        QString tables[4];
        for (const ScreenCard &c : cards) {
            tables[0] += le16(c.x);
            tables[1] += le16(c.y);
            tables[2] += le16(c.width);
            tables[3] += le16(c.height);
        }
        for (int t = 0; t < 4; ++t) {
            frames << writeFrame(QLatin1String(kBncCodes[t]), kAllCards, port, tables[t]);
            qCDebug(lcScreen).noquote() << QStringLiteral("BNC口%1").arg(port) + QString::fromUtf8(kBncTitles[t])
                                        << "写数据:" << frames.last();
        }
    }
    qCDebug(lcScreen).noquote() << "屏体连接配置指令内容:" << frames;
    return frames;
}

QStringList ScreenFrames::bnc(const QVector<int> &port1, const QVector<int> &port2, const QVector<int> &port3,
                              const QVector<int> &port4, QString *error)
{
    ScreenLayout layout;
    const QVector<int> *ports[4] = {&port1, &port2, &port3, &port4};
    for (int p = 0; p < 4; ++p) {
        const QVector<int> &v = *ports[p];
        // For example, 14 values make two cards, while 10 values are refused with the length text.
        if (v.size() % kBncRecordSize != 0) {
            if (error)
                *error = recordLengthText(v.size(), kBncRecordSize);
            return {};
        }
        for (int i = 0; i < v.size(); i += kBncRecordSize) {
            ScreenCard c;
            // Index 1, the port stored in the record, is skipped; the vector's position sets the
            // port instead.
            c.sendingCard = v[i];
            c.port = p + 1;
            c.number = v[i + 2];
            c.x = v[i + 3];
            c.y = v[i + 4];
            c.width = v[i + 5];
            c.height = v[i + 6];
            layout.cards << c;
        }
    }
    return bnc(layout, error);
}

QStringList ScreenFrames::hdmi(const ScreenLayout &layout, QString *error)
{
    if (error)
        error->clear();
    // Only port-0 cards count here; cards on BNC ports in the same layout are ignored.
    const QVector<ScreenCard> cards = layout.cardsOn(ScreenCard::kHdmiPort);
    if (cards.isEmpty()) {
        if (error)
            *error = noHdmiRecordText();
        return {};
    }
    if (!checkHdmiScreen(layout, error) || !ScreenLimits::cards(cards, ScreenLimits::kMaxHdmiCard, error))
        return {};
    QStringList frames;
    // Screen-wide frames go to all cards on output 0; a null title still sends the frame but skips
    // the log line.
    const auto wide = [&frames](const char *code, const QString &data, const char *title) {
        frames << writeFrame(QLatin1String(code), kAllCards, 0, data);
        if (title)
            qCDebug(lcScreen).noquote() << title << "写数据:" << frames.last();
    };
    wide("1701", le16(layout.startX), "HDMI切割配置X指令：");
    wide("1801", le16(layout.startY), "HDMI切割配置Y指令：");
    wide("2801", le16(layout.cardWidth), "HDMI切割配置宽度指令：");
    wide("2701", le16(layout.cardHeight), "HDMI切割配置高度指令：");
    // Columns, rows and the hide flag travel as one byte each; the four values before them travel
    // as 16-bit values.
    wide("2201", FrameCodec::hexByte(layout.columns), nullptr);
    wide("2301", FrameCodec::hexByte(layout.rows), nullptr);
    wide("2401", FrameCodec::hexByte(layout.hideLine ? 1 : 0), nullptr);
    for (const ScreenCard &c : cards) {
        // Per-card frames are addressed to the card's number rather than all cards; two cards give
        // 7 + 8 = 15 frames in all.
        frames << writeFrame(QStringLiteral("3801"), c.number, 0, le16(c.x))
               << writeFrame(QStringLiteral("3901"), c.number, 0, le16(c.y))
               << writeFrame(QStringLiteral("3201"), c.number, 0, le16(c.width))
               << writeFrame(QStringLiteral("3301"), c.number, 0, le16(c.height));
    }
    qCDebug(lcScreen).noquote() << "屏体连接HDMI配置数据" << frames;
    return frames;
}

QStringList ScreenFrames::hdmi(int coordX, int coordY, int width, int height, int columns, int rows, int hideLine,
                               const QVector<int> &records, QString *error)
{
    if (records.size() % kHdmiRecordSize != 0) {
        if (error)
            *error = recordLengthText(records.size(), kHdmiRecordSize);
        return {};
    }
    ScreenLayout layout;
    layout.startX = coordX;
    layout.startY = coordY;
    layout.cardWidth = width;
    layout.cardHeight = height;
    layout.columns = columns;
    layout.rows = rows;
    // Only exactly 1 sets hideLine; 0, 2 or -1 all clear it.
    layout.hideLine = hideLine == 1;
    for (int i = 0; i < records.size(); i += kHdmiRecordSize) {
        // ScreenCard's default port is the HDMI port, so cardsOn in hdmi() picks up every card
        // built here.
        ScreenCard c;
        c.number = records[i];
        c.x = records[i + 1];
        c.y = records[i + 2];
        c.width = records[i + 3];
        c.height = records[i + 4];
        layout.cards << c;
    }
    return hdmi(layout, error);
}

QStringList ScreenFrames::readList(int count, QString *error)
{
    if (error)
        error->clear();
    // A count of 0 gets its own message before the range check, which would also reject it.
    if (count == 0) {
        if (error)
            *error = noCardCountText();
        return {};
    }
    if (!ScreenLimits::inRange(count, 1, ScreenLimits::kMaxHdmiCard, ScreenLimits::cardCountName(), error))
        return {};
    QStringList frames;
    // Read lengths match the write widths: 2 bytes for the 16-bit values and 1 for columns, rows
    // and the hide flag. Three cards give 4 + 3 + 12 = 19 frames.
    for (const char *code : {"1701", "1801", "2801", "2701"})
        frames << readFrame(QLatin1String(code), kAllCards, 2);
    for (const char *code : {"2201", "2301", "2401"})
        frames << readFrame(QLatin1String(code), kAllCards, 1);
    for (int n = 1; n <= count; ++n) {
        for (const char *code : {"3801", "3901", "3201", "3301"})
            frames << readFrame(QLatin1String(code), n, 2);
    }
    return frames;
}

namespace {
// Saturated, not wrapped: a value too large for the vector stays out of range and is refused.
int clampToInt(qint64 v)
{
    // For example, 3,000,000,000 becomes 2,147,483,647 rather than wrapping to a negative value.
    return int(qBound<qint64>(INT_MIN, v, INT_MAX));
}
} // namespace

QVector<int> ScreenFrames::bncRecords(const QVector<ScreenCard> &cards)
{
    QVector<int> v;
    v.reserve(cards.size() * kBncRecordSize);
    // Field order matches what bnc(port1..port4) unpacks: sending card at 0, port at 1, number at
    // 2, then x, y, width and height.
    for (const ScreenCard &c : cards)
        v << c.sendingCard << c.port << c.number << clampToInt(c.x) << clampToInt(c.y) << clampToInt(c.width)
          << clampToInt(c.height);
    return v;
}

QVector<int> ScreenFrames::hdmiRecords(const QVector<ScreenCard> &cards)
{
    QVector<int> v;
    v.reserve(cards.size() * kHdmiRecordSize);
    for (const ScreenCard &c : cards)
        v << c.number << clampToInt(c.x) << clampToInt(c.y) << clampToInt(c.width) << clampToInt(c.height);
    return v;
}
