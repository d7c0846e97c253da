// The skin pack's bit button as a person sees it.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "platform/ui/TsBitBtn.h"

TEST(TsBitBtn, GlyphStandsLeftOfTheCaptionBothCentred)
{
    TsBitBtn button;
    button.resize(100, 36);
    button.SetCaption(QStringLiteral("Tamam"));
    button.SetFontColor(Qt::black);
    QPixmap glyph(32, 32);
    glyph.fill(Qt::red);
    button.setIcon(QIcon(glyph));
    button.setIconSize(QSize(32, 32));
    const QImage image = button.grab().toImage();

    // A 3-pixel border is skipped so the button's frame is not counted. Columns are scanned left
    // to right, so the first hit is the leftmost and the last is the rightmost; strongly red
    // pixels count as glyph and other dark ones as caption.
    int glyphLeft = -1, glyphRight = -1, textLeft = -1, textRight = -1;
    for (int x = 3; x < image.width() - 3; ++x)
        for (int y = 3; y < image.height() - 3; ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
                if (glyphLeft < 0)
                    glyphLeft = x;
                glyphRight = x;
            } else if (qGray(c.rgb()) < 100) {
                if (textLeft < 0)
                    textLeft = x;
                textRight = x;
            }
        }
    ASSERT_GE(glyphLeft, 0) << "no glyph drawn";
    ASSERT_GE(textLeft, 0) << "no caption drawn";
    // The glyph is drawn at its full 32 pixels and is not scaled down.
    EXPECT_EQ(glyphRight - glyphLeft + 1, 32);
    EXPECT_GT(textLeft, glyphRight);
    // The glyph's left margin equals the caption's right margin to within 3 pixels.
    EXPECT_NEAR(glyphLeft, image.width() - 1 - textRight, 3);  // centred as one
}
