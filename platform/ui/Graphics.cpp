/*
 * Provides the shared load and save paths of the TGraphic classes. Files and streams become byte
 * arrays handed to each class's LoadFromBytes or SaveToBytes. ReadWithQt and WriteWithQt let a
 * class delegate to a single Qt image format. Failures found here are raised as EInvalidGraphic
 * with a readable message, and formats this system cannot handle throw from their byte methods.
 */
#include "platform/ui/Graphics.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include "platform/ui/Jpeg.h"

namespace {

// allocationLimit() is in megabytes: 256 gives 268435456 bytes. A limit of 0 means none, which is
// why the caller tests limit > 0.
qint64 ReadLimitBytes() { return qint64(QImageReader::allocationLimit()) * 1024 * 1024; }

}  // namespace

void TGraphic::LoadFromStream(QIODevice& stream)
{
    const qint64 limit = ReadLimitBytes();
    // Checked before readAll(), so an oversized stream is refused without being read into memory.
    if (limit > 0 && stream.bytesAvailable() > limit)
        throw EInvalidGraphic(QStringLiteral("The picture data is larger than %1 MB").arg(limit / (1024 * 1024)));
    LoadFromBytes(stream.readAll());
}

void TGraphic::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInvalidGraphic(QStringLiteral("Cannot open \"%1\": %2").arg(fileName, file.errorString()));
    LoadFromStream(file);
}

void TGraphic::SaveToStream(QIODevice& stream) const
{
    const QByteArray bytes = SaveToBytes();
    if (stream.write(bytes) != bytes.size())
        throw EInvalidGraphic(QStringLiteral("Cannot write the picture: %1").arg(stream.errorString()));
}

void TGraphic::SaveToFile(const QString& fileName) const
{
    // The picture is encoded before the file is opened, and QSaveFile replaces the target only on
    // commit(). A failed encode or write therefore leaves any existing file as it was.
    const QByteArray bytes = SaveToBytes();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EInvalidGraphic(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, file.errorString()));
}

void TGraphic::ReadWithQt(const QByteArray& data, const char* format)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Only this format's reader: Qt would otherwise try every format it knows.
    reader.setAutoDetectImageFormat(false);
    QImage image;
    if (!reader.canRead() || !reader.read(&image) || image.isNull())
        throw EInvalidGraphic(QStringLiteral("%1: not a readable %2 picture (%3)")
                                  .arg(ClassName(), QString::fromLatin1(format), reader.errorString()));
    // image_ is replaced only after a successful read, so a failed load keeps the previous
    // picture.
    image_ = std::move(image);
}

QByteArray TGraphic::WriteWithQt(const char* format) const
{
    if (image_.isNull())
        throw EInvalidGraphic(QStringLiteral("%1: an empty picture cannot be saved").arg(ClassName()));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image_))
        throw EInvalidGraphic(QStringLiteral("%1: %2").arg(ClassName(), writer.errorString()));
    // The buffer's data holds the encoded bytes written by the QImageWriter.
    return buffer.data();
}

void TJPEGImage::LoadFromBytes(const QByteArray& data) { image_ = platform::DecodeJpeg(data); }

QByteArray TJPEGImage::SaveToBytes() const { return platform::EncodeJpeg(image_, CompressionQuality); }

QByteArray TJvGIFImage::SaveToBytes() const
{
    throw EInvalidGraphic(QStringLiteral("GIF pictures are read, not written, on this system"));
}

void TIcon::LoadFromBytes(const QByteArray& data)
{
    // An icon file starts with a reserved zero word and the type 1 (2 would be a cursor).
    if (!data.startsWith(QByteArrayView("\x00\x00\x01\x00", 4)))
        throw EInvalidGraphic(QStringLiteral("TIcon: not an icon file"));
    ReadWithQt(data, "ico");
}

void TMetafile::LoadFromBytes(const QByteArray&)
{
    throw EInvalidGraphic(QStringLiteral("Windows metafiles cannot be shown on this system"));
}

QByteArray TMetafile::SaveToBytes() const
{
    throw EInvalidGraphic(QStringLiteral("Windows metafiles cannot be written on this system"));
}

void TPicture::SetGraphic(const TGraphic* graphic)
{
    // The picture keeps its own clone, so the caller still owns graphic; a null graphic clears the
    // picture.
    graphic_ = graphic ? graphic->Clone() : nullptr;
    if (OnChange)
        OnChange();
}

void TBitmap32::SetImage(const QImage& image)
{
    // A null image stays null rather than being converted; every other image is stored as
    // premultiplied ARGB32.
    image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (OnChange)
        OnChange();
}
