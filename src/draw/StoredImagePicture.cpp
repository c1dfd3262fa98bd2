/*
 * Converts pictures between QImage and the stored image's packed RGB888 rows, and loads and saves
 * image files. fromImage scales and flattens onto black before packing; toImage unpacks the rows
 * again.
 */
#include "StoredImagePicture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>

namespace StoredImagePicture {

StoredImage fromImage(const QImage &image, const QSize &size)
{
    StoredImage out;
    if (image.isNull())
        return out;
    // Scaled only when a size is given and differs from the picture's own.
    QImage scaled = size.isEmpty() || size == image.size()
        ? image
        : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Drawing onto a black RGB888 image drops alpha, so transparent pixels end up black.
    QImage rgb(scaled.size(), QImage::Format_RGB888);
    rgb.fill(Qt::black);
    {
        QPainter p(&rgb);
        p.drawImage(0, 0, scaled);
    }
    out.width = rgb.width();
    out.height = rgb.height();
    out.rgb.reserve(out.width * out.height * 3);
    // Only width × 3 bytes of each row are taken, leaving out a scanline's padding: at width 5
    // that is 15 bytes.
    for (int y = 0; y < rgb.height(); ++y)
        out.rgb.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), out.width * 3);
    return out;
}

QImage toImage(const StoredImage &image)
{
    if (!image.isValid())
        return QImage();
    QImage out(image.width, image.height, QImage::Format_RGB888);
    for (int y = 0; y < image.height; ++y)
        memcpy(out.scanLine(y), image.rgb.constData() + y * image.width * 3, size_t(image.width) * 3);
    return out;
}

bool load(const QString &path, QImage *image, QString *error)
{
    QImageReader reader(path);
    const QByteArray format = reader.format().toLower();
    QImage read;
    // Only PNG, JPEG and BMP are accepted; any other format, a missing file or a failed read gives
    // the same message.
    if (!QFileInfo(path).isFile() || !(format == "png" || format == "jpeg" || format == "jpg" || format == "bmp")
        || !reader.read(&read) || read.isNull()) {
        *error = QCoreApplication::translate("StoredImagePicture", "无法读取图片文件（PNG、JPEG或BMP）：%1")
                     .arg(QDir::toNativeSeparators(path));
        return false;
    }
    *image = read;
    return true;
}

bool save(const QImage &image, const QString &path, QString *error)
{
    QSaveFile file(path);
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    // The format comes from the path's suffix, PNG when there is none; a failure at any stage
    // leaves an earlier file as it was.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, format.isEmpty() ? "png" : format.constData())
        || !file.commit()) {
        *error = QCoreApplication::translate("StoredImagePicture", "无法写入图片文件：%1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

} // namespace StoredImagePicture
