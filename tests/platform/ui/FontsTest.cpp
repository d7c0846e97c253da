// The look-alike Windows fonts as a person sees them.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "platform/ui/Fonts.h"

namespace {

// The columns of an image that hold ink, from the first to the last.
std::pair<int, int> InkColumns(const QFont& font, const QString& text, int width)
{
    QImage image(width, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(0, 60, text);
    painter.end();
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

}  // namespace

TEST(WindowsFonts, DottedCapitalIIsDrawnLikeI)
{
    ASSERT_TRUE(QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")));
    for (bool bold : {false, true}) {
        const QFont font = platform::WindowsFont(QStringLiteral("Tahoma"), 40, bold);
        const QFontMetrics metrics(font);
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("İ")), metrics.horizontalAdvance(QStringLiteral("I")));
        // The same ink as I, in the same place: no gap opens after it ("İNERT", not "İ NERT").
        const auto plain = InkColumns(font, QStringLiteral("I"), 80);
        const auto dotted = InkColumns(font, QStringLiteral("İ"), 80);
        EXPECT_NEAR(dotted.first, plain.first, 1) << bold;
        EXPECT_NEAR(dotted.second, plain.second, 1) << bold;
        // And it keeps its dot above the letter.
        EXPECT_GT(metrics.tightBoundingRect(QStringLiteral("İ")).height(),
                  metrics.tightBoundingRect(QStringLiteral("I")).height() + 3);
    }
}

// Bold text carries visibly more ink than regular text, at the forms' 8 pt labels and at headings;
// "MS Sans Serif" bold, which its bitmap look-alike cannot draw, included.
TEST(WindowsFonts, BoldIsDrawnHeavierThanRegular)
{
    auto ink = [](const QFont& font) {
        QImage image(400, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(2, 45, QStringLiteral("1.00794 amu Atom Numarası"));
        painter.end();
        double sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += (255 - qGray(image.pixel(x, y))) / 255.0;
        return sum;
    };
    for (const auto& [family, size] :
         {std::pair{"Tahoma", 11}, std::pair{"Tahoma", 30}, std::pair{"MS Sans Serif", 11}}) {
        const double bold = ink(platform::WindowsFont(QString::fromLatin1(family), size, true));
        const double regular = ink(platform::WindowsFont(QString::fromLatin1(family), size, false));
        EXPECT_GT(bold, regular * 1.2) << family << " " << size;
    }
}
