/*
 * Converts between QKeySequence and the Windows shortcut texts. ShortCutToText writes the first
 * combination's modifiers in table order and then the key's name. TextToShortCut strips modifier
 * prefixes in any order and passes the rest to KeyFromText. Both read the same two tables, so a
 * named key's text reads back as that key; the keypad's Enter is written as "Enter" and so reads
 * back as Return.
 */
#include "platform/ui/ShortCuts.h"

#include <array>

namespace platform {

namespace {

// One row of the named-key table, which both the writing and the reading scan from the top.
struct NamedKey {
    Qt::Key key;
    const char* name;
};

constexpr std::array<NamedKey, 15> kNamedKeys = {{
    {Qt::Key_Backspace, "BkSp"},
    {Qt::Key_Tab, "Tab"},
    {Qt::Key_Escape, "Esc"},
    {Qt::Key_Return, "Enter"},
    {Qt::Key_Space, "Space"},
    {Qt::Key_PageUp, "PgUp"},
    {Qt::Key_PageDown, "PgDn"},
    {Qt::Key_End, "End"},
    {Qt::Key_Home, "Home"},
    {Qt::Key_Left, "Left"},
    {Qt::Key_Up, "Up"},
    {Qt::Key_Right, "Right"},
    {Qt::Key_Down, "Down"},
    {Qt::Key_Insert, "Ins"},
    {Qt::Key_Delete, "Del"},
}};

// A modifier flag paired with its written prefix, "+" included.
struct Modifier {
    Qt::KeyboardModifier modifier;
    QLatin1StringView name;
};

// In the order they are written.
constexpr std::array<Modifier, 4> kModifiers = {{
    {Qt::ShiftModifier, QLatin1StringView("Shift+")},
    {Qt::ControlModifier, QLatin1StringView("Ctrl+")},
    {Qt::AltModifier, QLatin1StringView("Alt+")},
    {Qt::MetaModifier, QLatin1StringView("Meta+")},
}};

// A key that types one character: a letter, digit or sign, written upper-case.
bool IsCharacterKey(int key) { return key > 0x20 && key <= 0xFFFF && QChar(key).isPrint() && !QChar(key).isSpace(); }

// The order of checks decides the name: keypad Enter, then the named keys, then F1 to F24, then
// one character. For example, Key_F12 - Key_F1 + 1 is 12, giving "F12".
QString KeyText(Qt::Key key)
{
    if (key == Qt::Key_Enter)  // the keypad's
        return QStringLiteral("Enter");
    for (const NamedKey& k : kNamedKeys)
        if (k.key == key)
            return QLatin1String(k.name);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return QLatin1Char('F') + QString::number(key - Qt::Key_F1 + 1);
    if (IsCharacterKey(key))
        return QString(QChar(key)).toUpper();
    // Anything else, such as Pause, takes Qt's portable name.
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

// Returns key 0 for text that names no key; the caller treats that as no shortcut.
Qt::Key KeyFromText(const QString& text)
{
    if (text.isEmpty())
        return Qt::Key(0);
    for (const NamedKey& k : kNamedKeys)
        if (text.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            return k.key;
    // "F2" gives F2. "F+1" parses as 1 but is rejected by its '+', "F01" by its '0', and "F25" by
    // the range. A lone "F" is too short for this branch and falls through to the letter F.
    if (text.size() >= 2 && (text[0] == QLatin1Char('F') || text[0] == QLatin1Char('f'))) {
        bool ok = false;
        const int n = text.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 24 && text[1] != QLatin1Char('+') && text[1] != QLatin1Char('0'))
            return Qt::Key(Qt::Key_F1 + n - 1);
    }
    // One character is read upper-cased: "a" gives 'A'. Upper-casing can lengthen a character ('ß'
    // becomes "SS"), and such text names no key.
    if (text.size() == 1) {
        const QString upper = text.toUpper();
        if (upper.size() == 1 && IsCharacterKey(upper[0].unicode()))
            return Qt::Key(upper[0].unicode());
        return Qt::Key(0);
    }
    // Keys that Windows names by the keyboard layout: Qt's portable name of one key alone.
    const QKeySequence qt = QKeySequence::fromString(text, QKeySequence::PortableText);
    // The parsed key must write back as the same text, so text that Qt reads loosely, or as a
    // sequence of several keys, names no key here.
    if (qt.count() == 1 && qt[0].keyboardModifiers() == Qt::NoModifier && qt[0].key() != Qt::Key_unknown &&
        qt.toString(QKeySequence::PortableText).compare(text, Qt::CaseInsensitive) == 0)
        return qt[0].key();
    return Qt::Key(0);
}

}  // namespace

// Only the first combination is written. Ctrl+Shift+F2 becomes "Shift+Ctrl+F2" because the table
// order decides.
QString ShortCutToText(const QKeySequence& shortCut)
{
    if (shortCut.isEmpty())
        return {};
    const QKeyCombination combination = shortCut[0];
    const Qt::Key key = combination.key();
    // A sequence whose first key is 0 or unknown has no text.
    if (key == 0 || key == Qt::Key_unknown)
        return {};
    QString text;
    for (const Modifier& m : kModifiers)
        if (combination.keyboardModifiers().testFlag(m.modifier))
            text += m.name;
    return text + KeyText(key);
}

QKeySequence TextToShortCut(const QString& text)
{
    QString rest = text.trimmed();
    Qt::KeyboardModifiers modifiers;
    // A key named "+" follows its modifiers' "+": "Ctrl++".
    for (bool found = true; found && rest.size() > 1;) {
        found = false;
        for (const Modifier& m : kModifiers)
            if (rest.startsWith(m.name, Qt::CaseInsensitive) && rest.size() > m.name.size()) {
                modifiers |= m.modifier;
                rest = rest.mid(m.name.size());
                found = true;
            }
    }
    // Modifiers with no readable key, as in "Ctrl+Foo", give the empty sequence, not a bare
    // modifier.
    const Qt::Key key = KeyFromText(rest);
    if (key == 0)
        return {};
    return QKeySequence(QKeyCombination(modifiers, key));
}

}  // namespace platform
