#pragma once

#include <QTimer>
#include <QVector>
#include <QWidget>
#include <array>

#include "adjust/DisplayAdjustFrames.h"
#include "adjust/DisplayAdjustModel.h"
#include "adjust/DisplayAdjustReadBack.h"
#include "adjust/GammaTable.h"
#include "cardconfig/CardFileChooser.h"

class Dialogs;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QStackedWidget;

// The display adjustment page of one screen: brightness, colour temperature, channel
// brightness and current gains, the gamma mode and the fixed gamma. A thin view: it reads its
// controls into a DisplayAdjustModel and asks the core for frames; dragged sliders send once
// they settle, so the link is not flooded.
class DisplayAdjust : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSettleMs = 500;
    static constexpr int kProtectReadMs = 1000;
    static constexpr int kProtectFileMs = 500;

    explicit DisplayAdjust(QWidget *parent = nullptr);
    ~DisplayAdjust() override;

    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs; }
    void setFileChooser(const CardFileChooser &chooser) { m_chooser = chooser; }
    // Tests shorten the settle and protect times; 1.0 is real time.
    void setTimeScale(double scale) { m_timeScale = scale; }
    void setProductName(const QString &name) { m_productName = name; }

    DisplayAdjustModel model() const { return m_model; }
    bool isLoading() const { return m_loading; }
    // The custom table a loaded file brought; the gamma page takes it from here.
    const GammaTable &customTable() const { return m_customTable; }
    bool testRunning() const;

public slots:
    void on_Slider_Brightness_valueChanged(int value);
    void on_Slider_FixGamma_valueChanged(int value);
    void on_Slider_CT_valueChanged(int value);
    void on_spinBox_CT_valueChanged(int kelvin);
    void on_Slider_CusCCTRB_valueChanged(int value);
    void on_Slider_CusCCTGB_valueChanged(int value);
    void on_Slider_CusCCTBB_valueChanged(int value);
    void on_Slider_CusCCTVRB_valueChanged(int value);
    void on_Slider_CusCTRIG_valueChanged(int value);
    void on_Slider_CusCTGIG_valueChanged(int value);
    void on_Slider_CusCTBIG_valueChanged(int value);
    void on_doubleSpinBox_CusCTRIG_valueChanged(double shown);
    void on_doubleSpinBox_CusCTGIG_valueChanged(double shown);
    void on_doubleSpinBox_CusCTBIG_valueChanged(double shown);
    void on_BSyncCheckBox_toggled(bool checked);
    void on_IGSyncCheckBox_toggled(bool checked);
    void on_UpdateCTIGEnable_toggled(bool checked);
    void on_UpdateCTVRBEnable_toggled(bool checked);
    void on_FixGamRadioButton_toggled(bool checked);
    void on_FixGamModeARadioButton_toggled(bool checked);
    void on_pushButton_CTModeSwitch_clicked();
    void on_pushButton_SaveToHardware_clicked();
    void on_pushButton_ReadFromHardware_clicked();
    void on_BtnSaveToFile_clicked();
    void on_BtnLoadFromFile_clicked();
    void on_CusGamTableButton_clicked();
    void on_pushButton_clicked();
    void SlotReadFromHardware(const QString &SerialNumber, int Value);
    void SlotReadFromHardware(const QString &SerialNumber, const QStringList &DataList);
    void SlotUpdateDisplayAdjust(int Brightness, int Type, int Mode, int ColorTemp);
    void SlotTcpSendBright(int Bri);
    void SlotTcpOpenGammaAdjDlg(int Gamma);
    // From the gamma page: the custom parameter frames, and the separate colour tables.
    void SendCusGamCon(int CusGammaMode, int Xmin, int Xmax, int Ymin, int Ymax, int CusGammaValue, int PicQua);
    void SlotSendHDRGammaList(const QVector<int> &red, const QVector<int> &green, const QVector<int> &blue);
    void BrightAutoSend();
    void SlotProtectTimer();

signals:
    void Send(const QStringList &frames);
    // The next Send comes from a control that streams values (slider, spin box, sync follower):
    // a newer list of the same stream may replace it while it waits, so the last value stays.
    void nextSendStreams(const QString &stream);
    void UpdateBrightness(int brightness, int red, int green, int blue);
    void closeDialog();
    void updateCustomGamma(int Xmin, int Xmax, int Ymin, int Ymax, int Mode, int PicQuaMode, float GammaValue,
                           QStringList GammaList);
    void ReadFromHardware(QString SerialNumber, int Value);
    void ReadFromHardware(QString SerialNumber, QStringList DataList);
    void SetBrightAdjACK(QString code, int status, QString data);
    void TcpSetGamma(int gamma);
    void SetGammaAdjACK(QString code, int status, QString data);
    // The custom table button: the window shows the gamma page.
    void openGammaAdjust();

private:
    using Channel = DisplayAdjustFrames::Channel;

    QWidget *buildBrightness();
    QWidget *buildGamma();
    QWidget *buildColourTemperature();
    QWidget *buildButtons();
    void connectControls();
    // Puts a model into the controls with the loading flag raised: nothing is sent.
    void showModel(const DisplayAdjustModel &m);
    void startProtect(int ms);
    void sendOne(const QString &frame, const QString &error);
    void sendStream(const QString &stream, const QStringList &frames, const QString &error);
    void sendList(const QStringList &frames, const QString &error);
    void channelMoved(Channel c, int value);
    void gainMoved(Channel c, int value);
    void gainTyped(Channel c, double shown);
    void saveRegistry() const;
    void restoreRegistry();
    void warn(const QString &text);
    Dialogs *dialogs() const;
    int scaled(int ms) const { return qMax(1, int(ms * m_timeScale)); }

    Dialogs *m_dialogs = nullptr;
    CardFileChooser m_chooser;
    QString m_productName;
    double m_timeScale = 1.0;
    DisplayAdjustModel m_model;
    DisplayAdjustReadBack m_readBack;
    GammaTable m_customTable;
    bool m_loading = false;
    bool m_reading = false; // replies are ours only between the read button and the last colour
    int m_testCounter = 0;
    bool m_following = false; // a synced slider moving the others: they must not move it back

    QTimer m_brightTimer;
    QTimer m_ctTimer;
    QTimer m_gammaTimer;
    QTimer m_protectTimer;
    QTimer m_testTimer;

    QSlider *m_brightness = nullptr;
    QSpinBox *m_brightnessBox = nullptr;
    QLabel *m_percent = nullptr;
    QRadioButton *m_fixGamma = nullptr;
    QRadioButton *m_cusGamma = nullptr;
    QRadioButton *m_modeA = nullptr;
    QRadioButton *m_modeB = nullptr;
    QSlider *m_gammaSlider = nullptr;
    QDoubleSpinBox *m_gammaBox = nullptr;
    QStackedWidget *m_ctPages = nullptr;
    QPushButton *m_ctSwitch = nullptr;
    QSlider *m_ct = nullptr;
    QSpinBox *m_ctBox = nullptr;
    std::array<QSlider *, 4> m_channels{};     // red, green, blue, VR
    std::array<QSpinBox *, 4> m_channelBoxes{};
    std::array<QSlider *, 3> m_gains{};
    std::array<QDoubleSpinBox *, 3> m_gainBoxes{};
    QCheckBox *m_bSync = nullptr;
    QCheckBox *m_igSync = nullptr;
    QCheckBox *m_igEnable = nullptr;
    QCheckBox *m_vrEnable = nullptr;
    QSpinBox *m_testStep = nullptr;
    QSpinBox *m_testInterval = nullptr;
    QPushButton *m_testButton = nullptr;
};
