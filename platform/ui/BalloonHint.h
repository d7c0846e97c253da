#pragma once
// TJvBalloonHint: a small frameless window with a bold header and a text, pointing at a control.
// It serves the hints of the whole application when UseBalloonAsApplicationHint is set, and the
// information messages of the service component.
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class TJvBalloonHint : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool UseBalloonAsApplicationHint READ UseBalloonAsApplicationHint WRITE SetUseBalloonAsApplicationHint)
public:
    enum class TDefaultIcon { ikNone, ikInformation, ikWarning, ikError, ikQuestion };

    explicit TJvBalloonHint(QObject* owner = nullptr);
    ~TJvBalloonHint() override;

    TDefaultIcon DefaultIcon = TDefaultIcon::ikNone;
    // Milliseconds a balloon stays up when ActivateHint is given no time of its own.
    int DefaultVisibleTime = 5000;

    // Shows the balloon below the control's centre; visibleTime 0 means the default time.
    void ActivateHint(QWidget* control, const QString& text, const QString& header = {}, int visibleTime = 0);
    // Shows the balloon with its stem at a global position.
    void ActivateHintPos(const QPoint& globalPos, const QString& text, const QString& header = {}, int visibleTime = 0);
    void CancelHint();

    bool UseBalloonAsApplicationHint() const { return appHints_; }
    void SetUseBalloonAsApplicationHint(bool value);

    // What the balloon shows, for whoever needs to know (tests, accessibility).
    bool IsShowing() const;
    QString Header() const;
    QString Text() const;
    QWidget* Window() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> anchor_;  // the control an application hint was shown for
    QTimer hideTimer_;
    bool appHints_ = false;
};
