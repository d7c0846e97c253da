#pragma once
// "Error_Stack.Ini": the log of unhandled exceptions. Opened once at start-up, flushed after every
// entry; its own failures are swallowed, so the program never stops because of the log.
#include <QFile>
#include <QString>
#include <QStringList>

class THataLog {
public:
    // Opens the log at path, appending, or starting afresh when larger than 20,000,000 bytes.
    void Ac(const QString& path);
    bool Hazir() const { return hazir_; }
    // Appends one line: the date-time text, " : ", then the text; flushed at once.
    void Yaz(const QString& text);
    // Writes the entry of an exception: message, ".", the stack recorded when it was thrown, "".
    void ExceptionYaz(const QString& message, const QStringList& stack);

private:
    QFile file_;
    bool hazir_ = false;
};
