/*
 * A small dialog with a close button that only shows a hint: after a module is changed, upload
 * that cabinet's calibration coefficients again on the calibration page.
 */
#include "ModuleExchangeDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ModuleExchangeDialog::ModuleExchangeDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ModuleExchangeDialog"));
    setWindowTitle(tr("模组更换"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(tr("更换模组后，请在显示屏校正页重新上传该箱体的校正系数。"), this);
    text->setObjectName(QStringLiteral("label_ModuleExchangeHint"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *close = new QPushButton(tr("关闭"), this);
    close->setObjectName(QStringLiteral("pushButton_Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(close);
    layout->addLayout(row);
}
