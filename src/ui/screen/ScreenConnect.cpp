/*
 * Builds the screen connection page and turns its three screen kinds into controller frames. The
 * radio buttons pick a stack page through setKind, and m_kind then steers sending, saving and the
 * picture export. Sending takes one of two paths. HDMI on the standard grid builds frames straight
 * from m_grid's layout. Every other case builds four port record vectors and emits ScrConCfgSend,
 * which the constructor's self-connection turns into frames in SendScrConCfg before Send. Reading
 * back starts in SlotReadFromHardware; each reply then passes through m_readBack, whose effect
 * decides which fields or grid to refresh.
 */
#include "ScreenConnect.h"

#include "common/CurrentPageStack.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "CplxScrnRecvCardSet.h"
#include "WallPainter.h"
#include "common/Dialogs.h"
#include "screen/ComplexScreen.h"
#include "screen/ScreenFrames.h"
#include "screen/ScreenLog.h"
#include "screen/ScreenSummary.h"

// The pages are added in the order Simple, Standard, Complex, which setKind and kTitles both rely
// on. The build helpers must create every widget before SLOTSetProdType and rebuildGrid touch
// them.
ScreenConnect::ScreenConnect(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ScreenConnect"));
    auto *layout = new QVBoxLayout(this);

    auto *kinds = new QHBoxLayout;
    m_radioSimple = new QRadioButton(tr("简单屏体"), this);
    m_radioSimple->setObjectName(QStringLiteral("radioButton_SimpleScreen"));
    m_radioStandard = new QRadioButton(tr("标准屏体"), this);
    m_radioStandard->setObjectName(QStringLiteral("radioButton_StandardScreen"));
    m_radioComplex = new QRadioButton(tr("复杂屏体"), this);
    m_radioComplex->setObjectName(QStringLiteral("radioButton_ComplexScreen"));
    kinds->addWidget(m_radioSimple);
    kinds->addWidget(m_radioStandard);
    kinds->addWidget(m_radioComplex);
    kinds->addStretch(1);
    layout->addLayout(kinds);

    m_stack = new CurrentPageStack(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->addWidget(buildSimplePage());
    m_stack->addWidget(buildStandardPage());
    m_stack->addWidget(buildComplexPage());
    layout->addWidget(m_stack, 1);
    layout->addWidget(buildButtons());

    // These are connected before the standard button is checked below, so checking it already runs
    // setKind and shows the standard page.
    connect(m_radioSimple, &QRadioButton::toggled, this, &ScreenConnect::on_radioButton_SimpleScreen_toggled);
    connect(m_radioStandard, &QRadioButton::toggled, this, &ScreenConnect::on_radioButton_StandardScreen_toggled);
    connect(m_radioComplex, &QRadioButton::toggled, this, &ScreenConnect::on_radioButton_ComplexScreen_toggled);
    // The port vectors become frames here; the display configuration page offers the same
    // builder for whoever holds only the vectors.
    connect(this, &ScreenConnect::ScrConCfgSend, this, &ScreenConnect::SendScrConCfg);

    // A wall is laid out on the grid far more often than as a rectangle or a free list.
    m_radioStandard->setChecked(true);
    // Applies the stored product type once, so the grid's HDMI mode, the port controls and the
    // labels agree with it before the first show.
    SLOTSetProdType(m_prodType);
    rebuildGrid();
}

ScreenConnect::~ScreenConnect()
{
    qCDebug(lcScreen) << "屏体连接配置窗口析构";
}

QWidget *ScreenConnect::buildButtons()
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // Each entry pairs an object name, a caption and a member slot. The loop adds the buttons
    // after a stretch, which pushes them to the right edge in this order.
    const struct {
        const char *name;
        QString text;
        void (ScreenConnect::*slot)();
    } buttons[] = {
        {"pushButton_Send", tr("发送到板卡"), &ScreenConnect::on_pushButton_Send_clicked},
        {"pushButton_ReadFromHardware", tr("从板卡读取"), &ScreenConnect::SlotReadFromHardware},
        {"pushButton_SaveToFile", tr("保存到文件"), &ScreenConnect::SlotSavaToFile},
        {"pushButton_SavePicture", tr("导出接线图"), &ScreenConnect::on_pushButton_SavePicture_clicked},
        {"pushButton_LoadFromFile", tr("从文件载入"), &ScreenConnect::SlotLoadFromFile},
    };
    row->addStretch(1);
    for (const auto &b : buttons) {
        auto *button = new QPushButton(b.text, box);
        button->setObjectName(QString::fromLatin1(b.name));
        connect(button, &QPushButton::clicked, this, b.slot);
        row->addWidget(button);
    }
    return box;
}

// The validator is owned by the edit and limits typing to integers in lo..hi. An empty field is
// still possible, so callers parse the text again.
QLineEdit *ScreenConnect::numberEdit(QWidget *parent, const char *name, int lo, int hi, const QString &text)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setValidator(new QIntValidator(lo, hi, edit));
    return edit;
}

QSpinBox *ScreenConnect::spinBox(QWidget *parent, const QByteArray &name, int lo, int hi, int value)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(lo, hi);
    box->setValue(value);
    return box;
}

QComboBox *ScreenConnect::sendingCardCombo(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    // One chain rarely has more than a few sending cards; 16 covers the largest racks.
    for (int i = 1; i <= 16; ++i)
        combo->addItem(QString::number(i));
    return combo;
}

// On failure *out is left unchanged, and error may be null. An empty field fails too, because
// toLongLong reports not ok for it.
bool ScreenConnect::fieldNumber(const QLineEdit *edit, const QString &name, qint64 *out, QString *error)
{
    bool ok = false;
    const qint64 value = edit->text().trimmed().toLongLong(&ok);
    if (!ok) {
        if (error)
            *error = tr("%1“%2”不是有效的数字！").arg(name, edit->text());
        return false;
    }
    *out = value;
    return true;
}

// The card dialog is handed the same object, so its messages and the page's can be scripted
// together; m_cardDialog must already exist.
void ScreenConnect::setDialogs(Dialogs *dialogs)
{
    m_dialogs = dialogs;
    m_cardDialog->setDialogs(dialogs);
}

Dialogs *ScreenConnect::dialogs() const
{
    // Created on first call and shared by every instance that has no Dialogs injected.
    static Dialogs fallback;
    return m_dialogs ? m_dialogs : &fallback;
}

void ScreenConnect::warn(const QString &text)
{
    dialogs()->warning(const_cast<ScreenConnect *>(this), tr("警告"), text);
}

void ScreenConnect::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    emit pageShownChanged(true);
}

void ScreenConnect::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    emit pageShownChanged(false);
}

// int(kind) is the stack index, so the page order in the constructor must follow the enum's
// values.
void ScreenConnect::setKind(ScreenKind kind)
{
    m_kind = kind;
    m_stack->setCurrentIndex(int(kind));
}

// Only the button being checked acts. The exclusive partner that unchecks also sends
// toggled(false), and that call is ignored here.
void ScreenConnect::on_radioButton_SimpleScreen_toggled(bool checked)
{
    if (checked)
        setKind(ScreenKind::Simple);
}

void ScreenConnect::on_radioButton_StandardScreen_toggled(bool checked)
{
    if (checked)
        setKind(ScreenKind::Standard);
}

void ScreenConnect::on_radioButton_ComplexScreen_toggled(bool checked)
{
    if (checked)
        setKind(ScreenKind::Complex);
}

// The table is refreshed only when the HDMI mode actually changes. The port number and undo
// controls are disabled under HDMI, while the labels are renamed on every call.
void ScreenConnect::SLOTSetProdType(PROD_TYPE ProdType)
{
    m_prodType = ProdType;
    // The HDMI controller drives its cards from the one output; the BNC controller from ports.
    const bool hdmi = ProdType == PROD_TYPE_HDMI;
    if (hdmi != m_grid.hdmiMode()) {
        m_grid.setHdmiMode(hdmi);
        refreshTable();
    }
    m_bncNum->setEnabled(!hdmi);
    m_undoBnc->setEnabled(!hdmi);
    relabel();
}

// Each label exists twice, and both copies are renamed. HDMI calls the unit a board; the other
// product type calls it a receiving card.
void ScreenConnect::relabel()
{
    const bool board = m_prodType == PROD_TYPE_HDMI;
    const QString columns = board ? tr("板卡列数：") : tr("接收卡列数：");
    const QString rows = board ? tr("板卡行数：") : tr("接收卡行数：");
    const QString width = board ? tr("板卡宽度：") : tr("接收卡宽度：");
    const QString height = board ? tr("板卡高度：") : tr("接收卡高度：");
    for (QLabel *l : {m_columns1Label, m_columns2Label})
        l->setText(columns);
    for (QLabel *l : {m_rows1Label, m_rows2Label})
        l->setText(rows);
    for (QLabel *l : {m_width1Label, m_width2Label})
        l->setText(width);
    for (QLabel *l : {m_height1Label, m_height2Label})
        l->setText(height);
    m_sizeGroup->setTitle(board ? tr("板卡大小") : tr("接收卡大小"));
    m_updateSize->setText(board ? tr("更新板卡大小") : tr("更新接收卡大小"));
    m_simpleNote->setText(board ? tr("说明： 配置矩形屏，且每张板卡带载相同。")
                                : tr("说明： 单张发送卡的矩形屏，且每张接收卡带载相同。"));
}

void ScreenConnect::setConnectedCardCount(int count)
{
    m_grid.setConnectedCardCount(count);
}

// The simple and complex cases signal failure by returning no cards together with a message; no
// cards and no message count as success with an empty layout. The standard case only checks that
// the geometry fields parse, then takes the layout from m_grid in its current mode.
bool ScreenConnect::currentLayout(ScreenLayout *out, QString *error) const
{
    switch (m_kind) {
    case ScreenKind::Simple: {
        SimpleScreen simple;
        if (!simpleModel(&simple, error))
            return false;
        const ScreenLayout layout = simple.layout(error);
        if (layout.cards.isEmpty() && error && !error->isEmpty())
            return false;
        *out = layout;
        return true;
    }
    case ScreenKind::Standard: {
        StandardScreen geometry;
        if (!standardGeometry(&geometry, error))
            return false;
        *out = m_grid.layout(m_grid.hdmiMode());
        return true;
    }
    case ScreenKind::Complex: {
        const ScreenLayout layout = ComplexScreen::layout(complexRows(), error);
        if (layout.cards.isEmpty() && error && !error->isEmpty())
            return false;
        *out = layout;
        return true;
    }
    }
    return false;
}

// Only the standard grid in HDMI mode takes the HDMI path. The simple and complex kinds always go
// through the ports, whatever the product type.
void ScreenConnect::on_pushButton_Send_clicked()
{
    if (m_kind == ScreenKind::Standard && m_grid.hdmiMode())
        HDMIScrConSetSend();
    else
        ScrConSetSend();
}

void ScreenConnect::ScrConSetSend()
{
    QString error;
    SimpleScreen simple;
    StandardScreen standard;
    // Both models are read whatever the kind, because the summary carries the fields of both
    // pages. A bad field on either page therefore stops the send.
    if (!simpleModel(&simple, &error) || !standardGeometry(&standard, &error)) {
        warn(error);
        return;
    }
    // The fields give only the geometry. The grid owns the cells and start numbers, so these are
    // copied in before the summary and the layout are built.
    standard.cells = m_grid.screen().cells;
    standard.startNumbers = m_grid.screen().startNumbers;
    const QVector<int> summary =
        ScreenSummary::build(m_screenIndex, m_kind, simple, standard, m_virtual3->isChecked());
    qCDebug(lcScreen) << "屏体连接配置汇总:" << summary;

    ScreenLayout layout;
    switch (m_kind) {
    case ScreenKind::Standard:
        emit UpdateWH(int(standard.cardWidth), int(standard.cardHeight));
        // false is the flag that m_grid.layout takes for HDMI mode, so this is the port form the
        // records below need.
        layout = standard.layout(false);
        break;
    case ScreenKind::Complex:
        layout = ComplexScreen::layout(complexRows(), &error);
        break;
    case ScreenKind::Simple:
        emit UpdateWH(int(simple.cardWidth), int(simple.cardHeight));
        layout = simple.layout(&error);
        break;
    }
    if (!error.isEmpty()) {
        warn(error);
        return;
    }
    std::array<QVector<int>, 4> ports;
    // Ports are numbered 1..4, while the array is indexed 0..3.
    for (int port = 1; port <= 4; ++port)
        ports[size_t(port - 1)] = ScreenFrames::bncRecords(layout.cardsOn(port));
    static const char *const kTitles[] = {"简单屏体BNC口配置数据", "标准屏体BNC口配置数据", "复杂屏体BNC口配置数据"};
    qCDebug(lcScreen).noquote() << kTitles[int(m_kind)] << ports[0] << ports[1] << ports[2] << ports[3];
    if (layout.cards.isEmpty()) {
        // Nothing is cabled: no port would get a frame, so the user must hear why nothing went out.
        warn(ScreenFrames::noHdmiRecordText());
        return;
    }
    qCDebug(lcScreen) << "屏体连接配置发送成功";
    emit ScrConCfgSend(ports[0], ports[1], ports[2], ports[3], summary);
}

// Runs for every ScrConCfgSend through the constructor's connection. An empty frame list without a
// message means there was nothing to send, and it stays silent.
void ScreenConnect::SendScrConCfg(const QVector<int> &Cfg_Np1, const QVector<int> &Cfg_Np2,
                                  const QVector<int> &Cfg_Np3, const QVector<int> &Cfg_Np4, const QVector<int> &)
{
    QString error;
    const QStringList frames = ScreenFrames::bnc(Cfg_Np1, Cfg_Np2, Cfg_Np3, Cfg_Np4, &error);
    if (frames.isEmpty()) {
        if (!error.isEmpty())
            warn(error);
        return;
    }
    emit Send(frames);
}

void ScreenConnect::HDMIScrConSetSend()
{
    StandardScreen standard;
    QString error;
    if (!standardGeometry(&standard, &error)) {
        warn(error);
        return;
    }
    // The cards come from the grid; the fields above only had to parse. true requests the HDMI
    // form.
    const ScreenLayout layout = m_grid.layout(true);
    if (layout.cards.isEmpty()) {
        warn(ScreenFrames::noHdmiRecordText());
        return;
    }
    const QStringList frames = ScreenFrames::hdmi(layout, &error);
    if (frames.isEmpty()) {
        warn(error);
        return;
    }
    // The cards just sent are the cards on the wall: a read back then asks exactly these, not
    // every cell of the grid (cells without a card would never answer).
    m_grid.setConnectedCardCount(layout.cards.size());
    emit ResetConnectCardCount();
    emit Send(frames);
    // hideLine goes out as 1 or 0 and the cards as records, the same arguments HDMISendScrConCfg
    // takes, so a receiver can rebuild these frames from them.
    emit HDMIScrConCfgSend(int(layout.startX), int(layout.startY), int(layout.cardWidth), int(layout.cardHeight),
                           layout.columns, layout.rows, layout.hideLine ? 1 : 0,
                           ScreenFrames::hdmiRecords(layout.cards));
    m_connectedCells.clear();
    // The HDMI output's cells, each point stored with x and y swapped.
    for (const QPoint &cell : m_grid.screen().cells[size_t(ConnectionGrid::kHdmi)])
        m_connectedCells << QPoint(cell.y(), cell.x());
    emit SetBoxPara(standard.rows, standard.columns);
}

// Builds frames from loose values. An empty result is always warned about, with the stock
// no-record text when hdmi gives no reason.
void ScreenConnect::HDMISendScrConCfg(int CoordX, int CoordY, int Width, int Height, int ClmCount, int RowCount,
                                      int HideLine, const QVector<int> &Cfg_BNC1)
{
    QString error;
    const QStringList frames =
        ScreenFrames::hdmi(CoordX, CoordY, Width, Height, ClmCount, RowCount, HideLine, Cfg_BNC1, &error);
    if (frames.isEmpty()) {
        warn(error.isEmpty() ? ScreenFrames::noHdmiRecordText() : error);
        return;
    }
    emit Send(frames);
}

// ReadFromHardware is emitted before the count check, so listeners hear of the attempt even when
// nothing is sent. The count is the one the last HDMI send or setConnectedCardCount stored; with
// zero, no request is built.
void ScreenConnect::SlotReadFromHardware()
{
    emit ReadFromHardware();
    const int count = m_grid.connectedCardCount();
    if (count == 0) {
        warn(ScreenFrames::noCardCountText());
        return;
    }
    QString error;
    const QStringList frames = ScreenFrames::readList(count, &error);
    if (frames.isEmpty()) {
        warn(error);
        return;
    }
    SimpleScreen simple;
    StandardScreen standard;
    QString ignored;
    // Fields that do not hold a number now are simply overwritten by what the cards say.
    simpleModel(&simple, &ignored);
    standardGeometry(&standard, &ignored);
    // m_readBack is primed with the current fields before the frames go out, so the replies that
    // follow Send find it ready.
    m_readBack.start(count, simple, standard);
    emit Send(frames);
}

// Each reply carries one value. m_readBack gathers them, and its effect names the part of the page
// to refresh; Ignored and CardValue change nothing on screen.
void ScreenConnect::SlotReadScrConnectFromHardware(int DesAddr, const QString &serialNumber, int Data)
{
    const ScreenReadBack::Outcome out = m_readBack.apply(DesAddr, serialNumber, Data);
    switch (out.effect) {
    case ScreenReadBack::Effect::Ignored:
    case ScreenReadBack::Effect::CardValue:
        break;
    case ScreenReadBack::Effect::Warning:
        warn(out.warning);
        break;
    case ScreenReadBack::Effect::ScreenType:
        (m_readBack.screenType() == 0 ? m_radioSimple : m_radioStandard)->setChecked(true);
        break;
    case ScreenReadBack::Effect::Simple:
        showSimple(m_readBack.simple());
        break;
    case ScreenReadBack::Effect::Standard:
        showStandardFields(m_readBack.standard());
        m_hideLine->setChecked(m_readBack.standard().hideLine);
        break;
    case ScreenReadBack::Effect::GridRebuilt:
        showStandardFields(m_readBack.standard());
        rebuildGrid();
        break;
    // Once every cell has arrived, the size fields are applied first and the read cells are then
    // replayed onto the grid.
    case ScreenReadBack::Effect::CellsComplete:
        showStandardFields(m_readBack.standard());
        applyCardSize();
        replayCells(out.cells);
        break;
    }
}

// currentLayout reports fields that do not parse. An empty layout gets its own warning so the user
// hears that nothing is configured, and a cancelled file chooser returns an empty path and ends
// quietly.
void ScreenConnect::on_pushButton_SavePicture_clicked()
{
    ScreenLayout layout;
    QString error;
    if (!currentLayout(&layout, &error)) {
        warn(error);
        return;
    }
    if (layout.cards.isEmpty()) {
        warn(tr("没有可绘制的接收卡：请先在屏体上配置接收卡。"));
        return;
    }
    const QString path = m_chooser.save(this, tr("导出接线图"), tr("接线图(*.png *.svg)"));
    if (path.isEmpty())
        return;
    if (!WallPainter::savePicture(layout, path, &error))
        warn(error);
}
