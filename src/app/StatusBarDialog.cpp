#include "StatusBarDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

StatusBarDialog::StatusBarDialog(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusBarDialog"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);

    m_connectText = new QLabel(tr("等待系统连接"), this);
    m_connectText->setObjectName(QStringLiteral("labelConnectText"));
    m_statusLabel = new QLabel(tr("系统初始化"), this);
    m_statusLabel->setObjectName(QStringLiteral("labelConnectStatus"));
    m_serial = new QRadioButton(tr("串口"), this);
    m_serial->setObjectName(QStringLiteral("radioButton_Serial"));
    m_serial->setChecked(true);
    m_network = new QRadioButton(tr("网络"), this);
    m_network->setObjectName(QStringLiteral("radioButton_Network"));
    auto *boardLabel = new QLabel(tr("板卡选择"), this);
    m_cmbDesAddr = new QComboBox(this);
    m_cmbDesAddr->setObjectName(QStringLiteral("CmbDesAddr"));
    m_cmbDesAddr->setMinimumWidth(90);
    m_reconnect = new QPushButton(tr("重新连接"), this);
    m_reconnect->setObjectName(QStringLiteral("pushButton_ReConnect"));
    m_debug = new QCheckBox(tr("调试模式"), this);
    m_debug->setObjectName(QStringLiteral("checkBox_DebugMode"));
    m_debug->setVisible(false);

    layout->addWidget(m_connectText);
    layout->addSpacing(12);
    layout->addWidget(m_statusLabel);
    layout->addStretch(1);
    layout->addWidget(m_serial);
    layout->addWidget(m_network);
    layout->addSpacing(12);
    layout->addWidget(boardLabel);
    layout->addWidget(m_cmbDesAddr);
    layout->addWidget(m_reconnect);
    layout->addWidget(m_debug);

    connect(m_reconnect, &QPushButton::clicked, this, &StatusBarDialog::SysReConnect);
    connect(m_debug, &QCheckBox::toggled, this, &StatusBarDialog::ChkDebugMode);
    connect(m_serial, &QRadioButton::toggled, this, &StatusBarDialog::linkChoiceChanged);
}

void StatusBarDialog::setConnectText(const QString &text)
{
    m_connectText->setText(text);
}

void StatusBarDialog::setStatusLabel(const QString &text)
{
    m_statusLabel->setText(text);
}

QString StatusBarDialog::connectText() const
{
    return m_connectText->text();
}

QString StatusBarDialog::statusLabel() const
{
    return m_statusLabel->text();
}

bool StatusBarDialog::serialSelected() const
{
    return m_serial->isChecked();
}

bool StatusBarDialog::networkSelected() const
{
    return m_network->isChecked();
}

void StatusBarDialog::SetFactoryMode()
{
    m_factoryMode = true;
}

void StatusBarDialog::SetDebugMode()
{
    m_debugMode = true;
    m_debug->setVisible(true);
}

void StatusBarDialog::CloseDebugMode()
{
    m_debugMode = false;
    m_debug->setChecked(false);
    m_debug->setVisible(false);
}

void StatusBarDialog::selectNetwork()
{
    m_network->setChecked(true);
}
