/*
 * Builds a picture with a left half in one colour and a right half in another, and turns it into
 * the bytes of a file. PNG and BMP go through a QImageWriter into a memory buffer, JPEG goes
 * through the platform encoder, and GIF goes through the hand-built encoder below.
 * LooksLikeTwoColourPicture checks a decoded picture by sampling one pixel in each half, with a
 * tolerance for lossy formats.
 */
#include "tests/support/PictureFiles.h"

#include <QBuffer>
#include <QImageWriter>

#include <cstdlib>

#include "platform/ui/Jpeg.h"

namespace testsupport {

namespace {

// Appends the low 16 bits, low byte first: 300 (0x012C) becomes 0x2C then 0x01, and anything above
// 65535 loses its high bits.
void Word(QByteArray& out, int value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

// A GIF of two colours whose LZW data never grows past 3-bit codes: a clear code before every two
// pixels keeps the code table from filling.
QByteArray Gif(const QImage& image)
{
    QByteArray out("GIF89a");
    Word(out, image.width());
    Word(out, image.height());
    out += char(0x80);  // global colour table of 2 entries
    out += char(0);
    out += char(0);
    for (const QRgb c : {kLeftColour, kRightColour}) {
        out += char(qRed(c));
        out += char(qGreen(c));
        out += char(qBlue(c));
    }
    out += char(0x2C);
    Word(out, 0);
    Word(out, 0);
    Word(out, image.width());
    Word(out, image.height());
    out += char(0);
    out += char(2);  // minimum code size: clear 4, end 5, codes of 3 bits

    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    // Packs each 3-bit code from the lowest free bit upward and flushes whole bytes. Before a call
    // count is at most 7, so after one it is at most 10 and 32 bits never overflow.
    auto put = [&](int code) {
        bits |= quint32(code) << count;
        count += 3;
        while (count >= 8) {
            data += char(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    };
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Pixels L, L, R give the codes 4 0 0 4 1, and then 5 at the end.
            if (n++ % 2 == 0)
                put(4);
            // Every colour other than the left one maps to table index 1.
            put(image.pixel(x, y) == kLeftColour ? 0 : 1);
        }
    put(5);
    // Flushes the last partial byte, with its unused high bits left zero.
    if (count > 0)
        data += char(bits & 0xFF);
    // Splits the codes into sub-blocks of at most 255 bytes, each led by its length: 600 bytes
    // give 255, 255 and 90.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out += char(block.size());
        out += block;
    }
    out += char(0);
    out += char(0x3B);
    return out;
}

}  // namespace

QImage TwoColourPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x < width / 2 ? kLeftColour : kRightColour);
    return image;
}

QByteArray PictureFile(int width, int height, const char* format)
{
    const QImage image = TwoColourPicture(width, height);
    const QByteArray name(format);
    if (name == "gif")
        return Gif(image);
    if (name == "jpeg")
        return platform::EncodeJpeg(image, 90);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return buffer.data();
}

bool LooksLikeTwoColourPicture(const QImage& image)
{
    if (image.isNull())
        return false;
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 &&
               std::abs(qBlue(a) - qBlue(b)) < 24;
    };
    // Samples the middle row at a quarter and three quarters of the width: an 8x4 picture is read
    // at (2,2) and (6,2).
    const int y = image.height() / 2;
    return near(image.pixel(image.width() / 4, y), kLeftColour) &&
           near(image.pixel(image.width() * 3 / 4, y), kRightColour);
}

}  // namespace testsupport
