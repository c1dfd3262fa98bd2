#pragma once

#include <QImage>
#include <QSize>

#include "screen/StoredImageFrames.h"

// Pictures to and from the stored image's RGB rows: the window and krmctl read and write
// image files with the same conversion.
namespace StoredImagePicture {

// The picture scaled to `size` (ignoring its aspect, as the wall shows it full), or as it is
// when `size` is empty; alpha dropped onto black.
StoredImage fromImage(const QImage &image, const QSize &size = QSize());
QImage toImage(const StoredImage &image);
// Reads PNG, JPEG or BMP; false with a message when the file is no picture.
bool load(const QString &path, QImage *image, QString *error);
// Written through QSaveFile: an earlier file stays as it was when the new one cannot be written.
bool save(const QImage &image, const QString &path, QString *error);

} // namespace StoredImagePicture
