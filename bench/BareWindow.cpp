// Child of bench/startup: a bare Qt program (Qt Widgets alone) that shows the reference window and
// prints the process's peak memory.
#include <QApplication>

#include <memory>

#include "bench/FirstWindow.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::unique_ptr<QWidget> window(bench::PlainWindow());
    return bench::ReportPeak(window.get());
}
