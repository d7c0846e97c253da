#pragma once
// TImage32: the 32-bit picture control, with the alignments, scale modes and resamplers its viewer
// uses.
#include <QWidget>

#include "platform/ui/Graphics.h"

enum TBitmapAlign { baTopLeft, baCenter, baTile, baCustom };
// smOptimal shrinks a picture that does not fit, keeping its proportions; smOptimalScaled does the
// same and otherwise applies Scale.
enum TScaleMode { smNormal, smStretch, smScale, smResize, smOptimal, smOptimalScaled };

class TImage32 : public QWidget {
    Q_OBJECT

public:
    explicit TImage32(QWidget* parent = nullptr);

    TBitmap32& Bitmap() { return bitmap_; }
    const TBitmap32& Bitmap() const { return bitmap_; }

    TBitmapAlign BitmapAlign() const { return align_; }
    void SetBitmapAlign(TBitmapAlign value);
    TScaleMode ScaleMode() const { return scaleMode_; }
    void SetScaleMode(TScaleMode value);
    double Scale() const { return scale_; }
    void SetScale(double value);
    // "TNearestResampler" draws pixels as squares; "TLinearResampler" (and every other) smooths.
    QString Resampler() const { return resampler_; }
    void SetResampler(const QString& className);

    // Where the picture is drawn, in control coordinates (the first tile when tiled).
    QRect DestRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBitmap32 bitmap_;
    TBitmapAlign align_ = baTopLeft;
    TScaleMode scaleMode_ = smNormal;
    double scale_ = 1.0;
    QString resampler_ = QStringLiteral("TNearestResampler");
};
