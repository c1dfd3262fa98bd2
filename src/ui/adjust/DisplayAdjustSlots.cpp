// What the display adjustment page does when a control moves, a reply arrives or a file is
// chosen.
#include "DisplayAdjust.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>

#include "adjust/ColourTemperature.h"
#include "adjust/CurrentGain.h"
#include "adjust/DisplayAdjustFile.h"
#include "adjust/GammaFrames.h"
#include "adjust/GammaLimits.h"
#include "common/Dialogs.h"

// Only declares the category; the qCDebug in SlotReadFromHardware needs its definition at link
// time.
Q_DECLARE_LOGGING_CATEGORY(lcAdjustPage)

void DisplayAdjust::on_Slider_Brightness_valueChanged(int value)
{
    m_percent->setText(QStringLiteral("%1%").arg(DisplayAdjustFrames::brightnessPercent(value)));
    m_model.brightness = value;
    // While m_loading is set, the model and label follow the slider, but nothing is saved, emitted
    // or timed, so values being shown are not sent back out.
    if (m_loading)
        return;
    saveRegistry();
    emit UpdateBrightness(value, m_model.red, m_model.green, m_model.blue);
    // One frame per settled drag: every move restarts the wait.
    m_brightTimer.start(scaled(kSettleMs));
}

void DisplayAdjust::on_Slider_FixGamma_valueChanged(int value)
{
    {
        // The blocker keeps the box's valueChanged from feeding back into the slider; for example,
        // 22 gives 2.24, which the box shows as 2.2.
        const QSignalBlocker block(m_gammaBox);
        // A hair above the tenth, so the one-decimal box never rounds 2.2 down to 2.1.
        m_gammaBox->setValue(value / 10.0 + 0.04);
    }
    m_model.fixedGamma = value;
    if (m_loading)
        return;
    saveRegistry();
    // Same settle wait as brightness, but on its own timer, so a gamma drag does not restart a
    // pending brightness frame.
    m_gammaTimer.start(scaled(kSettleMs));
}

void DisplayAdjust::on_Slider_CT_valueChanged(int value)
{
    {
        const QSignalBlocker block(m_ctBox);
        m_ctBox->setValue(ColourTemperature::kelvin(value));
    }
    m_model.colourTempIndex = value;
    if (m_loading)
        return;
    // The channel sliders show the preset's row; the preset's own frames go out when it settles.
    const Rgb rgb = ColourTemperature::rgb(value);
    // Channel sliders and boxes are set under blockers, so channelMoved never runs here: no
    // per-channel frames go out and sync following does not start; the model is then set directly.
    const int values[] = {rgb.red, rgb.green, rgb.blue};
    for (int c = 0; c < 3; ++c) {
        const QSignalBlocker block(m_channels[size_t(c)]);
        m_channels[size_t(c)]->setValue(values[c]);
        const QSignalBlocker blockBox(m_channelBoxes[size_t(c)]);
        m_channelBoxes[size_t(c)]->setValue(values[c]);
    }
    m_model.red = rgb.red;
    m_model.green = rgb.green;
    m_model.blue = rgb.blue;
    saveRegistry();
    m_ctTimer.start(scaled(kSettleMs));
}

void DisplayAdjust::on_spinBox_CT_valueChanged(int kelvin)
{
    // Integer division maps a kelvin value between two steps to the lower step's index.
    m_ct->setValue((kelvin - ColourTemperature::kMinKelvin) / ColourTemperature::kStepKelvin);
}

void DisplayAdjust::channelMoved(Channel c, int value)
{
    // The array order fixes the Channel indices: red 0, green 1, blue 2, VR 3; `before` is kept to
    // work out the step for sync following.
    int *fields[] = {&m_model.red, &m_model.green, &m_model.blue, &m_model.vr};
    const int before = *fields[int(c)];
    *fields[int(c)] = value;
    if (m_loading)
        return;
    QString error;
    const QString frame = DisplayAdjustFrames::channelFrame(c, value, &error);
    // An empty frame becomes an empty list, passed with its error to sendStream under a
    // per-channel key such as "channel0" for red.
    sendStream(QStringLiteral("channel%1").arg(int(c)), frame.isEmpty() ? QStringList() : QStringList{frame}, error);
    if (!m_bSync->isChecked() || c == Channel::VR)
        return;
    // The others follow by the same step, so the white balance the user set is kept.
    if (m_following)
        return;
    m_following = true;
    for (int o = 0; o < 3; ++o) {
        if (o != int(c))
            m_channels[size_t(o)]->setValue(qBound(0, *fields[o] + value - before, 255));
    }
    m_following = false;
}

void DisplayAdjust::on_Slider_CusCCTRB_valueChanged(int value) { channelMoved(Channel::Red, value); }
void DisplayAdjust::on_Slider_CusCCTGB_valueChanged(int value) { channelMoved(Channel::Green, value); }
void DisplayAdjust::on_Slider_CusCCTBB_valueChanged(int value) { channelMoved(Channel::Blue, value); }
void DisplayAdjust::on_Slider_CusCCTVRB_valueChanged(int value) { channelMoved(Channel::VR, value); }

void DisplayAdjust::gainMoved(Channel c, int value)
{
    {
        const QSignalBlocker block(m_gainBoxes[size_t(c)]);
        // Set under a blocker so the box's change does not run gainTyped and write back to the
        // slider.
        m_gainBoxes[size_t(c)]->setValue(CurrentGain::shown(value));
    }
    int *fields[] = {&m_model.gainRed, &m_model.gainGreen, &m_model.gainBlue};
    *fields[int(c)] = value;
    if (m_loading)
        return;
    QString error;
    const QString frame = DisplayAdjustFrames::gainFrame(c, value, &error);
    sendStream(QStringLiteral("gain%1").arg(int(c)), frame.isEmpty() ? QStringList() : QStringList{frame}, error);
    if (!m_igSync->isChecked())
        return;
    if (m_following)
        return;
    m_following = true;
    // Unlike the colour channels, gain sync copies the same value to the other two rather than the
    // step.
    for (int o = 0; o < 3; ++o) {
        if (o != int(c))
            m_gains[size_t(o)]->setValue(value);
    }
    m_following = false;
}

void DisplayAdjust::on_Slider_CusCTRIG_valueChanged(int value) { gainMoved(Channel::Red, value); }
void DisplayAdjust::on_Slider_CusCTGIG_valueChanged(int value) { gainMoved(Channel::Green, value); }
void DisplayAdjust::on_Slider_CusCTBIG_valueChanged(int value) { gainMoved(Channel::Blue, value); }

void DisplayAdjust::gainTyped(Channel c, double shown)
{
    // Setting the slider runs gainMoved through its valueChanged when the value differs, and that
    // is where the frame is sent.
    m_gains[size_t(c)]->setValue(CurrentGain::slider(shown));
}

void DisplayAdjust::on_doubleSpinBox_CusCTRIG_valueChanged(double shown) { gainTyped(Channel::Red, shown); }
void DisplayAdjust::on_doubleSpinBox_CusCTGIG_valueChanged(double shown) { gainTyped(Channel::Green, shown); }
void DisplayAdjust::on_doubleSpinBox_CusCTBIG_valueChanged(double shown) { gainTyped(Channel::Blue, shown); }

void DisplayAdjust::on_BSyncCheckBox_toggled(bool checked)
{
    m_model.brightnessSync = checked;
    // Sync toggles send one frame at once, with no settle timer.
    if (!m_loading)
        emit Send({DisplayAdjustFrames::brightnessSyncFrame(checked)});
}

void DisplayAdjust::on_IGSyncCheckBox_toggled(bool checked)
{
    m_model.gainSync = checked;
    if (!m_loading)
        emit Send({DisplayAdjustFrames::gainSyncFrame(checked)});
}

void DisplayAdjust::on_UpdateCTIGEnable_toggled(bool checked)
{
    // Enabling gain only changes the model and the controls; it sends no frame, unlike the VR
    // toggle below.
    m_model.gainEnabled = checked;
    for (int c = 0; c < 3; ++c) {
        m_gains[size_t(c)]->setEnabled(checked);
        m_gainBoxes[size_t(c)]->setEnabled(checked);
    }
    m_igSync->setEnabled(checked);
}

void DisplayAdjust::on_UpdateCTVRBEnable_toggled(bool checked)
{
    m_model.vrEnabled = checked;
    m_channels[3]->setEnabled(checked);
    m_channelBoxes[3]->setEnabled(checked);
    if (!m_loading)
        emit Send({DisplayAdjustFrames::vrEnableFrame(checked)});
}

void DisplayAdjust::on_FixGamRadioButton_toggled(bool checked)
{
    // 0 is fixed gamma and 1 custom; the fixed-gamma controls are usable only in fixed mode.
    m_model.gammaMode = checked ? 0 : 1;
    m_modeA->setEnabled(checked);
    m_modeB->setEnabled(checked);
    m_gammaSlider->setEnabled(checked);
    m_gammaBox->setEnabled(checked);
    if (!m_loading)
        emit Send({DisplayAdjustFrames::gammaModeFrame(m_model.gammaMode)});
}

void DisplayAdjust::on_FixGamModeARadioButton_toggled(bool checked)
{
    m_model.fixedGammaMode = checked ? 0 : 1;
    if (!m_loading)
        emit Send({DisplayAdjustFrames::fixedGammaModeFrame(m_model.fixedGammaMode)});
}

void DisplayAdjust::on_pushButton_CTModeSwitch_clicked()
{
    // Switches between page 0 and page 1; the hidden page's size policy is set to Ignored so the
    // stack sizes to the shown page alone, and adjustSize then shrinks it.
    const bool toCustom = m_ctPages->currentIndex() == 0;
    for (int i = 0; i < m_ctPages->count(); ++i) {
        const bool shown = i == (toCustom ? 1 : 0);
        m_ctPages->widget(i)->setSizePolicy(shown ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                            shown ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    m_ctPages->setCurrentIndex(toCustom ? 1 : 0);
    m_ctPages->adjustSize();
    m_ctSwitch->setText(toCustom ? tr("普通设置") : tr("高级设置"));
}

void DisplayAdjust::on_pushButton_SaveToHardware_clicked()
{
    QString error;
    sendList(DisplayAdjustFrames::saveToHardwareList(m_model, &error), error);
}

void DisplayAdjust::on_pushButton_ReadFromHardware_clicked()
{
    // The read-back starts from the current model, so values that never come back keep what the
    // page has; m_reading is set before Send so that replies are accepted.
    m_readBack.start(m_model);
    m_reading = true;
    emit Send(DisplayAdjustFrames::readBackList());
}

void DisplayAdjust::SlotReadFromHardware(const QString &SerialNumber, int Value)
{
    // Other pages read some of the same codes; their replies are not this page's values.
    if (!m_reading)
        return;
    qCDebug(lcAdjustPage) << "SerialNumber:" << SerialNumber << "Value:" << Value;
    const DisplayAdjustReadBack::Effect effect = m_readBack.apply(SerialNumber, Value);
    // The colour temperature reply ends the read, so any later reply is ignored until the next
    // read starts.
    if (effect == DisplayAdjustReadBack::Effect::ColourTemperature)
        m_reading = false; // red, green and blue close the read list
    switch (effect) {
    case DisplayAdjustReadBack::Effect::Ignored:
        return;
    case DisplayAdjustReadBack::Effect::GammaParameter:
        emit ReadFromHardware(SerialNumber, Value);
        return;
    case DisplayAdjustReadBack::Effect::Changed:
    case DisplayAdjustReadBack::Effect::ColourTemperature:
        showModel(m_readBack.model());
        // The model is shown first, then protected for kProtectReadMs.
        startProtect(kProtectReadMs);
        return;
    }
}

void DisplayAdjust::SlotReadFromHardware(const QString &SerialNumber, const QStringList &DataList)
{
    // A table reply is passed on only while reading, and only when the read-back accepts it.
    if (m_reading && m_readBack.applyTable(SerialNumber, DataList))
        emit ReadFromHardware(SerialNumber, DataList);
}

void DisplayAdjust::on_BtnSaveToFile_clicked()
{
    const QString path = m_chooser.save(this, tr("另存为"), DisplayAdjustFile::saveFilter());
    if (path.isEmpty())
        return;
    DisplayAdjustFile::Content content;
    content.productName = m_productName;
    content.model = m_model;
    content.customTable = m_customTable;
    // The custom table goes into the file only in custom gamma mode (1).
    content.hasCustomTable = m_model.gammaMode == 1;
    QString error;
    if (!DisplayAdjustFile::save(content, path, &error))
        warn(error);
}

void DisplayAdjust::on_BtnLoadFromFile_clicked()
{
    const QString path = m_chooser.open(this, tr("打开"), DisplayAdjustFile::loadFilter());
    if (path.isEmpty())
        return;
    DisplayAdjustFile::Content content;
    content.model = m_model; // what the file does not hold stays as it is
    QString error;
    if (!DisplayAdjustFile::load(path, &content, &error)) {
        warn(error);
        return;
    }
    // Red, green and blue come from the preset row of the loaded colour temperature index, not
    // from the channel values in the model.
    const Rgb rgb = ColourTemperature::rgb(content.model.colourTempIndex);
    content.model.red = rgb.red;
    content.model.green = rgb.green;
    content.model.blue = rgb.blue;
    showModel(content.model);
    startProtect(kProtectFileMs);
    saveRegistry();
    if (content.hasCustomTable) {
        m_customTable = content.customTable;
        QStringList list;
        for (quint16 v : m_customTable.entries())
            list << QString::number(v);
        // The file holds no curve parameters, so defaults go out with the file's gamma; for
        // example, fixedGamma 22 is sent as 2.2.
        const CustomGammaParams defaults;
        emit updateCustomGamma(defaults.xmin, defaults.xmax, defaults.ymin, defaults.ymax, defaults.curveMode,
                               defaults.pictureQuality, content.model.fixedGamma / 10.0f, list);
    }
}

void DisplayAdjust::on_CusGamTableButton_clicked()
{
    emit openGammaAdjust();
}

void DisplayAdjust::SlotUpdateDisplayAdjust(int Brightness, int Type, int Mode, int ColorTemp)
{
    // Checked on a copy: for example, Brightness 300 or a kelvin value with a negative index
    // leaves the page unchanged.
    DisplayAdjustModel m = m_model;
    const int index = ColourTemperature::indexFromKelvin(ColorTemp);
    // Values from another page are taken whole or not at all.
    if (Brightness < 0 || Brightness > 255 || (Type != 0 && Type != 1) || (Mode != 0 && Mode != 1) || index < 0)
        return;
    m.brightness = Brightness;
    m.gammaMode = Type;
    m.fixedGammaMode = Mode;
    m.colourTempIndex = index;
    const Rgb rgb = ColourTemperature::rgb(index);
    m.red = rgb.red;
    m.green = rgb.green;
    m.blue = rgb.blue;
    showModel(m);
    startProtect(kProtectFileMs);
}

void DisplayAdjust::SlotTcpSendBright(int Bri)
{
    if (Bri < 0 || Bri > 255) {
        // Refused, and said so to the peer: a clamped value would be a brightness nobody asked for.
        emit SetBrightAdjACK(QStringLiteral("0002"), 1, QStringLiteral("00"));
        return;
    }
    m_brightnessBox->setValue(Bri);
    emit SetBrightAdjACK(QStringLiteral("0002"), 0, QStringLiteral("00"));
}

void DisplayAdjust::SlotTcpOpenGammaAdjDlg(int Gamma)
{
    // Bounds come from the slider itself, so the check follows whatever range the slider is given.
    if (Gamma < m_gammaSlider->minimum() || Gamma > m_gammaSlider->maximum()) {
        emit SetGammaAdjACK(QStringLiteral("0302"), 1, QStringLiteral("00"));
        return;
    }
    // Fixed mode is selected before the value is set.
    m_fixGamma->setChecked(true);
    m_gammaSlider->setValue(Gamma);
    emit TcpSetGamma(Gamma);
    emit SetGammaAdjACK(QStringLiteral("0302"), 0, QStringLiteral("00"));
}

void DisplayAdjust::SendCusGamCon(int CusGammaMode, int Xmin, int Xmax, int Ymin, int Ymax, int CusGammaValue,
                                  int PicQua)
{
    CustomGammaParams p;
    p.curveMode = CusGammaMode;
    p.xmin = Xmin;
    p.xmax = Xmax;
    p.ymin = Ymin;
    p.ymax = Ymax;
    p.gammaX10 = CusGammaValue;
    p.pictureQuality = PicQua;
    QString error;
    // An invalid set warns and sends nothing; the model is switched to custom only once the values
    // pass.
    if (!p.validate(&error)) {
        warn(error);
        return;
    }
    m_model.gammaMode = 1;
    emit Send(GammaFrames::parameterFrames(p));
}

void DisplayAdjust::SlotSendHDRGammaList(const QVector<int> &red, const QVector<int> &green, const QVector<int> &blue)
{
    // All three channels are converted before anything goes out, so one bad list stops the whole
    // send.
    GammaTable tables[3];
    const QVector<int> *lists[] = {&red, &green, &blue};
    for (int c = 0; c < 3; ++c) {
        QVector<qint64> values;
        for (int v : *lists[c])
            values << v;
        QString error;
        if (!GammaTable::fromValues(values, &tables[c], &error)) {
            warn(error);
            return;
        }
    }
    emit Send(GammaFrames::colourList(tables[0], tables[1], tables[2]));
}

bool DisplayAdjust::testRunning() const
{
    return m_testTimer.isActive();
}

void DisplayAdjust::on_pushButton_clicked()
{
    if (m_testTimer.isActive()) {
        m_testTimer.stop();
        // The counter is reset, so the next run starts again from one step.
        m_testCounter = 0;
        m_testButton->setText(tr("开始"));
        return;
    }
    // The interval is read only at start; a change while running waits for the next start.
    m_testTimer.start(scaled(m_testInterval->value()));
    m_testButton->setText(tr("停止"));
}

void DisplayAdjust::BrightAutoSend()
{
    m_testCounter += m_testStep->value();
    // Values wrap below 255: with step 10 the sequence is 10, 20 … 250, then 260 % 255 = 5.
    const int v = m_testCounter % 255;
    QString error;
    const QStringList frames =
        DisplayAdjustFrames::brightnessTestFrames(v, m_model.red, m_model.green, m_model.blue, &error);
    if (frames.isEmpty()) {
        // The timer is active here, so this call stops the test and resets the counter.
        on_pushButton_clicked(); // a bad step stops the test instead of warning on every tick
        warn(error);
        return;
    }
    emit Send(frames);
}
