/*
 * Assembles the frame lists behind the configuration page's buttons. moduleBatch() encodes the
 * module parameters from the model, and the send and module-configuration batches append
 * BasicBatch's frames after the product record or the module batch. The solidify and read lists
 * are returned as fixed frames, so only the write batches depend on the model.
 */
#include "TransferBatches.h"

#include "BasicBatch.h"
#include "ProductRecord.h"
#include "RegisterMap.h"
#include "protocol/Command.h"

namespace TransferBatches {
BatchResult moduleBatch(const CardConfigModel &model)
{
    const ModuleParams &m = model.module;
    BatchResult r;
    // Each entry pairs a register prefix with a value, its width in bytes and a label marked for
    // translation under the BatchResult context.
    r.add(RegisterMap::kModuleChip, m.chip, 1, QT_TRANSLATE_NOOP("BatchResult", "模组芯片"));
    r.add(RegisterMap::kOePolarity, m.oePolarity, 1, QT_TRANSLATE_NOOP("BatchResult", "OE极性"));
    r.add(RegisterMap::kChipAmount, m.chipAmount, 1, QT_TRANSLATE_NOOP("BatchResult", "单组芯片数"));
    // The total is groups per module times columns times rows, multiplied in 64 bits so that large
    // inputs do not overflow int; e.g. 2 x 4 x 3 = 24, sent as a 2-byte value.
    r.add(RegisterMap::kTotalDataGroups, qint64(m.dataGroupNum) * m.columnNum * m.rowNum, 2, QT_TRANSLATE_NOOP("BatchResult", "数据组总数"));
    r.add(RegisterMap::kDataGroupWidth, m.dataGroupWidth, 1, QT_TRANSLATE_NOOP("BatchResult", "数据组宽度"));
    r.add(RegisterMap::kDataGroupHeight, m.dataGroupHeight, 1, QT_TRANSLATE_NOOP("BatchResult", "数据组高度"));
    r.add(RegisterMap::kModuleWidth, m.xnum, 1, QT_TRANSLATE_NOOP("BatchResult", "模组宽度"));
    r.add(RegisterMap::kModuleHeight, m.ynum, 1, QT_TRANSLATE_NOOP("BatchResult", "模组高度"));
    // Decoding, scan and direction are sent one higher than the model holds, so a stored 0 is
    // written as 1.
    r.add(RegisterMap::kDecoding, m.decode + 1, 1, QT_TRANSLATE_NOOP("BatchResult", "译码方式"));
    r.add(RegisterMap::kScan, m.scan + 1, 1, QT_TRANSLATE_NOOP("BatchResult", "扫描方式"));
    r.add(RegisterMap::kColumns, m.columnNum, 1, QT_TRANSLATE_NOOP("BatchResult", "模组列数"));
    r.add(RegisterMap::kRows, m.rowNum, 1, QT_TRANSLATE_NOOP("BatchResult", "模组行数"));
    r.add(RegisterMap::kDirection, m.direction + 1, 1, QT_TRANSLATE_NOOP("BatchResult", "级联方向"));
    return r;
}

BatchResult sendBatch(const CardConfigModel &model)
{
    // Order matters: the product record goes first and += appends the basic batch after it.
    BatchResult r = ProductRecord::build(model);
    r += BasicBatch::build(model);
    return r;
}

BatchResult moduleConfigBatch(const CardConfigModel &model)
{
    BatchResult r = moduleBatch(model);
    r += BasicBatch::build(model);
    return r;
}

QStringList solidifyBatch()
{
    return {QStringLiteral("55aa004001fe0100000000010070000000010000"),
            QStringLiteral("55aa004001fe0100000000010070000000010001"),
            QStringLiteral("55aa004101fe0100ffffff0100e0000000010000"),
            QStringLiteral("55aa004101fe0100ffffff0100e0000000010001")};
}

QStringList cardInitBatch()
{
    // Only the code is set; the other fields keep Command's defaults.
    Command init;
    init.setCode(QStringLiteral("8000"));
    return {init.frameText()};
}

QStringList readChipBatch()
{
    return {QLatin1String(RegisterMap::kReadChip)};
}

QStringList normalReadList()
{
    // These are literal frames rather than RegisterMap prefixes, so editing a prefix there leaves
    // these read requests unchanged.
    return {QStringLiteral("55aa005000fe0100ffffff0000400000000200"), QStringLiteral("55aa005100fe0100ffffff0000420000000100"),
            QStringLiteral("55aa005d00fe01000000000000520000000200"), QStringLiteral("55aa005c01fe01000000000000520000000200"),
            QStringLiteral("55aa005c00fe01000000000000500000000200"), QStringLiteral("55aa005f00fe01000000000000550000000100"),
            QStringLiteral("55aa005500fe0100ffffff0000460000000100"), QStringLiteral("55aa005501fe0100ffffff0000460000000100"),
            QStringLiteral("55aa005700fe0100ffffff0000480000000100"), QStringLiteral("55aa005200fe0100ffffff0000420000000100"),
            QStringLiteral("55aa005e00fe01000000000000540000000100"), QStringLiteral("55aa005800fe0100ffffff00003e0000000200"),
            QStringLiteral("55aa005600fe0100ffffff0000470000000100"), QStringLiteral("55aa000300fe0100ffffff0000010000000100"),
            QStringLiteral("55aa000a00fe0100ffffff0000080000000100"), QStringLiteral("55aa006f01fe0100ffffff0000080000000200"),
            QStringLiteral("55aa008300fe0100ffffff00003e0000001800"), QStringLiteral("55aa001d04fe0100ffffff00003e0000000200")};
}

QStringList icnd2065ReadList()
{
    Command gamma;
    // The gamma request is built from fields and goes last, after the eight literal reads.
    gamma.setCode(QStringLiteral("0c02"));
    gamma.setDirection(QStringLiteral("00"));
    gamma.setLength(QStringLiteral("0002"));
    gamma.setData(QString());
    return {QStringLiteral("55aa005d00fe01000000000000520000000200"), QStringLiteral("55aa005f00fe01000000000000550000000100"),
            QStringLiteral("55aa005e00fe01000000000000540000000100"), QStringLiteral("55aa005c01fe01000000000000520000000200"),
            QStringLiteral("55aa005700fe0100ffffff0000480000000100"), QStringLiteral("55aa008301fe0100ffffff0000480000001A01"),
            QStringLiteral("55aa000200fe0100ffffff0000480000000100"), QStringLiteral("55aa000400fe01000000000000520000000200"),
            gamma.frameText()};
}

} // namespace TransferBatches
