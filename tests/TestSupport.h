#pragma once
// Helpers shared by the tests: the Firebird test database and a message-box double.
#include <QList>
#include <QString>

#include "platform/ui/MessageBoxes.h"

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

}  // namespace testsupport
