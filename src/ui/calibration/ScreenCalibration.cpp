/*
 * Builds the screen calibration page and handles its general controls. At construction it restores
 * the cabinet's column and row counts from the page's own settings store. Afterwards it routes
 * each engine read reply, by its code, to the read-back collector, the global coefficient boxes,
 * the flash label or the calibration state. It also turns the engine's progress reports into a
 * percentage and a time left. Every list the page or its gray dialog emits through Send or
 * SendForGrayCal is first recorded in m_sent, and listEnded later hands m_sent the outcome. The
 * module and gray dialogs are created on first use, parented to the page and reused afterwards.
 */
#include "ScreenCalibration.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>

#include "GrayCorrectionDialog.h"
#include "PosCalDialog.h"
#include "calibration/CorrectionFrames.h"
#include "common/Dialogs.h"
#include "maker/ModuleExchangeDialog.h"
#include "settings/RecentFolders.h"
#include "ui_ScreenCalibration.h"

// Only warnings and above show by default; the page's other source files declare this category and
// log into it.
Q_LOGGING_CATEGORY(lcCalibrationPage, "krm.calibration.page", QtWarningMsg)

namespace {
// Key names in the page's own settings store; the two size keys are rewritten on every change of
// their spin boxes.
const char *const kFileKey = "FilePath";
const char *const kColumnsKey = "PixelColumnAmount";
const char *const kRowsKey = "PixelRowAmount";
} // namespace

ScreenCalibration::ScreenCalibration(QWidget *parent) : QWidget(parent), ui(new Ui::ScreenCalibration)
{
    ui->setupUi(this);
    // The real dialogs open where the user was last, or on the suggested name; tests replace them.
    m_chooser.open = [this](QWidget *p, const QString &title, const QString &filter) {
        // m_dialogStart is read only when the dialog opens, so each caller sets it just before
        // calling m_chooser.open or m_chooser.save.
        return QFileDialog::getOpenFileName(p, title, m_dialogStart, filter);
    };
    m_chooser.save = [this](QWidget *p, const QString &title, const QString &filter) {
        return QFileDialog::getSaveFileName(p, title, m_dialogStart, filter);
    };

    // A child, so tests can see whether the reply time still runs.
    m_calStateTimer = new QTimer(this);
    // findChild can look the timer up by this name.
    m_calStateTimer->setObjectName(QStringLiteral("timer_CalStateReply"));
    // One query gets at most one timeout; showCalState stops the timer when the reply comes in
    // time.
    m_calStateTimer->setSingleShot(true);
    connect(m_calStateTimer, &QTimer::timeout, this, &ScreenCalibration::SlotCheckCalState);
    // Choosing a cabinet row copies that cabinet's ID and size into the spin boxes.
    connect(ui->listWidget_CabinetList, &QListWidget::currentRowChanged, this, &ScreenCalibration::cabinetChosen);

    auto s = settings();
    // Both boxes are blocked while restoring, so loading the stored values does not write them
    // straight back through the valueChanged slots.
    const QSignalBlocker blockColumns(ui->spinBox_PixelColumnAmount);
    const QSignalBlocker blockRows(ui->spinBox_PixelRowAmount);
    // A missing key keeps the value the form starts with; if only the columns were ever stored,
    // the rows stay at the form's value.
    ui->spinBox_PixelColumnAmount->setValue(s->value(QLatin1String(kColumnsKey), ui->spinBox_PixelColumnAmount->value()).toInt());
    ui->spinBox_PixelRowAmount->setValue(s->value(QLatin1String(kRowsKey), ui->spinBox_PixelRowAmount->value()).toInt());
    // Brings the cabinet list and the database upload button in line with whichever source the
    // combo box starts on.
    on_comboBox_DataSource_currentIndexChanged(ui->comboBox_DataSource->currentIndex());
    ui->stackedWidget_Coefficients->setCurrentWidget(ui->page_GlobalCoeff);
    // First in line, so every list is recorded before it reaches the engine.
    connect(this, &ScreenCalibration::Send, this, [this] { m_sent.handedOut(); });
    // The gray dialog's lists reach these handlers too, because its signals are forwarded into
    // Send and SendForGrayCal.
    connect(this, &ScreenCalibration::SendForGrayCal, this, [this] { m_sent.handedOut(); });
}

ScreenCalibration::~ScreenCalibration()
{
    // Only the form is deleted by hand; the timer and the dialogs are children of the page and go
    // with it.
    delete ui;
}

void ScreenCalibration::setDialogs(Dialogs *dialogs)
{
    // A null pointer is allowed; dialogs() then falls back to its own instance. Dialogs that
    // already exist are updated here, and ones built later take m_dialogs when created.
    m_dialogs = dialogs;
    if (m_grayDialog)
        m_grayDialog->setDialogs(dialogs);
    if (m_posCalDialog)
        m_posCalDialog->setDialogs(dialogs);
}

void ScreenCalibration::setMeterPorts(const QStringList &names)
{
    // Kept so that a gray dialog built later still gets the names.
    m_meterPorts = names;
    if (m_grayDialog)
        m_grayDialog->setExtraPorts(names);
}

void ScreenCalibration::setTimeScale(double scale)
{
    // Also stretches the calibration state reply window in on_Btn_CheckCalState_clicked.
    m_timeScale = scale;
    if (m_grayDialog)
        m_grayDialog->setTimeScale(scale);
}

// filePath is the file last shown by showFile, not the text of the path field.
CorrectionUpload ScreenCalibration::upload() const
{
    CorrectionUpload u;
    u.boxType = ui->lineEdit_BoxType->text();
    u.boxDescription = ui->lineEdit_BoxDescription->text();
    u.columns = ui->spinBox_PixelColumnAmount->value();
    u.rows = ui->spinBox_PixelRowAmount->value();
    u.filePath = m_filePath;
    return u;
}

// Each call opens a fresh store object, which is destroyed at the end of the caller's statement,
// so nothing is held between calls.
std::unique_ptr<QSettings> ScreenCalibration::settings() const
{
    // The page's own registry key, apart from the program's (HKEY_CURRENT_USER\Software\Tarvo\ScreenCalibration).
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tarvo"),
                                       QStringLiteral("ScreenCalibration"));
}

QString ScreenCalibration::rememberedFile() const
{
    // Before any file was chosen, where coefficient files were last taken from (documents at first).
    return settings()->value(QLatin1String(kFileKey), RecentFolders::folder(QStringLiteral("coefficients"))).toString();
}

QString ScreenCalibration::rememberedDir() const
{
    const QFileInfo info(rememberedFile());
    // A folder (the RecentFolders default) is used as it is; for a file its folder is used, so
    // /data/coef/a.txt gives /data/coef.
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

void ScreenCalibration::remember(const QString &path)
{
    // The same "coefficients" name is handed to RecentFolders that rememberedFile reads its
    // default from.
    settings()->setValue(QLatin1String(kFileKey), path);
    RecentFolders::remember(QStringLiteral("coefficients"), path);
}

Dialogs *ScreenCalibration::dialogs() const
{
    // A function-local static shared by every page, used whenever m_dialogs is null.
    static Dialogs fallback;
    return m_dialogs ? m_dialogs : &fallback;
}

void ScreenCalibration::warn(const QString &text)
{
    dialogs()->warning(this, tr("警告"), text);
}

bool ScreenCalibration::refuse(const QString &problem)
{
    // Empty text means the checks passed, so callers write "if (refuse(...)) return".
    if (problem.isEmpty())
        return false;
    warn(problem);
    return true;
}

void ScreenCalibration::SlotSetBoxPara(int r, int c)
{
    // These setValue calls reach the valueChanged slots, so the new size is also stored.
    ui->spinBox_PixelRowAmount->setValue(r);
    ui->spinBox_PixelColumnAmount->setValue(c);
}

void ScreenCalibration::SlotSetBoxID(int id)
{
    ui->spinBox_BoxID->setValue(id);
}

// The cabinet size is kept, so the page comes back with the wall it last worked on.
void ScreenCalibration::on_spinBox_PixelColumnAmount_valueChanged(int value)
{
    settings()->setValue(QLatin1String(kColumnsKey), value);
}

void ScreenCalibration::on_spinBox_PixelRowAmount_valueChanged(int value)
{
    settings()->setValue(QLatin1String(kRowsKey), value);
}

void ScreenCalibration::on_checkBox_FastSend_toggled(bool checked)
{
    emit fastSendChanged(checked);
}

void ScreenCalibration::on_pushButton_ScrCalMode_clicked()
{
    // The button text names the mode now active, and only that mode's upload button stays visible.
    m_advanced = !m_advanced;
    ui->pushButton_ScrCalMode->setText(m_advanced ? tr("高级模式") : tr("普通模式"));
    ui->Btn_Upload->setVisible(!m_advanced);
    ui->Btn_Upload_AdvancedMode->setVisible(m_advanced);
}

void ScreenCalibration::on_Btn_Upload_AdvancedMode_clicked()
{
    // Nothing is sent in advanced mode; the user is only told to switch.
    dialogs()->information(this, tr("提示"), tr("高级模式上传暂不支持，请切换到普通模式上传。"));
}

void ScreenCalibration::on_Btn_SetGlobalCoeff_clicked()
{
    ui->stackedWidget_Coefficients->setCurrentWidget(ui->page_GlobalCoeff);
}

void ScreenCalibration::on_Btn_ReadBackCoeff_clicked()
{
    ui->stackedWidget_Coefficients->setCurrentWidget(ui->page_ReadBack);
}

void ScreenCalibration::on_Btn_LightBoardOperation_clicked()
{
    ui->stackedWidget_Coefficients->setCurrentWidget(ui->page_LightBoard);
}

void ScreenCalibration::SlotUpdateAdjustSwitch(bool BrightAdjust, bool ColorAdjust)
{
    ui->checkBox_BrightAdjust->setChecked(BrightAdjust);
    ui->checkBox_ColorAdjust->setChecked(ColorAdjust);
}

void ScreenCalibration::on_Btn_Configure_clicked()
{
    emit Send(CorrectionFrames::calibrationSwitchFrames(ui->checkBox_BrightAdjust->isChecked(),
                                                        ui->checkBox_ColorAdjust->isChecked()));
}

void ScreenCalibration::on_Btn_CheckCalState_clicked()
{
    // Cleared first, so a state from an earlier query does not remain on show if no reply comes.
    ui->label_CalState->clear();
    emit Send({CorrectionFrames::calibrationStateReadFrame()});
    // The window is kCalStateReplyMs times the scale, but never less than 1 ms. A scale of 0.001
    // gives 3 ms; a scale of 0.0001 truncates to 0, which qMax lifts to 1.
    m_calStateTimer->start(qMax(1, int(kCalStateReplyMs * m_timeScale)));
}

void ScreenCalibration::SlotCheckCalState()
{
    // Reached only when the single-shot timer ran out before showCalState stopped it.
    qCWarning(lcCalibrationPage).noquote() << "接收校正状态应答超时！";
    dialogs()->warning(this, tr("警告"), tr("接收校正状态应答超时，请检查系统！"));
}

void ScreenCalibration::showCalState(const QString &data)
{
    // Only the reply to our own query, while its time runs.
    if (!m_calStateTimer->isActive())
        return;
    // Stopping the timer closes the window: a second reply is ignored, and the timeout warning
    // does not fire.
    m_calStateTimer->stop();
    bool ok = false;
    // The first two characters are read as hex. "00" shows off, "01" or "A0" (160) shows on, and
    // text that does not parse, such as "zz", shows unknown.
    const int state = data.left(2).toInt(&ok, 16);
    ui->label_CalState->setText(!ok ? tr("校正状态：未知") : state ? tr("校正状态：开") : tr("校正状态：关"));
}

void ScreenCalibration::SlotDisplayPara(const QString &code, const QString &data)
{
    // Replies with any other code are ignored here.
    if (code == QLatin1String("3302")) {
        m_readBack.take(code, data);
    } else if (code == QLatin1String("3305")) {
        showGlobalCoefficients(data);
    } else if (code == QLatin1String("3403")) {
        // Shows only the first two characters, in upper case.
        ui->label_FlashState->setText(tr("灯板Flash状态：%1").arg(data.left(2).toUpper()));
    } else if (code == QLatin1String("3002")) {
        showCalState(data);
    }
}

void ScreenCalibration::SlotTransferProgress(int sent, int total)
{
    // A total of zero or less gives nothing to measure against, so the bar is left as it is.
    if (total <= 0)
        return;
    // A new list, or the first report of one.
    if (total != m_clockTotal || sent < 1) {
        m_clock.start(total);
        m_clockTotal = total;
        // The range stays 0–100 because the bar is fed percent(), not raw frame counts.
        ui->progressBar_Transfer->setRange(0, 100);
    }
    m_clock.update(sent);
    // Both setters return at once when nothing changed, so a long list costs no repaints per frame.
    ui->progressBar_Transfer->setValue(m_clock.percent());
    ui->label_TimeLeft->setText(TransferClock::leftText(m_clock.msLeft()));
}

void ScreenCalibration::listEnded(const ListOutcome &outcome)
{
    // The bar showed this list's progress (the window shows it only for the page's own lists);
    // a list that never started, such as a second upload refused, leaves a running one's bar.
    if (outcome.started())
        SlotTransferEnded();
    // m_sent gets every outcome, started or not; its callbacks, such as the flash switch's, test
    // reachedWall themselves.
    m_sent.ended(outcome);
}

void ScreenCalibration::SlotTransferEnded()
{
    // Reset to -1, so the next list's first report restarts the clock even when its total matches
    // the last one.
    m_clockTotal = -1;
    ui->progressBar_Transfer->setValue(0);
    ui->label_TimeLeft->clear();
}

void ScreenCalibration::on_BtnModuleExchange_clicked()
{
    // Created once, parented to the page, and shown again on later clicks.
    if (!m_moduleDialog)
        m_moduleDialog = new ModuleExchangeDialog(this);
    m_moduleDialog->show();
    m_moduleDialog->raise();
    m_moduleDialog->activateWindow();
}

void ScreenCalibration::on_BtnGrayCorrection_clicked()
{
    if (!m_grayDialog) {
        // The new dialog takes the settings the page collected before it existed; later changes
        // reach it through setDialogs, setMeterPorts and setTimeScale.
        m_grayDialog = new GrayCorrectionDialog(this);
        m_grayDialog->setDialogs(m_dialogs);
        m_grayDialog->setTimeScale(m_timeScale);
        if (m_listBusy)
            m_grayDialog->loop()->setBusyCheck(m_listBusy);
        if (!m_meterPorts.isEmpty())
            m_grayDialog->setExtraPorts(m_meterPorts);
        // Forwarded signal to signal, so the dialog's lists go out as the page's own and are
        // recorded by m_sent's handler.
        connect(m_grayDialog, &GrayCorrectionDialog::Send, this, &ScreenCalibration::Send);
        connect(m_grayDialog, &GrayCorrectionDialog::SendForGrayCal, this, &ScreenCalibration::SendForGrayCal);
        connect(m_grayDialog, &GrayCorrectionDialog::ConnectToCS2000, this, &ScreenCalibration::ConnectToCS2000);
        connect(m_grayDialog, &GrayCorrectionDialog::closed, this, [this] { emit grayCalActiveChanged(false); });
    }
    m_grayDialog->show();
    m_grayDialog->raise();
    m_grayDialog->activateWindow();
    // Emitted on every click, even when the dialog was already open; only its closed signal
    // reports false.
    emit grayCalActiveChanged(true);
}
