/*
 * Applies one read-back reply, identified by its register code and hex data, to the configuration
 * model. dispatch() ignores codes it does not list, checks that the data is even-length hex and
 * parses short data as a number held in a Reply. It then routes each code to a field as a list
 * position, a choice text matched against ParamChoices, a plain number or a register block. The
 * returned Outcome says whether the code was handled, whether the model changed and which warnings
 * arose. For the chip reply it also says which list to read next and which page to show.
 * productRecord() handles the product text record the same way through ProductRecord::decode.
 */
#include "ReadBackDispatcher.h"

#include "ClockMath.h"
#include "ParamChoices.h"
#include "ProductRecord.h"

namespace {

using Outcome = ReadBackDispatcher::Outcome;

// The clock texts of a list whose sent kHz value equals a read-back value.
QString clockText(const QStringList &choices, qint64 khz)
{
    // Matching on the converted kHz lets different spellings of one frequency match. The first
    // matching entry wins, and an empty text means none matched.
    for (const QString &c : choices)
        if (ClockMath::frequencyToKHz(c) == khz)
            return c;
    return QString();
}

// Collects the outcome while one reply is handled; value is the parsed number, or -1 when the data
// was too long to parse.
struct Reply
{
    Outcome out;
    qint64 value = -1;

    void invalid(const QString &code, const QString &data)
    {
        out.messages << CardMessage{CardMessageText::warningTitle(),
                                    QCoreApplication::translate("ReadBackDispatcher", "回读值无效（%1）：%2").arg(code, data)};
    }
    // Every assignment marks the outcome as changed, even when the new value equals the old one.
    template<typename T, typename V>
    void set(T &field, const V &v)
    {
        field = v;
        out.changed = true;
    }
    // Sets a list position from a value sent as position + offset, within count entries.
    void setPosition(int &field, int offset, int count, const QString &code, const QString &data)
    {
        // Example: a reply of 3 with offset 1 gives position 2, while a reply of 0 gives -1 and is
        // reported invalid.
        const qint64 pos = value - offset;
        if (pos < 0 || pos >= count)
            invalid(code, data);
        else
            set(field, int(pos));
    }
    // An empty text means the reply matched no entry in the list.
    void setChoice(QString &field, const QString &text, const QString &code, const QString &data)
    {
        if (text.isEmpty())
            invalid(code, data);
        else
            set(field, text);
    }
};

bool isHexText(const QString &data)
{
    // Odd length or any non-hex character is refused; e.g. "0x12" fails on the 'x'.
    if (data.isEmpty() || data.size() % 2)
        return false;
    for (QChar c : data)
        if (!isxdigit(c.toLatin1()))
            return false;
    return true;
}

void chipReply(Reply &r, CardConfigModel &model, const QString &code, const QString &data)
{
    // An out-of-range chip both warns and ends the read-back sequence.
    if (r.value < 0 || r.value >= ParamChoices::moduleChips2().size()) {
        r.invalid(code, data);
        r.out.next = ReadBackDispatcher::Next::End;
        return;
    }
    // The card-parameter record and, for HDMI, comboBox_moduleChip_2 hold the same position.
    r.set(model.basic.moduleChip2, int(r.value));
    // An unknown chip leaves nothing more to read. ICND2065 moves to its own list and page 6, and
    // any other chip moves to the normal list and page 0.
    if (r.value == ParamChoices::kChip2Unknown) {
        r.out.next = ReadBackDispatcher::Next::End;
    } else if (r.value == ParamChoices::kChip2Icnd2065) {
        r.out.next = ReadBackDispatcher::Next::Icnd2065List;
        r.out.stackIndex = 6;
    } else {
        r.out.next = ReadBackDispatcher::Next::NormalList;
        r.out.stackIndex = 0;
    }
}

} // namespace

QString ReadBackDispatcher::icndLengthErrorText()
{
    return QCoreApplication::translate("ReadBackDispatcher", "读取ICND2065寄存器数据长度错误，请检查！");
}

ReadBackDispatcher::Outcome ReadBackDispatcher::dispatch(CardConfigModel &model, const QString &code,
                                                         const QString &rawData)
{
    // Codes are compared in lowercase. A code not listed returns an Outcome with handled false and
    // nothing else set.
    static const QStringList kCodes{
        QStringLiteral("0300"), QStringLiteral("0900"), QStringLiteral("0a00"), QStringLiteral("0c00"),
        QStringLiteral("0b00"), QStringLiteral("0d00"), QStringLiteral("5000"), QStringLiteral("5100"),
        QStringLiteral("5d00"), QStringLiteral("5c01"), QStringLiteral("5c00"), QStringLiteral("5f00"),
        QStringLiteral("5500"), QStringLiteral("5501"), QStringLiteral("5700"), QStringLiteral("5200"),
        QStringLiteral("5e00"), QStringLiteral("5800"), QStringLiteral("5600"), QStringLiteral("8300"),
        QStringLiteral("1d04"), QStringLiteral("6f01"), QStringLiteral("0400"), QStringLiteral("8301"),
        QStringLiteral("0200")};
    const QString c = code.toLower();
    Reply r;
    if (!kCodes.contains(c))
        return r.out;
    r.out.handled = true;
    const QString data = rawData.trimmed();
    if (!isHexText(data)) {
        r.invalid(c, rawData);
        // The ICND2065 block reply shows its own length error text in place of the generic one.
        if (c == QLatin1String("8301"))
            r.out.messages.last().text = icndLengthErrorText();
        // A bad chip reply ends the sequence, since the next list depends on the chip.
        if (c == QLatin1String("0300"))
            r.out.next = Next::End;
        return r.out;
    }
    bool ok = false;
    // Only up to 8 hex digits are parsed as a number; e.g. "00000190" gives 400. Longer data
    // leaves value at -1 and ok false.
    r.value = data.size() <= 8 ? data.toLongLong(&ok, 16) : -1;
    // Block replies carry register data too long for a number and are handled as a whole below.
    const bool isBlock = c == QLatin1String("8300") || c == QLatin1String("8301");
    if (!ok && !isBlock) {
        r.invalid(c, data);
        if (c == QLatin1String("0300"))
            r.out.next = Next::End;
        return r.out;
    }
    BasicParams &b = model.basic;
    Icnd2065Params &icnd = model.icnd;
    const bool onIcnd = model.isIcnd2065();
    // The value as decimal text, used where the model keeps a number as list text; e.g. data "3c"
    // gives "60".
    const QString number = QString::number(r.value);

    if (c == QLatin1String("0300")) {
        chipReply(r, model, c, data);
    } else if (c == QLatin1String("0900")) {
        r.setPosition(model.module.decode, 1, ParamChoices::decodings().size(), c, data);
    } else if (c == QLatin1String("0a00")) {
        // The field depends on the product type: BNC uses the module scan list, the others the
        // scan2 list.
        if (model.isBnc())
            r.setPosition(model.module.scan, 1, ParamChoices::scans().size(), c, data);
        else
            r.setPosition(b.scan2, 1, ParamChoices::scans2().size(), c, data);
    } else if (c == QLatin1String("0c00")) {
        // Column and row counts are taken as sent, with no range check.
        r.set(model.module.columnNum, int(r.value));
    } else if (c == QLatin1String("0b00")) {
        r.set(model.module.rowNum, int(r.value));
    } else if (c == QLatin1String("0d00")) {
        r.setPosition(model.module.direction, 1, ParamChoices::directions().size(), c, data);
    } else if (c == QLatin1String("5000")) {
        // The refresh frequency goes into the basic parameters whichever chip is set.
        r.set(b.refreshFreq, number);
    } else if (c == QLatin1String("5100")) {
        // On ICND2065 the reply is checked against the ICND refresh list and stored in the ICND
        // parameters.
        const QStringList &rates = onIcnd ? ParamChoices::icndRefreshRates() : ParamChoices::refreshRates();
        r.setChoice(onIcnd ? icnd.refreshRate : b.refreshRate, rates.contains(number) ? number : QString(), c, data);
    } else if (c == QLatin1String("5d00")) {
        r.setChoice(onIcnd ? icnd.dclkFreq : b.dclkFreq, clockText(ParamChoices::dclkFreqs(), r.value), c, data);
    } else if (c == QLatin1String("5c00")) {
        r.setChoice(onIcnd ? icnd.gclkFreq : b.gclkFreq, clockText(ParamChoices::gclkFreqs(), r.value), c, data);
    } else if (c == QLatin1String("5c01")) {
        if (onIcnd)
            r.set(icnd.singleLineDclkCnt, int(r.value));
        else
            r.setChoice(b.singleLineGclkCnt, ParamChoices::singleLineGclkCnts().contains(number) ? number : QString(), c, data);
    } else if (c == QLatin1String("5f00")) {
        r.set(onIcnd ? icnd.dclkPhase : b.dclkPhase, number);
    } else if (c == QLatin1String("5500")) {
        r.set(b.tDead, int(r.value));
    } else if (c == QLatin1String("5501")) {
        r.set(b.gclkDouble, r.value != 0);
    } else if (c == QLatin1String("5700")) {
        r.set(onIcnd ? icnd.newLine2 : b.newLine, int(r.value));
    } else if (c == QLatin1String("5200")) {
        // Like the combo: a depth the list does not offer keeps the current entry.
        if (ParamChoices::grayLevels().contains(number))
            r.set(onIcnd ? icnd.grayLevels : b.grayLevels, number);
    } else if (c == QLatin1String("5e00")) {
        r.setChoice(onIcnd ? icnd.dutyRatio : b.dutyRatio,
                    ParamChoices::dutyRatios().contains(number) ? number : QString(), c, data);
    } else if (c == QLatin1String("5800")) {
        const int value = int(r.value);
        // Values over 16 bits are refused; e.g. 0x10000 is reported invalid.
        if (r.value > 0xffff) {
            r.invalid(c, data); // two bytes on the card
        } else if (onIcnd) {
            r.set(icnd.brightness, ClockMath::brightnessLabel(value));
        } else {
            // The label may not parse back to the value; the value itself is what goes out again.
            r.set(b.brightness, ClockMath::brightnessLabel(value));
            r.set(b.brightnessRegister, value);
        }
    } else if (c == QLatin1String("5600")) {
        r.set(b.afterGlow, int(r.value));
    } else if (c == QLatin1String("8300")) {
        if (model.registers.setMbi5353Block(data))
            r.out.changed = true;
        else
            r.invalid(c, data);
    } else if (c == QLatin1String("1d04")) {
        // Exactly two bytes are accepted, and they are stored in uppercase.
        if (data.size() == 4)
            r.set(model.registers.mbi5353Extra, data.toUpper());
        else
            r.invalid(c, data);
    } else if (c == QLatin1String("6f01")) {
        // Two byte fields, high byte first as the write carries it.
        if (data.size() == 4)
            r.set(b.connectIcAmount, data.mid(0, 2).toInt(nullptr, 16) * 256 + data.mid(2, 2).toInt(nullptr, 16));
        else
            r.invalid(c, data);
    } else if (c == QLatin1String("0400")) {
        // Prefers a DCLK list entry with this kHz value. Otherwise a positive value is shown
        // divided by 1000, e.g. 12500 becomes "12.5", and zero is invalid.
        QString text = clockText(ParamChoices::dclkFreqs(), r.value);
        if (text.isEmpty() && r.value > 0)
            text = QString::number(r.value / 1000.0);
        r.setChoice(icnd.freqDivCoef, text, c, data);
    } else if (c == QLatin1String("8301")) {
        // A block that setIcnd2065Block refuses gets the length warning rather than the generic
        // invalid one.
        if (model.registers.setIcnd2065Block(data))
            r.out.changed = true;
        else
            r.out.messages << CardMessage{CardMessageText::warningTitle(), icndLengthErrorText()};
    } else if (c == QLatin1String("0200")) {
        // Bits 0 to 2 give the level, and bit 3 set means enhance off; e.g. 0x0b gives level 3
        // with enhance false.
        r.set(icnd.deadTimeLevel, int(r.value & 0x07));
        r.set(icnd.deadTimeEnhance, (r.value & 0x08) == 0);
    }
    return r.out;
}

ReadBackDispatcher::Outcome ReadBackDispatcher::productRecord(CardConfigModel &model, const QString &data)
{
    Outcome out;
    out.handled = true;
    CardMessage message;
    // The texts are decoded straight into the model. decode leaves them untouched on failure, so
    // the warning is then the only effect.
    if (ProductRecord::decode(data.trimmed(), model.productTexts(), &message))
        out.changed = true;
    else
        out.messages << message;
    return out;
}
