/*
 * Turns the smart setting wizard's answers into frames and into a module description, with
 * derive() at the centre. startFrames() lights the module with a provisional layout from the
 * step-1 answers alone. Later steps feed the full answers through derive() into walkAddresses(),
 * regularClicks() and tables(), which splits one clicked cell per walk point into row, column and
 * chip tables. boardInfo() merges the answers, the layout, the clicks and those tables into a
 * BoardInfo.
 */
#include "WizardFrames.h"

#include <QtGlobal>
#include <iterator>

#include "ParamChoices.h"
#include "RegisterMap.h"
#include "calibration/ModuleSetup.h"
#include "protocol/Command.h"
#include "protocol/FrameCodec.h"

namespace {

// Registers of the wizard's lighting mode beyond the configuration page's.
constexpr char kDataType[] = "55aa000200fe0100ffffff0100000000000100";       // 0x00
constexpr char kBoardType[] = "55aa000500fe0100ffffff0100030000000100";      // 0x03
constexpr char kHub[] = "55aa000e00fe0100ffffff01000c0000000100";            // 0x0c
constexpr char kAfterGlowPolarity[] = "55aa000f00fe0100ffffff01000d0000000100"; // 0x0d
constexpr char kChipsPerGroup[] = "55aa001900fe0100ffffff0100170000000100";  // 0x17
constexpr char kDataGroups[] = "55aa001c00fe0100ffffff01001b0000000100";     // 0x1b
constexpr char kPoints[] = "55aa001200fe0100ffffff01000f0000000200";         // 0x0f
constexpr char kPointsPerGroup[] = "55aa001e00fe0100ffffff01001d0000000200"; // 0x1d
constexpr char kColours[] = "55aa002500fe0100ffffff0100180000000100";        // 0x18
constexpr char kSerialPoints[] = "55aa002400fe0100ffffff01004e0000000100";   // 0x4e
constexpr char kState[] = "55aa002300fe0100ffffff01004f0000000100";          // 0x4f
constexpr char kCorner[] = "55aa002600fe0100ffffff0100650000000200";         // 0x65

// These are the outputs of one driver chip: a chain of n chips holds n x 16 points, and the walk
// visits 16 columns.
constexpr int kOutputsPerChip = 16;

// Colours and serial points of each data type, in BoardInfo::dataTypes() order.
struct DataTypeShape
{
    int colours;
    int serialPoints; // 0: parallel drive
};
// The table is indexed by data-type position; e.g. position 2 is 3 colours with 8 serial points.
const DataTypeShape kDataTypes[] = {{3, 0}, {3, 1}, {3, 8}, {3, 16}, {4, 1}, {4, 8}, {4, 16}};

DataTypeShape shapeOf(int dataType)
{
    // Out-of-range positions clamp to the nearest end: -1 gives position 0, and 9 gives position
    // 6.
    return kDataTypes[qBound(0, dataType, int(std::size(kDataTypes)) - 1)];
}

int dataTypeOf(int colours, int serialPoints)
{
    // The first match wins; a pair absent from the table, such as 4 colours in parallel, falls
    // back to position 0.
    for (int i = 0; i < int(std::size(kDataTypes)); ++i)
        if (kDataTypes[i].colours == colours && kDataTypes[i].serialPoints == serialPoints)
            return i;
    return 0;
}

// This is also the default for a missing state entry, so absent states count as dark.
constexpr int kDark = 4; // stateColours(): "不亮"
const char kColourLetters[] = "RGBW";

} // namespace

QStringList WizardFrames::moduleChips()
{
    return ParamChoices::moduleChips().mid(0, 5); // "未知" is what the wizard finds out, not an answer
}

QStringList WizardFrames::displayAnswers()
{
    return {tr("整个模块均匀点亮"), tr("模块部分点亮"), tr("模块不亮")};
}

QStringList WizardFrames::stateColours()
{
    return {tr("红"), tr("绿"), tr("蓝"), tr("白"), tr("不亮")};
}

QStringList WizardFrames::cornerNames()
{
    return {QStringLiteral("leftUp"), QStringLiteral("leftBottom"), QStringLiteral("rightBottom"), QStringLiteral("rightUp")};
}

QStringList WizardFrames::startFrames(const WizardAnswers &a)
{
    // The module is lit with what step 1 says before anything is known of its wiring: the
    // size is the provisional one derive() gives for these answers alone.
    WizardAnswers stepOne = a;
    // Clearing the later answers makes derive() use the step-1 scan (litRows 0), keep the OE
    // polarity (display 0) and use the default colour states.
    stepOne.display = 0;
    stepOne.litRows = 0;
    stepOne.stateColours = WizardAnswers().stateColours;
    const WizardLayout l = derive(stepOne);
    // The shape comes from the raw data type, not from the one derive() may adjust from the step-3
    // colours.
    const DataTypeShape shape = shapeOf(a.dataType);
    using RegisterMap::frame;

    Command ics; // the chips on one data group's chain, all colours
    ics.setCode(QStringLiteral("6f00"));
    ics.setAddress(QStringLiteral("57000000"));
    ics.setLength(QStringLiteral("0200"));
    // Chips times colours is written as four hex digits, capped at 0xFFFF: 4 chips x 3 colours =
    // 12 gives "000c".
    ics.setData(QStringLiteral("%1").arg(qBound(0, a.chipsPerGroup * shape.colours, 0xFFFF), 4, 16, QLatin1Char('0')));

    // Answers that may exceed a byte are clamped with qBound before framing, while size, scan,
    // decoding and data groups come from the provisional layout.
    return {
        frame(kDataType, a.dataType, 1),
        frame(kBoardType, a.boardType, 1),
        frame(RegisterMap::kModuleChip, a.moduleChip, 1),
        QStringLiteral("55aa001300fe0100ffffff010011000000010010"),
        frame(RegisterMap::kOePolarity, a.oePolarity, 1),
        frame(RegisterMap::kModuleWidth, l.width, 1),
        frame(RegisterMap::kModuleHeight, l.height, 1),
        frame(RegisterMap::kDecoding, l.decoding + 1, 1),
        frame(RegisterMap::kScan, l.scan + 1, 1),
        frame(RegisterMap::kColumns, qBound(1, a.moduleColumns, 0xFF), 1),
        frame(RegisterMap::kRows, qBound(1, a.moduleRows, 0xFF), 1),
        frame(RegisterMap::kDirection, a.direction + 1, 1),
        frame(kHub, qBound(0, a.hub, 0xFF), 1),
        frame(kAfterGlowPolarity, a.afterGlow, 1),
        QStringLiteral("55aa003101fe0100ffffff0100d0000000040000000000"),
        QStringLiteral("55aa003201fe0100ffffff0100d400000002000080"),
        QStringLiteral("55aa003301fe0100ffffff0100d600000002000010"),
        QStringLiteral("55aa001700fe0100ffffff010015000000010001"),
        QStringLiteral("55aa001800fe0100ffffff010016000000010080"),
        frame(kChipsPerGroup, qBound(1, a.chipsPerGroup, 0xFF), 1),
        QStringLiteral("55aa001b00fe0100ffffff01001a000000010001"),
        frame(kDataGroups, l.dataGroups, 1),
        QStringLiteral("55aa001100fe0100ffffff01000e000000010020"),
        frame(kPoints, qBound(1, a.points, 0xFFFF), 2),
        QStringLiteral("55aa000800fe0100ffffff010006000000010001"),
        QStringLiteral("55aa003000fe0100ffffff0100C8000000010003"),
        QStringLiteral("55aa00b100fe0100000000010080000000010003"),
        QStringLiteral("55aa005100fe0100ffffff010042000000010001"),
        QStringLiteral("55aa005500fe0100ffffff01004600000001003c"),
        QStringLiteral("55aa005600fe0100ffffff01004700000001001e"),
        QStringLiteral("55aa005700fe0100ffffff01004800000001001e"),
        QStringLiteral("55aa005800fe0100ffffff010049000000010080"),
        QStringLiteral("55aa005900fe0100ffffff01004a00000002000200"),
        QStringLiteral("55aa005a00fe0100ffffff01004c00000002000020"),
        frame(kPointsPerGroup, qBound(1, a.points / l.dataGroups, 0xFFFF), 2),
        ics.frameText(),
        frame(kColours, shape.colours, 1),
        frame(kSerialPoints, shape.serialPoints, 1),
        QStringLiteral("55aa002600fe0100ffffff01006500000002000000"),
        // State 1, so that step 2 has a lit module to ask about.
        stateFrame(1),
        QStringLiteral("55aa002200fe0100ffffff01001400000001007f"),
        QStringLiteral("55aa001500fe0100ffffff01001300000001007f"),
    };
}

QStringList WizardFrames::startList(const WizardAnswers &a, const DriverRegisters &registers)
{
    // The chip's driver setup follows the start frames, chosen by the same chip position.
    return startFrames(a) + ModuleSetup::driverFrames(a.moduleChip, registers);
}

QStringList WizardFrames::layoutFrames(const WizardAnswers &a, const WizardLayout &layout)
{
    // Chip, chips per group and direction come from the answers, the rest from the layout; only
    // the frame list of ModuleSetup's result is returned.
    ModuleSetup m;
    m.chip = a.moduleChip;
    m.scan = layout.scan;
    m.decode = layout.decoding;
    m.dataGroups = layout.dataGroups;
    m.chipsPerGroup = a.chipsPerGroup;
    m.xPoints = layout.width;
    m.yPoints = layout.height;
    m.oePolarity = layout.oePolarity;
    m.direction = a.direction;
    return m.layoutFrames().frames;
}

QStringList WizardFrames::fullDriveFrames()
{
    return {QStringLiteral("55aa002200fe0100ffffff0100140000000100ff"),
            QStringLiteral("55aa001500fe0100ffffff0100130000000100ff")};
}

QString WizardFrames::stateFrame(int state)
{
    // States outside 0 to 4 are clamped, so 7 lights state 4.
    return RegisterMap::frame(kState, qBound(0, state, 4), 1);
}

QString WizardFrames::pointAddressFrame(const QList<int> &addresses)
{
    // Each address 16 bits low byte first, like the position tables.
    QString data;
    // Each address is clamped to 16 bits, e.g. 300 becomes 2c 01; the length field is twice the
    // count, so three addresses give 6.
    for (int a : addresses)
        data += FrameCodec::le16(quint16(qBound(0, a, 0xFFFF)));
    Command c;
    c.setCode(QStringLiteral("2700"));
    c.setAddress(QStringLiteral("66000000"));
    c.setLength(FrameCodec::le16(quint16(addresses.size() * 2)));
    c.setData(data);
    return c.frameText();
}

QList<int> WizardFrames::scanLineAddresses(const WizardAnswers &a)
{
    QList<int> out;
    // Chips are clamped to 1 to 15, so the list holds at most 240 addresses; 4 chips give 0 to 63.
    for (int i = 0; i < qBound(1, a.chipsPerGroup, 15) * kOutputsPerChip; ++i)
        out << i;
    return out;
}

QString WizardFrames::cornerCode(Corner corner)
{
    switch (corner) {
    case Corner::LeftUp: return QStringLiteral("0780");
    case Corner::LeftBottom: return QStringLiteral("0380");
    case Corner::RightBottom: return QStringLiteral("0007");
    case Corner::RightUp: return QStringLiteral("0003");
    }
    return QStringLiteral("0000");
}

QString WizardFrames::cornerFrame(Corner corner)
{
    return QLatin1String(kCorner) + cornerCode(corner);
}

WizardLayout WizardFrames::derive(const WizardAnswers &a)
{
    WizardLayout l;
    DataTypeShape shape = shapeOf(a.dataType);
    // A fourth state that shows a colour is a fourth colour channel; a dark one means three.
    const int fourth = a.stateColours.value(3, kDark);
    // Only serial-drive types take their colour count from step 3; parallel types keep the table's
    // count.
    if (shape.serialPoints > 0)
        shape.colours = (fourth >= 0 && fourth < kDark) ? 4 : 3;
    // For example, type 2 (3 colours, 8 serial) with a green fourth state becomes 4 colours with 8
    // serial points, position 5.
    l.dataType = dataTypeOf(shape.colours, shape.serialPoints);

    l.rgbChannel.clear();
    // Letters follow the states in order, skipping dark ones: states 0,1,2 give "RGB" and 1,0,2
    // give "GRB"; the result may be empty.
    for (int i = 0; i < shape.colours; ++i) {
        const int c = a.stateColours.value(i, kDark);
        if (c >= 0 && c < kDark)
            l.rgbChannel += QLatin1Char(kColourLetters[c]);
    }

    // A module that stays dark under a running signal has its OE the other way round.
    l.oePolarity = a.display == 2 ? 1 - qBound(0, a.oePolarity, 1) : a.oePolarity;

    // One data group's chain drives a line of chips x 16 outputs; the registers hold a byte.
    const int points = qMax(1, a.points);
    // With 4 chips and 2048 points: width is min(64, 2048) = 64 and height is 2048 / 64 = 32.
    l.width = qBound(1, qMin(a.chipsPerGroup * kOutputsPerChip, points), 0xFF);
    l.height = qBound(1, points / l.width, 0xFF);
    // One scan line lights one row per data group: the lit rows give the groups and the scan.
    if (a.litRows > 0) {
        l.dataGroups = qBound(1, a.litRows, l.height);
        l.scanLines = qBound(1, l.height / l.dataGroups, 32);
    } else {
        l.scanLines = qBound(1, a.scan + 1, 32);
        l.dataGroups = qMax(1, l.height / l.scanLines);
    }
    // The scan position is always one less than the line count.
    l.scan = l.scanLines - 1;
    l.groupWidth = l.width;
    l.groupHeight = qMax(1, l.height / l.dataGroups);
    // A single scan line takes decoding position 0; otherwise the answer is held to 1 or 2, with 0
    // or less becoming 1.
    if (l.scanLines == 1)
        l.decoding = 0;
    else
        l.decoding = a.decoding <= 0 ? 1 : qMin(a.decoding, 2);
    return l;
}

QVector<int> WizardFrames::walkAddresses(const WizardAnswers &a, const WizardLayout &l)
{
    // With 4 chips (chain 64) and 16 lines the walk is 0, 64, ... 960, then 0 to 15, then 0, 16,
    // 32, 48: 36 addresses in all, with address 0 appearing three times.
    const int chain = qMax(1, a.chipsPerGroup) * kOutputsPerChip;
    QVector<int> out;
    for (int r = 0; r < l.scanLines; ++r)
        out << r * chain;
    for (int c = 0; c < kOutputsPerChip; ++c)
        out << c;
    for (int i = 0; i < qMax(1, a.chipsPerGroup); ++i)
        out << i * kOutputsPerChip;
    return out;
}

QVector<int> WizardFrames::regularClicks(const WizardAnswers &a, const WizardLayout &l)
{
    // A regular module: the chain runs along the row and folds onto the next row of the same
    // scan line when it is longer than the module is wide.
    const int chain = qMax(1, a.chipsPerGroup) * kOutputsPerChip;
    QVector<int> out;
    for (int address : walkAddresses(a, l)) {
        const int line = address / chain;
        const int serial = address % chain;
        const int y = qMin(line + l.scanLines * (serial / l.width), l.groupHeight - 1);
        out << y * l.width + serial % l.width;
    }
    return out;
}

bool WizardFrames::tables(const WizardAnswers &a, const WizardLayout &l, const QVector<int> &clicks,
                          PointWalkTables *out, QString *error)
{
    // The click count must equal the walk length, and every cell must lie in the width x
    // group-height grid.
    const int walk = walkAddresses(a, l).size();
    const int cells = l.width * l.groupHeight;
    bool inside = true;
    for (int c : clicks)
        inside = inside && c >= 0 && c < cells;
    if (clicks.size() != walk || !inside) {
        *error = tr("走点未完成");
        return false;
    }
    PointWalkTables t;
    for (int i = 0; i < walk; ++i) {
        const quint16 x = quint16(clicks.at(i) % l.width);
        const quint16 y = quint16(clicks.at(i) / l.width);
        // Walk order decides the table: the first scanLines clicks give row indexes, the next 16
        // give column indexes, and the rest give chip columns.
        if (i < l.scanLines)
            t.rows << y;
        else if (i < l.scanLines + kOutputsPerChip)
            t.columns << x;
        else
            t.ics << x;
    }
    t.firstPointPos = clicks.first();
    t.parameters = {l.height, l.width, a.moduleColumns, a.moduleRows, l.groupWidth, l.groupHeight,
                    kOutputsPerChip, l.scanLines, qMax(1, a.chipsPerGroup), 3, 0, 0};
    *out = t;
    return true;
}

BoardInfo WizardFrames::boardInfo(const WizardAnswers &a, const WizardLayout &l, const QVector<int> &clicks,
                                  const PointWalkTables &t)
{
    BoardInfo b;
    // Each list lookup falls back to BoardInfo's default when the position is out of range; data
    // type, polarity, decoding and scan come from the layout, the other choices from the answers.
    b.dataType = BoardInfo::dataTypes().value(l.dataType, b.dataType);
    b.moduleChip = ParamChoices::moduleChips().value(a.moduleChip, b.moduleChip);
    b.oePolarity = ParamChoices::oePolarities().value(l.oePolarity, b.oePolarity);
    b.boardType = BoardInfo::boardTypes().value(a.boardType, b.boardType);
    b.width = l.width;
    b.height = l.height;
    b.dataGroups = l.dataGroups;
    b.decode = ParamChoices::decodings().value(l.decoding, b.decode);
    b.scan = ParamChoices::scans().value(l.scan, b.scan);
    b.rows = qMax(1, a.moduleRows);
    b.columns = qMax(1, a.moduleColumns);
    b.direction = ParamChoices::directions().value(a.direction, b.direction);
    b.hub = a.hub;
    b.afterGlow = ParamChoices::oePolarities().value(a.afterGlow, b.afterGlow);
    if (!l.rgbChannel.isEmpty())
        b.rgbChannel = l.rgbChannel;
    b.positions = clicks;
    // The chip table is stored as text through PointWalkFile::tableText.
    b.strAdjustIC = PointWalkFile::tableText(t.ics);
    b.channelNum = kOutputsPerChip;
    b.dataGroupWidth = l.groupWidth;
    b.dataGroupHeight = l.groupHeight;
    return b;
}
