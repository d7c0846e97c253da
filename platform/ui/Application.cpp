/*
 * Runs every event of the application inside a try block and routes whatever escapes it.
 * HandleCurrentException rethrows the exception to tell its kind, drops EAbort and passes the text
 * from CurrentExceptionMessage to the handler held in a function-local static. While that static
 * is empty, the text goes to standard error and to a message box captioned by MainWindowCaption.
 * SetExceptionHandler swaps the static's value, and the constructor installs the Turkish Qt
 * translation.
 */
#include "platform/ui/Application.h"

#include <QLibraryInfo>
#include <QMainWindow>
#include <QTranslator>

#include "platform/core/Exceptions.h"
#include "platform/core/StackTrace.h"
#include "platform/ui/MessageBoxes.h"

#include <cstdio>
#include <exception>

namespace platform {

namespace {

// Created on first use, so a handler can be set before or after the application object exists; it
// stays empty until SetExceptionHandler fills it.
Application::ExceptionHandler& InstalledHandler()
{
    static Application::ExceptionHandler handler;
    return handler;
}

}  // namespace

// Every program of the library gets Qt's standard dialogs in Turkish, not only the periodic table.
Application::Application(int& argc, char** argv) : QApplication(argc, argv) { LoadQtTranslation(); }

QTranslator* LoadQtTranslation(const QString& language)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    // Loaded once per application: the library's start-up and the host may both ask.
    const QString name = QStringLiteral("qtbase_") + language;
    // The translator is found again by its object name among the application's direct children, so
    // a repeated call for the same language returns it instead of installing a second one.
    if (auto* loaded = app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return loaded;
    auto* translator = new QTranslator(app);
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A translator that finds no file is dropped at once and null goes back, so a later call
        // tries again.
        delete translator;
        return nullptr;
    }
    translator->setObjectName(name);
    QCoreApplication::installTranslator(translator);
    return translator;
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleCurrentException(receiver);
    }
    return false;
}

Application::ExceptionHandler Application::SetExceptionHandler(ExceptionHandler handler)
{
    ExceptionHandler previous = std::move(InstalledHandler());
    InstalledHandler() = std::move(handler);
    return previous;
}

QString CurrentExceptionMessage()
{
    try {
        // Rethrows the exception being handled, so this works only inside a catch block; the catch
        // clauses pick the text by the exception's type.
        throw;
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

void Application::HandleCurrentException(QObject* sender)
{
    try {
        throw;
    } catch (const EAbort&) {
        return;
    } catch (...) {
        const QString message = CurrentExceptionMessage();
        try {
            if (const ExceptionHandler& handler = InstalledHandler()) {
                handler(sender, message);
            } else {
                // As the Windows application object does: the user sees what went wrong.
                WriteExceptionToStdErr(message, CurrentExceptionStack());
                MessageBoxes::Current().Show(message, MainWindowCaption(), MB_OK | MB_ICONERROR);
            }
        } catch (...) {
            // A failing handler must not take the event loop down either.
            WriteExceptionToStdErr(message, CurrentExceptionStack());
        }
    }
}

void WriteExceptionToStdErr(const QString& message, const QStringList& stack)
{
    QByteArray text = "Unhandled exception: " + message.toLocal8Bit() + '\n';
    for (const QString& line : stack)
        text += "  " + line.toLocal8Bit() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
}

QWidget* MainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w))
            return w;
    return nullptr;
}

QString MainWindowCaption()
{
    const QWidget* main = MainWindow();
    return main ? main->windowTitle() : QGuiApplication::applicationDisplayName();
}

}  // namespace platform
