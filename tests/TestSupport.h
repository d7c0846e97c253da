#pragma once
// Helpers shared by the tests: the Firebird test database, doubles for the message-box, shell and
// clock seams, and finding a form's controls by name.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/core/DateTime.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Shell.h"

class TADConnection;

namespace testsupport {

// "127.0.0.1:/var/lib/tabulix/test.fdb" unless TABULIX_FB_DATABASE says otherwise.
QString FirebirdDatabase();
QString FirebirdUser();
QString FirebirdPassword();

// Points the connection at the Firebird test database (driver "IB", database, user, password) without
// opening it.
void SetTestFirebird(TADConnection& connection);
// The same, then opens it.
void OpenTestFirebird(TADConnection& connection);
// A table name no other test run uses: the prefix and 20 random letters and digits.
QString UniqueTestTableName(const QString& prefix);
// Ends what a test left open (a transaction, a lost connection) and drops its table.
void DropTestTable(TADConnection& connection, const QString& table);

// Records every box it is asked to show and answers with the queued answers (OK when none is left).
class RecordingMessageBoxes : public platform::MessageBoxes {
public:
    struct Shown {
        QString text;
        QString caption;
        unsigned flags;
    };
    QList<Shown> shown;
    QList<int> answers;

    int Show(const QString& text, const QString& caption, unsigned flags) override;
};

// Installs a double for the lifetime of the guard and restores the previous one after.
class ScopedMessageBoxes {
public:
    explicit ScopedMessageBoxes(platform::MessageBoxes* boxes);
    ~ScopedMessageBoxes();

private:
    platform::MessageBoxes* previous_;
};

// Records every address, file and program it is asked to open and reports success.
class RecordingShell : public platform::Shell {
public:
    QStringList urls, files;
    QList<QPair<QString, QStringList>> programs;

    bool OpenUrl(const QString& url) override;
    bool OpenFile(const QString& path) override;
    bool StartProgram(const QString& program, const QStringList& arguments) override;
};

// Installs a shell for the lifetime of the guard and restores the previous one after.
class ScopedShell {
public:
    explicit ScopedShell(platform::Shell* shell);
    ~ScopedShell();

private:
    platform::Shell* previous_;
};

// A clock standing at a fixed moment, installed for its lifetime.
class FixedClock : public platform::Clock {
public:
    explicit FixedClock(QDateTime at);
    ~FixedClock() override;
    QDateTime CurrentDateTime() override { return now; }
    quint32 TickCount() override { return tick; }

    QDateTime now;
    quint32 tick = 0;

private:
    platform::Clock* previous_;
};

// The form's child control of that name and type; a failure names it when there is none.
template <typename T>
T* Control(const QWidget& form, const char* name)
{
    T* control = form.findChild<T*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

}  // namespace testsupport
