#pragma once

#include "DriverIcDialog.h"

// The MBI5153 editor; the page opens it for the MBI5252 too (same registers, its own group
// in ".rcfg"). The variant (1 or 2) picks the command codes of the nine frames.
class MBI5153ExtDialog : public DriverIcDialog
{
    Q_OBJECT
public:
    explicit MBI5153ExtDialog(int variant = 1, DriverIc ic = DriverIc::Mbi5153, QWidget *parent = nullptr)
        : DriverIcDialog(ic == DriverIc::Mbi5252 ? ic : DriverIc::Mbi5153, variant, parent)
    {
        setObjectName(QStringLiteral("MBI5153ExtDialog"));
    }
};
