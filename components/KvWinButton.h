#pragma once
// Unit KvWinButton: a push button painted with a colour gradient.
#include <QColor>
#include <QPushButton>

class TKvWinButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(bool StyleFlag READ StyleFlag WRITE SetStyleFlag)
    Q_PROPERTY(QColor StartColor READ StartColor WRITE SetStartColor)
    Q_PROPERTY(QColor EndColor READ EndColor WRITE SetEndColor)
    Q_PROPERTY(QColor OverColor MEMBER OverColor)

public:
    explicit TKvWinButton(QWidget* parent = nullptr);

    bool StyleFlag() const { return styleFlag_; }
    QColor StartColor() const { return startColor_; }
    QColor EndColor() const { return endColor_; }
    // Each setter repaints only when the value changes.
    void SetStyleFlag(bool value);
    void SetStartColor(const QColor& value);
    void SetEndColor(const QColor& value);

    // Colour of the gradient's end while the pointer is over the button.
    QColor OverColor = QColor(128, 0, 0);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool styleFlag_ = false;
    bool hover_ = false;
    QColor startColor_ = Qt::white;
    QColor endColor_ = QColor(0x77, 0xA0, 0xEC);
};
