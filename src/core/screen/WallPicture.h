#pragma once

#include <QCoreApplication>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QVector>

#include "ScreenLayout.h"

// The wiring picture of a wall as geometry: where each card's cell, its texts and the arrows
// of the cabling order go. The PNG painter and the SVG writer only follow it, so both files
// show the same thing. Every card is placed by its pixel rectangle, whatever the layout's
// source (grid, simple screen, free list, read back), so the picture is what the cards show.
class WallPicture
{
    Q_DECLARE_TR_FUNCTIONS(WallPicture)
public:
    struct Cell
    {
        ScreenCard card;
        QRect rect;        // in picture pixels
        QStringList lines; // the label lines that fit the cell, first line first
        QString textColour;
        QString frameColour; // a band inside the cell's edge
        QString background;
    };

    // From near the centre of one card's cell to near the next one's on the same output.
    struct Arrow
    {
        int output = ScreenCard::kHdmiPort;
        QPointF from;
        QPointF to;
        QVector<QPointF> head; // a closed triangle at `to`
        QString colour;
    };

    // Where an output's cabling enters: the centre of its first card.
    struct Start
    {
        int output = ScreenCard::kHdmiPort;
        QPointF centre;
        QString colour;
    };

    static constexpr int kMargin = 16;
    static constexpr int kTitlePixels = 18;
    static constexpr int kTitleBand = 40;
    static constexpr int kFontPixels = 12;
    static constexpr int kLineHeight = 15;
    static constexpr int kFrame = 5;   // width of the port-coloured band of a cell
    static constexpr int kPadding = 4; // between the band and the text
    static constexpr double kArrowWidth = 2.0;
    static constexpr double kStartRadius = 5.0;
    static constexpr int kMaxSide = 16000;
    static constexpr qint64 kMaxPixels = 24000000;

    static WallPicture fromLayout(const ScreenLayout &layout);

    // Where the first text line's baseline starts in a cell.
    static QPointF textOrigin(const Cell &cell);

    QSize size;
    double scale = 1.0; // picture pixels per wall pixel
    QString title;
    QPointF titleOrigin; // baseline start of the title
    QVector<Cell> cells; // output by output (HDMI, then ports 1..4), each in connection order
    QVector<Arrow> arrows;
    QVector<Start> starts;

    static QString titleText(qint64 width, qint64 height, qint64 x, qint64 y, int cards);
    static QString emptyTitleText() { return tr("屏体连接图：没有接收卡"); }
    static QString positionText(qint64 x, qint64 y) { return tr("起点：%1, %2").arg(x).arg(y); }
    // The label lines of one card: the connection table's label and the card's start point.
    static QStringList labelLines(const ScreenCard &card);
    // A width estimate without font metrics (the core has none): ideographs one em, the rest
    // a little over half an em, as in the sans-serif fonts the painter and viewers use.
    static int textWidth(const QString &text, int pixelSize);
};
