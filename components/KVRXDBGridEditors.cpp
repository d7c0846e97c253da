#include "components/KVRXDBGridEditors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>

#include "components/KVRXDBGrid.h"
#include "platform/db/Field.h"

namespace {

// Tab or Shift+Tab, which an in-place editor takes for itself.
bool IsTabKey(const QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(e);
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool IsUpDown(int key, Qt::KeyboardModifiers shift)
{
    return (key == Qt::Key_Up || key == Qt::Key_Down) && !(shift & (Qt::ControlModifier | Qt::AltModifier));
}

// Writes what the editor holds before the grid takes the key; false when the field refused it (the
// message is out and the editor keeps the focus and the text, to be corrected or dropped with Esc).
template <typename Editor>
bool Written(Editor* editor)
{
    editor->Commit();
    return !editor->DataLink()->Modified();
}

// The wheel turned over an editor scrolls the grid beneath it, as over the grid's other cells.
bool WheelToGrid(QWidget* editor, TKVRXDBGrid* grid, QEvent* e)
{
    if (!grid || e->type() != QEvent::Wheel)
        return false;
    const auto* wheel = static_cast<QWheelEvent*>(e);
    QWidget* cells = grid->viewport();
    const QPointF at = cells->mapFrom(grid, editor->mapTo(grid, wheel->position().toPoint()));
    QWheelEvent forwarded(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                          wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
    QCoreApplication::sendEvent(cells, &forwarded);
    return true;
}

}  // namespace

// ---- Text edits --------------------------------------------------------------------------------------

template <typename Base>
void TKvDGTextEdit<Base>::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (grid_ && IsUpDown(key, shift) && !Open()) {
        Settle();
        if (Written(this))
            grid_->EditorKey(key);
        key = 0;
        return;
    }
    Base::KeyDown(key, shift);
}

template <typename Base>
void TKvDGTextEdit<Base>::KeyPress(QChar& key)
{
    // Esc as in the grid's own editor: the first drops what was typed, the next cancels the record.
    if (grid_ && key == QChar(27) && !Open()) {
        if (this->DataLink()->Modified()) {
            this->DataLink()->Reset();
            this->selectAll();
        } else {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(grid_, &escape);
        }
        key = QChar();
        return;
    }
    if (grid_ && key == QChar(13) && !Open()) {
        Settle();
        if (Written(this))
            grid_->EditorKey(Qt::Key_Tab);
        key = QChar();
        return;
    }
    Base::KeyPress(key);
}

template <typename Base>
bool TKvDGTextEdit<Base>::event(QEvent* e)
{
    if (grid_ && IsTabKey(e)) {
        this->CMExit();
        // A value the field refused stays in the editor; the grid keeps its column.
        if (!Open() && !this->DataLink()->Modified()) {
            Settle();
            if (Written(this))
                grid_->EditorKey(static_cast<QKeyEvent*>(e)->key());
        }
        return true;
    }
    if (WheelToGrid(this, grid_, e))
        return true;
    return Base::event(e);
}

template <typename Base>
void TKvDGTextEdit<Base>::focusOutEvent(QFocusEvent* event)
{
    // A right click on the grid opens its popup menu and gives the focus back here, and the grid
    // parks the editor when its cell goes out of sight: no exit, so a half-typed value is neither
    // written nor refused; it waits in the editor.
    if (grid_ && (grid_->ParkingEditor() || (event->reason() == Qt::MouseFocusReason &&
                                             (QApplication::mouseButtons() & Qt::RightButton) && grid_->hasFocus()))) {
        this->QLineEdit::focusOutEvent(event);
        return;
    }
    Base::focusOutEvent(event);
}

template class TKvDGTextEdit<TsDBDateEdit>;
template class TKvDGTextEdit<TKvDBTimeEdit>;

// ---- Date edit ---------------------------------------------------------------------------------------

void TKvDGDateEdit::WriteField(TField* field)
{
    // Enter completes the typed date first, and a completed 0 blanks the edit: every other way out
    // stores the same.
    platform::TDateTime date = 0;
    if (TryTextDate(date) && date == 0) {
        ValidateEdit();
        field->Clear();
        ShowField(field);
        return;
    }
    TsDBDateEdit::WriteField(field);
}

// ---- Check box ---------------------------------------------------------------------------------------

TKvDGCheckBox::TKvDGCheckBox(TKVRXDBGrid* grid, QWidget* parent) : TsDBCheckBox(parent), grid_(grid)
{
    SetValueChecked(QStringLiteral("True"));
    SetValueUnchecked(QStringLiteral("False"));
    connect(this, &QCheckBox::stateChanged, this, [this] { FollowCaption(); });
}

TKVRXDBGrid* TKvDGCheckBox::Grid() const { return grid_; }

void TKvDGCheckBox::SetCaption2(const QString& captions)
{
    caption2_ = captions;
    FollowCaption();
}

void TKvDGCheckBox::FollowCaption()
{
    const qsizetype separator = caption2_.indexOf(QLatin1Char(';'));
    if (separator < 0)
        return;
    SetCaption(checkState() == Qt::Checked ? caption2_.left(separator) : caption2_.mid(separator + 1));
}

void TKvDGCheckBox::keyPressEvent(QKeyEvent* event)
{
    if (grid_) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            grid_->EditorKey(event->key());
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            grid_->EditorKey(Qt::Key_Tab);
            return;
        default:
            break;
        }
    }
    TsDBCheckBox::keyPressEvent(event);
}

bool TKvDGCheckBox::event(QEvent* e)
{
    if (grid_ && IsTabKey(e)) {
        grid_->EditorKey(static_cast<QKeyEvent*>(e)->key());
        return true;
    }
    if (WheelToGrid(this, grid_, e))
        return true;
    return TsDBCheckBox::event(e);
}
