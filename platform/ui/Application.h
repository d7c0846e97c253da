#pragma once
// The application object. It speaks Turkish in Qt's standard dialogs from the start. Every exception that escapes an
// event handler ends here instead of leaving the event loop: the silent abort is swallowed, anything else goes to the
// installed exception handler (the main window's error log) or, while none is installed, to standard error and an error
// message box.
#include <QApplication>
#include <QString>
#include <QStringList>

#include <functional>

class QTranslator;

namespace platform {

class Application : public QApplication {
    Q_OBJECT
public:
    using ExceptionHandler = std::function<void(QObject* sender, const QString& message)>;

    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Installs the handler and returns the one it replaces (an empty function means standard error
    // and a message box).
    static ExceptionHandler SetExceptionHandler(ExceptionHandler handler);

    // Routes the exception now being handled; call it only inside a catch block. The handler runs
    // inside that block, so CurrentExceptionStack() still sees the stack of the throw.
    static void HandleCurrentException(QObject* sender);
};

// Installs Qt's own translation for the language ("tr": qtbase_tr.qm from Qt's translations folder),
// so that Qt's standard dialogs and buttons speak it; the application object loads the Turkish one
// as it starts. Once per application: a second call returns the translator already installed.
// Returns the translator, owned by the application (deleting it uninstalls it), or null when the
// file is not there or there is no application yet.
QTranslator* LoadQtTranslation(const QString& language = QStringLiteral("tr"));

// The program's main window (the first top-level main window); null when there is none.
QWidget* MainWindow();
// Its caption, else the application's display name.
QString MainWindowCaption();

// The message of the exception now being handled (a generic text for non-standard exceptions).
QString CurrentExceptionMessage();

// Writes an exception entry to standard error: used while no error log is open.
void WriteExceptionToStdErr(const QString& message, const QStringList& stack);

}  // namespace platform
