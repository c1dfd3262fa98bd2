/*
 * Paints a WallPicture, built from a ScreenLayout, into a white RGB32 image and writes it as PNG
 * or SVG. paint draws in layers: the title, then each cell's background and inner frame band, then
 * arrows and start dots, and text last. savePicture picks the format by suffix before building
 * anything and writes through QSaveFile. The three text helpers give the messages its failures
 * report.
 */
#include "WallPainter.h"

#include <QColor>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPolygonF>
#include <QSaveFile>

#include "screen/WallSvg.h"

namespace {

QFont font(int pixels)
{
    QFont f;
    f.setPixelSize(pixels);
    return f;
}

// Sets the message only when the caller passed somewhere to put it, so `error` may be null.
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

QString WallPainter::unknownSuffixText(const QString &path)
{
    return tr("无法按“%1”的扩展名保存图片：请用 .png 或 .svg。").arg(path);
}

QString WallPainter::unwritableText(const QString &path, const QString &reason)
{
    return tr("无法写入文件“%1”：%2").arg(path, reason);
}

QString WallPainter::tooBigText(const QSize &size)
{
    return tr("图片太大（%1 × %2 像素），内存不足。").arg(size.width()).arg(size.height());
}

QImage WallPainter::paint(const WallPicture &picture)
{
    // The image is null when it cannot be allocated; the caller reports that as too big.
    QImage image(picture.size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.setPen(Qt::black);
    painter.setFont(font(WallPicture::kTitlePixels));
    painter.drawText(picture.titleOrigin, picture.title);

    painter.setFont(font(WallPicture::kFontPixels));
    const int band = WallPicture::kFrame;
    for (const WallPicture::Cell &cell : picture.cells) {
        const QRect &r = cell.rect;
        painter.fillRect(r, QColor(cell.background));
        // A cell no larger than the band in either direction gets its background only. The strips
        // sit inside the rectangle: with x 10, width 20 and band 2, right() is 29 and the right
        // strip covers 28 and 29.
        if (r.width() > band && r.height() > band) {
            // The band inside the edge, so neighbouring cells keep their own colours.
            const QColor frame(cell.frameColour);
            painter.fillRect(QRect(r.x(), r.y(), r.width(), band), frame);
            painter.fillRect(QRect(r.x(), r.bottom() - band + 1, r.width(), band), frame);
            painter.fillRect(QRect(r.x(), r.y(), band, r.height()), frame);
            painter.fillRect(QRect(r.right() - band + 1, r.y(), band, r.height()), frame);
        }
    }

    // Antialiasing is on only for arrows and start dots; cells and text are drawn with it off.
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const WallPicture::Arrow &a : picture.arrows) {
        const QColor colour(a.colour);
        painter.setPen(QPen(colour, WallPicture::kArrowWidth, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(a.from, a.to);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(QPolygonF(a.head));
    }
    painter.setPen(Qt::NoPen);
    for (const WallPicture::Start &s : picture.starts) {
        painter.setBrush(QColor(s.colour));
        painter.drawEllipse(s.centre, WallPicture::kStartRadius, WallPicture::kStartRadius);
    }

    // Text last: an arrow across a small cell must not hide its label.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const WallPicture::Cell &cell : picture.cells) {
        if (cell.lines.isEmpty())
            continue;
        // Clipped to the area inside the band, so a long label cannot run over the frame or into a
        // neighbouring cell.
        painter.setClipRect(cell.rect.adjusted(band, band, -band, -band));
        painter.setPen(QColor(cell.textColour));
        const QPointF origin = WallPicture::textOrigin(cell);
        // Lines are stacked kLineHeight apart below the cell's text origin.
        for (int i = 0; i < cell.lines.size(); ++i)
            painter.drawText(origin + QPointF(0, i * WallPicture::kLineHeight), cell.lines.at(i));
    }
    painter.end();
    return image;
}

bool WallPainter::savePicture(const ScreenLayout &layout, const QString &path, QString *error)
{
    // The suffix is checked first, so an unknown one fails before a picture is built or a file is
    // opened.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool png = suffix == QLatin1String("png");
    if (!png && suffix != QLatin1String("svg"))
        return fail(error, unknownSuffixText(path));

    const WallPicture picture = WallPicture::fromLayout(layout);
    QByteArray svg;
    QImage image;
    if (png) {
        image = paint(picture);
        if (image.isNull())
            return fail(error, tooBigText(picture.size));
    } else {
        svg = WallSvg::write(picture);
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, unwritableText(path, file.errorString()));
    // An SVG that is only partly written counts as a failure.
    const bool written = png ? image.save(&file, "PNG") : file.write(svg) == svg.size();
    if (!written) {
        const QString reason = file.errorString();
        // Cancelling before the return keeps a file already at the path as it was.
        file.cancelWriting();
        return fail(error, unwritableText(path, reason));
    }
    if (!file.commit())
        return fail(error, unwritableText(path, file.errorString()));
    return true;
}
