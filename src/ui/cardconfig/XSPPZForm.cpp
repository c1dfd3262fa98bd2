/*
 * Receive-card configuration page built around a CardConfigModel. model() merges the stored
 * m_model with the controls' current values, while setModel and fillControls push a model back
 * into the controls. Control changes recompute the refresh figures through RefreshCalculator.
 * Buttons build frame batches and emit Send; each operation starts with beginOperation and ends
 * with endOperation when the engine reports through SlotListFinished or SlotListAborted. A
 * read-back first sends the chip frame of a ReadBackSequence, then the follow-up list it chooses,
 * and m_readState and m_cardTask tell which replies belong to this page. Models that are sent
 * successfully, and files that load, are stored in the registry together with the smart-setting
 * extras.
 */
#include "XSPPZForm.h"

#include <memory>

#include "driveric/DriverIcDialog.h"
#include "screen/ScreenFrames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "CardConfigControls.h"
#include "ChoRecCard.h"
#include "FactoryTab.h"
#include "cardconfig/BasicBatch.h"
#include "cardconfig/BasicTrace.h"
#include "cardconfig/ParamChoices.h"
#include "cardconfig/ISetSettings.h"
#include "cardconfig/ProductList.h"
#include "cardconfig/RcfgFile.h"
#include "cardconfig/RefreshCalculator.h"
#include "cardconfig/SingleCardFrames.h"
#include "cardconfig/TransferBatches.h"
#include "common/Dialogs.h"
#include "settings/AppPaths.h"
#include "settings/AppSettings.h"

// The category defaults to warnings only, so the qCDebug figures in SlotUpdateRefreshFreq appear
// only when debug output is enabled for it.
Q_LOGGING_CATEGORY(lcCardPage, "krm.cardconfig.page", QtWarningMsg)

namespace {

QPushButton *makeButton(const char *name, const QString &text)
{
    // Created without a parent; the layout that takes the button reparents it.
    auto *b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

XSPPZForm::XSPPZForm(QWidget *parent) : QWidget(parent)
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    m_tabs->addTab(buildCardTab(), tr("接收卡"));
    m_tabs->addTab(buildProductTab(), tr("产品参数"));
    // Created without a parent and not added to the tabs here. SetFactoryMode adds it, and the
    // destructor deletes it when that never happened.
    m_factory = new FactoryTab;
    m_factory->setFileChooser(&m_chooser);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);

    // A single shot: after kProtectMs it ends the read-back protection that m_reading gives.
    m_protectTimer.setSingleShot(true);
    connect(&m_protectTimer, &QTimer::timeout, this, &XSPPZForm::SlotProtectTimer);
    connect(m_tabs, &QTabWidget::currentChanged, this,
            [this](int index) { emit setTitle(m_tabs->widget(index) == m_factory ? 1 : 0); });
    connect(m_factory, &FactoryTab::loadCardConfig, this, &XSPPZForm::loadFile);
    connect(m_factory, &FactoryTab::sendCardConfig, this, &XSPPZForm::sendFile);
    connect(m_factory, &FactoryTab::Send, this, &XSPPZForm::Send);
    // The factory tab pulls the page's current model through this callback whenever it needs one,
    // rather than holding a copy.
    m_factory->setModelSource([this] { return model(); });
    connectTriggers();

    // The page starts as HDMI, and the recalculation fills in the derived figures once for that
    // type.
    m_model.productType = PROD_TYPE_HDMI;
    m_controls->applyProductType(m_model.productType);
    SlotUpdateRefreshFreq();
}

XSPPZForm::~XSPPZForm()
{
    // The factory tab is parented only while factory mode shows it.
    if (!m_factory->parent())
        delete m_factory;
}

QWidget *XSPPZForm::buildCardTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("tab_RecvCard"));
    // m_controls must exist before buildProductTab runs, because that tab uses its product groups.
    m_controls = new CardConfigControls(tab);

    // The card's fields in two columns, the chip, the single-parameter row and the buttons in
    // a third, so the whole page fits a laptop screen and no field is stretched far beyond what
    // it holds. The product record's descriptive texts have a tab of their own.
    auto *left = new QVBoxLayout;
    left->addWidget(m_controls->moduleGroup());
    left->addStretch(1);

    auto *middle = new QVBoxLayout;
    middle->addWidget(m_controls->paramStack());
    middle->addStretch(1);

    auto *right = new QVBoxLayout;
    right->addWidget(m_controls->chipRow());
    auto *single = new QHBoxLayout;
    m_parType = new QComboBox;
    m_parType->setObjectName(QStringLiteral("comboBox_ParType"));
    m_parType->addItems(ParamChoices::labels(ParamChoices::parTypes()));
    // Sized by the column, not by its longest English name, so the buttons beside stay in view.
    m_parType->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // At least 12 characters stay visible, however short the column gets.
    m_parType->setMinimumContentsLength(12);
    auto *setSingle = makeButton("pushButton_SetSinglePar", tr("设置"));
    single->addWidget(m_parType, 1);
    single->addWidget(setSingle);
    right->addLayout(single);

    auto *buttons = new QGridLayout;
    const struct {
        const char *name;
        QString text;
        void (XSPPZForm::*slot)();
    } kButtons[] = {
        {"pushButton", tr("发送到板卡"), &XSPPZForm::on_pushButton_clicked},
        {"pushButton_ModuleConfig", tr("模块配置"), &XSPPZForm::on_pushButton_ModuleConfig_clicked},
        {"Btn_Save", tr("指令固化"), &XSPPZForm::on_Btn_Save_clicked},
        {"BtnReceiveCardInit", tr("板卡初始化"), &XSPPZForm::on_BtnReceiveCardInit_clicked},
        {"BtnReadFromRecvCard", tr("从板卡读取"), &XSPPZForm::on_BtnReadFromRecvCard_clicked},
        {"BtnSaveToFile", tr("保存到文件"), &XSPPZForm::on_BtnSaveToFile_clicked},
        {"BtnLoadFromFile", tr("从文件载入"), &XSPPZForm::on_BtnLoadFromFile_clicked},
        {"pushButton_TestCommunication", tr("通信测试"), &XSPPZForm::on_pushButton_TestCommunication_clicked},
        {"BtnChoRecCard", tr("从接收卡回读"), &XSPPZForm::on_BtnChoRecCard_clicked},
        {"BtnSenToRecCard", tr("发送到接收卡"), &XSPPZForm::on_BtnSenToRecCard_clicked},
        {"BtnExtAttributes", tr("扩展属性"), &XSPPZForm::on_BtnExtAttributes_clicked},
    };
    // Two buttons per row: i = 0 goes to (0, 0), i = 1 to (0, 1) and i = 2 to (1, 0), so the 11
    // buttons take 6 rows and the last row holds one button.
    int i = 0;
    for (const auto &b : kButtons) {
        QPushButton *button = makeButton(b.name, b.text);
        connect(button, &QPushButton::clicked, this, b.slot);
        buttons->addWidget(button, i / 2, i % 2);
        ++i;
    }
    right->addLayout(buttons);
    right->addStretch(1);
    connect(setSingle, &QPushButton::clicked, this, &XSPPZForm::on_pushButton_SetSinglePar_clicked);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("label_Status"));
    m_status->setWordWrap(true);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(middle, 1);
    columns->addLayout(right, 1);

    auto *page = new QVBoxLayout(tab);
    page->addLayout(columns, 1);
    // The status line runs under all three columns.
    page->addWidget(m_status);
    return tab;
}

QWidget *XSPPZForm::buildProductTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("tab_Product"));
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(m_controls->productGroupHdmi());
    layout->addWidget(m_controls->productGroupBnc());
    layout->addStretch(1);
    return tab;
}

void XSPPZForm::connectTriggers()
{
    CardConfigControls *c = m_controls;
    auto recalc = [this] { SlotUpdateRefreshFreq(); };
    connect(c->tDead, &QSpinBox::editingFinished, this, recalc);
    // valueChanged fires on every step or keystroke and editingFinished on Enter or loss of focus,
    // so one edit may recalculate twice, which gives the same result both times.
    connect(c->tDead, qOverload<int>(&QSpinBox::valueChanged), this, recalc);
    connect(c->gclkFreq, &QComboBox::currentTextChanged, this, recalc);
    connect(c->gclkDouble, &QCheckBox::toggled, this, recalc);
    connect(c->scan, qOverload<int>(&QComboBox::currentIndexChanged), this, recalc);
    connect(c->scan2, qOverload<int>(&QComboBox::currentIndexChanged), this, recalc);
    connect(c->sourceRateHdmi, &QComboBox::currentTextChanged, this, recalc);
    // The BNC frame rate and the GCLK count feed the same figures; a change must not leave
    // stale results that the next send would carry.
    connect(c->sourceRateBnc, &QComboBox::currentTextChanged, this, recalc);
    connect(c->singleLineGclkCnt, &QComboBox::currentTextChanged, this, recalc);
    // The refresh multiplier and the DCLK frequency have their own handlers instead of the plain
    // recalculation.
    connect(c->refreshRate, qOverload<int>(&QComboBox::currentIndexChanged), this, &XSPPZForm::onRefreshMultiplier);
    connect(c->dclkFreq, &QComboBox::currentTextChanged, this, &XSPPZForm::onDclkFreqChanged);
    connect(c->moduleChip2, qOverload<int>(&QComboBox::currentIndexChanged), this, &XSPPZForm::onChipChanged);
    // scan2 is connected twice; the recalculation runs first, then the driver-IC handler, in the
    // order of connection.
    connect(c->scan2, qOverload<int>(&QComboBox::currentIndexChanged), this, &XSPPZForm::onScanForDriverIc);
    connect(this, &XSPPZForm::UpdateDoubleFreshRate, this, &XSPPZForm::onDoubleRefreshForDriverIc);
}

Dialogs *XSPPZForm::dialogs() const
{
    static Dialogs fallback;
    // A function-local static shared by every page that has no Dialogs set.
    return m_dialogs ? m_dialogs : &fallback;
}

void XSPPZForm::setDialogs(Dialogs *dialogs)
{
    m_dialogs = dialogs;
    // The factory tab shows its boxes through the same provider.
    m_factory->setDialogs(dialogs);
}

CardConfigModel XSPPZForm::model() const
{
    // Fields the controls do not hold keep m_model's values; the controls overwrite the rest.
    CardConfigModel m = m_model;
    m_controls->toModel(m);
    return m;
}

void XSPPZForm::setModel(const CardConfigModel &model)
{
    m_model = model;
    fillControls(model);
    m_controls->applyProductType(model.productType);
    // The parameter stack follows the model's chip, just as onChipChanged does when the combo box
    // changes.
    m_controls->paramStack()->setCurrentIndex(model.isIcnd2065() ? CardConfigControls::kStackIcnd2065
                                                                 : CardConfigControls::kStackBasic);
}

// Taken by value, so the display texts can change without touching the caller's model or m_model.
void XSPPZForm::fillControls(CardConfigModel model)
{
    // The two times are shown only, never sent or saved; they follow the values filled in.
    const RefreshCalculator::Result r = RefreshCalculator::calculate(RefreshCalculator::inputsFrom(model));
    model.basic.deadTime = r.deadTimeText;
    model.basic.darkFieldTime = r.darkFieldText;
    // When the calculation is invalid, the product record keeps the refresh rate and gray level it
    // already held.
    if (r.valid) {
        // lineEdit_RefreshRate and lineEdit_GrayLevel follow the combos, or the product
        // record would carry the figures of the configuration before.
        model.productBnc[size_t(ProductField::RefreshRate)] = model.basic.refreshFreq;
        model.productBnc[size_t(ProductField::GrayLevel)] = model.basic.grayLevels;
    }
    m_controls->fromModel(model);
    // The register values reach the IC dialog only while one is set.
    if (m_icDialog)
        m_icDialog->SlotLoadMBIReg(model.registers);
}

void XSPPZForm::showMessages(const CardMessages &messages)
{
    for (const CardMessage &m : messages)
        dialogs()->warning(this, m.title, m.text);
}

void XSPPZForm::reloadProductList(const QString &path)
{
    // Marked as loaded before the attempt, so a missing or bad list warns once instead of on every
    // show.
    m_productListLoaded = true;
    QStringList names;
    CardMessage message;
    if (!ProductList::load(path, names, &message)) {
        showMessages({message});
        return;
    }
    m_controls->setProductNames(names);
}

void XSPPZForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Read when the page is first shown rather than at start-up, so a missing list warns
    // the user who is about to need it.
    if (!m_productListLoaded)
        reloadProductList(AppPaths::productCfgFile());
    emit pageShownChanged(true);
}

void XSPPZForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    emit pageShownChanged(false);
}


void XSPPZForm::SlotUpdateRefreshFreq()
{
    // While a read-back is in progress, from the read button until the protect timer fires,
    // control changes caused by filling in the card's values must not recompute and overwrite what
    // the card reported.
    if (m_reading)
        return;
    CardConfigModel m = model();
    const RefreshCalculator::Result r = RefreshCalculator::apply(m);
    qCDebug(lcCardPage) << "fTDead:" << r.deadTime << "LowGrayCompTime:" << r.lowGrayTime
                        << "rowScanTime:" << r.rowScanTime << "greyFields:" << r.grayFields << "视觉刷新率:"
                        << r.refreshRate << "灰度等级计算值：" << r.grayValue << "灰度等级:" << r.grayDepth
                        << "亮度有效率:" << r.brightness << "黑场时间:" << r.darkFieldTime;
    m_model = m; // the label is computed now: a brightness value read earlier no longer holds
    m_controls->fromModel(m);
}

void XSPPZForm::onRefreshMultiplier(int position)
{
    // A negative index, as from an emptied combo box, is ignored.
    if (m_reading || position < 0)
        return;
    CardConfigModel m = model();
    const int reg = RefreshCalculator::applyRefreshMultiplier(m, position);
    m_model = m;
    m_controls->fromModel(m);
    // ResetMBIReg is emitted on every valid change, and UpdateDoubleFreshRate only when
    // applyRefreshMultiplier returns a register value of 0 or more.
    emit ResetMBIReg();
    if (reg >= 0)
        emit UpdateDoubleFreshRate(reg);
}

void XSPPZForm::onDclkFreqChanged(const QString &text)
{
    if (m_reading)
        return;
    CardConfigModel m = model();
    // The phase combo still holds the old list here.
    m.basic.dclkPhase = ParamChoices::phaseAfterDclkChange(m_controls->dclkPhase->currentText(), text);
    // Only the controls are refreshed; m_model is not updated here.
    m_controls->fromModel(m);
}

void XSPPZForm::onChipChanged(int position)
{
    // The stack switches as soon as the chip combo box changes, with no recalculation.
    m_controls->paramStack()->setCurrentIndex(position == ParamChoices::kChip2Icnd2065 ? CardConfigControls::kStackIcnd2065
                                                                                       : CardConfigControls::kStackBasic);
}


void XSPPZForm::traceBasicBatch(const CardConfigModel &model)
{
    CardMessage message;
    // Rebuilds the basic batch only to append its frames to the trace file. Its own messages are
    // not shown, and only a failure to write the trace is reported.
    if (!BasicTrace::append(BasicBatch::build(model).frames, BasicTrace::defaultPath(), &message))
        showMessages({message});
}

QStringList XSPPZForm::basicBatch()
{
    const CardConfigModel m = model();
    const BatchResult r = BasicBatch::build(m);
    showMessages(r.messages);
    CardMessage message;
    // Unlike traceBasicBatch, this shows the build's messages and also returns the frames.
    if (!BasicTrace::append(r.frames, BasicTrace::defaultPath(), &message))
        showMessages({message});
    return r.frames;
}

void XSPPZForm::sendConfiguration(const QStringList &frames, int step, Operation op, std::optional<CardConfigModel> sent)
{
    if (frames.isEmpty()) {
        // An empty batch sends nothing, but a file send is still ended as failed, so the factory
        // tab does not wait forever.
        if (op == Operation::FileSend) {
            // The factory tab already said it was sending.
            m_operation = op;
            endOperation(false);
        }
        return;
    }
    beginOperation(op);
    // A configuration never waits in line: its transfer state (fast send, the solidify step)
    // would apply to the list that runs before it. beginOperation said another list runs.
    if (engineBusy()) {
        if (op == Operation::FileSend)
            factoryTab()->transferEnded(false, tr("正在发送其他指令，请稍后再试！"));
        return;
    }
    m_sending = true;
    // Kept until the list ends: SlotListFinished writes it to the registry and an abort drops it.
    // Solidify passes no model, so nothing is stored for it.
    m_sentModel = std::move(sent);
    // The step is the one the caller gives, for example 3 for a file send and 0 for the page's own
    // sends.
    emit transferStateChanged(true, false, step);
    emit Send(frames);
}

void XSPPZForm::on_pushButton_clicked()
{
    const CardConfigModel m = model();
    const BatchResult r = TransferBatches::sendBatch(m);
    showMessages(r.messages);
    traceBasicBatch(m);
    sendConfiguration(r.frames, 0, Operation::Send, m);
}

void XSPPZForm::on_pushButton_ModuleConfig_clicked()
{
    const CardConfigModel m = model();
    const BatchResult r = TransferBatches::moduleConfigBatch(m);
    showMessages(r.messages);
    traceBasicBatch(m);
    sendConfiguration(r.frames, 0, Operation::ModuleConfig, m);
}

void XSPPZForm::on_pushButton_SetSinglePar_clicked()
{
    // An empty combo box gives -1, which is clamped to the first parameter type.
    const BatchResult r = BasicBatch::singleParameter(model(), BasicBatch::ParType(qMax(0, m_parType->currentIndex())));
    showMessages(r.messages);
    if (r.frames.isEmpty())
        return;
    // Bypasses sendConfiguration: there is no busy check, no stored model and no transfer-state
    // signal.
    beginOperation(Operation::SingleParameter);
    emit Send(r.frames);
}

void XSPPZForm::on_Btn_Save_clicked()
{
    // When confirmCardChange returns false, nothing is sent.
    if (!confirmCardChange(Operation::Solidify))
        return;
    // Marked as a configuration transfer so the engine gives the flash its solidify pause.
    sendConfiguration(TransferBatches::solidifyBatch(), 0, Operation::Solidify);
}

void XSPPZForm::on_BtnReceiveCardInit_clicked()
{
    if (!confirmCardChange(Operation::CardInit))
        return;
    // Sent as a plain list, without the configuration transfer state.
    beginOperation(Operation::CardInit);
    emit Send(TransferBatches::cardInitBatch());
}

void XSPPZForm::setPageStatusText(const QString &text)
{
    showStatus(text);
    // The flag lets a later list end clear this engine-set text.
    m_statusFromEngine = true;
}

void XSPPZForm::SlotSolidifyMarked()
{
    setPageStatusText(tr("正在固化参数。。。"));
}

void XSPPZForm::SlotListFinished()
{
    // m_sending is true only for lists started by sendConfiguration.
    if (m_sending) {
        m_sending = false;
        // Only a list that ends normally stores the sent model; SlotListAborted drops it.
        if (m_sentModel)
            saveReceiveCard(*m_sentModel);
        m_sentModel.reset();
        if (m_cardTask == CardTask::Send) {
            m_cardTask = CardTask::None;
            dialogs()->information(this, tr("提示"), tr("发送参数到接收卡成功！"));
        }
        emit transferStateChanged(false, false, 0);
    }
    // The chip's value comes right after its one-frame list ends; the list it chooses follows.
    if (m_readState == ReadState::Reading) {
        m_readState = ReadState::Idle;
        if (m_operation == Operation::Read)
            endOperation(true);
        if (m_cardTask == CardTask::Read) {
            m_cardTask = CardTask::None;
            dialogs()->information(this, tr("提示"), tr("从接收卡回读信息成功！"));
        }
    } else if (m_readState == ReadState::AwaitChip) {
        // A chip frame refused by the card ends its list without a value: no list follows.
        QTimer::singleShot(0, this, [this] {
            if (m_readState != ReadState::AwaitChip || m_operation != Operation::Read)
                return;
            m_readState = ReadState::Idle;
            endOperation(false, tr("板卡未返回芯片类型"));
        });
    } else if (m_operation != Operation::None) {
        // Any other running operation ends as a success when its list ends.
        endOperation(true);
    } else if (m_statusFromEngine) {
        showStatus(QString()); // another page's list: its progress text is over
    }
}

void XSPPZForm::SlotListAborted(const QString &reason)
{
    m_sentModel.reset();
    // The task is taken and cleared before the box opens, since a modal box runs the event loop
    // and replies arriving meanwhile must find no task.
    const CardTask task = m_cardTask;
    m_cardTask = CardTask::None;
    if (task == CardTask::Read)
        dialogs()->warning(this, tr("警告"), tr("从接收卡回读信息失败！"));
    else if (task == CardTask::Send)
        dialogs()->warning(this, tr("警告"), tr("发送参数到接收卡失败！"));
    if (m_sending) {
        m_sending = false;
        emit transferStateChanged(false, false, 0);
    }
    // Any read-back in progress is abandoned.
    m_readState = ReadState::Idle;
    if (m_operation != Operation::None)
        endOperation(false, reason);
    else if (m_statusFromEngine)
        showStatus(QString());
}

void XSPPZForm::SetProdType(PROD_TYPE type)
{
    m_model.productType = int(type);
    m_controls->applyProductType(int(type));
    // The derived figures are recalculated for the new product type.
    SlotUpdateRefreshFreq();
}

void XSPPZForm::SetFactoryMode()
{
    // The tab is added only once; later calls just select it.
    if (m_tabs->indexOf(m_factory) < 0)
        m_tabs->addTab(m_factory, tr("出厂设置"));
    m_tabs->setCurrentWidget(m_factory);
}

void XSPPZForm::setConnectedCardCount(int count)
{
    m_factory->setConnectedCardCount(count);
}


void XSPPZForm::on_BtnReadFromRecvCard_clicked()
{
    beginOperation(Operation::Read);
    // This read has no card address: m_cardTask is not set, so the start frames are sent
    // unchanged.
    m_reading = true;
    m_protectTimer.start(kProtectMs);
    m_readState = ReadState::AwaitChip;
    emit Send(m_sequence.start());
}

void XSPPZForm::SlotProtectTimer()
{
    // Also stops the timer when this slot is called directly, so a pending timeout does not fire
    // later.
    m_protectTimer.stop();
    m_reading = false;
}

void XSPPZForm::SlotDisplayPara(const QString &serialNumber, const QString &Para)
{
    // Only replies to this page's own read back; other pages read the same codes.
    if (m_readState == ReadState::Idle)
        return;
    CardConfigModel m = model();
    const ReadBackSequence::Step step = m_sequence.onReply(m, serialNumber, Para);
    // The controls are refilled only when the reply actually changed the model.
    if (step.changed) {
        m_model = m;
        fillControls(m);
    }
    if (step.stackIndex >= 0)
        m_controls->paramStack()->setCurrentIndex(step.stackIndex);
    showMessages(step.messages);
    // An ended sequence cannot go on, for example after an unknown chip type, so the read fails.
    if (step.ended) {
        m_readState = ReadState::Idle;
        if (m_operation == Operation::Read)
            endOperation(false, tr("板卡芯片类型未知"));
        if (m_cardTask == CardTask::Read)
            m_cardTask = CardTask::None; // the chip's messages say why
    } else if (!step.followUp.isEmpty()) {
        m_readState = ReadState::Reading;
        // The follow-up list is readdressed to the chosen card while a single-card task runs.
        emit Send(addressed(step.followUp));
    }
}

void XSPPZForm::SlotProdPar(const QString &data)
{
    CardConfigModel m = model();
    // Product-record replies are applied whatever the read state is.
    const ReadBackDispatcher::Outcome o = ReadBackDispatcher::productRecord(m, data);
    if (o.changed) {
        m_model = m;
        m_controls->fromModel(m);
    }
    showMessages(o.messages);
}

void XSPPZForm::ReadFromHardware(const QString &SerialNumber, int Value)
{
    // The page's reads answer through SlotDisplayPara with their raw data; the value forms of
    // the window's signals carry codes of other pages only.
    Q_UNUSED(SerialNumber)
    Q_UNUSED(Value)
}

void XSPPZForm::ReadFromHardware(const QString &SerialNumber, const QStringList &DataList)
{
    Q_UNUSED(SerialNumber)
    Q_UNUSED(DataList)
}


void XSPPZForm::on_BtnSaveToFile_clicked()
{
    QString path = m_chooser.save(this, tr("保存到文件"), RcfgFile::fileFilter());
    if (path.isEmpty())
        return;
    // Not every platform's dialog adds the suffix, and only ".rcfg" is recognised later.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".rcfg");
    QString error;
    if (!RcfgFile::save(model(), path, &error)) {
        showStatus(tr("保存失败：%1").arg(error));
        dialogs()->warning(this, tr("警告"), error);
        return;
    }
    showStatus(tr("已保存到文件：%1").arg(QDir::toNativeSeparators(path)));
}

void XSPPZForm::on_BtnLoadFromFile_clicked()
{
    const QString path = m_chooser.open(this, tr("从文件载入"), RcfgFile::fileFilter());
    if (!path.isEmpty())
        loadFile(path);
}

void XSPPZForm::on_pushButton_TestCommunication_clicked()
{
    emit TestCommunication();
}

bool XSPPZForm::loadFile(const QString &path)
{
    CardConfigModel m = model();
    const RcfgFile::LoadResult r = RcfgFile::load(path, m);
    // A failed load leaves both the page and the stored configuration untouched.
    if (r.ok) {
        setModel(m);
        saveReceiveCard(m);
    }
    // Before the boxes, so the page already says what happened while they are open.
    if (r.ok)
        showStatus(tr("已从文件载入：%1").arg(QDir::toNativeSeparators(path)));
    else
        showStatus(tr("载入失败：%1").arg(r.messages.isEmpty() ? QDir::toNativeSeparators(path) : r.messages.first().text));
    // Every message of the load is shown, including the first one already placed in the status
    // line.
    showMessages(r.messages);
    return r.ok;
}

void XSPPZForm::setSmartSettings(ISetSettings *settings)
{
    if (m_smartSettings)
        disconnect(m_smartSettings, nullptr, this, nullptr);
    m_smartSettings = settings;
    if (!settings)
        return;
    // Emitting sendSettings sends the page's configuration, just as the send button does.
    connect(settings, &ISetSettings::sendSettings, this, &XSPPZForm::on_pushButton_clicked);
    // The extras stored last are pushed into the new record at once.
    extrasToSmartSettings();
}

void XSPPZForm::extrasToSmartSettings()
{
    // A wizard started after a restart offers the answers of the module it last found.
    if (!m_smartSettings)
        return;
    m_smartSettings->setDataType(m_extras.dataType);
    m_smartSettings->setBoardType(m_extras.boardType);
    m_smartSettings->setAfterGlow(m_extras.afterGlow);
    m_smartSettings->setStrAdjustRow(m_extras.strAdjustRow);
    m_smartSettings->setStrAdjustColumn(m_extras.strAdjustColumn);
    m_smartSettings->setStrAdjustIC(m_extras.strAdjustIC);
}

void XSPPZForm::saveReceiveCard(const CardConfigModel &model)
{
    // The smart setting's answers and tables travel with the module they describe.
    if (const ISetSettings *iset = m_smartSettings) {
        m_extras.dataType = iset->getDataType();
        m_extras.boardType = iset->getBoardType();
        m_extras.afterGlow = iset->getAfterGlow();
        m_extras.strAdjustRow = iset->getStrAdjustRow();
        m_extras.strAdjustColumn = iset->getStrAdjustColumn();
        m_extras.strAdjustIC = iset->getStrAdjustIC();
    }
    auto settings = AppSettings::registry();
    ReceiveCardStore::save(*settings, model, m_extras);
}

void XSPPZForm::restoreReceiveCard()
{
    auto settings = AppSettings::registry();
    CardConfigModel m = model();
    // Starts from the current model, so fields absent from the store keep the page's values.
    const ReceiveCardStore::LoadResult r = ReceiveCardStore::load(*settings, &m, &m_extras);
    // Bad values are in the log already; what could be read is taken.
    if (r.found) {
        setModel(m);
        extrasToSmartSettings();
    }
}

void XSPPZForm::sendFile(const QString &path)
{
    // Sent as it stands in the file; the page's own controls stay as the user left them.
    CardConfigModel m = model();
    // Loaded into a copy; setModel is never called, so the controls keep what the user set.
    const RcfgFile::LoadResult loaded = RcfgFile::load(path, m);
    if (!loaded.ok) {
        // The operation is marked and ended before the message boxes, so the factory tab learns of
        // the failure first.
        m_operation = Operation::FileSend;
        endOperation(false, loaded.messages.isEmpty() ? QDir::toNativeSeparators(path) : loaded.messages.first().text);
    }
    showMessages(loaded.messages);
    if (!loaded.ok)
        return;
    const BatchResult r = TransferBatches::sendBatch(m);
    showMessages(r.messages);
    traceBasicBatch(m);
    sendConfiguration(r.frames, 3, Operation::FileSend, m);
}

void XSPPZForm::SendScrConCfg(const QVector<int> &Cfg_Np1, const QVector<int> &Cfg_Np2, const QVector<int> &Cfg_Np3,
                              const QVector<int> &Cfg_Np4, const QVector<int> &)
{
    QString error;
    // The fifth vector is not used.
    const QStringList frames = ScreenFrames::bnc(Cfg_Np1, Cfg_Np2, Cfg_Np3, Cfg_Np4, &error);
    if (frames.isEmpty()) {
        // Empty frames with no error text end silently.
        if (!error.isEmpty())
            dialogs()->warning(this, tr("警告"), error);
        return;
    }
    emit Send(frames);
}

void XSPPZForm::HDMISendScrConCfg(int CoordX, int CoordY, int Width, int Height, int ClmCount, int RowCount,
                                  int HideLine, const QVector<int> &Cfg_BNC1)
{
    QString error;
    const QStringList frames =
        ScreenFrames::hdmi(CoordX, CoordY, Width, Height, ClmCount, RowCount, HideLine, Cfg_BNC1, &error);
    if (frames.isEmpty()) {
        // Unlike the BNC form, empty frames always warn, with a stock text when no error was
        // given.
        dialogs()->warning(this, tr("警告"), error.isEmpty() ? ScreenFrames::noHdmiRecordText() : error);
        return;
    }
    emit Send(frames);
}

QStringList XSPPZForm::addressed(const QStringList &frames) const
{
    // Frames are readdressed to the chosen port and card only while a single-card task runs;
    // otherwise they go out unchanged.
    return m_cardTask == CardTask::None ? frames : SingleCardFrames::readdress(frames, m_cardPort, m_cardNumber);
}

bool XSPPZForm::chooseCard(int *port, int *card, bool sending)
{
    const QVector<ScreenCard> cards = m_cardSource ? m_cardSource() : QVector<ScreenCard>();
    // A chooser set on the page replaces the dialogs entirely.
    if (m_cardChooser)
        return m_cardChooser(this, cards, port, card);
    // The unique_ptr deletes the dialog on every return path. The send variant is used when
    // sending, the read variant otherwise.
    std::unique_ptr<ChoRecCard> dialog(sending ? new SenToRecCard(cards, this) : new ChoRecCard(cards, this));
    // A port above 0 means a card was chosen before, and the dialog starts with that choice.
    if (*port > 0)
        dialog->setAddress(*port, *card);
    if (dialog->exec() != QDialog::Accepted)
        return false;
    *port = dialog->port();
    *card = dialog->card();
    return true;
}

void XSPPZForm::on_BtnChoRecCard_clicked()
{
    // Starts from the card chosen last time.
    int port = m_cardPort;
    int card = m_cardNumber;
    if (chooseCard(&port, &card, false))
        readFromCard(port, card);
}

void XSPPZForm::on_BtnSenToRecCard_clicked()
{
    int port = m_cardPort;
    int card = m_cardNumber;
    if (chooseCard(&port, &card, true))
        sendToCard(port, card);
}

void XSPPZForm::readFromCard(int port, int card)
{
    // An invalid address is ignored without a message.
    if (!SingleCardFrames::validAddress(port, card))
        return;
    // Another list running would drop this one: no task that could never end.
    beginOperation(Operation::Read);
    if (engineBusy())
        return;
    // The task and address are set before Send, because addressed() reads them to readdress the
    // start frames.
    m_cardTask = CardTask::Read;
    m_cardPort = port;
    m_cardNumber = card;
    m_reading = true;
    m_protectTimer.start(kProtectMs);
    m_readState = ReadState::AwaitChip;
    emit Send(addressed(m_sequence.start()));
}

void XSPPZForm::sendToCard(int port, int card)
{
    if (!SingleCardFrames::validAddress(port, card))
        return;
    // Checked before building, so no card task is left set for a list that would never run.
    if (engineBusy()) {
        beginOperation(Operation::Send); // says another list runs
        return;
    }
    const CardConfigModel m = model();
    const BatchResult r = TransferBatches::sendBatch(m);
    showMessages(r.messages);
    // An empty batch sets no task.
    if (r.frames.isEmpty())
        return;
    traceBasicBatch(m);
    // Must be set before addressed() is called on the frames below, or they would go out
    // unaddressed.
    m_cardTask = CardTask::Send;
    m_cardPort = port;
    m_cardNumber = card;
    sendConfiguration(addressed(r.frames), 0, Operation::Send, m);
}
