/*
 * Compresses attachment content into one zlib stream and inflates it back, either piece by piece
 * to a sink or into one growing array. Both inflate entry points share one loop, Inflate. It feeds
 * zlib the input in pieces, asks an InflateOutput for room each round and hands on what was
 * produced, so the output classes decide only where the bytes go. It also reads the dataset
 * markers that say whether a blob is compressed, tries picture formats on raw bytes, and turns a
 * stored name into a single usable file name.
 */
#include "general/Blob.h"

#include <QBuffer>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include <zlib.h>

#include "platform/db/DataSet.h"
#include "platform/ui/Graphics.h"

namespace kv {

namespace {

constexpr qsizetype kChunk = 64 * 1024;

QString ZlibMessage(const z_stream& z, int rc) { return QString::fromLatin1(z.msg ? z.msg : zError(rc)); }

}  // namespace

QByteArray DeflateZlib(QIODevice& source)
{
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EAttachmentError(QStringLiteral("zlib: %1").arg(ZlibMessage(z, Z_MEM_ERROR)));
    // deflateEnd runs on every exit from here on, including the throws below, so zlib's memory is
    // always released.
    const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&z, deflateEnd);
    QByteArray out;
    std::array<char, kChunk> in{};
    int flush = Z_NO_FLUSH;
    do {
        const qint64 got = source.read(in.data(), kChunk);
        if (got < 0)
            throw EAttachmentError(QStringLiteral("Dosya okunamadı: %1").arg(source.errorString()));
        // Example: a 100 KB file gives a 64 KB read with Z_NO_FLUSH, then a 36 KB read at the end
        // with Z_FINISH. An empty source gets Z_FINISH at once, which still writes a complete,
        // short stream.
        flush = got == 0 || source.atEnd() ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef*>(in.data());
        z.avail_in = uInt(got);
        do {
            // Room for the whole bound of this piece: the loop runs once for all but the last.
            const qsizetype used = out.size();
            // The inner loop repeats only while input remains, or when finishing left no output
            // room, since Z_FINISH may need more room to write the rest.
            const qsizetype room = qsizetype(deflateBound(&z, z.avail_in)) + 64;
            out.resize(used + room);
            z.next_out = reinterpret_cast<Bytef*>(out.data() + used);
            z.avail_out = uInt(room);
            const int rc = deflate(&z, flush);
            if (rc == Z_STREAM_ERROR)
                throw EAttachmentError(QStringLiteral("zlib: %1").arg(ZlibMessage(z, rc)));
            // Shrinks back to the bytes actually written, so the next round appends right after
            // them.
            out.resize(used + room - qsizetype(z.avail_out));
        } while (z.avail_in > 0 || (flush == Z_FINISH && z.avail_out == 0));
    } while (flush != Z_FINISH);
    return out;
}

// Copies the view into a buffer and goes through the device overload, so both overloads produce
// the same stream.
QByteArray DeflateZlib(QByteArrayView data)
{
    QBuffer buffer;
    buffer.setData(data.toByteArray());
    buffer.open(QIODevice::ReadOnly);
    return DeflateZlib(buffer);
}

namespace {

// Where inflated bytes go: Space() gives room for the next ones, Produced() takes what was written.
class InflateOutput {
public:
    virtual ~InflateOutput() = default;
    virtual std::pair<char*, qsizetype> Space() = 0;
    virtual void Produced(qsizetype count) = 0;
};

qint64 Inflate(QByteArrayView data, InflateOutput& output, qint64 limit)
{
    z_stream z{};
    if (inflateInit2(&z, MAX_WBITS) != Z_OK)
        throw EAttachmentError(QStringLiteral("zlib: %1").arg(ZlibMessage(z, Z_MEM_ERROR)));
    const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&z, inflateEnd);
    qint64 total = 0;
    qsizetype at = 0;
    for (;;) {
        // zlib counts in 32 bits: hand the input on in pieces.
        if (z.avail_in == 0 && at < data.size()) {
            // Pieces are at most 2^30 bytes, which fits zlib's 32-bit avail_in, and a new piece is
            // taken only once the previous one is used up.
            const qsizetype piece = std::min<qsizetype>(data.size() - at, qsizetype(1) << 30);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + at));
            z.avail_in = uInt(piece);
            at += piece;
        }
        // Never more room than one byte past the limit: a bomb stops there.
        const auto [space, room] = output.Space();
        // Example: with a 256 MiB limit and total at 10 bytes below it, at most 11 bytes are
        // offered. If zlib fills them, total passes the limit by one and the check below throws
        // before anything more is requested.
        const qsizetype allowed = std::min<qint64>({room, limit - total + 1, qsizetype(1) << 30});
        z.next_out = reinterpret_cast<Bytef*>(space);
        z.avail_out = uInt(allowed);
        const int rc = inflate(&z, Z_NO_FLUSH);
        const qsizetype produced = allowed - qsizetype(z.avail_out);
        if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_STREAM_ERROR || rc == Z_MEM_ERROR)
            throw EAttachmentError(
                QStringLiteral("Sıkıştırılmış ek bozuk, açılamadı (zlib: %1).").arg(ZlibMessage(z, rc)));
        total += produced;
        if (total > limit)
            throw EAttachmentError(QStringLiteral("Sıkıştırılmış ek açıldığında %1 MB sınırını aşıyor; açılmadı.")
                                       .arg(limit / (1024 * 1024)));
        // Produced is called only after the limit check, so bytes beyond the limit never reach the
        // output.
        if (produced > 0)
            output.Produced(produced);
        if (rc == Z_STREAM_END)
            return total;
        // Bytes after the stream are never looked at, because Z_STREAM_END returns first. No
        // output with all input used and no stream end means the data was cut short.
        if (rc == Z_BUF_ERROR || (produced == 0 && z.avail_in == 0 && at >= data.size()))
            throw EAttachmentError(QStringLiteral("Sıkıştırılmış ek eksik, açılamadı: veri akışı yarıda kesilmiş."));
    }
}

}  // namespace

// The same 64 KB buffer is offered every round, so the sink must use each view before returning;
// the next round overwrites it.
qint64 InflateZlib(QByteArrayView data, const std::function<void(QByteArrayView)>& sink, qint64 limit)
{
    // Pieces of a buffer of its own, handed on one by one.
    class Pieces : public InflateOutput {
    public:
        explicit Pieces(const std::function<void(QByteArrayView)>& sink) : sink_(sink) {}
        std::pair<char*, qsizetype> Space() override { return {buffer_.data(), qsizetype(buffer_.size())}; }
        void Produced(qsizetype count) override { sink_(QByteArrayView(buffer_.data(), count)); }

    private:
        // A reference is enough, because Pieces lives only within this call, while the caller's
        // function exists.
        const std::function<void(QByteArrayView)>& sink_;
        std::array<char, kChunk> buffer_{};
    } pieces(sink);
    return Inflate(data, pieces, limit);
}

QByteArray InflateZlib(QByteArrayView data, qint64 limit)
{
    // Straight into the array, which starts at four times the stream (a usual ratio) and doubles.
    class Whole : public InflateOutput {
    public:
        Whole(qsizetype guess, qint64 limit) : limit_(limit) { content.resize(guess); }
        std::pair<char*, qsizetype> Space() override
        {
            if (used == content.size())
                content.resize(qsizetype(std::min<qint64>(2 * qint64(content.size()), limit_ + 1)));
            return {content.data() + used, content.size() - used};
        }
        void Produced(qsizetype count) override { used += count; }
        QByteArray content;
        qsizetype used = 0;

    private:
        qint64 limit_;
    } whole(qsizetype(std::clamp<qint64>(4 * qint64(data.size()), kChunk, limit + 1)), limit);
    Inflate(data, whole, limit);
    whole.content.truncate(whole.used);
    // Example: 10 KB inflated into a 64 KB array is squeezed, while 60 KB is kept as it is.
    if (whole.used < whole.content.capacity() * 3 / 4)
        whole.content.squeeze();
    return std::move(whole.content);
}

bool IsCompressedBlob(const TDataSet& dataSet)
{
    if (const TField* zipli = dataSet.FindField(QStringLiteral("ZIPLI_DOSYA")); zipli && zipli->AsInteger() != 1)
        return false;
    // A ZIPLI_DOSYA of 1 does not settle it: an OZELKODU of "UNZIPPED" still marks the blob as
    // raw.
    if (const TField* ozel = dataSet.FindField(QStringLiteral("OZELKODU"));
        ozel && ozel->AsString() == QLatin1String("UNZIPPED"))
        return false;
    return true;
}

bool FileIsPicture(const QString& fileName)
{
    static const QStringList extensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"),
                                        QStringLiteral("gif"), QStringLiteral("wmf")};
    // The suffix is taken after the last dot and lowercased, so "Photo.JPG" matches and "a.tar.gz"
    // gives "gz".
    return extensions.contains(QFileInfo(fileName).suffix().toLower());
}

TGraphic* GraphicFromStream(const QByteArray& data)
{
    // One graphic per format, made on first use, in the order they are tried.
    static const std::array<std::unique_ptr<TGraphic>, 6> graphics{
        std::make_unique<TJPEGImage>(),  std::make_unique<TMetafile>(), std::make_unique<TIcon>(),
        std::make_unique<TJvGIFImage>(), std::make_unique<TPngImage>(), std::make_unique<TBitmap>()};
    for (const auto& graphic : graphics) {
        try {
            // Only EInvalidGraphic moves on to the next format. Any other exception from a loader
            // leaves the function.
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
    // With no separator, lastIndexOf gives -1 and mid keeps the whole name. Example:
    // "C:\docs\a.pdf" becomes "a.pdf".
    const qsizetype slash = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    QString name = fileName.mid(slash + 1);
    for (QChar& c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('_');
    // Blank names and names made only of dots, such as "." and "..", become "ek".
    if (name.trimmed().isEmpty() || name.count(QLatin1Char('.')) == name.size())
        return QStringLiteral("ek");
    // Folders take names of at most 255 bytes: shorten the part before the extension.
    constexpr qsizetype kMaxBytes = 200;
    if (name.toUtf8().size() <= kMaxBytes)
        return name;
    const QString suffix = QFileInfo(name).suffix();
    // An extension is kept only when it has 1 to 20 characters; otherwise the whole name counts as
    // the base.
    const QString tail = suffix.isEmpty() || suffix.size() > 20 ? QString() : QLatin1Char('.') + suffix;
    QString base = name.left(name.size() - tail.size());
    const qsizetype tailBytes = tail.toUtf8().size();
    // A character takes 1 to 3 UTF-8 bytes, so chopping excess/4 characters never removes all of
    // the excess in one step. Example: a 300-byte ASCII base with ".pdf" is chopped by 26, then
    // 19, and so on, until it fits.
    for (qsizetype excess; (excess = base.toUtf8().size() + tailBytes - kMaxBytes) > 0;)
        base.chop(std::max<qsizetype>(1, excess / 4));
    // A cut between a surrogate pair leaves a lone high surrogate, so it is dropped as well.
    if (!base.isEmpty() && base.back().isHighSurrogate())
        base.chop(1);
    name = (base.isEmpty() ? QStringLiteral("ek") : base) + tail;
    return name;
}

}  // namespace kv
