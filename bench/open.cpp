// Time from Open to the first rowset of a 1,000,000-row Firebird table, next to the same for a
// 100,000-row table in the same run: with rows fetched on demand it does not grow with the table. Also
// the peak memory of the process after the first rowset of each. Needs the test server
// (TABULIX_FB_DATABASE or the default); the two tables are made once and kept for later runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "bench/BenchFirebird.h"
#include "bench/BenchResult.h"
#include "bench/PeakMemory.h"
#include "platform/db/BuiltInDrivers.h"
#include "platform/db/Query.h"

namespace {

TADConnection& Connection() { return bench::FirebirdConnection(); }

using bench::PeakMegabytes;

struct Opened {
    double millis;
    double peakMegabytes;
};

Opened OpenFirstRowset(const QString& table)
{
    bench::ResetPeakMemory();
    TADQuery q;
    q.SetConnection(&Connection());
    q.SQL.SetText(QStringLiteral("SELECT ID, AD, KUTLE, FIYAT, TARIH FROM %1 ORDER BY ID").arg(table));
    const auto start = std::chrono::steady_clock::now();
    q.Open();
    const double millis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (q.RecordCount() != q.FetchOptions.RowsetSize) {
        std::fprintf(stderr, "expected one rowset, got %d rows\n", q.RecordCount());
        std::exit(1);
    }
    return {millis, PeakMegabytes()};
}

QString small, big;

void BM_OpenFirstRowset100k(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenFirstRowset(small));
}
BENCHMARK(BM_OpenFirstRowset100k)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OpenFirstRowset1M(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenFirstRowset(big));
}
BENCHMARK(BM_OpenFirstRowset1M)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    platform::db::RegisterBuiltInDrivers();
    small = bench::RowsTable(100000);
    big = bench::RowsTable(1000000);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Alternating runs, the best time of each; the memory of the last.
    Opened ours{1e300, 0}, reference{1e300, 0};
    for (int run = 0; run < 100; ++run) {
        const Opened b = OpenFirstRowset(big), s = OpenFirstRowset(small);
        ours = {std::min(ours.millis, b.millis), b.peakMegabytes};
        reference = {std::min(reference.millis, s.millis), s.peakMegabytes};
    }
    bench::PrintResult(QStringLiteral("open_first_rowset_1M_vs_100k"), ours.millis, reference.millis,
                       QStringLiteral("ms"));
    bench::PrintResult(QStringLiteral("open_peak_memory_1M_vs_100k"), ours.peakMegabytes, reference.peakMegabytes,
                       QStringLiteral("MB"));
    return 0;
}
