/*
 * Draws the key to the topology view, one line per entry: a swatch in the colour TopologyMainDlg
 * uses, followed by its label. The entries are red, green, blue, white and the selection.
 */
#include "TopologyLegend.h"

#include <QPainter>

#include "TopologyMainDlg.h"
#include "calibration/SeamJoints.h"

namespace {
constexpr int kSwatch = 12;
constexpr int kGap = 4;
} // namespace

TopologyLegend::TopologyLegend(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopologyLegend"));
    // The fixed vertical policy holds the height at sizeHint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QStringList TopologyLegend::texts() const
{
    // This order must match the swatches array in paintEvent.
    return {tr("红"), tr("绿"), tr("蓝"), tr("白（红绿蓝相同）"), tr("已选中")};
}

// One line per colour, so it fits the narrow column beside the view.
QSize TopologyLegend::sizeHint() const
{
    int w = 0;
    for (const QString &t : texts())
        w = std::max(w, kSwatch + kGap + fontMetrics().horizontalAdvance(t));
    // For example, a font 16 pixels high gives lines of 20, and the five entries give a hint 100
    // high.
    const int line = std::max(kSwatch, fontMetrics().height()) + kGap;
    return QSize(w, line * int(texts().size()));
}

void TopologyLegend::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QStringList t = texts();
    const QColor swatches[] = {TopologyMainDlg::previewColour(SeamJoints::Red), TopologyMainDlg::previewColour(SeamJoints::Green),
                               TopologyMainDlg::previewColour(SeamJoints::Blue), TopologyMainDlg::previewColour(SeamJoints::White),
                               TopologyMainDlg::selectedColour()};
    const int line = std::max(kSwatch, fontMetrics().height()) + kGap;
    p.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < t.size(); ++i) {
        const int y = i * line;
        // The swatch is centred in its line. Its outline is one pixel smaller because a drawn
        // rectangle covers one extra pixel on the right and bottom.
        p.fillRect(0, y + (line - kSwatch) / 2, kSwatch, kSwatch, swatches[i]);
        p.drawRect(0, y + (line - kSwatch) / 2, kSwatch - 1, kSwatch - 1);
        p.drawText(QRect(kSwatch + kGap, y, width() - kSwatch - kGap, line), Qt::AlignVCenter | Qt::AlignLeft, t.at(i));
    }
}
