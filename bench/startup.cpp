// Start-up: from the application object to the main window exposed, next to a plain Qt window with
// 116 push buttons measured in the same run. The first window of each kind is timed once from the
// creation of the application object (cold); then each is created, shown and freed repeatedly.
// The peak memory at the first window is measured in two child programs built beside this one:
// first_window starts as the program does, bare_window is a bare Qt program with the plain window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/AnaFormU.h"
#include "bench/BenchResult.h"
#include "bench/FirstWindow.h"
#include "bench/Offscreen.h"
#include "platform/ui/Application.h"

namespace {

using bench::PlainWindow;
using bench::WaitExposed;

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

// The median peak of a few runs of a child program of this folder.
double ChildPeakMegabytes(const QString& program)
{
    std::vector<double> peaks;
    for (int run = 0; run < 3; ++run) {
        QProcess child;
        child.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + program, {});
        if (!child.waitForFinished(60000))
            continue;
        const QByteArray out = child.readAllStandardOutput();
        const qsizetype at = out.indexOf("PEAK ");
        if (at >= 0)
            peaks.push_back(out.mid(at + 5).trimmed().toDouble());
    }
    if (peaks.empty())
        return 0;
    std::sort(peaks.begin(), peaks.end());
    return peaks[peaks.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    bench::OffscreenWithoutDisplay();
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
    bench::PrintResult(QStringLiteral("startup_peak_memory"), ChildPeakMegabytes(QStringLiteral("first_window")),
                       ChildPeakMegabytes(QStringLiteral("bare_window")), QStringLiteral("MB"));
    return 0;
}
