#include "GrayCorrectionDialog.h"

#include <QTextCursor>

#include <QDir>
#include <QHideEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include "GrayMeasureChart.h"
#include "common/Dialogs.h"
#include "common/WindowPrompter.h"
#include "link/PortScanner.h"
#include "ui_GrayCorrectionDialog.h"

using namespace QtCharts;

GrayCorrectionDialog::GrayCorrectionDialog(QWidget *parent) : QDialog(parent), ui(new Ui::GrayCorrectionDialog)
{
    ui->setupUi(this);
    // The view starts with a chart of its own and only lets go of it when given another.
    QChart *initial = ui->chartView_GrayMeasure->chart();
    ui->chartView_GrayMeasure->setChart(GrayMeasureChart::build());
    delete initial;
    ui->chartView_GrayMeasure->setRenderHint(QPainter::Antialiasing);
    ui->pushButton_ExportData->setToolTip(
        tr("测量记录保存在%1").arg(QDir::toNativeSeparators(GrayRecord::defaultPath())));

    m_prompter = std::make_unique<WindowPrompter>(this, [this]() -> Dialogs & { return *dialogs(); });
    m_loop.setPrompter(m_prompter.get());
    m_loop.setLow(ui->spinBox_GrayLow->value());
    m_loop.setUp(ui->spinBox_GrayUp->value());
    m_loop.setColour(GrayRecord::Red);
    connect(&m_loop, &GrayLoop::Send, this, &GrayCorrectionDialog::Send);
    connect(&m_loop, &GrayLoop::logLine, this, &GrayCorrectionDialog::appendLog);
    connect(&m_loop, &GrayLoop::progressRange, ui->progressBar_Collect, &QProgressBar::setRange);
    connect(&m_loop, &GrayLoop::progressValue, ui->progressBar_Collect, &QProgressBar::setValue);
    connect(&m_loop, &GrayLoop::colourChanged, this, &GrayCorrectionDialog::checkColour);
    connect(&m_loop, &GrayLoop::finished, this, [this] {
        m_running = false;
        ui->pushButton_AutoStart->setEnabled(true);
    });
    // Red's own slot answers clicks only; "恢复默认" and the loop check it in code.
    connect(ui->radioButton_Red, &QRadioButton::toggled, this,
            [this](bool checked) { colourChecked(GrayRecord::Red, checked); });

    on_pushButton_RefreshCOMPort_clicked();
}

GrayCorrectionDialog::~GrayCorrectionDialog()
{
    delete ui;
}

void GrayCorrectionDialog::setConnectStateText(const QString &text)
{
    ui->labelCS2000ConnectState->setText(text);
}

void GrayCorrectionDialog::appendLog(const QString &line)
{
    ui->textEdit_Message->append(line);
    // The scroll bar's maximum lags behind the document's layout; the cursor does not.
    ui->textEdit_Message->moveCursor(QTextCursor::End);
    ui->textEdit_Message->ensureCursorVisible();
}

void GrayCorrectionDialog::setMeterConnected(bool connected)
{
    m_loop.setMeterConnected(connected);
}

void GrayCorrectionDialog::measurementDone()
{
    m_loop.measurementDone();
}

void GrayCorrectionDialog::addMeasurement(const GrayRecord &record)
{
    GrayMeasureChart::addPoint(ui->chartView_GrayMeasure->chart(), record.colour, record.level,
                               record.reading.third);
}

void GrayCorrectionDialog::on_pushButton_ConnectToCS2000_clicked()
{
    // Any name the system uses ("COM3", "/dev/ttyUSB0", a simulator's pty) goes as it is.
    const QString port = ui->comboBox_CS2000ComPort->currentText().trimmed();
    if (port.isEmpty()) {
        dialogs()->warning(this, tr("警告"), tr("请选择CS2000所在的串口！"));
        return;
    }
    ui->textEdit_Message->clear();
    // A new connection has to pass the meter's set-up again before a start is accepted.
    m_loop.setMeterConnected(false);
    emit ConnectToCS2000(port);
}

void GrayCorrectionDialog::on_pushButton_DefaultColor_clicked()
{
    ui->radioButton_Red->setChecked(true);
}

void GrayCorrectionDialog::on_pushButton_ClearMessage_clicked()
{
    ui->textEdit_Message->clear();
}

void GrayCorrectionDialog::on_radioButton_Red_clicked(bool checked)
{
    colourChecked(GrayRecord::Red, checked);
}

void GrayCorrectionDialog::on_radioButton_Blue_toggled(bool checked)
{
    colourChecked(GrayRecord::Blue, checked);
}

void GrayCorrectionDialog::on_radioButton_Green_toggled(bool checked)
{
    colourChecked(GrayRecord::Green, checked);
}

void GrayCorrectionDialog::on_radioButton_White_toggled(bool checked)
{
    colourChecked(GrayRecord::White, checked);
}

void GrayCorrectionDialog::SlotCollectData()
{
    m_loop.SlotCollectData();
}

void GrayCorrectionDialog::on_pushButton_AutoStart_clicked()
{
    if (m_running)
        return;
    if (ui->spinBox_GrayLow->value() > ui->spinBox_GrayUp->value()) {
        dialogs()->warning(this, tr("警告"), tr("灰阶数据范围的下限大于上限，请重新设置！"));
        return;
    }
    if (!m_loop.start())
        return;
    m_running = true;
    // Two measurements at one step would run into each other.
    ui->pushButton_AutoStart->setEnabled(false);
    GrayMeasureChart::clear(ui->chartView_GrayMeasure->chart());
}

void GrayCorrectionDialog::on_spinBox_GrayUp_valueChanged(int arg1)
{
    m_loop.setUp(arg1);
}

void GrayCorrectionDialog::on_pushButton_AutoStop_clicked()
{
    m_loop.stop();
}

void GrayCorrectionDialog::setExtraPorts(const QStringList &names)
{
    m_extraPorts = names;
    on_pushButton_RefreshCOMPort_clicked();
    // Ports named for the meter (the demo's simulated one) are the likely choice.
    const int at = names.isEmpty() ? -1 : ui->comboBox_CS2000ComPort->findText(names.first());
    if (at >= 0)
        ui->comboBox_CS2000ComPort->setCurrentIndex(at);
}

void GrayCorrectionDialog::on_pushButton_RefreshCOMPort_clicked()
{
    QComboBox *box = ui->comboBox_CS2000ComPort;
    const QString current = box->currentText();
    box->clear();
    box->addItems(PortScanner::candidatePorts(m_extraPorts));
    const int keep = box->findText(current);
    if (keep >= 0)
        box->setCurrentIndex(keep);
}

void GrayCorrectionDialog::on_spinBox_GrayLow_valueChanged(int value)
{
    m_loop.setLow(value);
}

void GrayCorrectionDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // The system hides the dialog with a minimized window; only the user's close counts.
    if (event->spontaneous())
        return;
    // Once closed, gray frames start no measurement: a running loop would stall after one more.
    if (m_running)
        m_loop.stop();
    emit closed();
}

void GrayCorrectionDialog::colourChecked(int colour, bool checked)
{
    if (checked)
        m_loop.setColour(colour);
}

void GrayCorrectionDialog::checkColour(int colour)
{
    QRadioButton *button = nullptr;
    switch (colour) {
    case GrayRecord::Red:
        button = ui->radioButton_Red;
        break;
    case GrayRecord::Blue:
        button = ui->radioButton_Blue;
        break;
    case GrayRecord::Green:
        button = ui->radioButton_Green;
        break;
    case GrayRecord::White:
        button = ui->radioButton_White;
        break;
    default:
        return;
    }
    button->setChecked(true);
}

Dialogs *GrayCorrectionDialog::dialogs() const
{
    static Dialogs fallback;
    return m_dialogs ? m_dialogs : &fallback;
}
