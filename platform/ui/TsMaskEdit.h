#pragma once
// TsMaskEdit: the skin pack's edit with an optional edit mask of the Windows kind, and the base of
// the library's edits.
//
// An edit mask is "template;save-literals;blank": in the template 0 is a required digit, 9 an
// optional digit, # an optional digit or sign, L/l a required/optional letter, A/a a required/
// optional letter or digit, C/c a required/optional character; "/" stands for the date separator
// and ":" for the time separator of the format settings, "\" takes the next character literally,
// ">" and "<" switch to upper and lower case, a leading "!" is accepted. Every other character is
// a literal. A masked edit keeps a text of fixed length: typing overwrites one position and jumps
// over literals, Backspace and Delete blank positions, and an unfilled position is shown as the
// blank character; a click into a blank masked edit puts the caret on its first place. Optional and required positions
// are edited alike; only ValidateEdit tells them apart. Qt's own input masks are not used (their 9 is a required digit
// and their text drops the unfilled positions).
//
// Keys run the VCL order: KeyDown (every key), then KeyPress (character keys, with #8 for
// Backspace, #13 for Enter, #27 for Esc, #22, #24, #3 for Ctrl+V, X, C); a handler that sets the key
// to 0 stops it. Clipboard pastes, whether by keyboard or context menu, go through WMPaste.
#include <QChar>
#include <QLineEdit>
#include <QString>

#include <functional>

#include "platform/ui/KeyPressHook.h"

class TsMaskEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString EditMask READ EditMask WRITE SetEditMask)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(bool AutoSelect MEMBER AutoSelect)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool Modified READ Modified WRITE SetModified)
    Q_PROPERTY(int Tag MEMBER Tag)

public:
    using TNotifyEvent = std::function<void(QObject* sender)>;
    using TKeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
    using TKeyPressEvent = platform::TKeyPressEvent;

    explicit TsMaskEdit(QWidget* parent = nullptr);
    ~TsMaskEdit() override;

    QString EditMask() const { return editMask_; }
    // Re-fits the current text into the new layout.
    void SetEditMask(const QString& mask);
    bool IsMasked() const;

    // A masked edit's text keeps every position, an unfilled one as a blank (literals are left out
    // when the mask's save-literals field is 0); an unmasked edit's text is what it shows.
    QString Text() const;
    // A masked edit takes the text position by position when it has the mask's length, otherwise
    // character by character into the editable positions (literals in the text are skipped);
    // characters a position does not accept leave it blank.
    void SetText(const QString& text);
    // What the edit shows: unfilled positions as the mask's blank character.
    QString EditText() const { return QLineEdit::text(); }

    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool value) { setReadOnly(value); }
    // Set by every change of the text, cleared by code.
    bool Modified() const { return modified_; }
    void SetModified(bool value) { modified_ = value; }

    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int position);
    void SelectAll() { selectAll(); }

    // The character a key stands for in a KeyPress; a null character for keys that type nothing.
    static QChar KeyChar(const QKeyEvent* event);

    // Raises platform::EConvertError when a required position of the mask is unfilled.
    void ValidateEdit() const;

    bool AutoSelect = true;
    int Tag = 0;
    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

protected:
    // The VCL handlers that the library's edits override; each default fires its event.
    virtual void KeyDown(int& key, Qt::KeyboardModifiers shift);
    virtual void KeyPress(QChar& key);
    virtual void Change();
    // Entering: selects everything when AutoSelect is set and the edit is not entered by mouse.
    virtual void CMEnter();
    // Leaving: a modified masked edit is validated, then OnExit fires.
    virtual void CMExit();
    // Text set by code.
    virtual void CMTextChanged() {}
    virtual void WMPaste();
    virtual void WMCut();
    // Asked before a user edit (typing, deleting, pasting, cutting) replaces the text of a masked
    // edit; false refuses the edit.
    virtual bool AcceptEdit(const QString& newText) const;
    // Runs the exit handling of the masked edit alone (validation), without OnExit.
    void MaskedExit();
    void DoExit();
    // Whether the left mouse button is down right now.
    static bool LeftButtonDown();

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    struct Mask;

    void DefaultKeyPress(QKeyEvent* event, QChar key, bool keyChanged);
    void DefaultKeyDown(QKeyEvent* event);
    void ApplyUserEdit(const QString& display, int cursor);
    void InputChar(QChar c);
    void BlankRange(int from, int to, int cursor);
    // Blanks the selected positions of the display; returns where typing goes on.
    int BlankSelection(QString& display) const;
    void MaskedBackspace();
    void MaskedDelete();
    void MaskedPaste(const QString& clip);
    void ShowDisplay(const QString& display, int cursor);

    QString editMask_;
    Mask* mask_;
    bool modified_ = false;
};
