/*
 * Builds a drawable picture of a screen layout in pixels. It collects the cards output by output,
 * from HDMI through BNC 4, and bounds them in wall coordinates. From that box it picks one scale,
 * and each card becomes a Cell rectangle with its label trimmed to fit. A start marker goes at
 * each output's first cell, and arrows join consecutive cells of the same output, all coloured
 * through PortStyle.
 */
#include "WallPicture.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

#include "PortStyle.h"

namespace {

constexpr int kOutputs = 5; // HDMI and the four BNC ports
// Text and line counts inside a cell keep this distance from the cell's edge on each side.
constexpr int kInset = WallPicture::kFrame + WallPicture::kPadding;
constexpr double kArrowGap = 10.0;  // arrows stop short of the centres so their heads show
constexpr double kArrowHead = 10.0;
constexpr double kFillWidth = 1200.0; // a small wall is drawn about this big
constexpr double kFillHeight = 900.0;

QPointF centre(const QRect &r)
{
    return QPointF(r.x() + r.width() / 2.0, r.y() + r.height() / 2.0);
}

// Both ends are pulled in by a gap, and the head is a triangle as wide as it is long. Short arrows
// shrink both: at length 20, the gap is min(10, 5) = 5 and the head is min(10, 6.67) = 6.67.
WallPicture::Arrow arrow(int output, QPointF a, QPointF b)
{
    WallPicture::Arrow out;
    out.output = output;
    out.colour = PortStyle::textColour(output);
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    // The caller passes centres at least 1 pixel apart, so length is never zero here.
    const QPointF u = d / length;
    const double gap = std::min(kArrowGap, length / 4);
    out.from = a + u * gap;
    out.to = b - u * gap;
    const double head = std::min(kArrowHead, length / 3);
    const QPointF base = out.to - u * head;
    // Perpendicular to the arrow; the head's base corners lie half a head length to each side
    // along it.
    const QPointF normal(-u.y(), u.x());
    out.head = {out.to, base + normal * (head / 2), base - normal * (head / 2)};
    return out;
}

} // namespace

QString WallPicture::titleText(qint64 width, qint64 height, qint64 x, qint64 y, int cards)
{
    return tr("屏体连接图：总大小 %1 × %2 像素，起点 (%3, %4)，接收卡 %5 张")
        .arg(width)
        .arg(height)
        .arg(x)
        .arg(y)
        .arg(cards);
}

QStringList WallPicture::labelLines(const ScreenCard &card)
{
    const QString label = card.port == ScreenCard::kHdmiPort
        ? PortStyle::hdmiLabel(card.number, card.width, card.height)
        : PortStyle::bncLabel(card.sendingCard, card.port, card.number, card.width, card.height);
    return label.split(QLatin1Char('\n')) << positionText(card.x, card.y);
}

// Estimates width without font metrics. Code points from 0x2E80 up count as a full em and all
// others as 0.65 em. "AB中" at 16 pixels is 2.3 em, giving ceil(36.8) = 37.
int WallPicture::textWidth(const QString &text, int pixelSize)
{
    double em = 0;
    for (const QChar ch : text)
        em += ch.unicode() >= 0x2E80 ? 1.0 : 0.65;
    return int(std::ceil(em * pixelSize));
}

// Text starts inside the cell's inset; kLineHeight - kLineHeight / 5 puts the first baseline near
// the bottom of the first line.
QPointF WallPicture::textOrigin(const Cell &cell)
{
    // The baseline sits about a fifth of a line above the line's bottom.
    return QPointF(cell.rect.x() + kInset, cell.rect.y() + kInset + kLineHeight - kLineHeight / 5.0);
}

WallPicture WallPicture::fromLayout(const ScreenLayout &layout)
{
    WallPicture p;
    p.titleOrigin = QPointF(kMargin, kMargin + kTitlePixels);

    QVector<ScreenCard> ordered;
    // Cards are grouped by output in this order, which the start and arrow pass below relies on.
    for (int output = 0; output < kOutputs; ++output)
        ordered += layout.cardsOn(output);
    // With no cards, the picture holds only the title and is sized to fit it.
    if (ordered.isEmpty()) {
        p.title = emptyTitleText();
        p.size = QSize(2 * kMargin + textWidth(p.title, kTitlePixels), 2 * kMargin + kTitleBand);
        return p;
    }

    qint64 left = ordered.first().x, top = ordered.first().y, right = left, bottom = top;
    qint64 smallestWidth = 0, smallestHeight = 0;
    int labelWidth = 0, labelLineCount = 0;
    QVector<QStringList> labels;
    for (const ScreenCard &c : ordered) {
        left = std::min(left, c.x);
        top = std::min(top, c.y);
        right = std::max(right, c.x + c.width);
        bottom = std::max(bottom, c.y + c.height);
        // Sizes are clamped to 1, so the scale divisions never divide by zero. This also lets 0
        // mark "not yet set" for the smallest size.
        const qint64 w = std::max<qint64>(1, c.width);
        const qint64 h = std::max<qint64>(1, c.height);
        smallestWidth = smallestWidth == 0 ? w : std::min(smallestWidth, w);
        smallestHeight = smallestHeight == 0 ? h : std::min(smallestHeight, h);
        labels << labelLines(c);
        for (const QString &line : labels.last())
            labelWidth = std::max(labelWidth, textWidth(line, kFontPixels));
        labelLineCount = std::max(labelLineCount, int(labels.last().size()));
    }
    const double wallWidth = double(std::max<qint64>(1, right - left));
    const double wallHeight = double(std::max<qint64>(1, bottom - top));
    p.title = titleText(right - left, bottom - top, left, top, ordered.size());

    // Scale: the smallest card's whole label fits, a small wall fills ~1200x900; cap 16000 px a side, 24 Mpx.
    const double legibleCell = std::max((labelWidth + 2.0 * kInset) / double(smallestWidth),
                                        (labelLineCount * kLineHeight + 2.0 * kInset) / double(smallestHeight));
    // legibleCell is the scale at which the widest and tallest label fit inside the smallest card.
    // The fill term aims the whole wall at about 1200 x 900. A 2000 x 600 wall fills at min(0.6,
    // 1.5) = 0.6, and legibility can only raise that.
    double s = std::max(legibleCell, std::min(kFillWidth / wallWidth, kFillHeight / wallHeight));
    // The side and pixel-count caps apply last and win over legibility. On a very large wall,
    // labels can end up cut to fewer lines.
    s = std::min({s, (kMaxSide - 2.0 * kMargin) / wallWidth, (kMaxSide - 2.0 * kMargin - kTitleBand) / wallHeight,
                  std::sqrt(double(kMaxPixels) / (wallWidth * wallHeight))});
    p.scale = s;
    // The picture is at least as wide as its title.
    p.size = QSize(std::max(2 * kMargin + int(std::lround(wallWidth * s)), 2 * kMargin + textWidth(p.title, kTitlePixels)),
                   2 * kMargin + kTitleBand + int(std::lround(wallHeight * s)));

    // Converts a wall coordinate to picture pixels relative to the wall's top-left corner,
    // rounding to the nearest pixel.
    const auto at = [s](qint64 v, qint64 origin) { return int(std::lround(double(v - origin) * s)); };
    for (int i = 0; i < ordered.size(); ++i) {
        const ScreenCard &c = ordered.at(i);
        Cell cell;
        cell.card = c;
        const int x = kMargin + at(c.x, left);
        const int y = kMargin + kTitleBand + at(c.y, top);
        // Both edges come from rounded wall edges, so neighbouring cards share a border without
        // gaps. Each cell is at least 1 pixel in either direction.
        cell.rect = QRect(x, y, std::max(1, kMargin + at(c.x + c.width, left) - x),
                          std::max(1, kMargin + kTitleBand + at(c.y + c.height, top) - y));
        // The label keeps only as many lines, from the top, as fit between the insets.
        const int fit = std::max(0, (cell.rect.height() - 2 * kInset) / kLineHeight);
        cell.lines = labels.at(i).mid(0, fit);
        cell.textColour = PortStyle::textColour(c.port);
        cell.frameColour = cell.textColour;
        cell.background = PortStyle::assignedBackground();
        p.cells << cell;
    }

    for (int i = 0; i < p.cells.size(); ++i) {
        const Cell &cell = p.cells.at(i);
        const int output = cell.card.port;
        // A new output begins at the first cell and wherever the port changes. That cell gets a
        // start marker instead of an arrow.
        if (i == 0 || p.cells.at(i - 1).card.port != output) {
            p.starts << Start{output, centre(cell.rect), PortStyle::textColour(output)};
            continue;
        }
        const QPointF a = centre(p.cells.at(i - 1).rect);
        const QPointF b = centre(cell.rect);
        // Cards drawn on top of each other have no direction to show.
        if (std::hypot(b.x() - a.x(), b.y() - a.y()) >= 1.0)
            p.arrows << arrow(output, a, b);
    }
    return p;
}
