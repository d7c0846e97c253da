#pragma once
// For the fuzz targets that need widgets: one application on the offscreen platform for the run.
#include <QApplication>
#include <QByteArray>

namespace fuzz {

inline void Application()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's warnings on odd input (an unknown style sheet property) would bury libFuzzer's report.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return new QApplication(argc, argv);
    }();
    (void)app;
}

}  // namespace fuzz
