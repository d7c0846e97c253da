#include "components/KVRXDBGridEditors.h"

#include <QKeyEvent>

#include "components/KVRXDBGrid.h"
#include "platform/db/DataSet.h"

using namespace platform;

namespace {

// The day of date with the time of day of timeOf.
TDateTime WithTimeOf(TDateTime date, TDateTime timeOf)
{
    return QDateTimeToDateTime(QDateTime(DateTimeToQDate(date), DateTimeToQTime(timeOf)));
}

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

}  // namespace

// ---- Date edit ---------------------------------------------------------------------------------------

TKvDGDateEdit::TKvDGDateEdit(TKVRXDBGrid* grid, QWidget* parent) : TDBControl<TsDateEdit>(parent), grid_(grid)
{
    ShowField(nullptr);
}

TKVRXDBGrid* TKvDGDateEdit::Grid() const { return grid_; }

void TKvDGDateEdit::ShowField(TField* field)
{
    showing_ = true;
    SetDate(field && !field->IsNull() ? field->AsDateTime() : 0.0);
    SetModified(false);
    setReadOnly(!field || !link_.Link().CanModify());
    showing_ = false;
}

void TKvDGDateEdit::WriteField(TField* field)
{
    const TDateTime date = Date();
    if (date == 0.0)
        field->Clear();
    else if (field->DataType() == ftDate || field->IsNull())
        field->SetAsDateTime(std::trunc(date));
    else
        field->SetAsDateTime(WithTimeOf(date, field->AsDateTime()));  // a timestamp keeps its time
}

void TKvDGDateEdit::Change()
{
    if (!showing_)
        link_.TextChanged();
    TDBControl<TsDateEdit>::Change();
}

void TKvDGDateEdit::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (grid_ && IsUpDown(key, shift) && !DroppedDown()) {
        SetTarih();
        grid_->EditorKey(key);
        key = 0;
        return;
    }
    TDBControl<TsDateEdit>::KeyDown(key, shift);
}

void TKvDGDateEdit::KeyPress(QChar& key)
{
    if (grid_ && key == QChar(13) && !DroppedDown()) {
        SetTarih();
        grid_->EditorKey(Qt::Key_Tab);
        key = QChar();
        return;
    }
    TDBControl<TsDateEdit>::KeyPress(key);
}

void TKvDGDateEdit::CMExit()
{
    // The grid's editor writes what was typed and nothing else; the group's date edit first checks
    // its date as a date edit does.
    if (!grid_)
        TDBControl<TsDateEdit>::CMExit();
    link_.Leave([this] { selectAll(); });
}

bool TKvDGDateEdit::event(QEvent* e)
{
    if (grid_ && IsTabKey(e)) {
        CMExit();
        if (!DroppedDown()) {
            SetTarih();
            grid_->EditorKey(static_cast<QKeyEvent*>(e)->key());
        }
        return true;
    }
    return TDBControl<TsDateEdit>::event(e);
}

// ---- Time edit ---------------------------------------------------------------------------------------

TKvDGTimeEdit::TKvDGTimeEdit(TKVRXDBGrid* grid, QWidget* parent) : TDBControl<TKvTimeEdit>(parent), grid_(grid)
{
    ShowField(nullptr);
}

TKVRXDBGrid* TKvDGTimeEdit::Grid() const { return grid_; }

void TKvDGTimeEdit::ShowField(TField* field)
{
    showing_ = true;
    SetTime(field && !field->IsNull() ? field->AsDateTime() : NoTime);
    SetModified(false);
    setReadOnly(!field || !link_.Link().CanModify());
    showing_ = false;
}

void TKvDGTimeEdit::WriteField(TField* field)
{
    const QString text = Text();
    const bool anyDigit = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
    const TDateTime time = anyDigit ? Time() : NoTime;  // an hour or minute out of range raises
    if (time == NoTime) {
        field->Clear();
        return;
    }
    // The field keeps its date and takes the typed time of day.
    field->SetAsDateTime(WithTimeOf(field->IsNull() ? 0.0 : field->AsDateTime(), time));
}

void TKvDGTimeEdit::Change()
{
    if (!showing_)
        link_.TextChanged();
    TDBControl<TKvTimeEdit>::Change();
}

void TKvDGTimeEdit::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (grid_ && IsUpDown(key, shift)) {
        grid_->EditorKey(key);
        key = 0;
        return;
    }
    TDBControl<TKvTimeEdit>::KeyDown(key, shift);
}

void TKvDGTimeEdit::KeyPress(QChar& key)
{
    if (grid_ && key == QChar(13)) {
        grid_->EditorKey(Qt::Key_Tab);
        key = QChar();
        return;
    }
    TDBControl<TKvTimeEdit>::KeyPress(key);
}

void TKvDGTimeEdit::CMExit()
{
    TimeEditExit();
    link_.Leave([this] { selectAll(); });
    DoExit();
}

bool TKvDGTimeEdit::event(QEvent* e)
{
    if (grid_ && IsTabKey(e)) {
        CMExit();
        grid_->EditorKey(static_cast<QKeyEvent*>(e)->key());
        return true;
    }
    return TDBControl<TKvTimeEdit>::event(e);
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
    return TsDBCheckBox::event(e);
}
