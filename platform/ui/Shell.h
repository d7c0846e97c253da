#pragma once
// The shell seam: opening documents and web addresses and starting programs. Nothing here builds a
// shell command line; tests install a recorder instead of the desktop.
#include <QString>
#include <QStringList>

#include "platform/core/Seam.h"

namespace platform {

class Shell : public Seam<Shell> {
public:
    virtual ~Shell() = default;
    // Opens a web or mail address in the user's browser or mail program.
    virtual bool OpenUrl(const QString& url) = 0;
    // Opens a local file with the program the desktop associates with it.
    virtual bool OpenFile(const QString& path) = 0;
    // Starts a program with an argument list, detached.
    virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
    // Opens a local document in the program the desktop associates with it, for the verb ("" or
    // "open" the default action, "edit" too; other verbs have no program here). Returns when the
    // opener returns, which is at once when it hands the document on to a program that keeps
    // running (as desktop launchers do) and only when the program ends otherwise; the application
    // keeps processing its events meanwhile. False when no program could open the document.
    virtual bool OpenDocument(const QString& path, const QString& verb);
    // Runs a program with an argument list (never through a shell) and waits for it to end while the
    // application keeps processing its events; its exit code, -1 when it did not start or crashed.
    virtual int RunAndWait(const QString& program, const QStringList& arguments);

    // The full path of an installed program found on the search path; "" when it is not installed.
    virtual QString FindProgram(const QString& name) const;

    // The desktop.
    static Shell& Default();
};

// True for an absolute http or https address with a host (mailto too when allowMail is set).
bool IsWebAddress(const QString& url, bool allowMail = false);

}  // namespace platform
