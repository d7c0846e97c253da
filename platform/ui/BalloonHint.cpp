/*
 * Draws a hint balloon in a frameless tool-tip window and shows it for TJvBalloonHint.
 * ActivateHint turns a control into a point just below its centre. ActivateHintPos creates the one
 * window lazily, hands it the texts, lets Place size and position it, and starts a single-shot
 * timer whose timeout calls CancelHint. Outline gives one shape for both the window mask and the
 * painted border. With application hints on, an event filter on the application replaces tool-tip
 * events by the balloon and hides it on leaving the control or on a mouse press.
 */
#include "platform/ui/BalloonHint.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "platform/ui/Fonts.h"

namespace {

// Height in pixels of the stem triangle above the body, and the padding between the body's edge
// and its text.
constexpr int Stem = 10;
constexpr int Pad = 8;

class BalloonWindow : public QWidget {
public:
    BalloonWindow() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("JvBalloonHintWindow"));
    }

    QString header, text;

    void Place(const QPoint& stemTip)
    {
        const QFont bold = HeaderFont();
        const QFont plain = TextFont();
        const QFontMetrics fb(bold), fp(plain);
        const QRect textBox = fp.boundingRect(QRect(0, 0, 320, 1000), Qt::TextWordWrap, text);
        int w = textBox.width();
        int h = textBox.height();
        if (!header.isEmpty()) {
            w = qMax(w, fb.horizontalAdvance(header));
            h += fb.height() + 4;
        }
        // Padding on both sides, one pixel of border each side and the stem on top: a 200×48 text
        // block, header included, gives a 218×76 window.
        resize(w + 2 * Pad + 2, h + 2 * Pad + Stem + 2);
        // The window's top is the stem tip, and its left lies 20 pixels left of it, matching the
        // default stem position; only the horizontal position is kept on screen, and qMax keeps
        // the bounds ordered when the window is wider than the screen.
        QPoint topLeft(stemTip.x() - 20, stemTip.y());
        if (const QScreen* screen = QGuiApplication::screenAt(stemTip)) {
            const QRect avail = screen->availableGeometry();
            topLeft.setX(qBound(avail.left(), topLeft.x(), qMax(avail.left(), avail.right() - width())));
        }
        // The stem follows the point after clamping, kept 12 pixels from either edge so its
        // 12-pixel base stays clear of the corners: a tip at x 1900, with a 218-wide window on a
        // screen ending at 1919, gives a left of 1701 and a stem at 199.
        stemX_ = qBound(12, stemTip.x() - topLeft.x(), width() - 12);
        move(topLeft);
        // The balloon's outline is the window's shape: no compositor is needed for the round corners.
        setMask(QRegion(Outline().toFillPolygon().toPolygon()));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath path = Outline();
        p.setPen(QColor(118, 118, 118));
        p.setBrush(QColor(255, 255, 225));
        p.drawPath(path);
        int y = Stem + Pad;
        p.setPen(Qt::black);
        if (!header.isEmpty()) {
            p.setFont(HeaderFont());
            p.drawText(QRect(Pad + 1, y, width() - 2 * Pad, QFontMetrics(HeaderFont()).height()),
                       Qt::AlignLeft | Qt::AlignVCenter, header);
            y += QFontMetrics(HeaderFont()).height() + 4;
        }
        p.setFont(TextFont());
        p.drawText(QRect(Pad + 1, y, width() - 2 * Pad, height() - y - Pad), Qt::TextWordWrap, text);
    }

private:
    QPainterPath Outline() const
    {
        QPainterPath path;
        // The body starts below the stem; the half-pixel offsets put the one-pixel pen on whole
        // pixels.
        path.addRoundedRect(QRectF(0.5, Stem + 0.5, width() - 1.0, height() - Stem - 1.0), 6, 6);
        QPainterPath stem;
        stem.moveTo(stemX_ - 6, Stem + 1);
        stem.lineTo(stemX_, 0.5);
        stem.lineTo(stemX_ + 6, Stem + 1);
        stem.closeSubpath();
        return path.united(stem);
    }
    static QFont HeaderFont() { return platform::WindowsFont(QStringLiteral("Tahoma"), 11, true); }
    static QFont TextFont() { return platform::WindowsFont(QStringLiteral("Tahoma"), 11); }
    int stemX_ = 20;
};

}  // namespace

TJvBalloonHint::TJvBalloonHint(QObject* owner) : QObject(owner)
{
    hideTimer_.setSingleShot(true);
    connect(&hideTimer_, &QTimer::timeout, this, &TJvBalloonHint::CancelHint);
}

TJvBalloonHint::~TJvBalloonHint()
{
    // The application filter goes first; the window has no parent, so it is deleted here, and the
    // QPointer is null if it was destroyed elsewhere.
    SetUseBalloonAsApplicationHint(false);
    delete window_;
}

void TJvBalloonHint::ActivateHint(QWidget* control, const QString& text, const QString& header, int visibleTime)
{
    QPoint tip = QCursor::pos();
    if (control)
        tip = control->mapToGlobal(QPoint(control->width() / 2, control->height() + 1));
    ActivateHintPos(tip, text, header, visibleTime);
}

void TJvBalloonHint::ActivateHintPos(const QPoint& globalPos, const QString& text, const QString& header,
                                     int visibleTime)
{
    if (!window_)
        window_ = new BalloonWindow;
    auto* w = static_cast<BalloonWindow*>(window_.data());
    w->header = header;
    w->text = text;
    w->Place(globalPos);
    w->show();
    w->raise();
    w->update();
    // Restarting the timer gives a newer hint its full time; zero or a negative time means
    // DefaultVisibleTime.
    hideTimer_.start(visibleTime > 0 ? visibleTime : DefaultVisibleTime);
}

void TJvBalloonHint::CancelHint()
{
    hideTimer_.stop();
    anchor_ = nullptr;
    if (window_)
        window_->hide();
}

void TJvBalloonHint::SetUseBalloonAsApplicationHint(bool value)
{
    // An unchanged value or a missing application does nothing, so the filter is never installed
    // twice.
    if (value == appHints_ || !qApp)
        return;
    appHints_ = value;
    if (value)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool TJvBalloonHint::IsShowing() const { return window_ && window_->isVisible(); }
QString TJvBalloonHint::Header() const
{
    return window_ ? static_cast<BalloonWindow*>(window_.data())->header : QString();
}
QString TJvBalloonHint::Text() const { return window_ ? static_cast<BalloonWindow*>(window_.data())->text : QString(); }
QWidget* TJvBalloonHint::Window() const { return window_; }

bool TJvBalloonHint::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            break;
        // A control whose ShowHint property is set to false gets no balloon; an unset property
        // lets it through.
        const QVariant showHint = widget->property("ShowHint");
        if (widget->toolTip().isEmpty() || (showHint.isValid() && !showHint.toBool()))
            break;
        ActivateHint(widget, widget->toolTip());
        anchor_ = widget;
        // Consuming the event keeps Qt's own tool tip from showing as well; the control is
        // remembered so that leaving it hides the hint.
        return true;
    }
    case QEvent::Leave:
    case QEvent::Hide:
        // An application hint goes when the pointer leaves its control.
        if (anchor_ && watched == anchor_ && IsShowing())
            CancelHint();
        break;
    case QEvent::MouseButtonPress:
        if (anchor_ && IsShowing())
            CancelHint();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
