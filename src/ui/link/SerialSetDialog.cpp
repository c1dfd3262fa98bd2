/*
 * Collects the settings of a serial port and asks for it to be opened or closed through signals,
 * without opening it itself. The port list comes from PortScanner plus any extra names, and each
 * parameter box carries its QSerialPort value as item data. settings() reads these back once
 * validate() has checked the port and any custom baud rate. The owner reports the open state with
 * setPortOpen and the controller's port with setControllerPort, and both feed a note that warns
 * when the chosen port is the controller's.
 */
#include "SerialSetDialog.h"

#include "link/PortScanner.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

namespace {
// This is the text of the last baud-rate item, which has no item data; that pair marks the
// editable custom entry.
const char kCustom[] = "Custom";
// Well above any UART in use and below what a 32-bit rate field can hold.
constexpr int kMaxCustomBaud = 12000000;
} // namespace

SerialSetDialog::SerialSetDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SerialSetDialog"));
    setWindowTitle(tr("串口设置"));
    auto *form = new QFormLayout;
    auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    m_port = combo("serialPortInfoListBox");
    m_baud = combo("baudRateBox");
    m_dataBits = combo("dataBitsBox");
    m_parity = combo("parityBox");
    m_stopBits = combo("stopBitsBox");
    m_flow = combo("flowControlBox");
    form->addRow(tr("选择串口"), m_port);
    // The order of these names is the order in which showPortInfo fills m_info[0] to m_info[5].
    static const char *const infoNames[] = {"descriptionLabel", "manufacturerLabel", "serialNumberLabel",
                                            "locationLabel", "vidLabel", "pidLabel"};
    for (int i = 0; i < 6; ++i) {
        m_info[i] = new QLabel(this);
        m_info[i]->setObjectName(QString::fromLatin1(infoNames[i]));
        form->addRow(m_info[i]);
    }
    form->addRow(tr("波特率"), m_baud);
    form->addRow(tr("数据位"), m_dataBits);
    form->addRow(tr("校验位"), m_parity);
    form->addRow(tr("停止位"), m_stopBits);
    form->addRow(tr("流    控"), m_flow);

    m_openButton = new QPushButton(tr("打开串口"), this);
    m_openButton->setObjectName(QStringLiteral("openBtn"));
    m_refreshButton = new QPushButton(tr("刷新端口"), this);
    m_refreshButton->setObjectName(QStringLiteral("refreshBtn"));
    // Which port the controller is on, and a word before the user takes that port from it.
    m_controller = new QLabel(this);
    m_controller->setObjectName(QStringLiteral("labelControllerPort"));
    m_takeover = new QLabel(this);
    m_takeover->setObjectName(QStringLiteral("labelTakeover"));
    m_takeover->setWordWrap(true);
    m_takeover->setStyleSheet(QStringLiteral("color: #c0392b;"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_refreshButton);
    buttons->addWidget(m_openButton);
    auto *close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close->setObjectName(QStringLiteral("buttonBoxClose"));
    close->button(QDialogButtonBox::Close)->setText(tr("关闭"));
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_controller);
    layout->addLayout(form);
    layout->addWidget(m_takeover);
    layout->addLayout(buttons);
    layout->addWidget(close);
    // A dialog of its own over the window, not a strip floating over every page.
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(460);

    // The parameter boxes are filled before their signals are connected, so filling them triggers
    // no slot. The port list is loaded last, after showPortInfo is connected, so the labels and
    // the note are set for the first port.
    fillParameters();
    connect(m_port, qOverload<int>(&QComboBox::currentIndexChanged), this, &SerialSetDialog::showPortInfo);
    connect(m_baud, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SerialSetDialog::checkCustomBaudRatePolicy);
    connect(m_openButton, &QPushButton::clicked, this, &SerialSetDialog::openserial);
    connect(m_refreshButton, &QPushButton::clicked, this, &SerialSetDialog::on_refreshBtn_clicked);
    on_refreshBtn_clicked();
}

void SerialSetDialog::fillParameters()
{
    // Index 0 (4800) is the default and matches Settings::baudRate. The custom entry added next
    // has no data, which checkCustomBaudRatePolicy relies on.
    for (int rate : {4800, 9600, 19200, 38400, 115200})
        m_baud->addItem(QString::number(rate), rate);
    m_baud->addItem(QString::fromLatin1(kCustom));
    m_baud->setCurrentIndex(0);

    m_dataBits->addItem(QStringLiteral("5"), QSerialPort::Data5);
    m_dataBits->addItem(QStringLiteral("6"), QSerialPort::Data6);
    m_dataBits->addItem(QStringLiteral("7"), QSerialPort::Data7);
    m_dataBits->addItem(QStringLiteral("8"), QSerialPort::Data8);
    // Index 3 selects 8 data bits; parity, stop bits and flow control start at their first item.
    m_dataBits->setCurrentIndex(3);

    m_parity->addItem(QStringLiteral("None"), QSerialPort::NoParity);
    m_parity->addItem(QStringLiteral("Even"), QSerialPort::EvenParity);
    m_parity->addItem(QStringLiteral("Odd"), QSerialPort::OddParity);
    m_parity->addItem(QStringLiteral("Mark"), QSerialPort::MarkParity);
    m_parity->addItem(QStringLiteral("Space"), QSerialPort::SpaceParity);

    m_stopBits->addItem(QStringLiteral("1"), QSerialPort::OneStop);
    m_stopBits->addItem(QStringLiteral("1.5"), QSerialPort::OneAndHalfStop);
    m_stopBits->addItem(QStringLiteral("2"), QSerialPort::TwoStop);

    m_flow->addItem(QStringLiteral("None"), QSerialPort::NoFlowControl);
    m_flow->addItem(QStringLiteral("RTS/CTS"), QSerialPort::HardwareControl);
    m_flow->addItem(QStringLiteral("XON/XOFF"), QSerialPort::SoftwareControl);
}

void SerialSetDialog::on_refreshBtn_clicked()
{
    // The current name is remembered so a refresh keeps the same port selected while it is still
    // listed. Otherwise the first port is chosen, and an empty list leaves no selection.
    const QString previous = m_port->currentText();
    m_port->clear();
    // The system's ports plus those named in the settings (e.g. the simulator's pty).
    m_port->addItems(PortScanner::candidatePorts(m_extraPorts));
    const int keep = m_port->findText(previous);
    m_port->setCurrentIndex(keep >= 0 ? keep : 0);
    // Called directly so the labels and the note follow the kept selection even when the index did
    // not change.
    showPortInfo(m_port->currentIndex());
}

void SerialSetDialog::setExtraPorts(const QStringList &ports)
{
    m_extraPorts = ports;
    on_refreshBtn_clicked();
}

void SerialSetDialog::setControllerPort(const QString &port)
{
    m_controllerPort = port;
    showControllerNote();
}

QString SerialSetDialog::controllerNote() const
{
    return m_controller->text() + QLatin1Char('\n') + m_takeover->text();
}

void SerialSetDialog::showControllerNote()
{
    // An empty name reads as the controller not being connected over a serial port.
    m_controller->setText(m_controllerPort.isEmpty() ? tr("控制器未通过串口连接。")
                                                     : tr("控制器所在串口：%1").arg(m_controllerPort));
    // The warning shows only while this dialog's port is closed and the selected port matches the
    // controller's as PortScanner::samePort judges it.
    const bool taken = !m_open && PortScanner::samePort(m_port->currentText(), m_controllerPort);
    m_takeover->setText(taken ? tr("控制器正在使用此串口：打开它会断开与控制器的连接。") : QString());
    m_takeover->setVisible(taken);
}

void SerialSetDialog::showPortInfo(int idx)
{
    // A negative index, as with an empty list, leaves a default QSerialPortInfo, so every label
    // reads N/A.
    QSerialPortInfo info;
    if (idx >= 0)
        info = QSerialPortInfo(m_port->itemText(idx));
    auto orNone = [](const QString &s) { return s.isEmpty() ? tr("N/A") : s; };
    // Identifiers are printed in hex only when the port reports one; otherwise the empty string
    // becomes N/A. For example, 0x1a86 prints as 1a86.
    auto hex = [](bool has, quint16 v) { return has ? QString::number(v, 16) : QString(); };
    m_info[0]->setText(QStringLiteral("Description: %1").arg(orNone(info.description())));
    m_info[1]->setText(QStringLiteral("Manufacturer: %1").arg(orNone(info.manufacturer())));
    m_info[2]->setText(QStringLiteral("Serial number: %1").arg(orNone(info.serialNumber())));
    m_info[3]->setText(QStringLiteral("Location: %1").arg(orNone(info.systemLocation())));
    m_info[4]->setText(QStringLiteral("Vendor Identifier: %1")
                           .arg(orNone(hex(info.hasVendorIdentifier(), info.vendorIdentifier()))));
    m_info[5]->setText(QStringLiteral("Product Identifier: %1")
                           .arg(orNone(hex(info.hasProductIdentifier(), info.productIdentifier()))));
    showControllerNote();
}

void SerialSetDialog::checkCustomBaudRatePolicy(int idx)
{
    // The custom entry is recognised by having no item data together with the Custom text. Only
    // then does the box become editable, and picking a listed rate turns editing off again.
    const bool custom = m_baud->itemData(idx).isNull() && m_baud->itemText(idx) == QLatin1String(kCustom);
    m_baud->setEditable(custom);
    if (custom) {
        // The line edit starts empty and accepts only integers from 1 to kMaxCustomBaud.
        m_baud->clearEditText();
        m_baud->lineEdit()->setValidator(new QIntValidator(1, kMaxCustomBaud, m_baud));
        m_baud->lineEdit()->setPlaceholderText(tr("输入波特率"));
    }
}

bool SerialSetDialog::validate(QString *error) const
{
    // Each failure writes the reason only when a pointer is given, so callers may pass nullptr to
    // get just a yes or no.
    if (m_port->currentText().isEmpty()) {
        if (error)
            *error = tr("没有可用的串口。");
        return false;
    }
    // Only an editable box holds a typed rate, so listed rates need no check. For example, "
    // 250000 " is trimmed and passes, while "0" or "abc" fails.
    if (m_baud->isEditable()) {
        bool ok = false;
        const int rate = m_baud->currentText().trimmed().toInt(&ok);
        if (!ok || rate < 1 || rate > kMaxCustomBaud) {
            if (error)
                *error = tr("自定义波特率必须是1到%1之间的整数。").arg(kMaxCustomBaud);
            return false;
        }
    }
    return true;
}

SerialSetDialog::Settings SerialSetDialog::settings() const
{
    Settings s;
    s.name = m_port->currentText();
    // A typed rate is parsed from the text, and text that does not parse gives 0, so validate
    // should come first. Listed rates come from item data.
    if (m_baud->isEditable())
        s.baudRate = m_baud->currentText().trimmed().toInt();
    else
        s.baudRate = m_baud->currentData().toInt();
    // Each string field mirrors its value as displayed; for example, baudRate 115200 gives
    // stringBaudRate "115200".
    s.stringBaudRate = QString::number(s.baudRate);
    s.dataBits = QSerialPort::DataBits(m_dataBits->currentData().toInt());
    s.stringDataBits = m_dataBits->currentText();
    s.parity = QSerialPort::Parity(m_parity->currentData().toInt());
    s.stringParity = m_parity->currentText();
    s.stopBits = QSerialPort::StopBits(m_stopBits->currentData().toInt());
    s.stringStopBits = m_stopBits->currentText();
    s.flowControl = QSerialPort::FlowControl(m_flow->currentData().toInt());
    s.stringFlowControl = m_flow->currentText();
    return s;
}

void SerialSetDialog::setPortOpen(bool open)
{
    // The state comes from the owner: openserial only asks for a change, and the button text and
    // the warning follow here.
    m_open = open;
    m_openButton->setText(open ? tr("关闭串口") : tr("打开串口"));
    showControllerNote();
}

void SerialSetDialog::openserial()
{
    // While open, a click asks to close. Otherwise the port name is sent before openCOM, so the
    // receiver knows which port to open.
    if (m_open) {
        emit closeCOM();
        return;
    }
    emit sendPortName(m_port->currentText());
    emit openCOM();
}
