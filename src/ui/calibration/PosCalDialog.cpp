/*
 * Sends three kinds of calibration to the cards through Send: the module layout together with its
 * driver registers, a colour order found step by step, and a position table loaded from a file.
 * Each send that needs a result gives a callback to m_sent.next just before it emits. The window
 * reports the end of each list through listEnded. m_calibrated records whether a table or a colour
 * order reached the wall since the dialog was last shown, and reject reads it to warn the
 * operator.
 */
#include "PosCalDialog.h"

#include "ui_PosCalDialog.h"

#include <QButtonGroup>
#include <QShowEvent>
#include <QLoggingCategory>

#include "calibration/ColourExchange.h"
#include "calibration/PositionTable.h"
#include "cardconfig/ParamChoices.h"
#include "common/Dialogs.h"

// The default level is warning, so the qCDebug lines print only when logging rules enable this
// category.
Q_LOGGING_CATEGORY(lcPosCal, "krm.calibration.poscal", QtWarningMsg)

PosCalDialog::PosCalDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::PosCalDialog)
{
    ui->setupUi(this);
    ui->comboBox_moduleChip->addItems(ParamChoices::labels(ParamChoices::moduleChips()));
    ui->comboBox_scan->addItems(ParamChoices::labels(ParamChoices::scans()));
    ui->comboBox_decode->addItems(ParamChoices::labels(ParamChoices::decodings()));
    ui->comboBox_OEPolarity->addItems(ParamChoices::labels(ParamChoices::oePolarities()));
    // A default ModuleSetup supplies the start values, and its scan and decode values are used
    // directly as combo indices.
    const ModuleSetup defaults;
    ui->comboBox_scan->setCurrentIndex(defaults.scan);
    ui->comboBox_decode->setCurrentIndex(defaults.decode);

    // The buttons' ids are the state they show, as the cards number them: 1, 2, then 0 for 03.
    m_states = new QButtonGroup(this);
    m_states->addButton(ui->pushButton_State1, 1);
    m_states->addButton(ui->pushButton_State2, 2);
    // State 3 is the third button, but it has id 0.
    m_states->addButton(ui->pushButton_State3, 0);
    connect(m_states, &QButtonGroup::idClicked, this, &PosCalDialog::slotStateChange);
    // At the start only the State1 button is enabled, and each later step is unlocked by the step
    // before it.
    resetColourSteps();
    // First in line, so every list is recorded before it reaches the engine.
    connect(this, &PosCalDialog::Send, this, [this] { m_sent.handedOut(); });
}

PosCalDialog::~PosCalDialog()
{
    delete ui;
}

ModuleSetup PosCalDialog::moduleSetup() const
{
    ModuleSetup s;
    s.chip = ui->comboBox_moduleChip->currentIndex();
    s.scan = ui->comboBox_scan->currentIndex();
    s.decode = ui->comboBox_decode->currentIndex();
    s.dataGroups = ui->spinBox_DataGroups->value();
    s.chipsPerGroup = ui->spinBox_ChipsPerGroup->value();
    s.xPoints = ui->spinBox_XPoints->value();
    s.yPoints = ui->spinBox_YPoints->value();
    s.oePolarity = ui->comboBox_OEPolarity->currentIndex();
    const QList<QRadioButton *> directions{ui->radioButton_L2R, ui->radioButton_R2L, ui->radioButton_U2D,
                                           ui->radioButton_D2U};
    // The four buttons give directions 0 to 3 in this order. If none is checked, the direction
    // keeps ModuleSetup's default.
    for (int i = 0; i < directions.size(); ++i)
        if (directions.at(i)->isChecked())
            s.direction = i;
    return s;
}

void PosCalDialog::setConfigScan(int moduleChip, int scan)
{
    // Out-of-range indices are ignored, and the combo keeps its current choice.
    if (moduleChip >= 0 && moduleChip < ui->comboBox_moduleChip->count())
        ui->comboBox_moduleChip->setCurrentIndex(moduleChip);
    if (scan >= 0 && scan < ui->comboBox_scan->count())
        ui->comboBox_scan->setCurrentIndex(scan);
}

void PosCalDialog::on_comboBox_moduleChip_activated(int index)
{
    ui->label_Status->setText(tr("模组芯片：%1，点击“模块配置”写入接收卡").arg(ui->comboBox_moduleChip->itemText(index)));
}

void PosCalDialog::on_pushButton_ModuleConfig_clicked()
{
    // Any message from layoutFrames stops the write, and each message is shown as its own warning.
    const BatchResult r = moduleSetup().layoutFrames();
    for (const CardMessage &m : r.messages)
        warn(m.text);
    if (!r.messages.isEmpty())
        return;
    ui->label_Status->setText(tr("正在写入模组配置。。。"));
    // The layout's result is only remembered here; the driver-register callback in setConfig
    // reports both.
    m_sent.next([this](const ListOutcome &outcome) { m_layoutTaken = outcome.reachedWall(); });
    emit Send(r.frames);
    // setConfig emits the second list right after the first, so its callback sees m_layoutTaken
    // from the layout list.
    setConfig(ui->comboBox_moduleChip->currentIndex());
}

void PosCalDialog::setConfig(int moduleChip)
{
    // The layout and the driver registers are one action: it worked when the cards took both.
    m_sent.next([this](const ListOutcome &outcome) {
        if (m_layoutTaken && outcome.reachedWall())
            ui->label_Status->setText(tr("模组配置已写入接收卡"));
        else
            ui->label_Status->setText(tr("模组配置未写入：%1").arg(SentLists::whyNot(outcome)));
        // The flag is cleared so that a later run starts from false.
        m_layoutTaken = false;
    });
    emit Send(ModuleSetup::driverFrames(moduleChip, m_registers));
}

void PosCalDialog::slotStateChange(int id)
{
    // Button id 0 becomes state 3. For example, id 2 sends state 2 and then enables comboBox_2.
    const int state = id == 0 ? 3 : id;
    if (state < 1 || state > 3)
        return;
    emit Send({ColourExchange::stateFrame(state)});
    const QList<QComboBox *> selectors{ui->comboBox_1, ui->comboBox_2, ui->comboBox_3};
    // Picking a colour in that combo unlocks the next state button; after the third combo,
    // ColorCal is unlocked.
    selectors.at(state - 1)->setEnabled(true);
}

void PosCalDialog::on_pushButton_ColorCal_clicked()
{
    QString why;
    const QString frame = ColourExchange::exchangeFrame(ui->comboBox_1->currentIndex(), ui->comboBox_2->currentIndex(),
                                                        ui->comboBox_3->currentIndex(), &why);
    // exchangeFrame returns an empty frame when it rejects the three choices, and it gives the
    // reason in why.
    if (frame.isEmpty()) {
        warn(why);
        return;
    }
    m_sent.next([this](const ListOutcome &outcome) {
        if (outcome.reachedWall()) {
            m_calibrated = true;
            ui->label_Status->setText(tr("颜色交换已发送"));
        } else {
            ui->label_Status->setText(tr("颜色交换未发送：%1").arg(SentLists::whyNot(outcome)));
        }
    });
    emit Send({frame});
    // The steps are reset as soon as the frame is sent, whatever its outcome, so a new exchange
    // starts again at state 1.
    resetColourSteps();
}

void PosCalDialog::on_comboBox_1_activated(int)
{
    ui->pushButton_State2->setEnabled(true);
}

void PosCalDialog::on_comboBox_2_activated(int)
{
    ui->pushButton_State3->setEnabled(true);
}

void PosCalDialog::on_comboBox_3_activated(int)
{
    ui->pushButton_ColorCal->setEnabled(true);
}

void PosCalDialog::on_Btn_Browse_clicked()
{
    const QString path = m_chooser.open(this, tr("打开"), tr("位置矫正文件(*.dat)"));
    if (!path.isEmpty())
        ui->lineEdit_PosCalFilePath->setText(path);
}

void PosCalDialog::on_Btn_SendPosCalFile_clicked()
{
    const QString path = ui->lineEdit_PosCalFilePath->text();
    if (path.isEmpty()) {
        warn(tr("请先选择位置校正表文件！"));
        return;
    }
    QVector<quint16> entries;
    QString why;
    // load fails with a reason, for example for an unreadable file, and that reason is shown as a
    // warning.
    if (!PositionTable::load(path, &entries, &why)) {
        warn(why);
        return;
    }
    QStringList list;
    for (quint16 e : entries)
        list << QString::number(e);
    qCDebug(lcPosCal) << "Depth:" << entries.size() << "PosCalListSize:" << entries.size();
    qCDebug(lcPosCal).noquote() << "PosCalList:" << list.join(QStringLiteral(", "));
    // The whole table goes out as one frame.
    const QStringList frames{PositionTable::frame(entries)};
    qCDebug(lcPosCal).noquote() << "PosCalHexTable:" << PositionTable::tableText(entries);
    qCDebug(lcPosCal).noquote() << "PosCalHexList:" << frames;
    const int count = entries.size();
    // The entry count is captured by value so the status still shows it when the outcome arrives
    // later.
    ui->label_Status->setText(tr("正在发送位置矫正表（%1项）。。。").arg(count));
    m_sent.next([this, count](const ListOutcome &outcome) {
        if (outcome.reachedWall()) {
            m_calibrated = true;
            ui->label_Status->setText(tr("位置矫正表已发送（%1项）").arg(count));
        } else {
            ui->label_Status->setText(tr("位置矫正表未发送：%1").arg(SentLists::whyNot(outcome)));
        }
    });
    emit Send(frames);
}

// Closing before a table went out or a colour order was confirmed leaves the cards as they were.
void PosCalDialog::reject()
{
    // A list still on its way may yet succeed; its outcome shows on the dialog's line.
    if (!m_calibrated && m_sent.pending() == 0)
        warn(tr("位置矫正失败！"));
    QDialog::reject();
}

void PosCalDialog::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, for example restoring a minimised dialog.
    // Only a show requested by the program clears m_calibrated.
    if (!event->spontaneous())
        m_calibrated = false;
    QDialog::showEvent(event);
}

void PosCalDialog::resetColourSteps()
{
    ui->pushButton_State1->setEnabled(true);
    ui->pushButton_State2->setEnabled(false);
    ui->pushButton_State3->setEnabled(false);
    ui->pushButton_ColorCal->setEnabled(false);
    for (QComboBox *c : {ui->comboBox_1, ui->comboBox_2, ui->comboBox_3})
        c->setEnabled(false);
}

void PosCalDialog::warn(const QString &text)
{
    // Without injected Dialogs, a single static Dialogs is used, and it is shared by every
    // instance.
    static Dialogs fallback;
    (m_dialogs ? m_dialogs : &fallback)->warning(this, tr("警告"), text);
}
