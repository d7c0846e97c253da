#pragma once
// The input-box seam: asking the user for a line of text goes through InputDialogs::Current(), so
// that tests can answer instead of a person.
#include <QString>

#include "platform/core/Seam.h"

class QWidget;

namespace platform {

class InputDialogs : public Seam<InputDialogs> {
public:
    virtual ~InputDialogs() = default;
    // Asks for a line of text starting from value; true and value changed when the user confirmed,
    // false and value untouched when the box was cancelled.
    virtual bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value) = 0;

    // Qt's input dialog.
    static InputDialogs& Default();
};

// The typed text, or defaultValue when the box was cancelled (InputBox).
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);

}  // namespace platform
