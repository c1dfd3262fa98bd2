#pragma once

#include <QStringList>

#include "cardconfig/BatchResult.h"
#include "cardconfig/DriverRegisters.h"

// The module page of position calibration: one module's layout written to every receiving
// card through the configuration registers, and the driver chip's setup bytes.
struct ModuleSetup
{
    int chip = 0;          // position in the module chip list ("通用IC" ... "未知")
    int scan = 15;         // position in the scan list ("静态" ... "32扫"), sent as position + 1
    int decode = 1;        // position in the decoding list, sent as position + 1
    int dataGroups = 2;    // "数据组数：" 1 ... 16
    int chipsPerGroup = 16;
    int xPoints = 64;      // module width in pixels
    int yPoints = 32;      // module height in pixels
    int oePolarity = 0;
    int direction = 0;     // scan direction: left to right, right to left, top down, bottom up

    // Chip, OE polarity, chips per group, data groups, width, height, decoding, scan and
    // direction, through the configuration's register frames; out-of-range values are
    // reported by name and left out.
    BatchResult layoutFrames() const;

    // "7000" ... "7b00" at registers 0x59 ... 0x64, one byte each: the chip's Reg1 and Reg2 of
    // red, green and blue, high byte then low (R1H R1L G1H G1L B1H B1L R2H ... B2L), from the
    // register values the driver editors keep. Chips without such registers get zeros.
    static QStringList driverFrames(int chip, const DriverRegisters &registers);
};
