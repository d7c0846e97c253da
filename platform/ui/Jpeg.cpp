// libjpeg reports errors through a callback that must not return: it jumps back to the call with
// longjmp. Everything that lives across the jump is kept in a heap object reached through a pointer
// that is set before setjmp, so no local variable changes between setjmp and longjmp.
#include "platform/ui/Jpeg.h"

#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>
// jerror.h after jpeglib.h: it needs the library's types.
#include <jerror.h>

#include "platform/ui/Graphics.h"

namespace platform {

namespace {

// A progressive file may announce any number of scans; each one re-reads the whole picture.
constexpr int kMaxScans = 1000;

// pub must stay the first member, because libjpeg holds a pointer to pub and ErrorExit and Errors
// cast it back to the whole ErrorManager. message holds the text for the exception raised after
// the jump.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

// Never returns: it formats libjpeg's message, then jumps to the setjmp in DecodeJpeg or
// EncodeJpeg, which destroys the libjpeg object and throws EInvalidGraphic.
void ErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings (a file cut short, extra bytes) are not errors: the picture is still shown.
void OutputMessage(j_common_ptr) {}

ErrorManager* Errors(j_common_ptr cinfo) { return reinterpret_cast<ErrorManager*>(cinfo->err); }

// libjpeg calls the progress monitor while decoding; the cast pointer is read only when the object
// is a decompressor. The first scan beyond 1000 ends decoding through the same jump as a libjpeg
// error.
void ScanLimit(j_common_ptr cinfo)
{
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (cinfo->is_decompressor && d->input_scan_number > kMaxScans) {
        std::snprintf(Errors(cinfo)->message, JMSG_LENGTH_MAX, "more than %d scans", kMaxScans);
        std::longjmp(Errors(cinfo)->jump, 1);
    }
}

// ---- Reading from memory (the 6b interface has no memory source of its own) ----

const JOCTET kFakeEoi[2] = {0xFF, JPEG_EOI};

void InitSource(j_decompress_ptr) {}

// The whole file is in the buffer from the start, so libjpeg asks for more only when the data is
// used up. The two-byte end-of-image marker lets it finish, and the warning reaches OutputMessage,
// which shows nothing.
boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    // The data ran out: end the picture here; the rows read so far stay.
    WARNMS(cinfo, JWRN_JPEG_EOF);
    cinfo->src->next_input_byte = kFakeEoi;
    cinfo->src->bytes_in_buffer = 2;
    return TRUE;
}

// Skipping past the end uses up the fake markers as data: skipping 10 with 4 bytes left takes
// those 4, then two fake markers, then the third, leaving the buffer empty for the next fill.
void SkipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* src = cinfo->src;
    while (count > long(src->bytes_in_buffer)) {
        count -= long(src->bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= size_t(count);
}

void TermSource(j_decompress_ptr) {}

// Everything used after setjmp lives here, on the heap, so the jump passes over no changed local.
struct Decoder {
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    jpeg_source_mgr src{};
    jpeg_progress_mgr progress{};
    QImage image;
    std::vector<JSAMPLE> row;
};

// QImageReader's limit is in megabytes; zero means no limit, and both checks below are then
// skipped.
qint64 AllocationLimitBytes() { return qint64(QImageReader::allocationLimit()) * 1024 * 1024; }

void DecodeInto(Decoder* d)
{
    jpeg_decompress_struct* c = &d->cinfo;
    jpeg_read_header(c, TRUE);
    // Checked from the header before any pixel buffer exists, at 4 bytes a pixel: with a limit of
    // 256 MB (268435456 bytes), 10000 x 10000 pixels need 400000000 bytes and are refused.
    const qint64 pixels = qint64(c->image_width) * c->image_height;
    const qint64 limit = AllocationLimitBytes();
    if (limit > 0 && pixels * 4 > limit) {
        std::snprintf(d->err.message, JMSG_LENGTH_MAX, "picture of %ux%u pixels is too large", c->image_width,
                      c->image_height);
        std::longjmp(d->err.jump, 1);
    }
    // libjpeg's own buffers (a progressive file keeps every coefficient) stay within twice that.
    if (limit > 0)
        c->mem->max_memory_to_use = long(std::min<qint64>(2 * limit, LONG_MAX));

    // CMYK and YCCK come out as CMYK and are converted below; grayscale stays one channel; every
    // other colour space is asked for as RGB.
    const bool cmyk = c->jpeg_color_space == JCS_CMYK || c->jpeg_color_space == JCS_YCCK;
    const bool gray = c->jpeg_color_space == JCS_GRAYSCALE;
    c->out_color_space = cmyk ? JCS_CMYK : gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(c);

    const int width = int(c->output_width);
    const int height = int(c->output_height);
    // Grayscale8 and RGB888 have the same byte layout as libjpeg's 1- and 3-component rows, so
    // those scanlines are written straight into the image.
    d->image = QImage(width, height,
                      cmyk   ? QImage::Format_RGB32
                      : gray ? QImage::Format_Grayscale8
                             : QImage::Format_RGB888);
    if (d->image.isNull()) {
        std::snprintf(d->err.message, JMSG_LENGTH_MAX, "out of memory");
        std::longjmp(d->err.jump, 1);
    }
    // A staging row, used for CMYK only, at 4 bytes per pixel.
    d->row.resize(size_t(width) * size_t(c->output_components));
    // Adobe's CMYK files store the inks inverted.
    const bool inverted = c->saw_Adobe_marker;
    while (c->output_scanline < c->output_height) {
        const int y = int(c->output_scanline);
        if (!cmyk) {
            JSAMPROW line = d->image.scanLine(y);
            jpeg_read_scanlines(c, &line, 1);
            continue;
        }
        JSAMPROW line = d->row.data();
        jpeg_read_scanlines(c, &line, 1);
        auto* out = reinterpret_cast<QRgb*>(d->image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int cc = line[4 * x], m = line[4 * x + 1], yy = line[4 * x + 2], k = line[4 * x + 3];
            if (!inverted) {
                cc = 255 - cc, m = 255 - m, yy = 255 - yy, k = 255 - k;
            }
            // Each ink is scaled by the black value: with stored values taken as they are, c = 200
            // and k = 128 give red 200 * 128 / 255 = 100.
            out[x] = qRgb(cc * k / 255, m * k / 255, yy * k / 255);
        }
    }
    jpeg_finish_decompress(c);
}

// ---- Writing to memory ----

struct Encoder {
    jpeg_compress_struct cinfo{};
    ErrorManager err{};
    jpeg_destination_mgr dest{};
    QByteArray out;
    QImage rgb;
};

// The output array grows in 64 KiB steps.
constexpr qsizetype kOutputChunk = 64 * 1024;

void InitDestination(j_compress_ptr cinfo)
{
    auto* e = static_cast<Encoder*>(cinfo->client_data);
    e->out.resize(kOutputChunk);
    cinfo->dest->next_output_byte = reinterpret_cast<JOCTET*>(e->out.data());
    cinfo->dest->free_in_buffer = size_t(e->out.size());
}

// libjpeg calls this only when free_in_buffer is zero; the array grows by one chunk and writing
// resumes at its old end, so 65536 bytes become 131072, with the next byte at 65536.
boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    // Called when the whole buffer is full.
    auto* e = static_cast<Encoder*>(cinfo->client_data);
    const qsizetype used = e->out.size();
    e->out.resize(used + kOutputChunk);
    cinfo->dest->next_output_byte = reinterpret_cast<JOCTET*>(e->out.data() + used);
    cinfo->dest->free_in_buffer = size_t(kOutputChunk);
    return TRUE;
}

// Trims the unused tail: 131072 bytes with 1000 still free become 130072.
void TermDestination(j_compress_ptr cinfo)
{
    auto* e = static_cast<Encoder*>(cinfo->client_data);
    e->out.resize(e->out.size() - qsizetype(cinfo->dest->free_in_buffer));
}

void EncodeFrom(Encoder* e, int quality)
{
    jpeg_compress_struct* c = &e->cinfo;
    // Size and colour space are set before jpeg_set_defaults, which chooses its defaults from
    // in_color_space.
    c->image_width = JDIMENSION(e->rgb.width());
    c->image_height = JDIMENSION(e->rgb.height());
    c->input_components = 3;
    c->in_color_space = JCS_RGB;
    jpeg_set_defaults(c);
    // TRUE keeps the quantisation values within baseline's 8-bit range.
    jpeg_set_quality(c, quality, TRUE);
    jpeg_start_compress(c, TRUE);
    while (c->next_scanline < c->image_height) {
        // rgb is Format_RGB888, three bytes per pixel in R, G, B order, matching in_color_space.
        JSAMPROW line = const_cast<JSAMPLE*>(e->rgb.constScanLine(int(c->next_scanline)));
        jpeg_write_scanlines(c, &line, 1);
    }
    jpeg_finish_compress(c);
}

}  // namespace

QImage DecodeJpeg(QByteArrayView data)
{
    // Returns before libjpeg is touched, so empty data is not an error.
    if (data.isEmpty())
        return {};
    auto d = std::make_unique<Decoder>();
    d->cinfo.err = jpeg_std_error(&d->err.pub);
    d->err.pub.error_exit = ErrorExit;
    d->err.pub.output_message = OutputMessage;
    // Set after the error manager and before jpeg_create_decompress, so any failure from creation
    // on lands here; d is not changed between setjmp and the jump.
    if (setjmp(d->err.jump)) {
        jpeg_destroy_decompress(&d->cinfo);
        throw EInvalidGraphic(QStringLiteral("JPEG error: %1").arg(QString::fromLatin1(d->err.message)));
    }
    jpeg_create_decompress(&d->cinfo);
    d->src.init_source = InitSource;
    d->src.fill_input_buffer = FillInputBuffer;
    d->src.skip_input_data = SkipInputData;
    d->src.resync_to_restart = jpeg_resync_to_restart;
    d->src.term_source = TermSource;
    // The data is read in place, not copied, so it must stay valid for the whole call.
    d->src.next_input_byte = reinterpret_cast<const JOCTET*>(data.data());
    d->src.bytes_in_buffer = size_t(data.size());
    d->cinfo.src = &d->src;
    d->progress.progress_monitor = ScanLimit;
    d->cinfo.progress = &d->progress;
    DecodeInto(d.get());
    jpeg_destroy_decompress(&d->cinfo);
    // Moves the image out before d frees the Decoder.
    return std::move(d->image);
}

QByteArray EncodeJpeg(const QImage& image, int quality)
{
    if (image.isNull())
        throw EInvalidGraphic(QStringLiteral("An empty picture cannot be saved as JPEG"));
    auto e = std::make_unique<Encoder>();
    // Transparent pixels are painted over white; the temporary QPainter finishes before flat is
    // copied into e->rgb.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB888);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, image);
        e->rgb = flat;
    } else {
        e->rgb = image.convertToFormat(QImage::Format_RGB888);
    }
    e->cinfo.err = jpeg_std_error(&e->err.pub);
    e->err.pub.error_exit = ErrorExit;
    e->err.pub.output_message = OutputMessage;
    if (setjmp(e->err.jump)) {
        jpeg_destroy_compress(&e->cinfo);
        throw EInvalidGraphic(QStringLiteral("JPEG error: %1").arg(QString::fromLatin1(e->err.message)));
    }
    jpeg_create_compress(&e->cinfo);
    // Lets the destination callbacks, which receive only cinfo, find the Encoder and its output
    // array.
    e->cinfo.client_data = e.get();
    e->dest.init_destination = InitDestination;
    e->dest.empty_output_buffer = EmptyOutputBuffer;
    e->dest.term_destination = TermDestination;
    e->cinfo.dest = &e->dest;
    // Quality is clamped to 1..100, so 0 becomes 1 and 150 becomes 100.
    EncodeFrom(e.get(), std::clamp(quality, 1, 100));
    jpeg_destroy_compress(&e->cinfo);
    return std::move(e->out);
}

}  // namespace platform
