// Pictures: JPEG through libjpeg, the format classes, and where the picture controls draw.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include "platform/ui/Graphics.h"
#include "platform/ui/Jpeg.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TImage32.h"
#include "tests/support/PictureFiles.h"

using testsupport::LooksLikeTwoColourPicture;
using testsupport::PictureFile;
using testsupport::TwoColourPicture;

namespace {

// Encodes with Qt's own JPEG writer into memory, so that DecodeJpeg is tried on files its own
// encoder did not make; EXPECT_TRUE is used because an ASSERT cannot return from a function that
// returns a value.
QByteArray QtJpeg(const QImage& image, bool progressive)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return buffer.data();
}

// The JPEG with the picture size of its frame header replaced.
QByteArray WithDeclaredSize(QByteArray jpeg, int width, int height)
{
    // The search expects a position above 0 because the file opens with its start marker. After
    // this marker come two length bytes and one precision byte, then the height and the width,
    // each big-endian: 60000 is 0xEA60, written as 0xEA then 0x60. Only a baseline frame header
    // carries this marker, so the helper suits only baseline files.
    const qsizetype sof = jpeg.indexOf(QByteArrayView("\xFF\xC0", 2));
    EXPECT_GT(sof, 0);
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height & 0xFF);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width & 0xFF);
    return jpeg;
}

}  // namespace

TEST(Jpeg, OursAndQtsReadEachOthersFiles)
{
    // JPEG is lossy, so the pictures are checked by their look rather than pixel by pixel.
    const QImage picture = TwoColourPicture(64, 48);
    const QByteArray ours = platform::EncodeJpeg(picture, 90);
    QImage byQt;
    ASSERT_TRUE(byQt.loadFromData(ours, "JPEG"));
    EXPECT_EQ(byQt.size(), QSize(64, 48));
    EXPECT_TRUE(LooksLikeTwoColourPicture(byQt));

    // Qt's baseline and progressive output must both decode at the picture's own size.
    for (const bool progressive : {false, true}) {
        const QImage decoded = platform::DecodeJpeg(QtJpeg(picture, progressive));
        EXPECT_EQ(decoded.size(), QSize(64, 48)) << progressive;
        EXPECT_TRUE(LooksLikeTwoColourPicture(decoded)) << progressive;
    }
    // A greyscale source gives a JPEG with one component; the decoded image must still be grey in
    // every pixel.
    const QImage gray = platform::DecodeJpeg(QtJpeg(picture.convertToFormat(QImage::Format_Grayscale8), false));
    EXPECT_EQ(gray.size(), QSize(64, 48));
    EXPECT_TRUE(gray.allGray());

    // Transparency lies on white.
    QImage clear(8, 8, QImage::Format_ARGB32);
    // Qt::transparent has zero in every colour channel, so a near-white centre pixel shows a white
    // backing rather than the black those bare channels would give.
    clear.fill(Qt::transparent);
    EXPECT_GT(qGray(platform::DecodeJpeg(platform::EncodeJpeg(clear, 90)).pixel(4, 4)), 240);
}

TEST(Jpeg, DamagedOrOversizedDataIsRefused)
{
    // This baseline file from our own encoder is also the base of the oversized header below.
    const QByteArray good = platform::EncodeJpeg(TwoColourPicture(64, 48), 90);
    EXPECT_THROW(platform::DecodeJpeg(QByteArray("not a picture at all")), EInvalidGraphic);
    // Two bytes hold at most the start marker, so no header can be read.
    EXPECT_THROW(platform::DecodeJpeg(good.left(2)), EInvalidGraphic);
    // A header that promises 60000 x 60000 pixels (14 GB) is refused before anything is allocated.
    try {
        // Reaching ADD_FAILURE means nothing was thrown; catching the exact type lets the message
        // be checked.
        platform::DecodeJpeg(WithDeclaredSize(good, 60000, 60000));
        ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& e) {
        EXPECT_TRUE(e.Message().contains("too large")) << e.Message().toStdString();
    }
    // A file cut short in its picture data keeps the picture's size; the missing rows stay grey.
    QImage noise(64, 48, QImage::Format_RGB32);
    // The mixed colours make the compressed picture data most of the file, so cutting off its last
    // quarter lands inside that data and not in the headers.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            noise.setPixel(x, y, qRgb((x * 97 + y * 31) % 256, (x * y * 13) % 256, (x + y * 7) % 256));
    const QByteArray noisy = platform::EncodeJpeg(noise, 90);
    EXPECT_EQ(platform::DecodeJpeg(noisy.left(noisy.size() * 3 / 4)).size(), QSize(64, 48));
    // Empty input gives a null image and no exception, unlike the two-byte input above.
    EXPECT_TRUE(platform::DecodeJpeg(QByteArray()).isNull());
    EXPECT_THROW(platform::EncodeJpeg(QImage(), 90), EInvalidGraphic);
}

TEST(Graphics, EachFormatReadsItsOwnFilesOnly)
{
    // The files follow the order of the readers below, so r == f pairs each reader with its own
    // format.
    const QByteArray files[] = {PictureFile(20, 10, "jpeg"), PictureFile(20, 10, "bmp"), PictureFile(20, 10, "gif"),
                                PictureFile(20, 10, "png")};
    TJPEGImage jpeg;
    TBitmap bitmap;
    TJvGIFImage gif;
    TPngImage png;
    TGraphic* readers[] = {&jpeg, &bitmap, &gif, &png};
    // For each reader the loads before its own format throw on an empty reader and those after it
    // throw on a loaded one; Empty() after the loop shows that those later failures kept the
    // loaded picture.
    for (int r = 0; r < 4; ++r) {
        for (int f = 0; f < 4; ++f) {
            if (r == f) {
                readers[r]->LoadFromBytes(files[f]);
                EXPECT_EQ(readers[r]->Image().size(), QSize(20, 10)) << r;
                EXPECT_TRUE(LooksLikeTwoColourPicture(readers[r]->Image())) << r;
            } else {
                // A failed read leaves the picture it had.
                EXPECT_THROW(readers[r]->LoadFromBytes(files[f]), EInvalidGraphic) << r << " " << f;
            }
        }
        EXPECT_FALSE(readers[r]->Empty()) << r;
    }
    TMetafile metafile;
    TIcon icon;
    for (const QByteArray& file : files) {
        // Neither the metafile nor the icon class takes any of the four formats.
        EXPECT_THROW(metafile.LoadFromBytes(file), EInvalidGraphic);
        EXPECT_THROW(icon.LoadFromBytes(file), EInvalidGraphic);
    }
    QBuffer ico;
    ico.open(QIODevice::WriteOnly);
    // Qt writes a real ICO file, which the icon class must then read at 16 pixels wide.
    ASSERT_TRUE(QImageWriter(&ico, "ico").write(TwoColourPicture(16, 16)));
    icon.LoadFromBytes(ico.data());
    EXPECT_EQ(icon.Width(), 16);
    // Saving a GIF throws even though the reader holds a picture.
    EXPECT_THROW(gif.SaveToBytes(), EInvalidGraphic);
}

TEST(PictureControls, WhereThePictureIsDrawn)
{
    // Proportional scaling uses the smaller of the two ratios: 400x100 in 200x100 gives min(0.5,
    // 1) = 0.5, so 200x50 at y = (100 - 50) / 2 = 25; 100x400 gives 0.25, so 25x100 at x = 87.5,
    // cut to 87; 50x40 stretched gives min(4, 2.5) = 2.5, so 125x100 at x = 37.
    struct Case {
        QSize picture;
        bool center, proportional, stretch;
        QRect expected;
    };
    // The control is 200 x 100.
    // clang-format off
    const Case cases[] = {
        {{50, 40}, false, false, false, {0, 0, 50, 40}},
        {{50, 40}, true, false, false, {75, 30, 50, 40}},
        {{50, 40}, true, true, false, {75, 30, 50, 40}},      // small pictures keep their size
        {{400, 100}, true, true, false, {0, 25, 200, 50}},    // too wide: shrinks to the width
        {{100, 400}, true, true, false, {87, 0, 25, 100}},    // too high: shrinks to the height
        {{400, 100}, false, false, false, {0, 0, 400, 100}},  // cut off at the edges
        {{50, 40}, false, false, true, {0, 0, 200, 100}},
        {{50, 40}, true, true, true, {37, 0, 125, 100}},      // proportional stretch grows it
    };
    // clang-format on
    for (const Case& c : cases) {
        TImage image;
        image.resize(200, 100);
        image.SetCenter(c.center);
        image.SetProportional(c.proportional);
        image.SetStretch(c.stretch);
        TBitmap bitmap;
        bitmap.SetImage(TwoColourPicture(c.picture.width(), c.picture.height()));
        image.Picture().SetGraphic(&bitmap);
        EXPECT_EQ(image.DestRect(), c.expected) << c.picture.width() << "x" << c.picture.height();
    }

    // Centre alignment with optimal scaling gives the same places as TImage's centre with
    // proportional: a large picture shrinks to fit and a small one keeps its size.
    TImage32 image32;
    image32.resize(200, 100);
    image32.SetBitmapAlign(baCenter);
    image32.SetScaleMode(smOptimalScaled);
    image32.Bitmap().SetImage(TwoColourPicture(400, 100));
    EXPECT_EQ(image32.DestRect(), QRect(0, 25, 200, 50));
    image32.Bitmap().SetImage(TwoColourPicture(50, 40));
    EXPECT_EQ(image32.DestRect(), QRect(75, 30, 50, 40));
}
