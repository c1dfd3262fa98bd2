#pragma once

#include <QString>

#include "CardConfigModel.h"
#include "CardMessage.h"

// Puts one read reply (command code, value text as received) into the model field that the
// same code writes. Pure: no state besides the model it is given.
class ReadBackDispatcher
{
public:
    // What the chip reply asks for next.
    enum class Next { None, NormalList, Icnd2065List, End };

    struct Outcome
    {
        bool handled = false;   // the code belongs to the configuration page
        bool changed = false;   // the model took the value
        Next next = Next::None; // only for "0300"
        int stackIndex = -1;    // parameter stack page chosen by the chip (0 or 6), else -1
        CardMessages messages;
    };

    static QString icndLengthErrorText();  // "读取ICND2065寄存器数据长度错误，请检查！"

    static Outcome dispatch(CardConfigModel &model, const QString &code, const QString &data);
    // The product parameter record of a "0203" read (signal ProdPar): all or nothing.
    static Outcome productRecord(CardConfigModel &model, const QString &data);
};
