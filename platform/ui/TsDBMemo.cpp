/*
 * Binds a plain-text edit to one field and converts line ends both ways: the field holds CR LF,
 * the widget LF. The showing_ flag marks text set by ShowField, so loading a record does not count
 * as typing.
 */
#include "platform/ui/TsDBMemo.h"

#include <QKeyEvent>

#include "platform/db/DataSet.h"

TsDBMemo::TsDBMemo(QWidget* parent) : TDBControl<QPlainTextEdit>(parent)
{
    // Whatever changes the text starts editing first; refused, the text goes back.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_)
            link_.TextChanged();
    });
    ShowField(nullptr);
}

void TsDBMemo::WriteField(TField* field) { field->SetAsString(Text()); }

QString TsDBMemo::Text() const
{
    QString text = toPlainText();
    // A two-line text "a\nb" reaches the field as "a\r\nb".
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void TsDBMemo::ShowField(TField* field)
{
    showing_ = true;
    QString text = field ? field->AsString() : QString();
    // Only CR LF pairs are folded; a lone CR or LF stays as it is.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(text);
    setReadOnly(!field || !link_.Link().CanModify());
    showing_ = false;
}

void TsDBMemo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && link_.Link().Modified()) {
        link_.Reset();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TsDBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    link_.Leave();
}
