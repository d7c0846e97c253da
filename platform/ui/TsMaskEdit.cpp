/*
 * Adds an optional edit mask to a line edit and routes keys through overridable hooks. Mask parses
 * the template into one Position per shown character. The widget's own text is the display string,
 * with blanks in unfilled places, and Text converts it to the stored form. Typing, deleting,
 * cutting and pasting each build a new display string and pass it through ApplyUserEdit, which
 * asks AcceptEdit before showing it. SetText and SetEditMask fit outside text in without counting
 * as a user change.
 */
#include "platform/ui/TsMaskEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QList>
#include <QMenu>
#include <QMouseEvent>

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"

// The parsed template: one entry per shown position.
struct TsMaskEdit::Mask {
    enum class Kind { Literal, Digit, DigitOrSign, Letter, AlphaNum, AnyChar };
    enum class Case { Keep, Upper, Lower };
    struct Position {
        Kind kind = Kind::Literal;
        bool required = false;
        QChar literal;
        Case letterCase = Case::Keep;
    };

    // One entry per shown character, so Length equals the display string's length.
    QList<Position> positions;
    // Whether Text keeps the literal characters; only a save field of exactly "0" turns this off.
    bool saveLiterals = true;
    QChar blank = QLatin1Char('_');

    void Parse(const QString& editMask)
    {
        positions.clear();
        saveLiterals = true;
        blank = QLatin1Char('_');
        Case letterCase = Case::Keep;
        // i outlives the loop, so the part after the first ';' can be read below.
        qsizetype i = 0;
        const qsizetype n = editMask.size();
        for (; i < n; ++i) {
            const QChar c = editMask.at(i);
            if (c == QLatin1Char(';'))
                break;
            Position p;
            p.letterCase = letterCase;
            switch (c.unicode()) {
            // '!' takes no place here.
            case '!':
                continue;
            case '>':
                // ">" followed by "<" turns case conversion off; ">" alone upper-cases the
                // following places until changed again.
                if (i + 1 < n && editMask.at(i + 1) == QLatin1Char('<')) {
                    letterCase = Case::Keep;
                    ++i;
                } else {
                    letterCase = Case::Upper;
                }
                continue;
            case '<':
                letterCase = Case::Lower;
                continue;
            // A backslash makes the next character a literal; a trailing backslash leaves a
            // literal whose character is null.
            case '\\':
                if (++i < n)
                    p.literal = editMask.at(i);
                break;
            case '0':
                p.kind = Kind::Digit;
                p.required = true;
                break;
            case '9':
                p.kind = Kind::Digit;
                break;
            case '#':
                p.kind = Kind::DigitOrSign;
                break;
            case 'L':
                p.kind = Kind::Letter;
                p.required = true;
                break;
            case 'l':
                p.kind = Kind::Letter;
                break;
            case 'A':
                p.kind = Kind::AlphaNum;
                p.required = true;
                break;
            case 'a':
                p.kind = Kind::AlphaNum;
                break;
            case 'C':
                p.kind = Kind::AnyChar;
                p.required = true;
                break;
            case 'c':
                p.kind = Kind::AnyChar;
                break;
            case ':':
                // ':' and '/' take the current time and date separators, read when the mask is
                // parsed.
                p.literal = platform::FormatSettings().TimeSeparator;
                break;
            case '/':
                p.literal = platform::FormatSettings().DateSeparator;
                break;
            case '_':
                // '_' shows as a space literal.
                p.literal = QLatin1Char(' ');
                break;
            default:
                p.literal = c;
                break;
            }
            positions.append(p);
        }
        // The fields after the template: save-literals, then the blank character.
        if (i < n) {
            const QString rest = editMask.mid(i + 1);
            const qsizetype sep = rest.indexOf(QLatin1Char(';'));
            const QString save = sep < 0 ? rest : rest.left(sep);
            if (!save.isEmpty())
                saveLiterals = save != QLatin1String("0");
            if (sep >= 0 && sep + 1 < rest.size())
                blank = rest.at(sep + 1);
        }
    }

    bool Empty() const { return positions.isEmpty(); }
    int Length() const { return int(positions.size()); }
    bool IsLiteral(int i) const { return positions.at(i).kind == Kind::Literal; }

    // Whether the position takes the character; c comes back in the position's letter case.
    bool Accepts(int i, QChar& c) const
    {
        const Position& p = positions.at(i);
        // Only ASCII digits count as digits, while letters use QChar::isLetter, so accented
        // letters pass.
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        bool ok = false;
        switch (p.kind) {
        case Kind::Literal:
            ok = false;
            break;
        case Kind::Digit:
            ok = digit;
            break;
        case Kind::DigitOrSign:
            ok = digit || c == QLatin1Char('+') || c == QLatin1Char('-');
            break;
        case Kind::Letter:
            ok = c.isLetter();
            break;
        case Kind::AlphaNum:
            ok = c.isLetter() || digit;
            break;
        case Kind::AnyChar:
            ok = c.isPrint();
            break;
        }
        if (ok && p.letterCase == Case::Upper)
            c = c.toUpper();
        else if (ok && p.letterCase == Case::Lower)
            c = c.toLower();
        return ok;
    }

    QString BlankDisplay() const
    {
        QString s;
        for (const Position& p : positions)
            s.append(p.kind == Kind::Literal ? p.literal : blank);
        return s;
    }

    // The shown text in the edit's Text form: unfilled positions as blanks.
    QString TextOf(const QString& display) const
    {
        QString s;
        for (int i = 0; i < Length(); ++i) {
            if (IsLiteral(i)) {
                if (saveLiterals)
                    s.append(positions.at(i).literal);
            } else {
                // A display shorter than the mask reads as blank there.
                const QChar c = i < display.size() ? display.at(i) : blank;
                s.append(c == blank ? QLatin1Char(' ') : c);
            }
        }
        return s;
    }

    // A text fitted into the layout (see SetText).
    QString Fit(const QString& text) const
    {
        // A text exactly as long as the mask is matched place by place, ignoring its literals. Any
        // other length is consumed in order, and a literal place uses up a text character only
        // when it equals the literal. Rejected characters, spaces and blanks leave their place
        // blank.
        QString display = BlankDisplay();
        auto put = [&](int i, QChar c) {
            if (c != QLatin1Char(' ') && c != blank && Accepts(i, c))
                display[i] = c;
        };
        if (text.size() == Length()) {
            for (int i = 0; i < Length(); ++i)
                if (!IsLiteral(i))
                    put(i, text.at(i));
            return display;
        }
        // For "00-00", "1234" gives "12-34": at the literal place '3' is not '-', so j stays and
        // '3' fills place 3.
        qsizetype j = 0;
        for (int i = 0; i < Length() && j < text.size(); ++i) {
            if (IsLiteral(i)) {
                if (text.at(j) == positions.at(i).literal)
                    ++j;
            } else {
                // A rejected character still uses up its text character, so "1x34" gives "1_-34".
                put(i, text.at(j++));
            }
        }
        return display;
    }

    // Blanks the editable positions in [from, to).
    void Blank(QString& display, int from, int to) const
    {
        for (int i = from; i < to && i < display.size(); ++i)
            if (!IsLiteral(i))
                display[i] = blank;
    }

    int NextEditable(int from) const
    {
        while (from < Length() && IsLiteral(from))
            ++from;
        return from;
    }
};

namespace {

// A typed character that stands for the literal: itself, or for a date or time separator any of
// the separators people type in dates and times (14.30 in a time, 01/01/1850 in a dotted date).
bool SeparatorMatches(QChar typed, QChar literal)
{
    static const QString separators = QStringLiteral("./:-");
    return typed == literal || (separators.contains(typed) && separators.contains(literal));
}

}  // namespace

TsMaskEdit::TsMaskEdit(QWidget* parent) : QLineEdit(parent), mask_(new Mask)
{
    // textChanged fires for any change and drives OnChange; textEdited fires only for the base
    // class's own user edits and marks the edit modified.
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
    connect(this, &QLineEdit::textEdited, this, [this] { modified_ = true; });
}

// mask_ is created in the constructor and owned here, so it is never null.
TsMaskEdit::~TsMaskEdit() { delete mask_; }

void TsMaskEdit::SetEditMask(const QString& mask)
{
    // Read before the new mask is parsed, since Text depends on the old one; the value is then
    // fitted into the new layout.
    const QString text = Text();
    editMask_ = mask;
    mask_->Parse(mask);
    if (mask_->Empty()) {
        // With no mask the edit acts as a plain line edit again, with the default maximum length
        // and drops allowed.
        setMaxLength(32767);
        setAcceptDrops(true);
        return;
    }
    setMaxLength(mask_->Length());
    // Drag and drop is off, so dropped text cannot skip InputChar.
    setAcceptDrops(false);
    setDragEnabled(false);
    ShowDisplay(mask_->Fit(text), 0);
}

bool TsMaskEdit::IsMasked() const { return !mask_->Empty(); }

// Masked, the stored form comes from TextOf, so blanks read as spaces and literals depend on
// saveLiterals.
QString TsMaskEdit::Text() const { return IsMasked() ? mask_->TextOf(QLineEdit::text()) : QLineEdit::text(); }

void TsMaskEdit::SetText(const QString& text)
{
    if (IsMasked())
        ShowDisplay(mask_->Fit(text), 0);
    else
        setText(text);
    // Program-set text counts as unmodified, so leaving afterwards skips ValidateEdit.
    modified_ = false;
    CMTextChanged();
}

// With a selection, SelStart is its start, not the caret.
int TsMaskEdit::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

int TsMaskEdit::SelLength() const { return hasSelectedText() ? int(selectedText().size()) : 0; }

void TsMaskEdit::SetSelStart(int position)
{
    // Deselecting first keeps the new caret from extending a selection.
    deselect();
    setCursorPosition(position);
}

void TsMaskEdit::ValidateEdit() const
{
    if (!IsMasked())
        return;
    const QString display = QLineEdit::text();
    // Every required place (0, L, A, C) must hold a non-blank character, or EConvertError is
    // thrown.
    for (int i = 0; i < mask_->Length(); ++i)
        if (mask_->positions.at(i).required && (i >= display.size() || display.at(i) == mask_->blank))
            throw platform::EConvertError(QStringLiteral("Invalid input value"));
}

void TsMaskEdit::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TsMaskEdit::KeyPress(QChar& key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
}

void TsMaskEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

// Reads the global mouse state, so focus gained by a click does not select all and the click can
// place the caret.
bool TsMaskEdit::LeftButtonDown() { return QGuiApplication::mouseButtons() & Qt::LeftButton; }

void TsMaskEdit::CMEnter()
{
    if (AutoSelect && !LeftButtonDown())
        selectAll();
    if (OnEnter)
        OnEnter(this);
}

void TsMaskEdit::MaskedExit()
{
    // Only a masked edit the user changed is checked.
    if (!IsMasked() || !modified_)
        return;
    try {
        ValidateEdit();
    } catch (...) {
        // The text is selected and focus taken back before rethrowing, so the user lands on the
        // value that failed.
        selectAll();
        setFocus();
        throw;
    }
}

void TsMaskEdit::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TsMaskEdit::CMExit()
{
    // If MaskedExit throws, DoExit and OnExit are skipped.
    MaskedExit();
    DoExit();
}

void TsMaskEdit::WMPaste()
{
    if (isReadOnly())
        return;
    if (!IsMasked()) {
        paste();
        return;
    }
    // Masked, the clipboard text goes through MaskedPaste, which places its characters one by one.
    MaskedPaste(QGuiApplication::clipboard()->text());
}

void TsMaskEdit::WMCut()
{
    if (isReadOnly() || !hasSelectedText())
        return;
    if (!IsMasked()) {
        cut();
        return;
    }
    const QString selected = selectedText();
    const int start = selectionStart();
    const int end = start + int(selected.size());
    QString display = QLineEdit::text();
    mask_->Blank(display, start, end);
    // The would-be text is offered to AcceptEdit before the clipboard is touched, so a refused cut
    // leaves the clipboard as it was.
    if (!AcceptEdit(mask_->TextOf(display))) {
        QApplication::beep();
        return;
    }
    QGuiApplication::clipboard()->setText(selected);
    ApplyUserEdit(display, start);
}

// The default takes every text. An override can refuse a user edit, which then beeps and leaves
// the display unchanged.
bool TsMaskEdit::AcceptEdit(const QString&) const { return true; }

// Maps a key to the character a key-press handler sees: Backspace 8, Enter 13, Esc 27, Ctrl+letter
// its control code (Ctrl+C gives 3), else a printable text. A null QChar means no character.
QChar TsMaskEdit::KeyChar(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Escape:
        return QChar(27);
    default:
        break;
    }
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && event->key() >= Qt::Key_A &&
        event->key() <= Qt::Key_Z)
        return QChar(event->key() - Qt::Key_A + 1);
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).isPrint())
        return text.at(0);
    return QChar();
}

void TsMaskEdit::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    KeyDown(key, event->modifiers());
    // A KeyDown handler may set key to 0 to swallow the key.
    if (key == 0) {
        event->accept();
        return;
    }
    QChar c = KeyChar(event);
    if (c.isNull()) {
        DefaultKeyDown(event);
        return;
    }
    // typed is kept so DefaultKeyPress knows whether KeyPress replaced the character. A replaced
    // one is inserted directly, since the base class would insert the original.
    const QChar typed = c;
    KeyPress(c);
    // A KeyPress handler that clears the character swallows it.
    if (c.isNull()) {
        event->accept();
        return;
    }
    DefaultKeyPress(event, c, c != typed);
}

void TsMaskEdit::DefaultKeyDown(QKeyEvent* event)
{
    // Only Shift, Ctrl and Alt are compared, so other flags such as keypad don't stop Shift+Insert
    // from pasting.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_Insert && mods == Qt::ShiftModifier) {
        WMPaste();
        return;
    }
    if (event->key() == Qt::Key_Delete && mods == Qt::ShiftModifier) {
        WMCut();
        return;
    }
    if (event->key() == Qt::Key_Insert && mods == Qt::ControlModifier) {
        copy();
        return;
    }
    if (!IsMasked()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A masked edit handles only Delete and caret movement here; other keys, such as Up, Down or
    // Tab, are ignored and go to the parent.
    switch (event->key()) {
    case Qt::Key_Delete:
        MaskedDelete();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        QLineEdit::keyPressEvent(event);
        break;
    default:
        event->ignore();
        break;
    }
}

void TsMaskEdit::DefaultKeyPress(QKeyEvent* event, QChar key, bool keyChanged)
{
    // Codes 1, 3, 22 and 24 are Ctrl+A, C, V and X as KeyChar builds them.
    switch (key.unicode()) {
    case 1:
        selectAll();
        return;
    case 3:
        copy();
        return;
    case 22:
        WMPaste();
        return;
    case 24:
        WMCut();
        return;
    case 8:
        if (IsMasked())
            MaskedBackspace();
        else if (keyChanged)
            backspace();
        else
            QLineEdit::keyPressEvent(event);
        return;
    case 13:
    case 27:
        // Enter and Esc type nothing; left unclaimed, a dialog's default or cancel button gets them.
        event->ignore();
        // The base handler still sees an Enter or Esc that KeyPress did not replace.
        if (!keyChanged)
            QLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }
    // Other control characters type nothing in a masked edit.
    if (!key.isPrint()) {
        if (!IsMasked() && !keyChanged)
            QLineEdit::keyPressEvent(event);
        return;
    }
    if (IsMasked())
        InputChar(key);
    else if (keyChanged)
        insert(QString(key));
    else
        QLineEdit::keyPressEvent(event);
}

void TsMaskEdit::ShowDisplay(const QString& display, int cursor)
{
    // setText runs only on a real change, so an unchanged display emits no textChanged and
    // OnChange does not fire.
    if (display != QLineEdit::text())
        setText(display);
    setCursorPosition(cursor);
}

void TsMaskEdit::ApplyUserEdit(const QString& display, int cursor)
{
    // A read-only edit refuses every user change here, including cut and delete.
    if (isReadOnly())
        return;
    if (!AcceptEdit(mask_->TextOf(display))) {
        QApplication::beep();
        return;
    }
    // setText does not emit textEdited, so the modified flag is set here.
    modified_ = true;
    ShowDisplay(display, cursor);
}

void TsMaskEdit::BlankRange(int from, int to, int cursor)
{
    QString display = QLineEdit::text();
    mask_->Blank(display, from, to);
    ApplyUserEdit(display, cursor);
}

int TsMaskEdit::BlankSelection(QString& display) const
{
    // Blanks the selected places in display and returns where input starts: the selection start,
    // or the caret when nothing is selected.
    if (!hasSelectedText())
        return cursorPosition();
    mask_->Blank(display, selectionStart(), selectionEnd());
    return selectionStart();
}

void TsMaskEdit::InputChar(QChar c)
{
    if (isReadOnly())
        return;
    QString display = QLineEdit::text();
    const int pos = BlankSelection(display);
    // The caret skips literals: in "00-00" with the caret at 2, a digit lands at 3.
    const int p = mask_->NextEditable(pos);
    QChar shown = c;
    if (p < mask_->Length() && mask_->Accepts(p, shown)) {
        display[p] = shown;
        // The caret passes the filled place and any literals after it: filling place 1 in "00-00"
        // puts it at 3.
        ApplyUserEdit(display, mask_->NextEditable(p + 1));
        return;
    }
    // A separator typed just past the literals the caret skipped by itself is the one already
    // passed: taking it as the next one would push the following part into the one after.
    for (int q = pos - 1; q >= 0 && mask_->IsLiteral(q); --q) {
        if (SeparatorMatches(c, mask_->positions.at(q).literal)) {
            if (hasSelectedText())
                ApplyUserEdit(display, pos);
            return;
        }
    }
    // Otherwise a typed separator jumps past the next literal that it matches.
    for (int q = pos; q < mask_->Length(); ++q) {
        if (mask_->IsLiteral(q) && SeparatorMatches(c, mask_->positions.at(q).literal)) {
            ApplyUserEdit(display, q + 1);
            return;
        }
    }
    // Nothing was accepted and no separator matched, so the display stays as it was.
    QApplication::beep();
}

void TsMaskEdit::MaskedBackspace()
{
    if (hasSelectedText()) {
        BlankRange(selectionStart(), selectionEnd(), selectionStart());
        return;
    }
    // Without a selection, the nearest editable place left of the caret is blanked and the caret
    // moves onto it, stepping over literals.
    int p = cursorPosition() - 1;
    while (p >= 0 && mask_->IsLiteral(p))
        --p;
    if (p >= 0)
        BlankRange(p, p + 1, p);
}

void TsMaskEdit::MaskedDelete()
{
    if (hasSelectedText()) {
        BlankRange(selectionStart(), selectionEnd(), selectionStart());
        return;
    }
    const int p = mask_->NextEditable(cursorPosition());
    // Delete blanks the next editable place but leaves the caret where it was.
    if (p < mask_->Length())
        BlankRange(p, p + 1, cursorPosition());
}

void TsMaskEdit::MaskedPaste(const QString& clip)
{
    if (clip.isEmpty())
        return;
    QString display = QLineEdit::text();
    int pos = BlankSelection(display);
    // Into "00-00", "12-34" fills 1 and 2, passes the literal, then fills 3 and 4. "1234" works
    // too, since NextEditable steps over the literal.
    for (QChar c : clip) {
        if (pos >= mask_->Length())
            break;  // what does not fit is dropped
        if (mask_->IsLiteral(pos) && SeparatorMatches(c, mask_->positions.at(pos).literal)) {
            ++pos;
            continue;
        }
        const int p = mask_->NextEditable(pos);
        QChar shown = c;
        // A space blanks its place instead of being refused.
        if (p < mask_->Length() && (c == QLatin1Char(' ') || mask_->Accepts(p, shown))) {
            display[p] = c == QLatin1Char(' ') ? mask_->blank : shown;
            pos = p + 1;
            continue;
        }
        int q = pos;
        while (q < mask_->Length() && !(mask_->IsLiteral(q) && SeparatorMatches(c, mask_->positions.at(q).literal)))
            ++q;
        if (q < mask_->Length()) {
            pos = q + 1;
            continue;
        }
        QApplication::beep();  // a character no position takes: the whole paste is refused
        return;
    }
    ApplyUserEdit(display, mask_->NextEditable(pos));
}

void TsMaskEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Popup and window-activation focus do not count as entering, matching the exit rule below.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        CMEnter();
}

void TsMaskEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A popup of the edit's own (a calendar, a menu) or another window taking over is no exit.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        CMExit();
}

void TsMaskEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The standard menu, with its text-changing actions rerouted so they keep to the mask and
    // read-only rules.
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        if (name == QLatin1String("edit-paste")) {
            // disconnect() with no arguments drops the action's own connection before the new one
            // is made.
            action->disconnect();
            connect(action, &QAction::triggered, this, [this] { WMPaste(); });
        } else if (name == QLatin1String("edit-cut")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, [this] { WMCut(); });
        } else if (IsMasked() && name == QLatin1String("edit-delete")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, [this] { MaskedDelete(); });
        } else if (IsMasked() && (name == QLatin1String("edit-undo") || name == QLatin1String("edit-redo"))) {
            // Undo and redo are disabled on a masked edit.
            action->setEnabled(false);
        }
    }
    // popup returns at once, and WA_DeleteOnClose frees the menu when it closes.
    menu->popup(event->globalPos());
}

void TsMaskEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // Typing into a blank masked edit starts at its first place, wherever it was clicked: from the
    // middle, the digits would fill the wrong parts.
    if (IsMasked() && event->button() == Qt::LeftButton && QLineEdit::text() == mask_->BlankDisplay())
        setCursorPosition(mask_->NextEditable(0));
}

void TsMaskEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // No middle-button paste of the selection: every paste goes through WMPaste.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TsMaskEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (IsMasked()) {
        // Composed text reaches a masked edit character by character, as typing would.
        for (QChar c : event->commitString())
            InputChar(c);
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}
