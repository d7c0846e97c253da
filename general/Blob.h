#pragma once
// Attachments in blob fields, without the service component: the zlib streams they are stored as,
// the markers that say whether a blob is compressed, picture files and pictures read from bytes.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

#include "platform/core/Exceptions.h"

class QIODevice;
class TDataSet;
class TGraphic;

namespace kv {

// The largest attachment: larger files are not stored, and a blob whose content would be larger is
// not opened (a small blob can inflate to gigabytes).
constexpr qint64 kMaxAttachmentSize = 256LL * 1024 * 1024;

// A blob that cannot be read back: damaged, cut short, or larger than the limit once inflated.
class EAttachmentError : public platform::Exception {
public:
    using Exception::Exception;
};

// One complete zlib stream (RFC 1950) of the rest of the source: default level, window bits 15,
// memory level 8, default strategy.
QByteArray DeflateZlib(QIODevice& source);
QByteArray DeflateZlib(QByteArrayView data);

// Inflates one zlib stream, handing the content to the sink piece by piece; returns its size.
// Raises EAttachmentError for damaged or incomplete data and as soon as the content would exceed the
// limit. Bytes after the end of the stream are ignored.
qint64 InflateZlib(QByteArrayView data, const std::function<void(QByteArrayView)>& sink,
                   qint64 limit = kMaxAttachmentSize);
QByteArray InflateZlib(QByteArrayView data, qint64 limit = kMaxAttachmentSize);

// Whether the current record's blob holds a zlib stream: yes unless the dataset has "ZIPLI_DOSYA"
// with a value other than 1, or has "OZELKODU" with the value "UNZIPPED". A dataset without either
// field holds compressed blobs.
bool IsCompressedBlob(const TDataSet& dataSet);

// True for the picture extensions .jpg, .jpeg, .bmp, .gif and .wmf, in any case.
bool FileIsPicture(const QString& fileName);

// The picture in the bytes: JPEG, metafile, icon, GIF, PNG and bitmap are tried in turn, and the
// first that reads the data is returned. One graphic per format is kept and reused: the returned one
// belongs to this function and is overwritten by the next call that reads that format. Null when no
// format reads the data. Empty data gives the (empty) JPEG graphic.
TGraphic* GraphicFromStream(const QByteArray& data);

// A file name from a database or a user as one safe name in a folder: only the part after the last
// "/" or "\", control characters replaced, never empty, "." or "..".
QString SafeFileName(const QString& fileName);

}  // namespace kv
