// Start-up: from the application object to the main window exposed, next to a plain Qt window with
// 116 push buttons measured in the same run. The first window of each kind is timed once from the
// creation of the application object (cold); then each is created, shown and freed repeatedly.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QWindow>

#include <chrono>
#include <memory>

#include "app/AnaFormU.h"
#include "bench/BenchResult.h"
#include "platform/ui/Application.h"

namespace {

void WaitExposed(QWidget* w)
{
    w->show();
    QElapsedTimer guard;
    guard.start();
    while (!(w->windowHandle() && w->windowHandle()->isExposed()) && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The reference: a plain window with 116 push buttons laid out like the table's cells.
QWidget* PlainWindow()
{
    auto* w = new QWidget;
    w->resize(833, 511);
    for (int i = 0; i < 116; ++i) {
        auto* b = new QPushButton(QStringLiteral("%1\n%2").arg(i + 1).arg(QStringLiteral("Xx")), w);
        b->setGeometry(109 + 39 * (i % 18), 103 + 39 * (i / 18), 35, 35);
    }
    return w;
}

double TimeOnce(const std::function<QWidget*()>& make)
{
    QElapsedTimer t;
    t.start();
    std::unique_ptr<QWidget> w(make());
    WaitExposed(w.get());
    return t.nsecsElapsed() / 1e6;
}

void Run(benchmark::State& state, const std::function<QWidget*()>& make)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QWidget* w = make();
        WaitExposed(w);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        delete w;
        QCoreApplication::processEvents();
    }
}

void BM_AnaF(benchmark::State& state)
{
    Run(state, [] { return new TAnaF; });
}
void BM_Plain116(benchmark::State& state) { Run(state, PlainWindow); }

BENCHMARK(BM_AnaF)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain116)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QElapsedTimer sinceApp;
    sinceApp.start();
    platform::Application app(argc, argv);
    const double appMs = sinceApp.nsecsElapsed() / 1e6;
    // Cold: the application object plus the first window of each kind (the plain one first, so that
    // the shared first-window costs of Qt fall on the reference).
    const double coldReference = appMs + TimeOnce(PlainWindow);
    const double coldOurs = appMs + TimeOnce([] { return new TAnaF; });

    benchmark::Initialize(&argc, argv);
    bench::Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    bench::PrintResult(QStringLiteral("startup_first_window"), coldOurs, coldReference, QStringLiteral("ms"));
    bench::PrintResult(QStringLiteral("startup_window"), recorder.Time("BM_AnaF/manual_time").value_or(0),
                       recorder.Time("BM_Plain116/manual_time").value_or(0), QStringLiteral("ms"));
    return 0;
}
