#pragma once
// TImage: a control that shows a picture, at its own size from the top left, centred, shrunk to fit
// with its proportions kept, or stretched over the control.
#include <QWidget>

#include "platform/ui/Graphics.h"

class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
    Q_PROPERTY(bool Proportional READ Proportional WRITE SetProportional)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)

public:
    explicit TImage(QWidget* parent = nullptr);

    TPicture& Picture() { return picture_; }
    const TPicture& Picture() const { return picture_; }

    bool Center() const { return center_; }
    void SetCenter(bool value);
    // Pictures larger than the control shrink to fit, keeping their proportions (with Stretch, smaller
    // ones grow to fit as well).
    bool Proportional() const { return proportional_; }
    void SetProportional(bool value);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);

    // Where the picture is drawn, in control coordinates.
    QRect DestRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPicture picture_;
    bool center_ = false;
    bool proportional_ = false;
    bool stretch_ = false;
};
