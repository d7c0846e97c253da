#include "platform/ui/TsRichEdit.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>

namespace {

// Some stand-in fonts give a line less height than their glyphs need (the Tahoma look-alike: 10
// pixels at 11, and emboldening adds a pixel), so that descenders touch the next line and dotted
// capitals are cut. Windows lays Tahoma out at about 1.2 times its size; no line is made shorter
// than that, nor than the reach from a dotted capital to a descender.
QTextBlockFormat LineFormat(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int glyphs = metrics.tightBoundingRect(QStringLiteral("İÜğgy")).height();
    const int minimum = qMax(qMax(metrics.lineSpacing(), glyphs), qRound(QFontInfo(font).pixelSize() * 1.2));
    QTextBlockFormat format;
    format.setLineHeight(minimum, QTextBlockFormat::MinimumHeight);
    return format;
}

}  // namespace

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
    ensurePolished();  // a style sheet may set the font
    if (!lines_.isEmpty())
        cursor.insertBlock(LineFormat(font()));
    else
        cursor.setBlockFormat(LineFormat(font()));
    cursor.insertText(line);
    lines_.append(line);
}

void TsRichEdit::AddLines(const QStringList& lines)
{
    for (const QString& line : lines)
        Add(line);
}

void TsRichEdit::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    if (event->type() != QEvent::FontChange || lines_.isEmpty())
        return;
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.setBlockFormat(LineFormat(font()));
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
