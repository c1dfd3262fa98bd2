#pragma once

#include "DriverIcDialog.h"

// The MBI5353 editor: universal and per-channel registers, the "8300" block and "1d04".
class MBI5353ExtDialog : public DriverIcDialog
{
    Q_OBJECT
public:
    explicit MBI5353ExtDialog(QWidget *parent = nullptr) : DriverIcDialog(DriverIc::Mbi5353, 1, parent)
    {
        setObjectName(QStringLiteral("MBI5353ExtDialog"));
    }
};
