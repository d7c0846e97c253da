#pragma once
// TsLabelFX: the skin pack's label; here a label with a Tag, its own font colour and a click signal.
#include <QColor>
#include <QLabel>

class TsLabelFX : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TsLabelFX(QWidget* parent = nullptr);
    int Tag = 0;
    void SetFontColor(const QColor& color);
    QColor FontColor() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};
