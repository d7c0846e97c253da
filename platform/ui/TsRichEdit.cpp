#include "platform/ui/TsRichEdit.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextCursor>

TsRichEdit::TsRichEdit(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
}

void TsRichEdit::Clear()
{
    lines_.clear();
    clear();
}

void TsRichEdit::Add(const QString& line)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // The document always holds one block; the first line goes into it, every later line opens a
    // block of its own, so that a leading empty line stays a line.
    if (!lines_.isEmpty())
        cursor.insertBlock();
    cursor.insertText(line);
    lines_.append(line);
}

void TsRichEdit::AddLines(const QStringList& lines)
{
    for (const QString& line : lines)
        Add(line);
}

void TsRichEdit::contextMenuEvent(QContextMenuEvent* event)
{
    if (!popupMenu_) {
        event->ignore();
        return;
    }
    emit PopupOpening(this);
    popupMenu_->popup(event->globalPos());
    event->accept();
}
