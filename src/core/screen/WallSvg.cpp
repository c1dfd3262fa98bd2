/*
 * Serialises a WallPicture into an SVG document by string concatenation, using only the geometry,
 * texts and colours the picture already holds. The drawing order is fixed: a white background and
 * the title, then each cell's fill and port-coloured frame grouped per card, then the arrows with
 * their heads, then the start dots, and the label texts last. Every number passes through num and
 * every picture text through escaped before it enters the markup. The result is returned as UTF-8
 * bytes, matching the XML declaration it starts with.
 */
#include "WallSvg.h"

#include <QString>

namespace {

// Up to ten significant digits in 'g' form, so a fractional coordinate such as 12.5 stays exact
// and a whole one prints as 12 with no decimal point.
QString num(double v)
{
    return QString::number(v, 'g', 10);
}

// Titles and labels may contain &, < or >, which would otherwise break the markup.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// SVG's points syntax is "x,y" pairs separated by spaces; for example {(1,2),(3.5,4)} gives "1,2
// 3.5,4".
QString points(const QVector<QPointF> &list)
{
    QStringList out;
    for (const QPointF &p : list)
        out << num(p.x()) + QLatin1Char(',') + num(p.y());
    return out.join(QLatin1Char(' '));
}

} // namespace

QByteArray WallSvg::write(const WallPicture &picture)
{
    const int w = picture.size.width();
    const int h = picture.size.height();
    QString svg;
    svg += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    // The viewBox equals width and height, so one user unit is one picture pixel and the cell
    // rectangles can be written unscaled.
    svg += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\" "
                          "font-family=\"sans-serif\">\n")
               .arg(w)
               .arg(h);
    // The title element names the document for viewers; the visible title is the text element
    // written next.
    svg += QStringLiteral("<title>%1</title>\n").arg(escaped(picture.title));
    svg += QStringLiteral("<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"#FFFFFF\"/>\n").arg(w).arg(h);
    svg += QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"%3\" fill=\"#000000\">%4</text>\n")
               .arg(num(picture.titleOrigin.x()), num(picture.titleOrigin.y()))
               .arg(WallPicture::kTitlePixels)
               .arg(escaped(picture.title));

    // With kFrame 5 this is 2.5: a cell at x 0 and 100 wide gets a stroke rectangle at 2.5 and 95
    // wide, whose stroke covers 0..5 and 95..100.
    const double half = WallPicture::kFrame / 2.0;
    for (const WallPicture::Cell &cell : picture.cells) {
        const QRect &r = cell.rect;
        // The group id carries the card's port and number, so each card's shapes can be found by
        // id.
        svg += QStringLiteral("<g id=\"card-%1-%2\">\n").arg(cell.card.port).arg(cell.card.number);
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height())
                   .arg(cell.background);
        // The stroke straddles its path: drawn half a band inside, it fills the band exactly.
        if (r.width() > WallPicture::kFrame && r.height() > WallPicture::kFrame)
            svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" stroke=\"%5\" "
                                  "stroke-width=\"%6\"/>\n")
                       .arg(num(r.x() + half), num(r.y() + half), num(r.width() - 2 * half),
                            num(r.height() - 2 * half), cell.frameColour)
                       .arg(WallPicture::kFrame);
        svg += QStringLiteral("</g>\n");
    }
    // Arrows come after all cells so that a line crossing several cells is drawn over their
    // backgrounds.
    for (const WallPicture::Arrow &a : picture.arrows) {
        svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\"/>\n")
                   .arg(num(a.from.x()), num(a.from.y()), num(a.to.x()), num(a.to.y()), a.colour,
                        num(WallPicture::kArrowWidth));
        // The head polygon is filled in the line's colour.
        svg += QStringLiteral("<polygon points=\"%1\" fill=\"%2\"/>\n").arg(points(a.head), a.colour);
    }
    // Start dots come after the arrows, so the dot at a first card's centre is not covered by the
    // arrow leaving it.
    for (const WallPicture::Start &s : picture.starts)
        svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
                   .arg(num(s.centre.x()), num(s.centre.y()), num(WallPicture::kStartRadius), s.colour);
    // Text last: an arrow across a small cell must not hide its label.
    for (const WallPicture::Cell &cell : picture.cells) {
        // A cell with no label lines gets no empty text element.
        if (cell.lines.isEmpty())
            continue;
        const QPointF origin = WallPicture::textOrigin(cell);
        svg += QStringLiteral("<text id=\"label-%1-%2\" font-size=\"%3\" fill=\"%4\">")
                   .arg(cell.card.port)
                   .arg(cell.card.number)
                   .arg(WallPicture::kFontPixels)
                   .arg(cell.textColour);
        // Each line is its own tspan with an absolute position: the third line sits at origin.y()
        // + 2 * 15, the same x.
        for (int i = 0; i < cell.lines.size(); ++i)
            svg += QStringLiteral("<tspan x=\"%1\" y=\"%2\">%3</tspan>")
                       .arg(num(origin.x()), num(origin.y() + i * WallPicture::kLineHeight), escaped(cell.lines.at(i)));
        svg += QStringLiteral("</text>\n");
    }
    svg += QStringLiteral("</svg>\n");
    // UTF-8 bytes, as the XML declaration promises.
    return svg.toUtf8();
}
