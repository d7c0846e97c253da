// Attachment blobs as the database hands them over: any bytes inflate within the limit or are refused
// with a clear error, in one piece and in pieces alike; what inflates deflates and inflates back
// unchanged; and the bytes, inflated or not, give a picture or none, never a crash.
#include <QImageReader>

#include "general/Blob.h"
#include "platform/ui/Graphics.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// A small limit keeps every input quick; the refusal works the same at any limit.
constexpr qint64 kLimit = 1 << 20;

void Picture(const QByteArray& bytes)
{
    const TGraphic* graphic = kv::GraphicFromStream(bytes);
    if (!graphic || graphic->Empty())
        return;
    FUZZ_ASSERT(graphic->Width() > 0 && graphic->Height() > 0);
    // Nothing larger than the reader's allocation limit was decoded.
    FUZZ_ASSERT(qint64(graphic->Width()) * graphic->Height() <= qint64(QImageReader::allocationLimit()) << 20);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QImageReader::setAllocationLimit(16);  // MB: pictures stay small while fuzzing
    const QByteArray blob = fuzz::Bytes(data, size);

    QByteArray content;
    bool inflated = false;
    try {
        content = kv::InflateZlib(blob, kLimit);
        inflated = true;
    } catch (const kv::EAttachmentError&) {}
    QByteArray pieces;
    try {
        const qint64 total = kv::InflateZlib(
            blob, [&pieces](QByteArrayView piece) { pieces.append(piece); }, kLimit);
        FUZZ_ASSERT(inflated && total == content.size() && pieces == content);
    } catch (const kv::EAttachmentError&) {
        FUZZ_ASSERT(!inflated && pieces.size() <= kLimit);
    }
    if (inflated) {
        FUZZ_ASSERT(content.size() <= kLimit);
        FUZZ_ASSERT(kv::InflateZlib(kv::DeflateZlib(content), kLimit) == content);
        Picture(content);
    }
    Picture(blob);
    return 0;
}
