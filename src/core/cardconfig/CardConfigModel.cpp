/*
 * Field-by-field equality for the configuration structs, plus two derived reads of the model.
 * Comparing whole models chains operator== down through the module, basic and ICND2065 groups,
 * both product text sets and the driver registers, so every field counts. brightnessValue prefers
 * the kept register value over the parsed label.
 */
#include "CardConfigModel.h"

#include "ClockMath.h"
#include "ParamChoices.h"

bool ModuleParams::operator==(const ModuleParams &o) const
{
    return chip == o.chip && oePolarity == o.oePolarity && chipAmount == o.chipAmount
        && dataGroupNum == o.dataGroupNum && dataGroupWidth == o.dataGroupWidth
        && dataGroupHeight == o.dataGroupHeight && xnum == o.xnum && ynum == o.ynum && decode == o.decode
        && scan == o.scan && columnNum == o.columnNum && rowNum == o.rowNum && direction == o.direction;
}

bool BasicParams::operator==(const BasicParams &o) const
{
    // Equality includes brightnessRegister and the shown-only texts darkFieldTime and deadTime, so
    // two groups with the same label compare unequal when one holds a read-back register value
    // (9445) and the other -1.
    return refreshFreq == o.refreshFreq && refreshRate == o.refreshRate && dclkFreq == o.dclkFreq
        && singleLineGclkCnt == o.singleLineGclkCnt && gclkFreq == o.gclkFreq && dclkPhase == o.dclkPhase
        && dutyRatio == o.dutyRatio && tDead == o.tDead && gclkDouble == o.gclkDouble && newLine == o.newLine
        && afterGlow == o.afterGlow && grayLevels == o.grayLevels && brightness == o.brightness
        && brightnessRegister == o.brightnessRegister
        && connectIcAmount == o.connectIcAmount && moduleChip2 == o.moduleChip2 && scan2 == o.scan2
        && sourceFrameRateHdmi == o.sourceFrameRateHdmi && sourceFrameRateBnc == o.sourceFrameRateBnc
        && darkFieldTime == o.darkFieldTime && deadTime == o.deadTime;
}

int BasicParams::brightnessValue() const
{
    // A non-negative register value wins. At -1 the label is parsed instead, so "94.46%" gives
    // 9445 through the single-precision parse, and an invalid label yields -1.
    return brightnessRegister >= 0 ? brightnessRegister : ClockMath::brightnessToValue(brightness);
}

bool Icnd2065Params::operator==(const Icnd2065Params &o) const
{
    return refreshFreq == o.refreshFreq && brightness == o.brightness && grayLevels == o.grayLevels
        && dclkFreq == o.dclkFreq && dclkPhase == o.dclkPhase && dutyRatio == o.dutyRatio
        && gclkFreq == o.gclkFreq && refreshRate == o.refreshRate && freqDivCoef == o.freqDivCoef
        && newLine == o.newLine && singleLineDclkCnt == o.singleLineDclkCnt && newLine2 == o.newLine2
        && deadTimeLevel == o.deadTimeLevel && deadTimeEnhance == o.deadTimeEnhance;
}

bool CardConfigModel::isIcnd2065() const
{
    // Decided only by the extended chip list position in basic, not by module.chip.
    return basic.moduleChip2 == ParamChoices::kChip2Icnd2065;
}

int CardConfigModel::scanLines() const
{
    return ParamChoices::scanLinesOfScan2(basic.scan2);
}

bool CardConfigModel::operator==(const CardConfigModel &o) const
{
    // productType is compared as well, and both product text sets are compared, whichever one
    // productTexts() would return.
    return productType == o.productType && module == o.module && basic == o.basic && icnd == o.icnd
        && productHdmi == o.productHdmi && productBnc == o.productBnc && registers == o.registers;
}
