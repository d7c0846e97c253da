#pragma once
// TsBitBtn: the skin pack's button. Carries a Tag, a caption that may run over two lines (CR LF),
// its own font colour, and a hint. With a skin in force it paints the skin's face; its caption keeps
// the button's own font colour only when the skin data's custom-font flag is set.
// A click with a ModalResult closes the dialog the button is on with that result. Enter clicks the
// focused button; the Default button is clicked by Enter and the Cancel button by Esc anywhere in its
// window, unless the focused control takes the key itself. The caption's accelerator is underlined.
#include <QColor>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include <functional>

class TsBitBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(bool ShowHint MEMBER ShowHint)
    Q_PROPERTY(QString SkinSection MEMBER SkinSection)
    Q_PROPERTY(bool CustomFont MEMBER CustomFont)
    Q_PROPERTY(int ModalResult MEMBER ModalResult)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)

public:
    explicit TsBitBtn(QWidget* parent = nullptr);

    int Tag = 0;
    bool ShowHint = false;
    QString SkinSection = QStringLiteral("BUTTON");
    bool CustomFont = false;  // the skin data's flag: keep the button's own font colour
    int ModalResult = 0;      // mrNone; mrOk is 1, mrCancel 2

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& color);
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);
    bool Default() const { return default_; }
    void SetDefault(bool on);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool on);

    // The colour the caption is painted in right now.
    QColor PaintedFontColor() const;

    // Mouse events in the form's style: sender, modifiers, x, y.
    std::function<void(QObject*, Qt::KeyboardModifiers, int, int)> OnMouseMove;
    std::function<void(QObject*)> OnMouseLeave;

protected:
    // The click of Enter (on the focused button, or on the Default one) or Esc (Cancel); a guarded
    // button measures it like any other.
    virtual void ClickByKey() { click(); }
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void WatchWindow();

    QString caption_;
    QColor fontColor_ = Qt::black;
    QString hint_;
    bool default_ = false;
    bool cancel_ = false;
    QPointer<QWidget> watchedWindow_;
};
