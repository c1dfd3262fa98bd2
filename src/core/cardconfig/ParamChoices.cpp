#include "ParamChoices.h"

#include "ClockMath.h"

namespace ParamChoices {
namespace {

QStringList numbered(int from, int to, const QString &suffix)
{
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
    static const QStringList l{QStringLiteral("通用IC"), QStringLiteral("MBI5051"), QStringLiteral("MBI5153"),
                               QStringLiteral("MBI5252"), QStringLiteral("MBI5353"), QStringLiteral("未知")};
    return l;
}

const QStringList &moduleChips2()
{
    static const QStringList l{QStringLiteral("通用IC"), QStringLiteral("MBI5051"), QStringLiteral("MBI5153"),
                               QStringLiteral("MBI5252"), QStringLiteral("MBI5353"), QStringLiteral("MBI5359"),
                               QStringLiteral("ICND2065"), QStringLiteral("未知")};
    return l;
}

const QStringList &oePolarities()
{
    static const QStringList l{QStringLiteral("低有效"), QStringLiteral("高有效")};
    return l;
}

const QStringList &decodings()
{
    static const QStringList l{QStringLiteral("静态无需译码"), QStringLiteral("74HC138译码"),
                               QStringLiteral("直通译码"), QStringLiteral("74HC595译码")};
    return l;
}

const QStringList &scans()
{
    static const QStringList l = QStringList{QStringLiteral("静态")} + numbered(2, 32, QStringLiteral("扫"));
    return l;
}

const QStringList &scans2()
{
    static const QStringList l = scans() + QStringList{QStringLiteral("40扫"), QStringLiteral("48扫")};
    return l;
}

const QStringList &directions()
{
    static const QStringList l{QStringLiteral("从左到右"), QStringLiteral("从右到左"),
                               QStringLiteral("从上到下"), QStringLiteral("从下到上")};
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
    static const QStringList l{QStringLiteral("扫描方式"), QStringLiteral("DCLK频率"), QStringLiteral("DCLK相位"),
                               QStringLiteral("余晖控制结束时刻"), QStringLiteral("刷新倍率"), QStringLiteral("灰度级数"),
                               QStringLiteral("GCLK频率"), QStringLiteral("DCLK占空比"), QStringLiteral("行消隐时间"),
                               QStringLiteral("换行时刻")};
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
    return position + 1;
}

int scan2PositionOfFileValue(int value)
{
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
    const int max = maxDclkPhase(newDclkText);
    bool ok = false;
    const int previous = previousPhase.toInt(&ok);
    if (ok && previous >= 0 && previous <= max)
        return QString::number(previous);
    return QString::number(max);
}

} // namespace ParamChoices
