#include "HardwareInfoPage.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

HardwareInfoPage::HardwareInfoPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HardwareInfoPage"));
    m_view = new QPlainTextEdit(this);
    m_view->setObjectName(QStringLiteral("plainTextEdit_HardwareInfo"));
    m_view->setReadOnly(true);
    m_read = new QPushButton(tr("读取硬件信息"), this);
    m_read->setObjectName(QStringLiteral("pushButton_ReadHardwareInfo"));
    auto *mcu = new QPushButton(tr("MCU程序升级"), this);
    mcu->setObjectName(QStringLiteral("pushButton_McuUpgrade"));
    auto *fpga = new QPushButton(tr("FPGA程序升级"), this);
    fpga->setObjectName(QStringLiteral("pushButton_FpgaUpgrade"));
    connect(m_read, &QPushButton::clicked, this, &HardwareInfoPage::readRequested);
    connect(mcu, &QPushButton::clicked, this, [this] { emit FirmwareUpgrade(0); });
    connect(fpga, &QPushButton::clicked, this, [this] { emit FirmwareUpgrade(1); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_read);
    buttons->addStretch(1);
    buttons->addWidget(mcu);
    buttons->addWidget(fpga);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_view, 1);
}

void HardwareInfoPage::clearBoards()
{
    m_view->clear();
}

void HardwareInfoPage::appendBoard(const QString &text)
{
    m_view->appendPlainText(text);
    m_view->appendPlainText(QString());
}

QString HardwareInfoPage::contents() const
{
    return m_view->toPlainText();
}

void HardwareInfoPage::setReading(bool reading)
{
    m_read->setEnabled(!reading);
}
