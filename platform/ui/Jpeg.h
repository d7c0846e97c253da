#pragma once
// JPEG pictures through libjpeg's IJG 6b interface: decoding from memory and encoding to memory.
#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

namespace platform {

// The picture of a JPEG file. Empty data gives a null image (there is no header to read). Data that
// is no JPEG, and a picture larger than QImageReader's allocation limit, raise EInvalidGraphic; a
// file cut short keeps the rows that arrived, as image viewers do.
QImage DecodeJpeg(QByteArrayView data);

// A baseline JPEG of the image at the quality (1..100); transparency is laid on white. A null image
// raises EInvalidGraphic.
QByteArray EncodeJpeg(const QImage& image, int quality);

}  // namespace platform
