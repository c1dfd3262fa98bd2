#pragma once

#include <QString>

// Request prefixes (38 hex digits: header up to the length field) of every receiving-card
// parameter. The value follows as big-endian hex digits of the register's width.
namespace RegisterMap {

// Module configuration
constexpr char kModuleChip[] = "55aa000300fe0100ffffff0100010000000100";
constexpr char kOePolarity[] = "55aa000400fe0100ffffff0100020000000100";
constexpr char kChipAmount[] = "55aa001100fe0100ffffff0100020000000100";
constexpr char kTotalDataGroups[] = "55aa000800fe0100ffffff0100060000000200";
constexpr char kDataGroupWidth[] = "55aa000801fe0100ffffff0100060000000100";
constexpr char kDataGroupHeight[] = "55aa000803fe0100ffffff0100060000000100";
constexpr char kModuleWidth[] = "55aa000600fe0100ffffff0100040000000100";
constexpr char kModuleHeight[] = "55aa000700fe0100ffffff0100050000000100";
constexpr char kDecoding[] = "55aa000900fe0100ffffff0100070000000100";
constexpr char kScan[] = "55aa000a00fe0100ffffff0100080000000100";
constexpr char kColumns[] = "55aa000c00fe0100ffffff01000a0000000100";
constexpr char kRows[] = "55aa000b00fe0100ffffff0100090000000100";
constexpr char kDirection[] = "55aa000d00fe0100ffffff01000b0000000100";
// Followed by the record length (little-endian) and the entries.
constexpr char kProductRecord[] = "55aa000203fe0100ffffff010000000000";

// Basic parameters
constexpr char kRefreshFreq[] = "55aa005000fe0100ffffff0100400000000200";
constexpr char kRefreshRate[] = "55aa005100fe0100ffffff0100420000000100";
constexpr char kDclkFreq[] = "55aa005d00fe01000000000100520000000200";
constexpr char kSingleLineGclkCnt[] = "55aa005c01fe01000000000100520000000200";
constexpr char kGclkFreq[] = "55aa005c00fe01000000000100500000000200";
constexpr char kDclkPhase[] = "55aa005f00fe01000000000100550000000100";
constexpr char kLineBlanking[] = "55aa005500fe0100ffffff0100460000000100";
constexpr char kGclkDouble[] = "55aa005501fe0100ffffff0100460000000100";
constexpr char kNewLine[] = "55aa005700fe0100ffffff0100480000000100";
constexpr char kGrayLevels[] = "55aa005200fe0100ffffff0100420000000100";
// The single-parameter button writes gray levels to register 0x43.
constexpr char kGrayLevelsSingle[] = "55aa005200fe0100ffffff0100430000000100";
constexpr char kDutyRatio[] = "55aa005e00fe01000000000100540000000100";
constexpr char kBrightness[] = "55aa005800fe0100ffffff01003e0000000200";
constexpr char kAfterGlow[] = "55aa005600fe0100ffffff0100470000000100";
constexpr char kConnectIcAmount[] = "55aa006f01fe01000000000100560000000200";
constexpr char kMbi5353Block[] = "55aa008300fe01000000000100560000001800";
constexpr char kPhaseCount[] = "55aa006000fe01000000000100560000000100";
constexpr char kPhaseDelay[] = "55aa006a00fe0100ffffff0100890000000200";
constexpr char kDclkHigh[] = "55aa006100fe0100ffffff0100800000000100";
constexpr char kDclkLow[] = "55aa006200fe0100ffffff0100810000000100";
constexpr char kDclkOdd[] = "55aa006300fe0100ffffff0100820000000100";
constexpr char kDclkFirstHalf[] = "55aa006400fe0100ffffff0100830000000100";
constexpr char kDclkSecondHalf[] = "55aa006500fe0100ffffff0100840000000100";
constexpr char kDclkOddCopy[] = "55aa006600fe0100ffffff0100850000000100";
constexpr char kGclkFirstHalf[] = "55aa006700fe0100ffffff0100860000000100";
constexpr char kGclkSecondHalf[] = "55aa006800fe0100ffffff0100870000000100";
constexpr char kGclkOdd[] = "55aa006900fe0100ffffff0100880000000100";
// A complete frame: the value is always 01.
constexpr char kClockParamsValid[] = "55aa006b00fe0100ffffff01008b000000010001";

// ICND2065
constexpr char kIcnd2065Block[] = "55aa008301fe0100ffffff0100650000001a01";
constexpr char kIcndBlankingLevel[] = "55aa000200fe0100ffffff0100480000000100";
constexpr char kIcndDivisionFreq[] = "55aa000400fe01000000000100520000000200";

// The module chip read that starts a read back.
constexpr char kReadChip[] = "55aa000300fe0100ffffff0000010000000100";

// prefix + value as lowercase hex of 2 x bytes digits; empty when the value does not fit.
QString frame(const char *prefix, qint64 value, int bytes);

} // namespace RegisterMap
