// Child of bench/startup: starts as the program does (app/main.cpp), with the same libraries, shows
// the main window and prints the process's peak memory.
#include <memory>

#include "app/AnaFormU.h"
#include "bench/FirstWindow.h"
#include "platform/core/StackTrace.h"
#include "platform/db/BuiltInDrivers.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::SetExceptionStackTracking(true);
    platform::Application app(argc, argv);
    platform::db::RegisterBuiltInDrivers();
    const std::unique_ptr<TAnaF> window = std::make_unique<TAnaF>();
    return bench::ReportPeak(window.get());
}
