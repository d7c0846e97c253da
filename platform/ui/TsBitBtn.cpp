/*
 * Paints a push button either as the active skin's vertical gradient with a border, or as the
 * style's plain bevel, then draws the caption and an optional glyph itself. Default and Cancel
 * make the button filter its window's key presses, so an unmodified Enter or Esc that reaches the
 * window clicks it through ClickByKey. The watched window is refreshed on parent change and on
 * show. A click with a non-zero ModalResult ends the enclosing QDialog with that result.
 */
#include "platform/ui/TsBitBtn.h"

#include <QDialog>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/ui/PaintedProperty.h"
#include "platform/ui/SkinManager.h"

namespace {

// The caption's accelerator ("&Kaydet") is shown underlined, never as an ampersand; "&&" is one "&".
constexpr int kCaptionFlags = Qt::TextShowMnemonic | Qt::TextDontClip;

}  // namespace

TsBitBtn::TsBitBtn(QWidget* parent) : QPushButton(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A zero ModalResult, or a window that is not a QDialog, leaves the click as a plain
        // click.
        if (ModalResult == 0)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(window()))
            dialog->done(ModalResult);
    });
}

void TsBitBtn::SetDefault(bool on)
{
    default_ = on;
    setDefault(on);
    WatchWindow();
}

void TsBitBtn::SetCancel(bool on)
{
    cancel_ = on;
    WatchWindow();
}

// Enter and Esc that no control of the window took arrive at the window itself.
void TsBitBtn::WatchWindow()
{
    // A parentless button is its own window and watches nothing; dropping the old window's filter
    // first keeps a moved button from still listening to its former window.
    QWidget* w = window();
    if (w == watchedWindow_)
        return;
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    watchedWindow_ = w != this ? w : nullptr;
    if (watchedWindow_)
        watchedWindow_->installEventFilter(this);
}

bool TsBitBtn::eventFilter(QObject* watched, QEvent* event)
{
    // Keys count only while the button is enabled and visible within that window, so a hidden or
    // disabled Default button lets Enter pass.
    if (watched == watchedWindow_ && event->type() == QEvent::KeyPress && isVisibleTo(watchedWindow_) && isEnabled()) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Masking KeypadModifier lets keypad Enter count as Enter, while Shift+Enter or Ctrl+Esc
        // click nothing.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
        const bool escape = key->key() == Qt::Key_Escape && mods == Qt::NoModifier;
        if ((enter && default_) || (escape && cancel_)) {
            ClickByKey();
            return true;
        }
    }
    return QPushButton::eventFilter(watched, event);
}

void TsBitBtn::SetCaption(const QString& caption)
{
    caption_ = caption;
    QString shown = caption;
    // A CR LF pair becomes one line break, so "Save\r\nClose" shows on two lines while Caption
    // keeps the original text.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setText(shown);
}

void TsBitBtn::SetFontColor(const QColor& color) { SetAndUpdate(this, fontColor_, color); }

void TsBitBtn::SetHint(const QString& hint)
{
    hint_ = hint;
    setToolTip(hint);
}

QColor TsBitBtn::PaintedFontColor() const
{
    if (TsSkinManager* manager = TsSkinManager::DefaultManager(); manager && manager->Active() && !CustomFont) {
        const TsSkinManager::Section s = manager->SkinSection(SkinSection);
        // The section's own font colour wins; a section set to NoColor uses the manager's global
        // font colour.
        return s.fontColor != TsSkinManager::NoColor ? QColor(s.fontColor) : manager->GlobalFontColor();
    }
    return fontColor_;
}

void TsBitBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    TsSkinManager* manager = TsSkinManager::DefaultManager();
    if (manager && manager->Active()) {
        const TsSkinManager::Section s = manager->SkinSection(SkinSection);
        const bool hot = underMouse() && isEnabled();
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        // Pressing reverses the gradient so the face looks sunk.
        g.setColorAt(0, isDown() ? s.bottom : (hot ? s.hotTop : s.top));
        g.setColorAt(1, isDown() ? s.top : (hot ? s.hotBottom : s.bottom));
        p.fillRect(r, g);
        p.setPen(s.border);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        QStyleOptionButton option;
        initStyleOption(&option);
        // The text is cleared so the style draws only the bevel and the caption is painted below
        // in the chosen colour.
        option.text.clear();
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p, this);
    }
    p.setFont(font());
    p.setPen(isEnabled() ? PaintedFontColor() : palette().color(QPalette::Disabled, QPalette::ButtonText));
    QRect textRect = isDown() ? r.translated(1, 1) : r;
    if (!icon().isNull()) {
        // A bit button's glyph stands left of the caption, the two centred together with 4 pixels between.
        constexpr int spacing = 4;
        const QSize glyph = iconSize();
        const int textWidth = text().isEmpty() ? 0 : fontMetrics().size(kCaptionFlags, text()).width() + spacing;
        // E.g. width 100, 16-px glyph, 40-px caption: textWidth 44, left = (100-16-44)/2 = 20, so
        // the glyph spans 20 to 35 and the text starts at 40; qMax pins overwide content to the
        // left edge.
        const int left = textRect.left() + qMax(0, (textRect.width() - glyph.width() - textWidth) / 2);
        const QRect glyphRect(left, textRect.top() + (textRect.height() - glyph.height()) / 2, glyph.width(),
                              glyph.height());
        icon().paint(&p, glyphRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        textRect.setLeft(glyphRect.right() + 1 + spacing);
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | kCaptionFlags, text());
    } else {
        p.drawText(textRect, Qt::AlignCenter | kCaptionFlags, text());
    }
    if (hasFocus()) {
        p.setPen(QPen(QColor(90, 90, 90), 1, Qt::DotLine));
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

void TsBitBtn::keyPressEvent(QKeyEvent* event)
{
    // Enter clicks the focused button itself, as Space does, whether or not the window has a default
    // button; a held key clicks once.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            ClickByKey();
        // Repeats are accepted too, so they do not travel up to the window where a Default
        // button's filter would click.
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TsBitBtn::mouseMoveEvent(QMouseEvent* event)
{
    QPushButton::mouseMoveEvent(event);
    if (OnMouseMove) {
        const QPoint pos = event->position().toPoint();
        OnMouseMove(this, event->modifiers(), pos.x(), pos.y());
    }
}

void TsBitBtn::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    // Hot colours depend on underMouse, so entering and leaving need a repaint.
    update();
}

void TsBitBtn::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    update();
    if (OnMouseLeave)
        OnMouseLeave(this);
}

bool TsBitBtn::event(QEvent* event)
{
    // Reparenting or showing can change window(), so a Default or Cancel button re-picks the
    // window it watches.
    if ((event->type() == QEvent::ParentChange || event->type() == QEvent::Show) && (default_ || cancel_))
        WatchWindow();
    // Without ShowHint the hint stays quiet, as in the forms this button comes from.
    if (event->type() == QEvent::ToolTip && !ShowHint)
        return true;
    return QPushButton::event(event);
}
