/*
 * Builds a gamma adjustment page in code: a custom-curve group, an HDR group, a gamma-type group,
 * a gray-test group, three stacked tables for 8, 10 and 12 bits, and a chart, with file and send
 * buttons. connectControls finds the buttons by object name and ties the controls to their slots;
 * any change to a custom value or to a curve or picture-quality choice rebuilds the curve at once.
 * beginLoading raises m_loading, and a single-shot protect timer lowers it after kProtectMs.
 * Warnings go through the injected Dialogs, or through a static fallback while none is set.
 */
#include "GammaAdjust.h"

#include <QButtonGroup>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include "GammaChart.h"
#include "adjust/GammaCurves.h"
#include "adjust/GammaLimits.h"
#include "adjust/GammaLog.h"
#include "common/Dialogs.h"
#include "maker/Utility.h"

using namespace QtCharts;

namespace {

// Long enough for a read-back of four tables and eight values to arrive.
constexpr int kProtectMs = 1000;

// The range is set before the value; set the other way round, a default like 1000 would be clamped
// to QSpinBox's initial 0..99.
QSpinBox *spinBox(const char *name, int lo, int hi, int value, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(lo, hi);
    box->setValue(value);
    return box;
}

QRadioButton *radio(const char *name, const QString &text, QWidget *parent)
{
    auto *r = new QRadioButton(text, parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

QPushButton *button(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QTableWidget *tableWidget(const char *name, QWidget *parent)
{
    auto *t = new QTableWidget(parent);
    t->setObjectName(QLatin1String(name));
    // Whole rows are selected, one at a time, and the row-number header is hidden.
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setVisible(false);
    return t;
}

} // namespace

GammaAdjust::GammaAdjust(QWidget *parent) : QWidget(parent)
{
    // Single-shot, so each beginLoading opens one window of kProtectMs; starting the timer again
    // extends that window rather than adding a second timeout.
    m_protect.setSingleShot(true);
    m_protect.setInterval(kProtectMs);
    connect(&m_protect, &QTimer::timeout, this, &GammaAdjust::SlotProtectTimer);
    // The widgets must exist before connectControls, which looks buttons up by name and uses the
    // member pointers.
    buildLayout();
    connectControls();
    // The page opens with the curve of its default values; it is shown, never sent.
    regenerate();
}

GammaAdjust::~GammaAdjust()
{
    qCDebug(lcGamma) << "Gamma调节窗口析构";
}

void GammaAdjust::setDialogs(Dialogs *dialogs)
{
    m_dialogs = dialogs;
}

void GammaAdjust::buildLayout()
{
    setObjectName(QStringLiteral("GammaAdjust"));
    auto *left = new QVBoxLayout;
    left->addWidget(buildCustomGroup());
    left->addWidget(buildHdrGroup());
    left->addWidget(buildChiponeGroup());
    left->addWidget(buildGrayTestGroup());
    auto *files = new QHBoxLayout;
    files->addWidget(button("Button_GammaLoad", tr("加载"), this));
    files->addWidget(button("Button_GammaSave", tr("保存"), this));
    files->addWidget(button("Button_Send", tr("发送"), this));
    left->addLayout(files);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("label_GammaStatus"));
    m_status->setWordWrap(true);
    left->addWidget(m_status);
    left->addStretch();

    // The chart starts from plotModel() and takes the stretch, so the chart view gets the spare
    // width.
    m_chart = GammaChart::build(plotModel());
    m_chartView = new QChartView(m_chart, this);
    m_chartView->setObjectName(QStringLiteral("chartView_Gamma"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setMinimumSize(420, 320);

    auto *main = new QHBoxLayout(this);
    main->addLayout(left);
    main->addWidget(buildTableGroup());
    main->addWidget(m_chartView, 1);
}

QWidget *GammaAdjust::buildCustomGroup()
{
    auto *group = new QGroupBox(tr("自定义Gamma"), this);
    group->setObjectName(QStringLiteral("groupBox_CustomGamma"));
    const CustomGammaParams d;
    m_xmin = spinBox("spinBox_Xmin", 0, 255, d.xmin, group);
    m_xmax = spinBox("spinBox_Xmax", 0, 255, d.xmax, group);
    // X bounds stop at 255, while Y bounds reach 65535.
    m_ymin = spinBox("spinBox_Ymin", 0, 65535, d.ymin, group);
    m_ymax = spinBox("spinBox_Ymax", 0, 65535, d.ymax, group);
    m_gammaValue = spinBox("spinBox_GammaValue", int(GammaLimits::kMinGammaX10), int(GammaLimits::kMaxGammaX10),
                           d.gammaX10, group);
    m_curveMode[0] = radio("radioButton_CurveMode0", tr("区间曲线"), group);
    m_curveMode[1] = radio("radioButton_CurveMode1", tr("线性下限曲线"), group);
    m_curveMode[2] = radio("radioButton_CurveMode2", tr("幂函数曲线"), group);
    // The default curveMode is used as an index, so it must be 0, 1 or 2.
    m_curveMode[d.curveMode]->setChecked(true);
    m_picQua1 = radio("PicQuaMode1RadioButton", tr("模式1"), group);
    m_picQua2 = radio("PicQuaMode2RadioButton", tr("模式2"), group);
    (d.pictureQuality == 1 ? m_picQua1 : m_picQua2)->setChecked(true);
    // Radios in an exclusive QButtonGroup leave the parent's auto-exclusive set, so picture
    // quality, input bits and the three curve-mode radios (still auto-exclusive through their
    // shared parent) form three separate choices.
    auto *pq = new QButtonGroup(group);
    pq->addButton(m_picQua1);
    pq->addButton(m_picQua2);
    m_bits8 = radio("radioButton_8BitGamma", tr("8bit"), group);
    m_bits10 = radio("radioButton_10BitGamma", tr("10bit"), group);
    m_bits12 = radio("radioButton_12BitGamma", tr("12bit"), group);
    m_bits8->setChecked(true);
    auto *bits = new QButtonGroup(group);
    bits->addButton(m_bits8);
    bits->addButton(m_bits10);
    bits->addButton(m_bits12);

    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Xmin"), group), 0, 0);
    grid->addWidget(m_xmin, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Xmax"), group), 0, 2);
    grid->addWidget(m_xmax, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Ymin"), group), 1, 0);
    grid->addWidget(m_ymin, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Ymax"), group), 1, 2);
    grid->addWidget(m_ymax, 1, 3);
    grid->addWidget(new QLabel(tr("Gamma值(×0.1)"), group), 2, 0);
    grid->addWidget(m_gammaValue, 2, 1);
    grid->addWidget(new QLabel(GammaLimits::curveModeName(), group), 3, 0);
    for (int i = 0; i < 3; ++i)
        grid->addWidget(m_curveMode[i], 3, 1 + i);
    grid->addWidget(new QLabel(GammaLimits::pictureQualityName(), group), 4, 0);
    grid->addWidget(m_picQua1, 4, 1);
    grid->addWidget(m_picQua2, 4, 2);
    grid->addWidget(new QLabel(tr("输入位数"), group), 5, 0);
    grid->addWidget(m_bits8, 5, 1);
    grid->addWidget(m_bits10, 5, 2);
    grid->addWidget(m_bits12, 5, 3);
    return group;
}

QWidget *GammaAdjust::buildHdrGroup()
{
    auto *group = new QGroupBox(tr("HDR"), this);
    group->setObjectName(QStringLiteral("groupBox_HDR"));
    m_bbc = radio("radioButton_BBC", tr("BBC"), group);
    m_dolby = radio("radioButton_DolbyVision", tr("Dolby Vision"), group);
    m_bbc->setChecked(true);
    m_peak = new QLineEdit(QStringLiteral("1000"), group);
    m_peak->setObjectName(QStringLiteral("lineEdit_Ypeak"));
    m_surround = new QLineEdit(QStringLiteral("5"), group);
    m_surround->setObjectName(QStringLiteral("lineEdit_Ysurround"));
    for (QLineEdit *e : {m_peak, m_surround})
        e->setValidator(new QDoubleValidator(0.0, GammaLimits::kMaxLuminance, 3, e));
    auto *grid = new QGridLayout(group);
    grid->addWidget(m_bbc, 0, 0);
    grid->addWidget(m_dolby, 0, 1);
    grid->addWidget(new QLabel(tr("显示器亮度"), group), 1, 0);
    grid->addWidget(m_peak, 1, 1);
    grid->addWidget(new QLabel(tr("环境亮度"), group), 2, 0);
    grid->addWidget(m_surround, 2, 1);
    grid->addWidget(button("pushButton_GenerateHDR", tr("生成HDR Gamma表"), group), 3, 0, 1, 2);
    return group;
}

QWidget *GammaAdjust::buildChiponeGroup()
{
    auto *group = new QGroupBox(tr("Gamma类型"), this);
    group->setObjectName(QStringLiteral("groupBox_GammaType"));
    m_common = radio("radioButton_CommonGamma", tr("通用Gamma"), group);
    m_chiponeRadio = radio("radioButton_ChiponeGamma", tr("Chipone Gamma"), group);
    m_common->setChecked(true);
    // Defaults of 22 (gamma ×0.1) and 14 bits; these controls start disabled because the common
    // gamma type is checked.
    m_chiponeGamma = spinBox("spinBox_ChiponeGammaValue", Utility::kMinGammaX10, Utility::kMaxGammaX10, 22, group);
    m_chiponeBits = spinBox("spinBox_ChiponeBits", Utility::kMinBits, Utility::kMaxBits, 14, group);
    m_generateChipone = button("pushButton_GenerateChiponeGamma", tr("生成Chipone Gamma表"), group);
    for (QWidget *w : {static_cast<QWidget *>(m_chiponeGamma), static_cast<QWidget *>(m_chiponeBits),
                       static_cast<QWidget *>(m_generateChipone)})
        w->setEnabled(false);
    auto *grid = new QGridLayout(group);
    grid->addWidget(m_common, 0, 0);
    grid->addWidget(m_chiponeRadio, 0, 1);
    grid->addWidget(new QLabel(tr("Gamma值(×0.1)"), group), 1, 0);
    grid->addWidget(m_chiponeGamma, 1, 1);
    grid->addWidget(new QLabel(tr("灰度位数"), group), 2, 0);
    grid->addWidget(m_chiponeBits, 2, 1);
    grid->addWidget(m_generateChipone, 3, 0, 1, 2);
    return group;
}

QWidget *GammaAdjust::buildGrayTestGroup()
{
    auto *group = new QGroupBox(tr("灰度测试"), this);
    group->setObjectName(QStringLiteral("groupBox_GrayTest"));
    m_grayTestButton = button("Btn_Open10BitGrayLevelTest", tr("打开灰度调节"), group);
    m_gray10 = radio("radioButton_10BitGrayTest", tr("10bit灰度测试"), group);
    m_gray16 = radio("radioButton_16BitGrayTest", tr("16bit灰度测试"), group);
    m_gray10->setChecked(true);
    auto *grid = new QGridLayout(group);
    grid->addWidget(m_grayTestButton, 0, 0);
    grid->addWidget(m_gray10, 0, 1);
    grid->addWidget(m_gray16, 0, 2);
    const char *names[4] = {"horizontalSlider_White", "horizontalSlider_Red", "horizontalSlider_Green",
                            "horizontalSlider_Blue"};
    const QString labels[4] = {tr("白"), tr("红"), tr("绿"), tr("蓝")};
    for (int i = 0; i < 4; ++i) {
        m_graySliders[i] = new QSlider(Qt::Horizontal, group);
        m_graySliders[i]->setObjectName(QLatin1String(names[i]));
        // The 0..1023 range fits the 10-bit test checked by default; the handler at the end of
        // connectControls switches to 0..65535 for 16 bits.
        m_graySliders[i]->setRange(0, 1023);
        m_graySliders[i]->setEnabled(false);
        grid->addWidget(new QLabel(labels[i], group), 1 + i, 0);
        grid->addWidget(m_graySliders[i], 1 + i, 1, 1, 2);
    }
    return group;
}

QWidget *GammaAdjust::buildTableGroup()
{
    auto *group = new QGroupBox(tr("Gamma表"), this);
    group->setObjectName(QStringLiteral("groupBox_GammaTable"));
    m_tables = new QStackedWidget(group);
    m_table8 = tableWidget("tableWidget_Gamma", group);
    m_table10 = tableWidget("tableWidget_HDRGamma", group);
    // The stack order gives index 0 to 8-bit, 1 to 10-bit and 2 to 12-bit.
    m_table12 = tableWidget("tableWidget_HDR12BitGamma", group);
    m_tables->addWidget(m_table8);
    m_tables->addWidget(m_table10);
    m_tables->addWidget(m_table12);
    auto *moves = new QHBoxLayout;
    moves->addWidget(button("Button_GammaMoveUp", tr("上移"), group));
    moves->addWidget(button("Button_GammaMoveDown", tr("下移"), group));
    auto *box = new QVBoxLayout(group);
    box->addWidget(m_tables, 1);
    box->addLayout(moves);
    group->setMinimumWidth(260);
    return group;
}

void GammaAdjust::connectControls()
{
    // The names must match those given in the build methods; a name findChild cannot match leaves
    // that button with no slot.
    auto clicked = [this](const char *name, void (GammaAdjust::*slot)()) {
        connect(findChild<QPushButton *>(QLatin1String(name)), &QPushButton::clicked, this, slot);
    };
    clicked("Button_Send", &GammaAdjust::on_Button_Send_clicked);
    clicked("Button_GammaSave", &GammaAdjust::on_Button_GammaSave_clicked);
    clicked("Button_GammaLoad", &GammaAdjust::on_Button_GammaLoad_clicked);
    clicked("Button_GammaMoveUp", &GammaAdjust::on_Button_GammaMoveUp_clicked);
    clicked("Button_GammaMoveDown", &GammaAdjust::on_Button_GammaMoveDown_clicked);
    clicked("pushButton_GenerateHDR", &GammaAdjust::on_pushButton_GenerateHDR_clicked);
    clicked("pushButton_GenerateChiponeGamma", &GammaAdjust::on_pushButton_GenerateChiponeGamma_clicked);
    clicked("Btn_Open10BitGrayLevelTest", &GammaAdjust::on_Btn_Open10BitGrayLevelTest_clicked);

    connect(m_bits8, &QRadioButton::toggled, this, &GammaAdjust::on_radioButton_8BitGamma_toggled);
    connect(m_bits10, &QRadioButton::toggled, this, &GammaAdjust::on_radioButton_10BitGamma_toggled);
    connect(m_bits12, &QRadioButton::toggled, this, &GammaAdjust::on_radioButton_12BitGamma_toggled);
    connect(m_common, &QRadioButton::toggled, this, &GammaAdjust::on_radioButton_CommonGamma_toggled);
    connect(m_chiponeRadio, &QRadioButton::toggled, this, &GammaAdjust::on_radioButton_ChiponeGamma_toggled);

    // Any custom value rebuilds the curve at once, so the plot shows what Send would send.
    for (QSpinBox *box : {m_xmin, m_xmax, m_ymin, m_ymax, m_gammaValue})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &GammaAdjust::regenerate);
    for (QRadioButton *r : {m_curveMode[0], m_curveMode[1], m_curveMode[2], m_picQua1, m_picQua2}) {
        // toggled fires for both the radio being cleared and the one being checked, so acting only
        // on checked rebuilds once per switch.
        connect(r, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                regenerate();
        });
    }

    connect(m_table8, &QTableWidget::itemChanged, this, &GammaAdjust::OnItemChanged);
    connect(m_table10, &QTableWidget::itemChanged, this, &GammaAdjust::OnHDRItemChanged);
    connect(m_table12, &QTableWidget::itemChanged, this, &GammaAdjust::OnHDR12BitItemChanged);
    for (QTableWidget *t : {m_table8, m_table10, m_table12})
        connect(t, &QTableWidget::itemClicked, this, &GammaAdjust::OnItemClicked);

    connect(m_graySliders[0], &QSlider::valueChanged, this, &GammaAdjust::on_horizontalSlider_White_valueChanged);
    connect(m_graySliders[1], &QSlider::valueChanged, this, &GammaAdjust::on_horizontalSlider_Red_valueChanged);
    connect(m_graySliders[2], &QSlider::valueChanged, this, &GammaAdjust::on_horizontalSlider_Green_valueChanged);
    connect(m_graySliders[3], &QSlider::valueChanged, this, &GammaAdjust::on_horizontalSlider_Blue_valueChanged);
    // Runs on both check and uncheck of the 10-bit radio: choosing 16 bits clears it and raises
    // all four maxima to 65535, while going back to 10 bits lowers them, and a slider above 1023
    // is clamped down.
    connect(m_gray10, &QRadioButton::toggled, this, [this](bool tenBits) {
        for (QSlider *s : m_graySliders)
            s->setMaximum(tenBits ? 1023 : 65535);
    });
}

CustomGammaParams GammaAdjust::params() const
{
    CustomGammaParams p;
    // Curve mode is 0 unless radio 1 or 2 is checked.
    p.curveMode = m_curveMode[1]->isChecked() ? 1 : m_curveMode[2]->isChecked() ? 2 : 0;
    p.xmin = m_xmin->value();
    p.xmax = m_xmax->value();
    p.ymin = m_ymin->value();
    p.ymax = m_ymax->value();
    p.gammaX10 = m_gammaValue->value();
    // Picture quality is 1 or 2, not zero-based like the curve mode.
    p.pictureQuality = m_picQua1->isChecked() ? 1 : 2;
    return p;
}

void GammaAdjust::warn(const QString &text)
{
    static Dialogs fallback;
    (m_dialogs ? m_dialogs : &fallback)->warning(this, tr("警告"), text);
}

void GammaAdjust::setStatus(const QString &text)
{
    m_status->setText(text);
}

void GammaAdjust::beginLoading()
{
    // While the flag is up, SlotProtectTimer clears it after kProtectMs (1000 ms), long enough for
    // a full read-back; calling this again restarts that window.
    m_loading = true;
    m_protect.start();
}

void GammaAdjust::SlotProtectTimer()
{
    m_loading = false;
}
