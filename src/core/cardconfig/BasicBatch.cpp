/*
 * Turns the configuration model's basic parameters into register frames through BatchResult::add,
 * in a fixed order. build() hands the ICND2065 chip to buildIcnd2065(). Otherwise it writes the
 * common registers, then the HDMI-only module registers and any MBI5353 driver frames, and ends
 * with the clock tick frames and their validity frame. singleParameter() builds the frame for one
 * parameter chosen in the list. Text fields are read with textInt(), so a blank or non-numeric
 * field counts as 0.
 */
#include "BasicBatch.h"

#include "ClockMath.h"
#include "ParamChoices.h"
#include "RegisterMap.h"
#include "driveric/DriverIcFrames.h"
#include "protocol/Command.h"

namespace BasicBatch {
namespace {

int textInt(const QString &text)
{
    // toInt() gives 0 for empty or non-numeric text, so the "< 1" checks below also catch blank
    // fields.
    return text.trimmed().toInt();
}

void addClockFrames(BatchResult &r, const BasicParams &b)
{
    // One more than the highest phase allowed at this DCLK frequency; for example, a maximum phase
    // of 7 gives 8 phases.
    const int phaseCount = ParamChoices::maxDclkPhase(b.dclkFreq) + 1;
    // The ticks are worked out once from the DCLK frequency, duty ratio and GCLK frequency, and
    // the register frames below share them.
    const ClockMath::ClockTicks t = ClockMath::clockTicks(b.dclkFreq, b.dutyRatio, b.gclkFreq);
    r.add(RegisterMap::kPhaseCount, phaseCount, 1, QT_TRANSLATE_NOOP("BatchResult", "DCLK相位数"));
    r.add(RegisterMap::kPhaseDelay, ClockMath::phaseDelay(textInt(b.dclkPhase), phaseCount, b.dclkFreq), 2,
        QT_TRANSLATE_NOOP("BatchResult", "DCLK相位延时"));
    r.add(RegisterMap::kDclkHigh, t.dclkHigh, 1, QT_TRANSLATE_NOOP("BatchResult", "DCLK高电平"));
    r.add(RegisterMap::kDclkLow, t.dclkLow, 1, QT_TRANSLATE_NOOP("BatchResult", "DCLK低电平"));
    r.add(RegisterMap::kDclkFirstHalf, t.dclkFirst, 1, QT_TRANSLATE_NOOP("BatchResult", "DCLK前半周期"));
    r.add(RegisterMap::kDclkSecondHalf, t.dclkSecond, 1, QT_TRANSLATE_NOOP("BatchResult", "DCLK后半周期"));
    r.add(RegisterMap::kDclkOdd, t.dclkOdd, 1, QT_TRANSLATE_NOOP("BatchResult", "DCLK奇数标志"));
    // The same odd flag goes to two registers.
    r.add(RegisterMap::kDclkOddCopy, t.dclkOdd, 1, QT_TRANSLATE_NOOP("BatchResult", "DCLK奇数标志"));
    r.add(RegisterMap::kGclkFirstHalf, t.gclkFirst, 1, QT_TRANSLATE_NOOP("BatchResult", "GCLK前半周期"));
    r.add(RegisterMap::kGclkSecondHalf, t.gclkSecond, 1, QT_TRANSLATE_NOOP("BatchResult", "GCLK后半周期"));
    r.add(RegisterMap::kGclkOdd, t.gclkOdd, 1, QT_TRANSLATE_NOOP("BatchResult", "GCLK奇数标志"));
    // Appended directly, without a value and without add()'s range check, after all the clock
    // registers.
    r.frames << QLatin1String(RegisterMap::kClockParamsValid);
}

void addMbi5353(BatchResult &r, const DriverRegisters &regs)
{
    // The same frames as the MBI5353 editor's send button.
    DriverIcRegisters ic(DriverIc::Mbi5353);
    // The model's registers are loaded into an MBI5353 register set, so the frames match what that
    // set's send path builds.
    ic.load(regs);
    r.frames << DriverIcFrames::sendFrames(ic);
}

} // namespace

QString refreshWarningText()
{
    return QCoreApplication::translate("BasicBatch", "视觉刷新率配置错误,请重新配置!");
}

QString grayWarningText()
{
    return QCoreApplication::translate("BasicBatch", "灰度级数低于13,请重新配置!");
}

QString divisionWarningText()
{
    return QCoreApplication::translate("BasicBatch", "请先配置正确的分频系数R，\n再发送数据!");
}

BatchResult build(const CardConfigModel &model)
{
    // The ICND2065 batch replaces this one entirely; none of the frames below are built for it.
    if (model.isIcnd2065())
        return buildIcnd2065(model);
    const BasicParams &b = model.basic;
    BatchResult r;
    const int refresh = textInt(b.refreshFreq);
    // A refresh value below 1, including a blank field, becomes a warning in place of its frame.
    // The frames after it are still built.
    if (refresh < 1)
        r.warn(refreshWarningText());
    else
        r.add(RegisterMap::kRefreshFreq, refresh, 2, QT_TRANSLATE_NOOP("BatchResult", "视觉刷新率"));
    r.add(RegisterMap::kRefreshRate, textInt(b.refreshRate), 1, QT_TRANSLATE_NOOP("BatchResult", "刷新倍率"));
    r.add(RegisterMap::kDclkFreq, ClockMath::frequencyToKHz(b.dclkFreq), 2, QT_TRANSLATE_NOOP("BatchResult", "DCLK频率"));
    r.add(RegisterMap::kSingleLineGclkCnt, textInt(b.singleLineGclkCnt), 2, QT_TRANSLATE_NOOP("BatchResult", "单行GCLK数"));
    r.add(RegisterMap::kGclkFreq, ClockMath::frequencyToKHz(b.gclkFreq), 2, QT_TRANSLATE_NOOP("BatchResult", "GCLK频率"));
    r.add(RegisterMap::kDclkPhase, textInt(b.dclkPhase), 1, QT_TRANSLATE_NOOP("BatchResult", "DCLK相位"));
    r.add(RegisterMap::kLineBlanking, b.tDead, 1, QT_TRANSLATE_NOOP("BatchResult", "行消隐时间"));
    // The flag is sent as 0 or 1.
    r.add(RegisterMap::kGclkDouble, b.gclkDouble ? 1 : 0, 1, QT_TRANSLATE_NOOP("BatchResult", "GCLK倍频"));
    r.add(RegisterMap::kNewLine, b.newLine, 1, QT_TRANSLATE_NOOP("BatchResult", "换行时刻"));
    const int gray = textInt(b.grayLevels);
    if (gray < 1)
        r.warn(grayWarningText());
    else
        r.add(RegisterMap::kGrayLevels, gray, 1, QT_TRANSLATE_NOOP("BatchResult", "灰度级数"));
    r.add(RegisterMap::kDutyRatio, textInt(b.dutyRatio), 1, QT_TRANSLATE_NOOP("BatchResult", "DCLK占空比"));
    r.add(RegisterMap::kBrightness, b.brightnessValue(), 2, QT_TRANSLATE_NOOP("BatchResult", "亮度有效率"));
    r.add(RegisterMap::kAfterGlow, b.afterGlow, 1, QT_TRANSLATE_NOOP("BatchResult", "余晖控制结束时刻"));
    // Module chip, scan and cascaded IC count go out only for HDMI models.
    if (model.isHdmi()) {
        r.add(RegisterMap::kModuleChip, b.moduleChip2, 1, QT_TRANSLATE_NOOP("BatchResult", "模组芯片"));
        // The list position starts at 0 but the register gets position + 1; for example, position
        // 0 sends 1.
        r.add(RegisterMap::kScan, b.scan2 + 1, 1, QT_TRANSLATE_NOOP("BatchResult", "扫描方式"));
        r.add(RegisterMap::kConnectIcAmount, b.connectIcAmount, 2, QT_TRANSLATE_NOOP("BatchResult", "级联IC数"));
        // The MBI5353 frames sit between the HDMI registers and the clock frames.
        if (b.moduleChip2 == ParamChoices::kChip2Mbi5353)
            addMbi5353(r, model.registers);
    }
    // The clock frames always close the batch, after every warning or omission above.
    addClockFrames(r, b);
    return r;
}

BatchResult buildIcnd2065(const CardConfigModel &model)
{
    const Icnd2065Params &c = model.icnd;
    BatchResult r;
    // The chip register is always the ICND2065 value here, whatever the model's chip field holds.
    r.add(RegisterMap::kModuleChip, ParamChoices::kChip2Icnd2065, 1, QT_TRANSLATE_NOOP("BatchResult", "模组芯片"));
    r.add(RegisterMap::kDclkFreq, ClockMath::frequencyToKHz(c.dclkFreq), 2, QT_TRANSLATE_NOOP("BatchResult", "DCLK频率"));
    r.add(RegisterMap::kDclkPhase, textInt(c.dclkPhase), 1, QT_TRANSLATE_NOOP("BatchResult", "DCLK相位"));
    r.add(RegisterMap::kDutyRatio, textInt(c.dutyRatio), 1, QT_TRANSLATE_NOOP("BatchResult", "DCLK占空比"));
    // The single-line DCLK count is written to the register the basic batch uses for the GCLK
    // count.
    r.add(RegisterMap::kSingleLineGclkCnt, c.singleLineDclkCnt, 2, QT_TRANSLATE_NOOP("BatchResult", "单行DCLK数"));
    r.add(RegisterMap::kNewLine, c.newLine2, 1, QT_TRANSLATE_NOOP("BatchResult", "换行时刻"));
    // The block text from the registers is joined to the prefix as it is, with no range check.
    r.frames << QLatin1String(RegisterMap::kIcnd2065Block) + model.registers.icnd2065Block();
    const ClockMath::ClockTicks t = ClockMath::clockTicks(c.dclkFreq, c.dutyRatio, c.gclkFreq);
    r.add(RegisterMap::kDclkHigh, t.dclkHigh, 1, QT_TRANSLATE_NOOP("BatchResult", "DCLK高电平"));
    r.add(RegisterMap::kDclkLow, t.dclkLow, 1, QT_TRANSLATE_NOOP("BatchResult", "DCLK低电平"));
    r.frames << QLatin1String(RegisterMap::kClockParamsValid);
    // Bit 3 set means the blanking enhancement is off.
    const int level = (c.deadTimeLevel & 0x07) | (c.deadTimeEnhance ? 0 : 0x08);
    r.add(RegisterMap::kIcndBlankingLevel, level, 1, QT_TRANSLATE_NOOP("BatchResult", "消隐电位等级"));
    // A blank coefficient, after trimming, gives a warning and no frame.
    if (c.freqDivCoef.trimmed().isEmpty())
        r.warn(divisionWarningText());
    else
        r.add(RegisterMap::kIcndDivisionFreq, ClockMath::frequencyToKHz(c.freqDivCoef), 2, QT_TRANSLATE_NOOP("BatchResult", "分频系数R"));
    return r;
}

BatchResult singleParameter(const CardConfigModel &model, ParType type)
{
    const BasicParams &b = model.basic;
    BatchResult r;
    // Scan reads model.module.scan, while build() uses basic.scan2. Gray levels use their own
    // single-parameter prefix.
    switch (type) {
    case ParType::Scan:
        r.add(RegisterMap::kScan, model.module.scan + 1, 1, QT_TRANSLATE_NOOP("BatchResult", "扫描方式"));
        break;
    case ParType::DclkFreq:
        r.add(RegisterMap::kDclkFreq, ClockMath::frequencyToKHz(b.dclkFreq), 2, QT_TRANSLATE_NOOP("BatchResult", "DCLK频率"));
        break;
    case ParType::DclkPhase:
        r.add(RegisterMap::kDclkPhase, textInt(b.dclkPhase), 1, QT_TRANSLATE_NOOP("BatchResult", "DCLK相位"));
        break;
    case ParType::AfterGlow:
        r.add(RegisterMap::kAfterGlow, b.afterGlow, 1, QT_TRANSLATE_NOOP("BatchResult", "余晖控制结束时刻"));
        break;
    case ParType::RefreshRate:
        r.add(RegisterMap::kRefreshRate, textInt(b.refreshRate), 1, QT_TRANSLATE_NOOP("BatchResult", "刷新倍率"));
        break;
    case ParType::GrayLevels:
        // Same below-1 rule as in build().
        if (textInt(b.grayLevels) < 1)
            r.warn(grayWarningText());
        else
            r.add(RegisterMap::kGrayLevelsSingle, textInt(b.grayLevels), 1, QT_TRANSLATE_NOOP("BatchResult", "灰度级数"));
        break;
    case ParType::GclkFreq:
        r.add(RegisterMap::kGclkFreq, ClockMath::frequencyToKHz(b.gclkFreq), 2, QT_TRANSLATE_NOOP("BatchResult", "GCLK频率"));
        break;
    case ParType::DutyRatio:
        r.add(RegisterMap::kDutyRatio, textInt(b.dutyRatio), 1, QT_TRANSLATE_NOOP("BatchResult", "DCLK占空比"));
        break;
    case ParType::LineBlanking:
        r.add(RegisterMap::kLineBlanking, b.tDead, 1, QT_TRANSLATE_NOOP("BatchResult", "行消隐时间"));
        break;
    case ParType::NewLine:
        r.add(RegisterMap::kNewLine, b.newLine, 1, QT_TRANSLATE_NOOP("BatchResult", "换行时刻"));
        break;
    }
    return r;
}

} // namespace BasicBatch
