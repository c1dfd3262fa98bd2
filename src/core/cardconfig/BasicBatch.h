#pragma once

#include "BatchResult.h"
#include "CardConfigModel.h"

// The basic (performance) parameter frames of the configuration page.
namespace BasicBatch {

// comboBox_ParType positions.
enum class ParType { Scan, DclkFreq, DclkPhase, AfterGlow, RefreshRate, GrayLevels, GclkFreq, DutyRatio, LineBlanking, NewLine };

QString refreshWarningText();   // "视觉刷新率配置错误,请重新配置!"
QString grayWarningText();      // "灰度级数低于13,请重新配置!"
QString divisionWarningText();  // "请先配置正确的分频系数R，\n再发送数据!"

// The basic batch in its fixed order; for the ICND2065 chip the ICND2065 batch instead.
BatchResult build(const CardConfigModel &model);
BatchResult buildIcnd2065(const CardConfigModel &model);
// One frame for the single-parameter button (a list of one, or none with a warning).
BatchResult singleParameter(const CardConfigModel &model, ParType type);

} // namespace BasicBatch
