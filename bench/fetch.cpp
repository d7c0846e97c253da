// Reading every value of a 100,000-row, 10-column table through our dataset (forward-only, as it comes)
// next to Qt's own driver through a forward-only QSqlQuery, on Firebird and on SQLite, in the same run:
// both sides open the same table and keep each value as the same kind (integers, exact decimals, texts,
// TDateTime). Needs the Firebird test server (TABULIX_FB_DATABASE or the default); the tables are made
// once and kept for later runs.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/BenchResult.h"
#include "bench/BenchTables.h"
#include "bench/DriverPeers.h"
#include "platform/db/BuiltInDrivers.h"
#include "platform/db/Query.h"

namespace {

using bench::Backend;

constexpr int kRows = 100000;

QString sqliteFile;
QString firebirdTable;

QString SelectSql(Backend backend)
{
    const QString table = backend == Backend::Firebird ? firebirdTable : QStringLiteral("BENCH10_%1").arg(kRows);
    return QStringLiteral("SELECT ID, B, N, AD, TARIH, ZAMAN, I2, N2, AD2, ZAMAN2 FROM %1").arg(table);
}

qint64 OurFetch(Backend backend)
{
    TADQuery q;
    q.SetConnection(&bench::OurConnection(backend, sqliteFile));
    q.FetchOptions.Unidirectional = true;
    q.SQL.SetText(SelectSql(backend));
    q.Open();
    const bench::Fields10 fields = bench::FieldsOf(q);
    bench::Row10 row;
    qint64 sum = 0;
    for (; !q.Eof(); q.Next()) {
        bench::ReadRow(fields, row);
        sum += bench::Checksum(row);
    }
    return sum;
}

qint64 QtFetch(Backend backend)
{
    QSqlQuery q(bench::QtConnection(backend, sqliteFile));
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(SelectSql(backend))) {
        std::fprintf(stderr, "Qt's query failed\n");
        std::exit(1);
    }
    bench::Row10 row;
    qint64 sum = 0;
    while (q.next()) {
        bench::ReadRow(q, row);
        sum += bench::Checksum(row);
    }
    return sum;
}

void BM_OurFetch(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(OurFetch(Backend(state.range(0))));
}
BENCHMARK(BM_OurFetch)
    ->Arg(int(Backend::Firebird))
    ->Arg(int(Backend::SQLite))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_QtFetch(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QtFetch(Backend(state.range(0))));
}
BENCHMARK(BM_QtFetch)
    ->Arg(int(Backend::Firebird))
    ->Arg(int(Backend::SQLite))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

template <typename F>
double Millis(F work, qint64& sum)
{
    const auto start = std::chrono::steady_clock::now();
    sum = work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    platform::db::RegisterBuiltInDrivers();
    firebirdTable = bench::Firebird10Table(kRows);
    sqliteFile = bench::SQLite10File(kRows);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Alternating runs, the best of each: a busy machine slows both alike.
    for (Backend backend : {Backend::Firebird, Backend::SQLite}) {
        double ours = 1e300, reference = 1e300;
        for (int run = 0; run < 7; ++run) {
            qint64 ourSum = 0, qtSum = 0;
            ours = std::min(ours, Millis([&] { return OurFetch(backend); }, ourSum));
            reference = std::min(reference, Millis([&] { return QtFetch(backend); }, qtSum));
            if (ourSum != qtSum) {
                std::fprintf(stderr, "%s: the two sides read different values (%lld, %lld)\n",
                             bench::BackendName(backend), ourSum, qtSum);
                return 1;
            }
        }
        bench::PrintResult(QStringLiteral("fetch_100k_x10_%1").arg(bench::BackendName(backend)), ours, reference,
                           QStringLiteral("ms"));
    }
    return 0;
}
