#pragma once

#include <QDialog>

// Stands in for the maker's module-exchange widget: it only tells the operator what to do
// after a module was replaced, since the new module's coefficients come from the calibration page.
class ModuleExchangeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ModuleExchangeDialog(QWidget *parent = nullptr);
};
