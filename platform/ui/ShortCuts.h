#pragma once
// Keyboard shortcuts written as the Windows programs write them: modifiers "Shift+", "Ctrl+",
// "Alt+" in that order, then the key: a letter or digit, "F1".."F24", or one of "BkSp", "Tab",
// "Esc", "Enter", "Space", "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right", "Down", "Ins",
// "Del" ("Ctrl+F2", "Shift+Del", "PgDn"). The shortcut files of the library hold these texts;
// Qt's own notation ("PgDown", "Backspace") differs and its reading does not know "PgDn" or "BkSp".
// Other character keys are written as their character; keys that Windows names by the keyboard
// layout (Pause, Print, media keys) take Qt's portable name.
#include <QKeySequence>
#include <QString>

namespace platform {

// The text of the first key of the sequence; empty for an empty sequence.
QString ShortCutToText(const QKeySequence& shortCut);
// The shortcut a text stands for; modifier and key names are read without case and the modifiers
// in any order. An empty text, or one that names no key, gives the empty sequence (no shortcut).
QKeySequence TextToShortCut(const QString& text);

}  // namespace platform
