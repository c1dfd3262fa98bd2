/*
 * Builds the fixed option lists of the configuration page's combo boxes as stored values, plus
 * helpers that map list positions, file values, scan line counts and DCLK phases, and turn values
 * into shown labels. Each list is a function-local static, built on its first call and returned by
 * reference from then on; scans2, dclkFreqs and gclkFreqs are built from scans and the shared
 * kClockAbove4 series. Code compares stored values or positions, and label() translates only for
 * display, so a translation never changes what is stored.
 */
#include "ParamChoices.h"

#include "ClockMath.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace ParamChoices {
namespace {

// The Chinese texts are the stored values (files and the board library hold them); each is
// also the source text of its label, translated where it is shown (label()).
QStringList values(std::initializer_list<const char *> texts)
{
    QStringList out;
    // QT_TRANSLATE_NOOP only marks a text for extraction and leaves it unchanged, so each entry
    // keeps its UTF-8 source text as the stored value.
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

QStringList numbered(int from, int to, const QString &suffix)
{
    // Both ends are included, so numbered(2, 32, s) gives 31 entries; when `to` is below `from`
    // the list is empty, which is how dclkPhases gives no phases for an unlisted frequency.
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i) + suffix;
    return out;
}

// The clock series are 500 MHz divided by whole tick counts, rounded to one decimal.
const QStringList kClockAbove4{
    QStringLiteral("4.0"), QStringLiteral("4.2"), QStringLiteral("4.3"), QStringLiteral("4.5"),
    QStringLiteral("4.6"), QStringLiteral("4.8"), QStringLiteral("5.0"), QStringLiteral("5.2"),
    QStringLiteral("5.4"), QStringLiteral("5.7"), QStringLiteral("6.0"), QStringLiteral("6.3"),
    QStringLiteral("6.6"), QStringLiteral("6.9"), QStringLiteral("7.4"), QStringLiteral("7.8"),
    QStringLiteral("8.3"), QStringLiteral("8.9"), QStringLiteral("9.6"), QStringLiteral("10.4"),
    QStringLiteral("11.4"), QStringLiteral("12.5"), QStringLiteral("13.9"), QStringLiteral("15.6"),
    QStringLiteral("17.9"), QStringLiteral("20.8"), QStringLiteral("25.0"), QStringLiteral("31.3")};

} // namespace

const QStringList &moduleChips()
{
    // Only the first and last texts are marked for translation; the chip model names are stored
    // and shown as they are.
    static const QStringList l = values({
        QT_TRANSLATE_NOOP("ParamChoices", "通用IC"), "MBI5051", "MBI5153", "MBI5252", "MBI5353",
        QT_TRANSLATE_NOOP("ParamChoices", "未知")});
    return l;
}

const QStringList &moduleChips2()
{
    // This order fixes the header's constants: MBI5353 at 4, ICND2065 at 6 and the last entry at
    // 7, so inserting a chip here shifts them.
    static const QStringList l = values({
        QT_TRANSLATE_NOOP("ParamChoices", "通用IC"), "MBI5051", "MBI5153", "MBI5252", "MBI5353", "MBI5359",
        "ICND2065", QT_TRANSLATE_NOOP("ParamChoices", "未知")});
    return l;
}

const QStringList &oePolarities()
{
    static const QStringList l = values({
        QT_TRANSLATE_NOOP("ParamChoices", "低有效"), QT_TRANSLATE_NOOP("ParamChoices", "高有效")});
    return l;
}

const QStringList &decodings()
{
    static const QStringList l = values({
        QT_TRANSLATE_NOOP("ParamChoices", "静态无需译码"), QT_TRANSLATE_NOOP("ParamChoices", "74HC138译码"),
        QT_TRANSLATE_NOOP("ParamChoices", "直通译码"), QT_TRANSLATE_NOOP("ParamChoices", "74HC595译码")});
    return l;
}

const QStringList &scans()
{
    // Position 0 is the static entry and position p from 1 to 31 is p + 1 scan lines, 32 entries
    // in all.
    static const QStringList l = values({QT_TRANSLATE_NOOP("ParamChoices", "静态")}) + numbered(2, 32, QStringLiteral("扫"));
    return l;
}

const QStringList &scans2()
{
    // The two appended entries land at positions 32 and 33, the values of kScan2Lines40 and
    // kScan2Lines48.
    static const QStringList l = scans() + QStringList{QStringLiteral("40扫"), QStringLiteral("48扫")};
    return l;
}

const QStringList &directions()
{
    static const QStringList l = values({
        QT_TRANSLATE_NOOP("ParamChoices", "从左到右"), QT_TRANSLATE_NOOP("ParamChoices", "从右到左"),
        QT_TRANSLATE_NOOP("ParamChoices", "从上到下"), QT_TRANSLATE_NOOP("ParamChoices", "从下到上")});
    return l;
}

const QStringList &refreshRates()
{
    static const QStringList l{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8")};
    return l;
}

const QStringList &dclkFreqs()
{
    static const QStringList l = [] {
        QStringList out;
        // Tenths 20 to 39 give "2.0" to "3.9", 20 entries, and the 28 of kClockAbove4 bring the
        // list to 48.
        for (int tenths = 20; tenths < 40; ++tenths)
            out << QString::number(tenths / 10.0, 'f', 1);
        return out + kClockAbove4;
    }();
    return l;
}

const QStringList &gclkFreqs()
{
    static const QStringList l = QStringList{QStringLiteral("3.9")} + kClockAbove4;
    return l;
}

const QStringList &singleLineGclkCnts()
{
    static const QStringList l{QStringLiteral("1024"), QStringLiteral("512"), QStringLiteral("256"),
                               QStringLiteral("128"), QStringLiteral("64")};
    return l;
}

const QStringList &dutyRatios()
{
    static const QStringList l{QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("75")};
    return l;
}

const QStringList &grayLevels()
{
    static const QStringList l{QStringLiteral("16"), QStringLiteral("15"), QStringLiteral("14"),
                               QStringLiteral("13"), QStringLiteral("12"), QStringLiteral("-1")};
    return l;
}

const QStringList &icndRefreshRates()
{
    static const QStringList l{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"),
                               QStringLiteral("8"), QStringLiteral("16"), QStringLiteral("32")};
    return l;
}

const QStringList &icndPhases()
{
    static const QStringList l = numbered(0, 9, QString());
    return l;
}

const QStringList &parTypes()
{
    static const QStringList l = values({
        QT_TRANSLATE_NOOP("ParamChoices", "扫描方式"), QT_TRANSLATE_NOOP("ParamChoices", "DCLK频率"),
        QT_TRANSLATE_NOOP("ParamChoices", "DCLK相位"), QT_TRANSLATE_NOOP("ParamChoices", "余晖控制结束时刻"),
        QT_TRANSLATE_NOOP("ParamChoices", "刷新倍率"), QT_TRANSLATE_NOOP("ParamChoices", "灰度级数"),
        QT_TRANSLATE_NOOP("ParamChoices", "GCLK频率"), QT_TRANSLATE_NOOP("ParamChoices", "DCLK占空比"),
        QT_TRANSLATE_NOOP("ParamChoices", "行消隐时间"), QT_TRANSLATE_NOOP("ParamChoices", "换行时刻")});
    return l;
}

const QStringList &sourceFrameRatesBnc()
{
    static const QStringList l{QStringLiteral("50"), QStringLiteral("60")};
    return l;
}

int scanLinesOfScan2(int position)
{
    if (position == kScan2Lines40)
        return 40;
    if (position == kScan2Lines48)
        return 48;
    // Positions 0 to 31 are the scans() entries, so position 0 gives 1 line and position 31 gives
    // 32.
    return position + 1;
}

int scan2PositionOfFileValue(int value)
{
    // A file value of 40 and the value 33 both land on position 32, and 48 and 34 both on 33;
    // zero, negatives and any other value above 34 give -1.
    if (value == 40)
        return kScan2Lines40;
    if (value == 48)
        return kScan2Lines48;
    if (value >= 1 && value <= scans2().size())
        return value - 1;
    return -1;
}

// One phase step per tick of the 500 MHz clock base within one DCLK period (T ticks), the
// finest shift the card can place: phases 0 .. T-1, so 16 phases at 31.3 MHz and 250 at 2.0 MHz.
int maxDclkPhase(const QString &dclkText)
{
    // An unlisted text returns -1 before ClockMath is asked, so periodTicks only sees listed
    // frequencies.
    if (!dclkFreqs().contains(dclkText))
        return -1;
    return ClockMath::periodTicks(dclkText) - 1;
}

QStringList dclkPhases(const QString &dclkText)
{
    return numbered(0, maxDclkPhase(dclkText), QString());
}

QString phaseAfterDclkChange(const QString &previousPhase, const QString &newDclkText)
{
    // Example: previous "20" with a new maximum of 15 gives "15", "7" stays "7", and an empty or
    // non-numeric previous phase gives the maximum; for an unlisted frequency max is -1 and the
    // result is "-1".
    const int max = maxDclkPhase(newDclkText);
    bool ok = false;
    const int previous = previousPhase.toInt(&ok);
    if (ok && previous >= 0 && previous <= max)
        return QString::number(previous);
    return QString::number(max);
}

QString label(const QString &value)
{
    // "N扫": one translation for every scan count rather than one per number.
    static const QRegularExpression scan(QStringLiteral("^(\\d+)扫$"));
    // Scan counts are matched by pattern so one "%1" translation serves every count; the static
    // expression is compiled once.
    const QRegularExpressionMatch m = scan.match(value);
    if (m.hasMatch())
        return QCoreApplication::translate("ParamChoices", "%1扫").arg(m.captured(1));
    // Any other value is looked up under its own text in the ParamChoices context; with no
    // translation Qt returns the text unchanged, so numbers such as "1024" show as stored.
    return QCoreApplication::translate("ParamChoices", value.toUtf8().constData());
}

QStringList labels(const QStringList &values)
{
    QStringList out;
    // The result has the input's size and order, so one combo position indexes both lists alike.
    out.reserve(values.size());
    for (const QString &v : values)
        out << label(v);
    return out;
}

} // namespace ParamChoices
