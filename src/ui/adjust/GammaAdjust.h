#pragma once

#include <QTimer>
#include <QVector>
#include <QWidget>

#include "adjust/CustomGammaParams.h"
#include "adjust/GammaFile.h"
#include "adjust/GammaTable.h"
#include "adjust/GrayTestFrames.h"
#include "cardconfig/CardFileChooser.h"
#include "GammaPlotModel.h"

class Dialogs;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTableWidgetItem;
namespace QtCharts {
class QChart;
class QChartView;
} // namespace QtCharts

// The gamma adjustment page: builds custom, HDR and driver-IC tables, shows the table it is
// about to send as numbers and as a curve, and sends it. A thin view: every table and frame
// comes from the gamma core, the curve from GammaChart.
class GammaAdjust : public QWidget
{
    Q_OBJECT
public:
    explicit GammaAdjust(QWidget *parent = nullptr);
    ~GammaAdjust() override;

    // Not owned; message boxes when none is set.
    void setDialogs(Dialogs *dialogs);
    void setFileChooser(const CardFileChooser &chooser) { m_chooser = chooser; }
    // How long loaded values block sending; tests shorten it.
    void setProtectInterval(int ms) { m_protect.setInterval(ms); }
    void setProductName(const QString &name) { m_productName = name; }

    // The custom parameters as the controls hold them (not checked).
    CustomGammaParams params() const;
    const GammaTable &table() const { return m_table; }
    bool hasColourTables() const { return m_hasColours; }
    GammaPlotModel plotModel() const;
    QtCharts::QChart *chart() const { return m_chart; }
    QTableWidget *currentTableWidget() const;
    bool loading() const { return m_loading; }
    int groupNumber() const { return m_groupNumber; }
    int widthTotal() const { return m_widthTotal; }

public slots:
    void setConnectedCardCount(int count) { m_cardCount = count; }

    void on_Button_Send_clicked();
    void on_Button_GammaSave_clicked();
    void on_Button_GammaLoad_clicked();
    void on_Button_GammaMoveUp_clicked();
    void on_Button_GammaMoveDown_clicked();
    void on_pushButton_GenerateHDR_clicked();
    void on_pushButton_GenerateChiponeGamma_clicked();
    void on_radioButton_8BitGamma_toggled(bool checked);
    void on_radioButton_10BitGamma_toggled(bool checked);
    void on_radioButton_12BitGamma_toggled(bool checked);
    void on_radioButton_CommonGamma_toggled(bool checked);
    void on_radioButton_ChiponeGamma_toggled(bool checked);
    void OnItemChanged(QTableWidgetItem *item);
    void OnItemClicked(QTableWidgetItem *item);
    void OnHDRItemChanged(QTableWidgetItem *item);
    void OnHDR12BitItemChanged(QTableWidgetItem *item);

    // The display adjustment hands over its custom values (from its file or registry): shown,
    // and sent except for the first table built after the page opens.
    void SlotUpdateCustomGamma(int Xmin, int Xmax, int Ymin, int Ymax, int Mode, int PicQuaMode, int GammaValue,
                               const QStringList &GammaList);
    void SlotReadFromHardware(const QString &SerialNumber, int Value);
    void SlotReadFromHardware(const QString &SerialNumber, const QStringList &DataList);
    void SlotSetGroupNumber(int val) { m_groupNumber = val; }
    void SlotSetWidthTotal(int val) { m_widthTotal = val; }
    // A network peer sets the gamma value: the table is rebuilt and sent, then acknowledged.
    void SlotTcpSetGamma(int Gamm);
    void SlotProtectTimer();

    void on_Btn_Open10BitGrayLevelTest_clicked();
    void on_horizontalSlider_White_valueChanged(int value);
    void on_horizontalSlider_Red_valueChanged(int value);
    void on_horizontalSlider_Green_valueChanged(int value);
    void on_horizontalSlider_Blue_valueChanged(int value);

signals:
    void SendCusGam(int CusGammaMode, int Xmin, int Xmax, int Ymin, int Ymax, int CusGammaValue, int PicQua);
    void SetGammaAdjACK(const QString &code, int ack, const QString &value);
    void SendHDRGammaList(const QVector<int> &red, const QVector<int> &green, const QVector<int> &blue);
    void Send(const QStringList &frames);
    // The next Send is a gray test slider's value: a newer one replaces it while it waits.
    void nextSendStreams(const QString &stream);

private:
    void buildLayout();
    QWidget *buildCustomGroup();
    QWidget *buildHdrGroup();
    QWidget *buildChiponeGroup();
    QWidget *buildGrayTestGroup();
    QWidget *buildTableGroup();
    void connectControls();

    void beginLoading();
    // Rebuilds the table from the custom controls for the chosen depth (user changed a value).
    void regenerate();
    void setTable(const GammaTable &table);
    void applyParams(const CustomGammaParams &p);
    void applyFile(const GammaFile::Content &content);
    void selectDepthRadio(GammaTable::Depth depth);
    void showTable();
    void updatePlot();
    void setStatus(const QString &text);
    void itemChanged(QTableWidget *widget, QTableWidgetItem *item);
    void moveRow(int step);
    bool sendTable();
    bool sendAutomatically();
    void sendGrayLevel(GrayTestFrames::Channel channel, int value);
    bool luminance(QLineEdit *edit, double *value);
    void warn(const QString &text);

    Dialogs *m_dialogs = nullptr;
    CardFileChooser m_chooser;
    QString m_productName;
    int m_cardCount = 0;
    int m_groupNumber = 0;
    int m_widthTotal = 0;
    bool m_loading = false;
    bool m_filling = false;
    bool m_firstTablePending = true;
    bool m_grayTestOpen = false;
    QTimer m_protect;

    GammaTable m_table;
    bool m_hasColours = false;
    GammaTable m_red, m_green, m_blue;
    // Read-back colour tables wait for all three.
    QVector<bool> m_colourArrived = QVector<bool>(3, false);
    bool m_hasHdr = false;
    GammaTable m_hdr;
    // The driver IC's own columns (red, green, blue levels) while its table is shown.
    bool m_showChipone = false;
    QVector<int> m_chipone;
    int m_currentRow = -1;

    QSpinBox *m_xmin = nullptr;
    QSpinBox *m_xmax = nullptr;
    QSpinBox *m_ymin = nullptr;
    QSpinBox *m_ymax = nullptr;
    QSpinBox *m_gammaValue = nullptr;
    QRadioButton *m_curveMode[3] = {};
    QRadioButton *m_picQua1 = nullptr;
    QRadioButton *m_picQua2 = nullptr;
    QRadioButton *m_bits8 = nullptr;
    QRadioButton *m_bits10 = nullptr;
    QRadioButton *m_bits12 = nullptr;
    QRadioButton *m_common = nullptr;
    QRadioButton *m_chiponeRadio = nullptr;
    QSpinBox *m_chiponeGamma = nullptr;
    QSpinBox *m_chiponeBits = nullptr;
    QPushButton *m_generateChipone = nullptr;
    QRadioButton *m_bbc = nullptr;
    QRadioButton *m_dolby = nullptr;
    QLineEdit *m_peak = nullptr;
    QLineEdit *m_surround = nullptr;
    QStackedWidget *m_tables = nullptr;
    QTableWidget *m_table8 = nullptr;
    QTableWidget *m_table10 = nullptr;
    QTableWidget *m_table12 = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_grayTestButton = nullptr;
    QRadioButton *m_gray10 = nullptr;
    QRadioButton *m_gray16 = nullptr;
    QSlider *m_graySliders[4] = {};
    QtCharts::QChart *m_chart = nullptr;
    QtCharts::QChartView *m_chartView = nullptr;
};
