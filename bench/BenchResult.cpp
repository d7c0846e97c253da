/*
 * The Recorder collects per-iteration real times while the benchmarks report. PrintPairs then
 * looks up both halves of each pair and passes them to PrintResult, which writes one RESULT line.
 */
#include "bench/BenchResult.h"

#include <cstdio>

namespace bench {

void PrintResult(const QString& name, double ours, double reference, const QString& unit)
{
    // A reference that is not positive gives ratio 0 rather than a division by zero. For ours 3
    // and reference 2 the ratio is 1.500.
    const double ratio = reference > 0 ? ours / reference : 0.0;
    std::printf("RESULT %s ours=%.3f%s reference=%.3f%s ratio=%.3f\n", qPrintable(name), ours, qPrintable(unit),
                reference, qPrintable(unit), ratio);
    // Flushed so the line is not held behind later output.
    std::fflush(stdout);
}

Recorder::Recorder() : ConsoleReporter(OO_None) {}

void Recorder::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    // Only plain iteration runs without errors are kept, so aggregate rows are skipped. A later
    // run with the same name overwrites the earlier time.
    for (const Run& run : runs)
        if (run.run_type == Run::RT_Iteration && !run.error_occurred)
            times_[run.benchmark_name()] = run.GetAdjustedRealTime();
}

std::optional<double> Recorder::Time(const std::string& name) const
{
    const auto found = times_.find(name);
    if (found == times_.end())
        return std::nullopt;
    return found->second;
}

void PrintPairs(const Recorder& recorder, std::initializer_list<ResultPair> pairs)
{
    for (const ResultPair& p : pairs) {
        const std::optional<double> ours = recorder.Time(p.ours);
        const std::optional<double> reference = recorder.Time(p.reference);
        // A pair is skipped silently when either run is missing.
        if (ours && reference)
            PrintResult(QString::fromLatin1(p.name), *ours, *reference, QString::fromLatin1(p.unit));
    }
}

}  // namespace bench
