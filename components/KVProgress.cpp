/*
 * Paints the progress bar into an off-screen image on each paint event and then copies that image
 * to the screen. Paint draws the frame, works out the percentage from Position and Max, and fills
 * the inner rectangle. It uses colours, or stretched pictures when both pictures are set, and then
 * XORs a white-on-black text layer over the result. TmpBmp and TxtBmp survive between paints and
 * are rebuilt only when the widget's size changes. FCurValue is written by Paint and read by
 * GetPosition and ProgressText, so both report the last paint's percentage.
 */
#include "components/KVProgress.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

#include "platform/ui/PaintedProperty.h"

namespace {

// Rounds like the Windows program: halves go to the even neighbour.
int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// A copy of the picture in which white lets the background show through.
QImage WhiteTransparent(const QImage& source)
{
    // After conversion every pixel has an alpha byte; any pixel whose colour bits are all set
    // becomes 0, fully transparent, whatever its alpha was.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == 0x00FFFFFF)
                line[x] = 0;
    }
    return image;
}

}  // namespace

TKVProgress::TKVProgress(QWidget* parent) : QWidget(parent) { resize(sizeHint()); }

QSize TKVProgress::sizeHint() const { return QSize(100, 35); }

QSize TKVProgress::minimumSizeHint() const { return QSize(20, fontMetrics().height() + 4); }

TKVProgress::~TKVProgress() = default;

void TKVProgress::SetBackColor(const QColor& value)
{
    FBackColor = value;
    update();
}

void TKVProgress::SetForeColor(const QColor& value)
{
    FForeColor = value;
    update();
}

void TKVProgress::SetBorderStyle(TBorderStyle value) { SetAndUpdate(this, FBorderStyle, value); }

void TKVProgress::SetCtl3D(bool value) { SetAndUpdate(this, FCtl3D, value); }

void TKVProgress::SetPosition(double value)
{
    if (value == FPosition || value < 0)
        return;
    if (value <= FMax)
        FPosition = value;
    if (isVisible())
        repaint();
}

void TKVProgress::SetMax(double value) { SetAndUpdate(this, FMax, value); }

void TKVProgress::SetMin(double value)
{
    if (!(value < 0))
        SetAndUpdate(this, FMin, value);
}

void TKVProgress::SetShowText(bool value) { SetAndUpdate(this, FShowText, value); }

void TKVProgress::SetBackImage(const QImage& value)
{
    FBackImage = value;
    update();
}

void TKVProgress::SetForeImage(const QImage& value)
{
    FForeImage = value;
    update();
}

void TKVProgress::SetOriention(TOreiention value)
{
    // A bar turned the other way starts again from nothing.
    if (SetAndUpdate(this, FOriention, value))
        FPosition = 0;
}

void TKVProgress::SetStatement(const QString& value) { SetAndUpdate(this, FStatement, value); }

int TKVProgress::GetPosition() const { return RoundEven(FCurValue); }

QString TKVProgress::GetTanim() const
{
    return QStringLiteral(
        "İlerleme çubuğu: işlemin ne kadarının bittiğini renkli ya da resimli bir "
        "şeritle, isteğe bağlı olarak açıklama, sıra ve yüzde metniyle gösterir.");
}

QString TKVProgress::ProgressText() const
{
    QString text = FStatement;
    // With Statement "Copy", ShowPosition set, Position 30, Max 60 and a last paint at 50, the
    // text is "Copy (30/60) %50".
    if (FShowPosition)
        text += QStringLiteral(" (%1/%2)").arg(RoundEven(FPosition)).arg(RoundEven(FMax));
    // The percent sign stands before the number.
    text += QStringLiteral(" %") + QString::number(RoundEven(FCurValue));
    return text;
}

void TKVProgress::paintEvent(QPaintEvent*)
{
    // The whole bar is rebuilt on every paint event; the event's rectangle is not used.
    Paint();
    QPainter painter(this);
    painter.drawImage(0, 0, TmpBmp);
}

void TKVProgress::FillRect(const TRect& r, const QColor& color)
{
    // A zero-width strip, as with fill 0 or a full bar, draws nothing.
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    QPainter painter(&TmpBmp);
    painter.fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), color);
}

// A one-pixel frame: top and left in one colour, bottom and right in the other; the rectangle
// moves inward by one pixel on every side.
void TKVProgress::Frame3D(TRect& r, const QColor& topColor, const QColor& bottomColor)
{
    // For r {0,0,100,35} the top row spans x 0..98 and the left column y 0..33, so the bottom and
    // right colour owns both far corners; r becomes {1,1,99,34}.
    const int right = r.Right - 1;
    const int bottom = r.Bottom - 1;
    QPainter painter(&TmpBmp);
    painter.fillRect(QRect(QPoint(r.Left, r.Top), QPoint(right - 1, r.Top)), topColor);
    painter.fillRect(QRect(QPoint(r.Left, r.Top), QPoint(r.Left, bottom - 1)), topColor);
    painter.fillRect(QRect(QPoint(right, r.Top), QPoint(right, bottom)), bottomColor);
    painter.fillRect(QRect(QPoint(r.Left, bottom), QPoint(right, bottom)), bottomColor);
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
}

void TKVProgress::DrawColours(const TRect& r, double p)
{
    const int fill = RoundEven(p);
    // kvVertical gets background only right of the fill; otherwise the whole area is cleared first
    // and the fill is a strip rising from the bottom.
    if (FOriention == kvVertical) {
        FillRect({r.Left + fill, r.Top, r.Right, r.Bottom}, FBackColor);
        if (FPosition > 0)
            FillRect({r.Left, r.Top, r.Left + fill, r.Bottom}, FForeColor);
    } else {
        FillRect(r, FBackColor);
        if (FPosition > 0)
            FillRect({r.Left, r.Bottom - fill, r.Right, r.Bottom}, FForeColor);
    }
}

void TKVProgress::DrawImages(const TRect& r, double p)
{
    const int fill = RoundEven(p);
    QPainter painter(&TmpBmp);
    auto copy = [&painter](const QImage& image, int sl, int st, int sr, int sb, int dl, int dt, int dr, int db) {
        // The source part is stretched onto the destination part; an empty rectangle on either
        // side draws nothing.
        if (dr <= dl || db <= dt || sr <= sl || sb <= st)
            return;
        painter.drawImage(QRect(dl, dt, dr - dl, db - dt), image, QRect(sl, st, sr - sl, sb - st));
    };
    const int bw = FBackImage.width(), bh = FBackImage.height();
    const int fw = FForeImage.width(), fh = FForeImage.height();
    // A horizontal bar at Position 0 also takes this path and shows only the back picture.
    if (FOriention == kvVertical || FPosition == 0) {
        copy(FBackImage, 0, 0, bw - 1, bh - 1, r.Left, r.Top, r.Right - 1, r.Bottom - 1);
        if (FOriention == kvVertical && FPosition > 0 && r.Right != 0) {
            // The source width is scaled by the inset rectangle's right edge, as the bar always did.
            const int sourceRight = RoundEven(fw * p / r.Right) - 1;
            // For fw 200, p 49, r.Right 99: RoundEven(98.99) is 99, so sourceRight is 98 and
            // columns 0..97 of the fore picture stretch over the filled width.
            copy(FForeImage, 0, 0, sourceRight, fh - 1, r.Left, r.Top, r.Left + fill, r.Bottom - 1);
        }
        return;
    }
    // The fore picture covers everything; the back picture's upper rows then cover the unfilled
    // part, and its white pixels let the fore picture show through.
    copy(WhiteTransparent(FForeImage), 0, 0, fw, fh, r.Left, r.Top, r.Right, r.Bottom);
    if (r.Bottom != 0) {
        // For fh 40, p 16.5, r.Bottom 33: sourceBottom is 40 - 20 = 20, so the back picture's top
        // 20 rows fill the unfilled area.
        const int sourceBottom = fh - RoundEven(fh * p / r.Bottom);
        copy(WhiteTransparent(FBackImage), 0, 0, bw, sourceBottom, r.Left, r.Top, r.Right - 1, r.Bottom - fill);
    }
}

void TKVProgress::DrawText()
{
    if (TxtBmp.size() != size())
        TxtBmp = QImage(size(), QImage::Format_RGB32);
    // Cleared to black every time, so text from the previous paint never remains.
    TxtBmp.fill(Qt::black);

    QString text = ProgressText();
    if (OnProgressChangeText)
        OnProgressChangeText(this, text);
    if (text.isEmpty())
        return;

    // Plain white pixels, so that the exclusive or inverts the bar exactly.
    QFont textFont = font();
    textFont.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(textFont);
    // Centred on the widget; a text wider than the bar gets a negative x and is clipped on both
    // sides.
    const int x = width() / 2 - metrics.horizontalAdvance(text) / 2;
    const int y = height() / 2 - metrics.height() / 2;
    {
        QPainter painter(&TxtBmp);
        painter.setFont(textFont);
        painter.setPen(Qt::white);
        painter.drawText(x, y + metrics.ascent(), text);
    }
    QPainter painter(&TmpBmp);
    // Black layer pixels leave the bar unchanged; each white one inverts the pixel beneath.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(0, 0, TxtBmp);
}

void TKVProgress::Paint()
{
    // TmpBmp is only whitened when created; later paints draw over the previous paint.
    if (TmpBmp.size() != size()) {
        TmpBmp = QImage(size(), QImage::Format_RGB32);
        TmpBmp.fill(Qt::white);
    }

    TRect r{0, 0, width(), height()};
    if (FBorderStyle != bsNone) {
        if (FCtl3D) {
            // The 3D style draws two frames and shrinks r by 2 pixels on each side; the flat style
            // shrinks it by 1.
            Frame3D(r, palette().color(QPalette::Dark), palette().color(QPalette::Light));
            Frame3D(r, Qt::black, palette().color(QPalette::Light));
        } else {
            Frame3D(r, Qt::black, Qt::black);
        }
    }

    // FMax / 100 is one percent of the range: Position 30 with Max 60 gives 30 / 0.6 = 50. A Max
    // of 0 or less gives 0, and FMin plays no part.
    FCurValue = FMax > 0 ? FPosition / (FMax / 100) : 0;
    // p is the fill length in pixels: an inner height of 31 at 50 gives 15.5, which RoundEven
    // turns into 16.
    const double p =
        FOriention == kvVertical ? (r.Right - r.Left) / 100.0 * FCurValue : (r.Bottom - r.Top) / 100.0 * FCurValue;

    // Pictures are used only when both are set; one picture alone is ignored.
    if (FBackImage.isNull() || FForeImage.isNull())
        DrawColours(r, p);
    else
        DrawImages(r, p);

    if (FShowText)
        DrawText();
}
