#pragma once
// The key-press event of any control: a handler that sees every character key typed into it
// (Backspace as #8, Enter as #13, Esc as #27, Ctrl+letter as #1..#26) before the control does. A
// handler that sets the key to 0 swallows it; one that sets another character types that instead.
// The library's own edits (TsMaskEdit) have this as their OnKeyPress; this gives it to the others
// (combo boxes, check boxes) that forms hand one shared handler.
#include <QChar>

#include <functional>

class QObject;
class QWidget;

namespace platform {

using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

// Sets the control's key-press handler (the control is the sender); an empty one removes it.
void SetOnKeyPress(QWidget* control, TKeyPressEvent handler);

// The form's key preview: the handler sees every character key typed into any control of the form
// (the form is the sender) before that control and its own handler do. An empty one removes it.
void SetKeyPreview(QWidget* form, TKeyPressEvent handler);

}  // namespace platform
