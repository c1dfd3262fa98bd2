// Sending from the gamma page, its file, the values handed over by the display adjustment or
// a network peer, and the gray test.
#include "GammaAdjust.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include "adjust/GammaCurves.h"
#include "adjust/GammaFrames.h"
#include "adjust/GammaLimits.h"
#include "adjust/GammaLog.h"

namespace {

QVector<int> ints(const GammaTable &t)
{
    QVector<int> out;
    out.reserve(t.size());
    for (quint16 v : t.entries())
        out << v;
    return out;
}

} // namespace

void GammaAdjust::on_Button_Send_clicked()
{
    if (m_loading) {
        setStatus(tr("正在加载数值，请稍后再发送"));
        return;
    }
    m_firstTablePending = false;
    sendTable();
}

// Refuses to send while freshly loaded values are still marked as loading (m_loading), and tells
// the user to retry instead of queueing the click. A manual send clears m_firstTablePending, so
// the next automatic send is no longer skipped.
bool GammaAdjust::sendTable()
{
    // m_cardCount starts at 0 and changes only through setConnectedCardCount, so nothing is sent
    // before a card count has arrived.
    if (m_cardCount == 0) {
        warn(tr("请先重新连接系统获取板卡数量再发送Gamma表"));
        return false;
    }
    qCDebug(lcGamma) << "连接板卡数量:" << m_cardCount;
    const CustomGammaParams p = params();
    QString error;
    // The frames are built from the controls' current parameters and m_table. An empty list is the
    // failure signal, and the reason is in error.
    const QStringList frames = GammaFrames::customTableFrames(p, m_table, &error);
    if (frames.isEmpty()) {
        warn(error);
        return false;
    }
    qCDebug(lcGamma).noquote() << "补位位数:" << GammaTable::compensationShift(quint16(p.ymax));
    qCDebug(lcGamma).noquote() << "原Gamma表:" << m_table.text();
    for (const QString &frame : frames) {
        qCDebug(lcGamma).noquote() << "加补偿位后Gamma表:" << frame.mid(38);
        qCDebug(lcGamma).noquote() << "Gamma表设置指令：" << frame;
    }
    // The frames go out first, then the parameters, then the colour tables. The colour tables are
    // sent only when m_hasColours is set, which requires that read-back red, green and blue tables
    // matched this table's size.
    emit Send(frames);
    emit SendCusGam(p.curveMode, p.xmin, p.xmax, p.ymin, p.ymax, p.gammaX10, p.pictureQuality);
    if (m_hasColours)
        emit SendHDRGammaList(ints(m_red), ints(m_green), ints(m_blue));
    return true;
}

// The automatic sends (handed-over values, a network peer) skip the table the page opened with.
bool GammaAdjust::sendAutomatically()
{
    // The first automatic send after the page opens only clears the flag and reports success, so a
    // network peer still gets an acknowledgement of 0 for it.
    if (m_firstTablePending) {
        m_firstTablePending = false;
        return true;
    }
    return sendTable();
}

void GammaAdjust::SlotUpdateCustomGamma(int Xmin, int Xmax, int Ymin, int Ymax, int Mode, int PicQuaMode,
                                        int GammaValue, const QStringList &GammaList)
{
    CustomGammaParams p;
    p.curveMode = Mode;
    p.xmin = Xmin;
    p.xmax = Xmax;
    p.ymin = Ymin;
    p.ymax = Ymax;
    p.gammaX10 = GammaValue;
    p.pictureQuality = PicQuaMode;
    GammaTable t;
    QString error;
    // The parameters are validated first. An empty GammaList means the table is computed from the
    // curve; otherwise each entry must be a decimal integer. On any failure the page is left
    // exactly as it was.
    bool ok = p.validate(&error);
    if (ok && GammaList.isEmpty()) {
        ok = GammaCurves::custom(p, &t, &error);
    } else if (ok) {
        QVector<qint64> values;
        for (const QString &text : GammaList) {
            bool number = false;
            // Entries are parsed as 64-bit integers, so numbers outside 16 bits reach
            // GammaTable::fromValues unchanged rather than wrapping.
            values << text.trimmed().toLongLong(&number);
            if (!number) {
                error = tr("Gamma表中的“%1”不是整数").arg(text);
                ok = false;
                break;
            }
        }
        ok = ok && GammaTable::fromValues(values, &t, &error);
    }
    if (!ok) {
        warn(error);
        return;
    }
    // Loading is begun before the spin boxes change, because regenerate does nothing while
    // m_loading is set. Without this, the control changes could replace the handed-over table with
    // a computed one.
    beginLoading();
    applyParams(p);
    // The colour, HDR and driver IC state is dropped so the table and plot show only the
    // handed-over table.
    m_hasColours = false;
    m_hasHdr = false;
    m_showChipone = false;
    m_common->setChecked(true);
    selectDepthRadio(t.depth());
    setTable(t);
    sendAutomatically();
}

void GammaAdjust::SlotTcpSetGamma(int Gamm)
{
    QString error;
    // An out-of-range value changes nothing: it is shown in the status line and acknowledged with
    // 1.
    if (!GammaLimits::inRange(Gamm, GammaLimits::kMinGammaX10, GammaLimits::kMaxGammaX10,
                              GammaLimits::gammaValueName(), &error)) {
        setStatus(error);
        emit SetGammaAdjACK(GammaFrames::kTableCode, 1, QStringLiteral("00"));
        return;
    }
    m_gammaValue->setValue(Gamm);
    // If regenerate declines (while loading, in driver IC mode, or with parameters that do not
    // form a curve), the table already on the page is the one sent.
    regenerate();
    const bool sent = sendAutomatically();
    emit SetGammaAdjACK(GammaFrames::kTableCode, sent ? 0 : 1, QStringLiteral("00"));
}

void GammaAdjust::applyParams(const CustomGammaParams &p)
{
    m_xmin->setValue(p.xmin);
    m_xmax->setValue(p.xmax);
    m_ymin->setValue(p.ymin);
    m_ymax->setValue(p.ymax);
    m_gammaValue->setValue(p.gammaX10);
    // The curve mode is clamped to index the three radio buttons, so a mode of 5 selects
    // m_curveMode[2]. A picture quality of 1 picks the first button and any other value picks the
    // second.
    m_curveMode[qBound(0, p.curveMode, 2)]->setChecked(true);
    (p.pictureQuality == 1 ? m_picQua1 : m_picQua2)->setChecked(true);
}

void GammaAdjust::on_Button_GammaSave_clicked()
{
    GammaFile::Content c;
    c.productName = m_productName;
    c.params = params();
    c.table = m_table;
    c.hasColours = m_hasColours;
    if (m_hasColours) {
        c.red = m_red;
        c.green = m_green;
        c.blue = m_blue;
    }
    // PQ is stored when the Dolby button is checked, and HLG otherwise. Both luminance fields must
    // parse as numbers before the file chooser even opens.
    c.hdrStandard = m_dolby->isChecked() ? HdrCurves::Standard::Pq : HdrCurves::Standard::Hlg;
    if (!luminance(m_peak, &c.peak) || !luminance(m_surround, &c.surround)) {
        warn(HdrCurves::emptyText());
        return;
    }
    const QString path = m_chooser.save(this, tr("另存为"), GammaFile::fileFilter());
    // An empty path means the user cancelled the dialog.
    if (path.isEmpty())
        return;
    QString error;
    if (!GammaFile::save(c, path, &error))
        warn(error);
}

void GammaAdjust::on_Button_GammaLoad_clicked()
{
    const QString path = m_chooser.open(this, tr("打开"), GammaFile::fileFilter());
    if (path.isEmpty())
        return;
    GammaFile::Content c;
    QString error;
    // A file that fails to load leaves the page untouched, apart from the warning.
    if (!GammaFile::load(path, &c, &error)) {
        warn(error);
        return;
    }
    applyFile(c);
}

void GammaAdjust::applyFile(const GammaFile::Content &c)
{
    // Loading a file only shows it; nothing is sent and m_firstTablePending is left alone. The
    // colour tables are copied even when hasColours is false, so they travel with the content.
    beginLoading();
    applyParams(c.params);
    (c.hdrStandard == HdrCurves::Standard::Pq ? m_dolby : m_bbc)->setChecked(true);
    m_peak->setText(QString::number(c.peak));
    m_surround->setText(QString::number(c.surround));
    m_hasColours = c.hasColours;
    m_red = c.red;
    m_green = c.green;
    m_blue = c.blue;
    // A generated HDR curve from before the load is hidden, as the file's table replaces it.
    m_hasHdr = false;
    m_showChipone = false;
    m_common->setChecked(true);
    selectDepthRadio(c.table.depth());
    setTable(c.table);
}

void GammaAdjust::on_Btn_Open10BitGrayLevelTest_clicked()
{
    // The sliders are usable only while the test is open. sendGrayLevel checks the same flag, so a
    // value change made while it is closed sends nothing.
    m_grayTestOpen = !m_grayTestOpen;
    m_grayTestButton->setText(m_grayTestOpen ? tr("关闭灰度调节") : tr("打开灰度调节"));
    for (QSlider *s : m_graySliders)
        s->setEnabled(m_grayTestOpen);
}

void GammaAdjust::sendGrayLevel(GrayTestFrames::Channel channel, int value)
{
    // Nothing is sent while the test is closed or values are loading. An empty frame means
    // GrayTestFrames rejected the value; the reason goes to the status line.
    if (!m_grayTestOpen || m_loading)
        return;
    QString error;
    const QString frame = GrayTestFrames::frame(channel, value, &error);
    if (frame.isEmpty()) {
        setStatus(error);
        return;
    }
    qCDebug(lcGamma).noquote() << GrayTestFrames::title(channel) << frame;
    // The stream tag must be emitted just before the Send it labels. One tag per channel ("gray"
    // plus the channel number) lets a newer value on the same channel replace one still waiting.
    emit nextSendStreams(QStringLiteral("gray%1").arg(int(channel)));
    emit Send({frame});
}

void GammaAdjust::on_horizontalSlider_White_valueChanged(int value)
{
    sendGrayLevel(GrayTestFrames::Channel::White, value);
}

void GammaAdjust::on_horizontalSlider_Red_valueChanged(int value)
{
    sendGrayLevel(GrayTestFrames::Channel::Red, value);
}

void GammaAdjust::on_horizontalSlider_Green_valueChanged(int value)
{
    sendGrayLevel(GrayTestFrames::Channel::Green, value);
}

void GammaAdjust::on_horizontalSlider_Blue_valueChanged(int value)
{
    sendGrayLevel(GrayTestFrames::Channel::Blue, value);
}
