#include "TopologyLegend.h"

#include <QPainter>

#include "TopologyMainDlg.h"
#include "calibration/SeamJoints.h"

namespace {
constexpr int kSwatch = 12;
constexpr int kGap = 6;
} // namespace

TopologyLegend::TopologyLegend(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopologyLegend"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QStringList TopologyLegend::texts() const
{
    return {tr("红"), tr("绿"), tr("蓝"), tr("白（红绿蓝相同）"), tr("已选中")};
}

QSize TopologyLegend::sizeHint() const
{
    int w = 0;
    for (const QString &t : texts())
        w += kSwatch + 4 + fontMetrics().horizontalAdvance(t) + 2 * kGap;
    return QSize(w, std::max(kSwatch, fontMetrics().height()) + 4);
}

void TopologyLegend::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QStringList t = texts();
    const QColor swatches[] = {TopologyMainDlg::previewColour(SeamJoints::Red), TopologyMainDlg::previewColour(SeamJoints::Green),
                               TopologyMainDlg::previewColour(SeamJoints::Blue), TopologyMainDlg::previewColour(SeamJoints::White),
                               QColor(255, 200, 0)};
    int x = 0;
    const int y = (height() - kSwatch) / 2;
    for (int i = 0; i < t.size(); ++i) {
        p.fillRect(x, y, kSwatch, kSwatch, swatches[i]);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawRect(x, y, kSwatch - 1, kSwatch - 1);
        x += kSwatch + 4;
        const int w = fontMetrics().horizontalAdvance(t.at(i));
        p.drawText(QRect(x, 0, w, height()), Qt::AlignVCenter | Qt::AlignLeft, t.at(i));
        x += w + 2 * kGap;
    }
}
