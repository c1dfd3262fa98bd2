/*
 * Builds a screen's adjustment page in four groups (brightness, gamma, colour temperature, and
 * buttons with an automatic brightness test), then wires each control to its on_* slot.
 * Brightness, colour temperature and fixed gamma each have a single-shot settle timer; when it
 * fires, its handler builds the frames from m_model as it stands at that moment and sends them
 * through sendStream. Frames come from DisplayAdjustFrames, and an empty result is shown as a
 * warning instead of being sent. m_loading is raised while showModel fills the controls and while
 * the protect timer runs. Brightness, fixed gamma and the colour temperature in kelvin are kept in
 * the settings and put back when the page is constructed.
 */
#include "DisplayAdjust.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "adjust/ColourTemperature.h"
#include "adjust/CurrentGain.h"
#include "adjust/GammaLimits.h"
#include "common/Dialogs.h"
#include "settings/AppSettings.h"

// The category's default threshold is warnings, so the qCDebug in the destructor prints only when
// logging rules enable debug output for this category.
Q_LOGGING_CATEGORY(lcAdjustPage, "krm.adjust.page", QtWarningMsg)

namespace {

// Creates a horizontal slider with the given object name and range, owned by `parent`.
QSlider *slider(QWidget *parent, const char *name, int lo, int hi)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(lo, hi);
    return s;
}

QSpinBox *spin(QWidget *parent, const char *name, int lo, int hi)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(lo, hi);
    return s;
}

// The range runs from CurrentGain::shown at 0 to CurrentGain::shown at kMaxSlider, so the box
// covers the same gains as its slider, but in the shown percent units.
QDoubleSpinBox *gainBox(QWidget *parent, const QString &name)
{
    auto *s = new QDoubleSpinBox(parent);
    s->setObjectName(name);
    s->setDecimals(2);
    s->setRange(CurrentGain::shown(0), CurrentGain::shown(CurrentGain::kMaxSlider));
    s->setSingleStep(2.97);
    s->setSuffix(QStringLiteral(" %"));
    return s;
}

// Slider and spin box move together; the slider's handler does the work.
void pair(QSlider *s, QSpinBox *box)
{
    // The blocker keeps the box's own valueChanged from firing while it only mirrors the slider,
    // so the value does not echo back through the box.
    QObject::connect(s, &QSlider::valueChanged, box, [box](int v) {
        const QSignalBlocker block(box);
        box->setValue(v);
    });
    // Typing in the box moves the slider, whose valueChanged then reaches both the mirror above
    // and the page's handler. Because pair runs before connectControls, the box is always updated
    // before that handler runs.
    QObject::connect(box, qOverload<int>(&QSpinBox::valueChanged), s, &QSlider::setValue);
}

} // namespace

// Widgets are built first, because the timers, connections and restoreRegistry all use the control
// pointers; restoreRegistry also needs the gamma slider's range.
DisplayAdjust::DisplayAdjust(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DisplayAdjust"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildBrightness());
    layout->addWidget(buildGamma());
    layout->addWidget(buildColourTemperature());
    layout->addWidget(buildButtons());
    layout->addStretch(1);
    // Sliders as wide as a big screen are hard to move by one step.
    setMaximumWidth(900);

    // Single-shot, so each settle or protect period ends in one timeout. m_testTimer is not in
    // this list and keeps calling BrightAutoSend at every interval until it is stopped.
    for (QTimer *t : {&m_brightTimer, &m_ctTimer, &m_gammaTimer, &m_protectTimer})
        t->setSingleShot(true);
    // Reads m_model at timeout, so only the value the slider settled on goes out. A failed frame
    // becomes an empty list, which sendStream turns into a warning.
    connect(&m_brightTimer, &QTimer::timeout, this, [this] {
        QString error;
        const QString frame = DisplayAdjustFrames::brightnessFrame(m_model.brightness, &error);
        sendStream(QStringLiteral("brightness"), frame.isEmpty() ? QStringList() : QStringList{frame}, error);
    });
    // A colour temperature can take several frames, so the whole list is passed on as one stream.
    connect(&m_ctTimer, &QTimer::timeout, this, [this] {
        QString error;
        sendStream(QStringLiteral("colourTemperature"),
                   DisplayAdjustFrames::colourTemperatureFrames(m_model.colourTempIndex, &error), error);
    });
    connect(&m_gammaTimer, &QTimer::timeout, this, [this] {
        QString error;
        const QString frame = DisplayAdjustFrames::fixedGammaValueFrame(m_model.fixedGamma, &error);
        sendStream(QStringLiteral("fixedGamma"), frame.isEmpty() ? QStringList() : QStringList{frame}, error);
    });
    connect(&m_protectTimer, &QTimer::timeout, this, &DisplayAdjust::SlotProtectTimer);
    connect(&m_testTimer, &QTimer::timeout, this, &DisplayAdjust::BrightAutoSend);

    connectControls();
    // Last, so the restored values go into controls that are fully built and connected.
    restoreRegistry();
}

DisplayAdjust::~DisplayAdjust()
{
    qCDebug(lcAdjustPage) << "显示屏调节窗口析构";
}

QWidget *DisplayAdjust::buildBrightness()
{
    auto *box = new QGroupBox(tr("亮度调节"), this);
    auto *row = new QHBoxLayout(box);
    // Slider and spin box share the 0..255 brightness range; pair keeps them equal.
    m_brightness = slider(box, "Slider_Brightness", 0, 255);
    m_brightnessBox = spin(box, "spinBox_Brightness", 0, 255);
    m_percent = new QLabel(box);
    m_percent->setObjectName(QStringLiteral("label_BrightnessPercent"));
    m_percent->setMinimumWidth(48);
    row->addWidget(new QLabel(tr("亮度："), box));
    row->addWidget(m_brightness, 1);
    row->addWidget(m_brightnessBox);
    row->addWidget(m_percent);
    pair(m_brightness, m_brightnessBox);
    return box;
}

QWidget *DisplayAdjust::buildGamma()
{
    auto *box = new QGroupBox(tr("Gamma调节"), this);
    auto *grid = new QGridLayout(box);
    m_fixGamma = new QRadioButton(tr("固定Gamma"), box);
    m_fixGamma->setObjectName(QStringLiteral("FixGamRadioButton"));
    m_cusGamma = new QRadioButton(tr("自定义Gamma"), box);
    m_cusGamma->setObjectName(QStringLiteral("CusGamRadioButton"));
    auto *modes = new QWidget(box);
    auto *modeRow = new QHBoxLayout(modes);
    modeRow->setContentsMargins(0, 0, 0, 0);
    m_modeA = new QRadioButton(tr("模式A"), modes);
    m_modeA->setObjectName(QStringLiteral("FixGamModeARadioButton"));
    m_modeB = new QRadioButton(tr("模式B"), modes);
    m_modeB->setObjectName(QStringLiteral("FixGamModeBRadioButton"));
    modeRow->addWidget(m_modeA);
    modeRow->addWidget(m_modeB);
    // Gamma 1.0 to 4.0 covers every wall; the frame could carry more, no picture wants it.
    m_gammaSlider = slider(box, "Slider_FixGamma", 10, 40);
    // The box shows the slider's tenths as a gamma value: slider 10..40 matches box 1.0..4.0.
    m_gammaBox = new QDoubleSpinBox(box);
    m_gammaBox->setObjectName(QStringLiteral("doubleSpinBox_FixGamma"));
    m_gammaBox->setDecimals(1);
    m_gammaBox->setRange(1.0, 4.0);
    m_gammaBox->setSingleStep(0.1);
    auto *table = new QPushButton(tr("自定义Gamma表"), box);
    table->setObjectName(QStringLiteral("CusGamTableButton"));
    connect(table, &QPushButton::clicked, this, &DisplayAdjust::on_CusGamTableButton_clicked);

    grid->addWidget(m_fixGamma, 0, 0);
    grid->addWidget(modes, 0, 1);
    grid->addWidget(m_gammaSlider, 0, 2);
    grid->addWidget(m_gammaBox, 0, 3);
    grid->addWidget(m_cusGamma, 1, 0);
    grid->addWidget(table, 1, 1);
    grid->setColumnStretch(2, 1);
    // Only the box-to-slider direction is wired here. qRound keeps the tenths exact: for example,
    // 2.2 becomes 22 even when v*10 lands just below 22.
    connect(m_gammaBox, qOverload<double>(&QDoubleSpinBox::valueChanged), m_gammaSlider,
            [this](double v) { m_gammaSlider->setValue(qRound(v * 10)); });
    return box;
}

QWidget *DisplayAdjust::buildColourTemperature()
{
    auto *box = new QGroupBox(tr("色温调节"), this);
    auto *layout = new QVBoxLayout(box);
    m_ctSwitch = new QPushButton(tr("高级设置"), box);
    m_ctSwitch->setObjectName(QStringLiteral("pushButton_CTModeSwitch"));
    auto *top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(m_ctSwitch);
    layout->addLayout(top);

    m_ctPages = new QStackedWidget(box);
    auto *preset = new QWidget(m_ctPages);
    auto *presetRow = new QHBoxLayout(preset);
    // The slider picks a preset index from 0 to kCount - 1, while the spin box shows kelvin; the
    // units differ, so they are not paired and each gets its own slot in connectControls.
    m_ct = slider(preset, "Slider_CT", 0, ColourTemperature::kCount - 1);
    m_ctBox = spin(preset, "spinBox_CT", ColourTemperature::kMinKelvin, ColourTemperature::kMaxKelvin);
    m_ctBox->setSingleStep(ColourTemperature::kStepKelvin);
    m_ctBox->setSuffix(QStringLiteral(" K"));
    presetRow->addWidget(new QLabel(tr("色温："), preset));
    presetRow->addWidget(m_ct, 1);
    presetRow->addWidget(m_ctBox);
    // The preset page is added first, so it sits at index 0 and the custom page at index 1.
    m_ctPages->addWidget(preset);

    auto *custom = new QWidget(m_ctPages);
    auto *grid = new QGridLayout(custom);
    const char *const channelNames[] = {"Slider_CusCCTRB", "Slider_CusCCTGB", "Slider_CusCCTBB", "Slider_CusCCTVRB"};
    const QString channelTexts[] = {tr("红色亮度："), tr("绿色亮度："), tr("蓝色亮度："), tr("VR亮度：")};
    for (int c = 0; c < 4; ++c) {
        m_channels[size_t(c)] = slider(custom, channelNames[c], 0, 255);
        // Each box name comes from its slider's name, for example Slider_CusCCTRB becomes
        // spinBox_CusCCTRB.
        m_channelBoxes[size_t(c)] = spin(custom, QByteArray(channelNames[c]).replace("Slider", "spinBox").constData(), 0, 255);
        pair(m_channels[size_t(c)], m_channelBoxes[size_t(c)]);
        grid->addWidget(new QLabel(channelTexts[c], custom), c, 0);
        grid->addWidget(m_channels[size_t(c)], c, 1);
        grid->addWidget(m_channelBoxes[size_t(c)], c, 2);
    }
    m_bSync = new QCheckBox(tr("通道亮度同步"), custom);
    m_bSync->setObjectName(QStringLiteral("BSyncCheckBox"));
    m_vrEnable = new QCheckBox(tr("VR通道亮度使能"), custom);
    m_vrEnable->setObjectName(QStringLiteral("UpdateCTVRBEnable"));
    grid->addWidget(m_bSync, 4, 0);
    grid->addWidget(m_vrEnable, 4, 1);
    const char *const gainNames[] = {"Slider_CusCTRIG", "Slider_CusCTGIG", "Slider_CusCTBIG"};
    const QString gainTexts[] = {tr("红色电流增益："), tr("绿色电流增益："), tr("蓝色电流增益：")};
    // The gain rows fill grid rows 5 to 7, below the four channel rows and the sync row at 4;
    // their checkboxes take row 8.
    for (int c = 0; c < 3; ++c) {
        m_gains[size_t(c)] = slider(custom, gainNames[c], 0, CurrentGain::kMaxSlider);
        // Gains are not paired: the slider holds raw steps and the box holds shown percent, so
        // connectControls wires each one to its own slot.
        m_gainBoxes[size_t(c)] =
            gainBox(custom, QString::fromLatin1(gainNames[c]).replace(QLatin1String("Slider"), QLatin1String("doubleSpinBox")));
        grid->addWidget(new QLabel(gainTexts[c], custom), 5 + c, 0);
        grid->addWidget(m_gains[size_t(c)], 5 + c, 1);
        grid->addWidget(m_gainBoxes[size_t(c)], 5 + c, 2);
    }
    m_igSync = new QCheckBox(tr("电流增益同步"), custom);
    m_igSync->setObjectName(QStringLiteral("IGSyncCheckBox"));
    m_igEnable = new QCheckBox(tr("电流增益调节使能"), custom);
    m_igEnable->setObjectName(QStringLiteral("UpdateCTIGEnable"));
    grid->addWidget(m_igSync, 8, 0);
    grid->addWidget(m_igEnable, 8, 1);
    grid->setColumnStretch(1, 1);
    m_ctPages->addWidget(custom);
    // The stack is as tall as the page it shows, not as its tallest page.
    custom->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(m_ctPages);
    return box;
}

QWidget *DisplayAdjust::buildButtons()
{
    auto *box = new QWidget(this);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *test = new QGroupBox(tr("亮度自动测试"), box);
    auto *testRow = new QHBoxLayout(test);
    // The test steps 1..255 levels, default 5, every 20..60000 ms, default 500.
    m_testStep = spin(test, "spinBox_TestStep", 1, 255);
    m_testStep->setValue(5);
    m_testInterval = spin(test, "spinBox_TestInterval", 20, 60000);
    m_testInterval->setSuffix(QStringLiteral(" ms"));
    m_testInterval->setValue(500);
    m_testButton = new QPushButton(tr("开始"), test);
    m_testButton->setObjectName(QStringLiteral("pushButton"));
    testRow->addWidget(new QLabel(tr("步长："), test));
    testRow->addWidget(m_testStep);
    testRow->addWidget(new QLabel(tr("间隔："), test));
    testRow->addWidget(m_testInterval);
    testRow->addStretch(1);
    testRow->addWidget(m_testButton);
    layout->addWidget(test);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    const struct {
        const char *name;
        QString text;
        void (DisplayAdjust::*slot)();
    } buttons[] = {
        {"pushButton_SaveToHardware", tr("保存到硬件"), &DisplayAdjust::on_pushButton_SaveToHardware_clicked},
        {"pushButton_ReadFromHardware", tr("从硬件读取"), &DisplayAdjust::on_pushButton_ReadFromHardware_clicked},
        {"BtnSaveToFile", tr("保存到文件"), &DisplayAdjust::on_BtnSaveToFile_clicked},
        {"BtnLoadFromFile", tr("从文件载入"), &DisplayAdjust::on_BtnLoadFromFile_clicked},
    };
    // Each button is connected to its slot through the member pointer in the table above.
    for (const auto &b : buttons) {
        auto *button = new QPushButton(b.text, box);
        button->setObjectName(QString::fromLatin1(b.name));
        connect(button, &QPushButton::clicked, this, b.slot);
        row->addWidget(button);
    }
    layout->addLayout(row);
    return box;
}

void DisplayAdjust::connectControls()
{
    // These connections are made after pair's mirrors, so a handler already sees its spin box
    // showing the new value.
    connect(m_brightness, &QSlider::valueChanged, this, &DisplayAdjust::on_Slider_Brightness_valueChanged);
    connect(m_gammaSlider, &QSlider::valueChanged, this, &DisplayAdjust::on_Slider_FixGamma_valueChanged);
    connect(m_ct, &QSlider::valueChanged, this, &DisplayAdjust::on_Slider_CT_valueChanged);
    connect(m_ctBox, qOverload<int>(&QSpinBox::valueChanged), this, &DisplayAdjust::on_spinBox_CT_valueChanged);
    using IntSlot = void (DisplayAdjust::*)(int);
    const IntSlot channelSlots[] = {&DisplayAdjust::on_Slider_CusCCTRB_valueChanged,
                                    &DisplayAdjust::on_Slider_CusCCTGB_valueChanged,
                                    &DisplayAdjust::on_Slider_CusCCTBB_valueChanged,
                                    &DisplayAdjust::on_Slider_CusCCTVRB_valueChanged};
    for (int c = 0; c < 4; ++c)
        connect(m_channels[size_t(c)], &QSlider::valueChanged, this, channelSlots[c]);
    const IntSlot gainSlots[] = {&DisplayAdjust::on_Slider_CusCTRIG_valueChanged,
                                 &DisplayAdjust::on_Slider_CusCTGIG_valueChanged,
                                 &DisplayAdjust::on_Slider_CusCTBIG_valueChanged};
    using DoubleSlot = void (DisplayAdjust::*)(double);
    const DoubleSlot typedSlots[] = {&DisplayAdjust::on_doubleSpinBox_CusCTRIG_valueChanged,
                                     &DisplayAdjust::on_doubleSpinBox_CusCTGIG_valueChanged,
                                     &DisplayAdjust::on_doubleSpinBox_CusCTBIG_valueChanged};
    // The gain slider and its box each report to their own slot, one taking raw steps and the
    // other shown percent.
    for (int c = 0; c < 3; ++c) {
        connect(m_gains[size_t(c)], &QSlider::valueChanged, this, gainSlots[c]);
        connect(m_gainBoxes[size_t(c)], qOverload<double>(&QDoubleSpinBox::valueChanged), this, typedSlots[c]);
    }
    connect(m_bSync, &QCheckBox::toggled, this, &DisplayAdjust::on_BSyncCheckBox_toggled);
    connect(m_igSync, &QCheckBox::toggled, this, &DisplayAdjust::on_IGSyncCheckBox_toggled);
    connect(m_igEnable, &QCheckBox::toggled, this, &DisplayAdjust::on_UpdateCTIGEnable_toggled);
    connect(m_vrEnable, &QCheckBox::toggled, this, &DisplayAdjust::on_UpdateCTVRBEnable_toggled);
    connect(m_fixGamma, &QRadioButton::toggled, this, &DisplayAdjust::on_FixGamRadioButton_toggled);
    connect(m_modeA, &QRadioButton::toggled, this, &DisplayAdjust::on_FixGamModeARadioButton_toggled);
    connect(m_ctSwitch, &QPushButton::clicked, this, &DisplayAdjust::on_pushButton_CTModeSwitch_clicked);
    connect(m_testButton, &QPushButton::clicked, this, &DisplayAdjust::on_pushButton_clicked);
}

void DisplayAdjust::showModel(const DisplayAdjustModel &m)
{
    // Values put into the controls are not the user's moves: nothing goes out for them.
    m_loading = true;
    // Stopped first, so a settle still pending from an earlier move cannot send an old value after
    // the new model has been shown.
    m_brightTimer.stop();
    m_ctTimer.stop();
    m_gammaTimer.stop();
    m_brightness->setValue(m.brightness);
    on_Slider_Brightness_valueChanged(m.brightness); // the label, also when the value is unchanged
    (m.gammaMode == 0 ? m_fixGamma : m_cusGamma)->setChecked(true);
    (m.fixedGammaMode == 0 ? m_modeA : m_modeB)->setChecked(true);
    m_gammaSlider->setValue(m.fixedGamma);
    // Called directly for the same reason as brightness: setValue emits nothing when the value
    // does not change.
    on_Slider_FixGamma_valueChanged(m.fixedGamma);
    m_ct->setValue(m.colourTempIndex);
    on_Slider_CT_valueChanged(m.colourTempIndex);
    const int channels[] = {m.red, m.green, m.blue, m.vr};
    for (int c = 0; c < 4; ++c)
        m_channels[size_t(c)]->setValue(channels[c]);
    const int gains[] = {m.gainRed, m.gainGreen, m.gainBlue};
    for (int c = 0; c < 3; ++c) {
        m_gains[size_t(c)]->setValue(gains[c]);
        // Called directly, because setValue is silent when the gain does not change, so the shown
        // percent would stay stale.
        gainMoved(Channel(c), gains[c]);
    }
    m_bSync->setChecked(m.brightnessSync);
    m_igSync->setChecked(m.gainSync);
    m_igEnable->setChecked(m.gainEnabled);
    // toggled fires only on a change, so the handler is run directly to bring the dependent
    // controls in line.
    on_UpdateCTIGEnable_toggled(m.gainEnabled);
    m_vrEnable->setChecked(m.vrEnabled);
    on_UpdateCTVRBEnable_toggled(m.vrEnabled);
    // Assigned last, overwriting whatever the handlers above wrote, so m_model ends equal to `m`.
    // m_loading is still raised on return; restoreRegistry and the protect timer are what lower
    // it.
    m_model = m;
}

void DisplayAdjust::startProtect(int ms)
{
    m_loading = true;
    // The loading flag stays raised for the scaled time. scaled never gives less than 1 ms: 1000
    // ms at scale 0.01 is 10 ms, and at 0.0001 it is 1 ms.
    m_protectTimer.start(scaled(ms));
}

void DisplayAdjust::SlotProtectTimer()
{
    m_loading = false;
}

Dialogs *DisplayAdjust::dialogs() const
{
    // One function-static instance, shared by every page that has no Dialogs set.
    static Dialogs fallback;
    return m_dialogs ? m_dialogs : &fallback;
}

void DisplayAdjust::warn(const QString &text)
{
    dialogs()->warning(this, tr("警告"), text);
}

void DisplayAdjust::sendOne(const QString &frame, const QString &error)
{
    // An empty frame means the frame builder failed; its error text is shown instead.
    if (frame.isEmpty()) {
        warn(error);
        return;
    }
    emit Send({frame});
}

void DisplayAdjust::sendStream(const QString &stream, const QStringList &frames, const QString &error)
{
    if (frames.isEmpty()) {
        warn(error);
        return;
    }
    // Emitted just before Send, so the stream name goes with that one list.
    emit nextSendStreams(stream);
    emit Send(frames);
}

// No stream mark, so a waiting list from here is never replaced by a newer one.
void DisplayAdjust::sendList(const QStringList &frames, const QString &error)
{
    if (frames.isEmpty()) {
        warn(error);
        return;
    }
    emit Send(frames);
}

void DisplayAdjust::saveRegistry() const
{
    // Writes from m_model rather than from the controls.
    auto s = AppSettings::registry();
    s->beginGroup(QStringLiteral("displayAdjust"));
    s->setValue(QStringLiteral("Brightness"), m_model.brightness);
    s->setValue(QStringLiteral("FixGamma"), m_model.fixedGamma);
    // Kelvin, as the display adjustment file keeps it: readable in the settings as it is.
    s->setValue(QStringLiteral("ColorTemp"), ColourTemperature::kelvin(m_model.colourTempIndex));
}

void DisplayAdjust::restoreRegistry()
{
    auto s = AppSettings::registry();
    s->beginGroup(QStringLiteral("displayAdjust"));
    // Starts from the current model, so a missing or rejected key keeps its value.
    DisplayAdjustModel m = m_model;
    bool ok = false;
    const int brightness = s->value(QStringLiteral("Brightness")).toInt(&ok);
    if (ok && brightness >= 0 && brightness <= 255)
        m.brightness = brightness;
    const int gamma = s->value(QStringLiteral("FixGamma")).toInt(&ok);
    // Only values inside the slider's range are taken: 45 is ignored, 22 is kept.
    if (ok && gamma >= m_gammaSlider->minimum() && gamma <= m_gammaSlider->maximum())
        m.fixedGamma = gamma;
    // A negative index leaves the colour temperature and channel brightness as they were; a
    // missing key reads as 0.
    const int index = ColourTemperature::indexFromKelvin(s->value(QStringLiteral("ColorTemp")).toInt());
    if (index >= 0) {
        m.colourTempIndex = index;
        // A restored preset also sets red, green and blue brightness to the preset's RGB values.
        const Rgb rgb = ColourTemperature::rgb(index);
        m.red = rgb.red;
        m.green = rgb.green;
        m.blue = rgb.blue;
    }
    s->endGroup();
    showModel(m);
    // Lowered after showModel, so only later user moves send frames.
    m_loading = false;
}
