// Tabulix: the periodic table. Creates the application and the main window and runs until the
// main window closes.
#include "app/AnaFormU.h"
#include "platform/core/StackTrace.h"
#include "platform/db/BuiltInDrivers.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv)
{
    // Every exception records its call stack for the error log.
    platform::SetExceptionStackTracking(true);
    // Qt's own dialogs and buttons (folder chooser, OK and Cancel) speak Turkish from here on.
    platform::Application app(argc, argv);
    // The database layer's drivers, SQLite among them, are there from the start.
    platform::db::RegisterBuiltInDrivers();
    auto* form = new TAnaF;  // freed, with the windows it made, when its close is confirmed
    form->show();
    return app.exec();
}
