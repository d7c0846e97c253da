#pragma once
// Doubles of the message-box and shell seams, finding a form's controls by name, typing key scripts
// and catching what event handlers raise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/core/Seam.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Shell.h"

namespace testsupport {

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

using ScopedMessageBoxes = platform::ScopedInstall<platform::MessageBoxes>;

// Records every address, file and program it is asked to open or run and reports success (programs
// run and waited for end with exit code 0).
class RecordingShell : public platform::Shell {
public:
    QStringList urls, files;
    QList<QPair<QString, QStringList>> programs, runs;

    bool OpenUrl(const QString& url) override;
    bool OpenFile(const QString& path) override;
    bool StartProgram(const QString& program, const QStringList& arguments) override;
    int RunAndWait(const QString& program, const QStringList& arguments) override;
};

using ScopedShell = platform::ScopedInstall<platform::Shell>;

// Types a key script into the widget: every character is one key, "{Name}" one special key (BS,
// DEL, ENTER, ESC, LEFT, RIGHT, HOME, END, UP, DOWN, TAB, INS, F2), with "^" before the name for Ctrl
// and "+" for Shift ("{^V}", "{+INS}").
void TypeKeys(QWidget* widget, const QString& script);

// A shown, active window holding the edit under test (focused) and a second edit to move the focus
// to, so that entering and leaving the edit run as they do for a user.
template <typename Edit>
class EditForm {
public:
    EditForm()
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new Edit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        Enter();
    }
    void Enter() { edit->setFocus(Qt::TabFocusReason); }
    void Leave() { other->setFocus(Qt::TabFocusReason); }

    QWidget window;
    Edit* edit;
    QLineEdit* other;
};

// Routes the exceptions that event handlers raise to a list for the lifetime of the guard.
class CapturedExceptions {
public:
    CapturedExceptions();
    ~CapturedExceptions();
    QStringList messages;

private:
    struct Saved;
    Saved* saved_;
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
