#include "general/Blob.h"

#include <QBuffer>
#include <QFileInfo>
#include <QIODevice>

#include <array>
#include <memory>

#include <zlib.h>

#include "platform/db/DataSet.h"
#include "platform/ui/Graphics.h"

namespace kv {

namespace {

constexpr qsizetype kChunk = 64 * 1024;

QString ZlibMessage(const z_stream& z, int rc)
{
    return QString::fromLatin1(z.msg ? z.msg : zError(rc));
}

}  // namespace

QByteArray DeflateZlib(QIODevice& source)
{
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EAttachmentError(QStringLiteral("zlib: %1").arg(ZlibMessage(z, Z_MEM_ERROR)));
    const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&z, deflateEnd);
    QByteArray out;
    std::array<char, kChunk> in{};
    int flush = Z_NO_FLUSH;
    do {
        const qint64 got = source.read(in.data(), kChunk);
        if (got < 0)
            throw EAttachmentError(QStringLiteral("Dosya okunamadı: %1").arg(source.errorString()));
        flush = got == 0 || source.atEnd() ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef*>(in.data());
        z.avail_in = uInt(got);
        do {
            // Room for the whole bound of this piece: the loop runs once for all but the last.
            const qsizetype used = out.size();
            const qsizetype room = qsizetype(deflateBound(&z, z.avail_in)) + 64;
            out.resize(used + room);
            z.next_out = reinterpret_cast<Bytef*>(out.data() + used);
            z.avail_out = uInt(room);
            const int rc = deflate(&z, flush);
            if (rc == Z_STREAM_ERROR)
                throw EAttachmentError(QStringLiteral("zlib: %1").arg(ZlibMessage(z, rc)));
            out.resize(used + room - qsizetype(z.avail_out));
        } while (z.avail_in > 0 || (flush == Z_FINISH && z.avail_out == 0));
    } while (flush != Z_FINISH);
    return out;
}

QByteArray DeflateZlib(QByteArrayView data)
{
    QBuffer buffer;
    buffer.setData(data.toByteArray());
    buffer.open(QIODevice::ReadOnly);
    return DeflateZlib(buffer);
}

qint64 InflateZlib(QByteArrayView data, const std::function<void(QByteArrayView)>& sink, qint64 limit)
{
    z_stream z{};
    if (inflateInit2(&z, MAX_WBITS) != Z_OK)
        throw EAttachmentError(QStringLiteral("zlib: %1").arg(ZlibMessage(z, Z_MEM_ERROR)));
    const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&z, inflateEnd);
    std::array<char, kChunk> out{};
    qint64 total = 0;
    qsizetype at = 0;
    for (;;) {
        // zlib counts in 32 bits: hand the input on in pieces.
        if (z.avail_in == 0 && at < data.size()) {
            const qsizetype piece = std::min<qsizetype>(data.size() - at, qsizetype(1) << 30);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + at));
            z.avail_in = uInt(piece);
            at += piece;
        }
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        const int rc = inflate(&z, Z_NO_FLUSH);
        const qsizetype produced = qsizetype(out.size()) - qsizetype(z.avail_out);
        if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_STREAM_ERROR || rc == Z_MEM_ERROR)
            throw EAttachmentError(
                QStringLiteral("Sıkıştırılmış ek bozuk, açılamadı (zlib: %1).").arg(ZlibMessage(z, rc)));
        total += produced;
        if (total > limit)
            throw EAttachmentError(QStringLiteral("Sıkıştırılmış ek açıldığında %1 MB sınırını aşıyor; açılmadı.")
                                       .arg(limit / (1024 * 1024)));
        if (produced > 0)
            sink(QByteArrayView(out.data(), produced));
        if (rc == Z_STREAM_END)
            return total;
        if (rc == Z_BUF_ERROR || (produced == 0 && z.avail_in == 0 && at >= data.size()))
            throw EAttachmentError(QStringLiteral("Sıkıştırılmış ek eksik, açılamadı: veri akışı yarıda kesilmiş."));
    }
}

QByteArray InflateZlib(QByteArrayView data, qint64 limit)
{
    QByteArray content;
    InflateZlib(data, [&content](QByteArrayView piece) { content.append(piece); }, limit);
    return content;
}

bool IsCompressedBlob(const TDataSet& dataSet)
{
    if (const TField* zipli = dataSet.FindField(QStringLiteral("ZIPLI_DOSYA")); zipli && zipli->AsInteger() != 1)
        return false;
    if (const TField* ozel = dataSet.FindField(QStringLiteral("OZELKODU"));
        ozel && ozel->AsString() == QLatin1String("UNZIPPED"))
        return false;
    return true;
}

bool FileIsPicture(const QString& fileName)
{
    static const QStringList extensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"),
                                        QStringLiteral("gif"), QStringLiteral("wmf")};
    return extensions.contains(QFileInfo(fileName).suffix().toLower());
}

TGraphic* GraphicFromStream(const QByteArray& data)
{
    // One graphic per format, made on first use, in the order they are tried.
    static const std::array<std::unique_ptr<TGraphic>, 6> graphics{
        std::make_unique<TJPEGImage>(), std::make_unique<TMetafile>(),  std::make_unique<TIcon>(),
        std::make_unique<TJvGIFImage>(), std::make_unique<TPngImage>(), std::make_unique<TBitmap>()};
    for (const auto& graphic : graphics) {
        try {
            graphic->LoadFromBytes(data);
            return graphic.get();
        } catch (const EInvalidGraphic&) {
            // Not this format: the next one tries.
        }
    }
    return nullptr;
}

QString SafeFileName(const QString& fileName)
{
    const qsizetype slash = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    QString name = fileName.mid(slash + 1);
    for (QChar& c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('_');
    if (name.trimmed().isEmpty() || name.count(QLatin1Char('.')) == name.size())
        return QStringLiteral("ek");
    // Folders take names of at most 255 bytes: shorten the part before the extension.
    constexpr qsizetype kMaxBytes = 200;
    if (name.toUtf8().size() <= kMaxBytes)
        return name;
    const QString suffix = QFileInfo(name).suffix();
    const QString tail = suffix.isEmpty() || suffix.size() > 20 ? QString() : QLatin1Char('.') + suffix;
    QString base = name.left(name.size() - tail.size());
    const qsizetype tailBytes = tail.toUtf8().size();
    for (qsizetype excess; (excess = base.toUtf8().size() + tailBytes - kMaxBytes) > 0;)
        base.chop(std::max<qsizetype>(1, excess / 4));
    if (!base.isEmpty() && base.back().isHighSurrogate())
        base.chop(1);
    name = (base.isEmpty() ? QStringLiteral("ek") : base) + tail;
    return name;
}

}  // namespace kv
