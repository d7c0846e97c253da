#pragma once
// TShape: a rectangle filled with its brush colour and outlined in its pen colour (one pixel).
#include <QColor>
#include <QWidget>

class TShape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(QColor BrushColor READ BrushColor WRITE SetBrushColor)
    Q_PROPERTY(QColor PenColor READ PenColor WRITE SetPenColor)

public:
    explicit TShape(QWidget* parent = nullptr);

    int Tag = 0;
    QColor BrushColor() const { return brush_; }
    void SetBrushColor(const QColor& color);
    QColor PenColor() const { return pen_; }
    void SetPenColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor brush_ = Qt::white;
    QColor pen_ = Qt::black;
};
