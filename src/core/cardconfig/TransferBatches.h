#pragma once

#include "BatchResult.h"
#include "CardConfigModel.h"

// The lists each button of the configuration page hands to the engine.
namespace TransferBatches {

// Module configuration: 13 frames, chip ... cascade direction.
BatchResult moduleBatch(const CardConfigModel &model);
// "发送到板卡": product parameter record, then the basic (or ICND2065) batch.
BatchResult sendBatch(const CardConfigModel &model);
// "模块配置": the module batch, then the basic batch.
BatchResult moduleConfigBatch(const CardConfigModel &model);
// "指令固化": always the same four frames.
QStringList solidifyBatch();
// "板卡初始化": one frame, code 8000 with the record's defaults.
QStringList cardInitBatch();
// "从板卡读取": the chip read; its reply chooses the next list (ReadBackDispatcher).
QStringList readChipBatch();
QStringList normalReadList();
QStringList icnd2065ReadList();

} // namespace TransferBatches
