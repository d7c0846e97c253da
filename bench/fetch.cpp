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

qint64 OurFetch(Backend backend)
{
    TADQuery q;
    q.SetConnection(&bench::OurConnection(backend, sqliteFile));
    q.FetchOptions.Unidirectional = true;
    q.SQL.SetText(bench::SelectSql(kRows));
    q.Open();
    return bench::SumRows(q);
}

qint64 QtFetch(Backend backend) { return bench::QtSumRows(backend, sqliteFile, bench::SelectSql(kRows)); }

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

// NUMERIC(18,4) values at the edges of their digits, written exactly through our layer and read back by
// both sides: how many of them each reads exactly (Qt's driver as a Qt program reads a number by
// default, and with its high-precision text).
void CountExactNumerics()
{
    QVector<qint64> units;
    for (qint64 p = 1; p <= 100000000000000000LL && units.size() < 255; p *= 10)
        for (qint64 u : {p, p - 1, p + 1, 5 * p - 1, 9 * p + 1, 3 * p + 3, 7 * p - 7, 2 * p + 1})
            for (qint64 signed_ : {u, -u})
                if (units.size() < 255 && !units.contains(signed_) && signed_ <= 999999999999999999LL)
                    units << signed_;
    TADConnection& c = bench::OurConnection(Backend::Firebird, sqliteFile);
    const QString table = QStringLiteral("BENCH_NUMERIC_EDGES");
    try {
        c.ExecSQL(QStringLiteral("DROP TABLE %1").arg(table));
    } catch (const EDatabaseError&) {}
    c.ExecSQL(QStringLiteral("CREATE TABLE %1 (ID INTEGER, N NUMERIC(18,4))").arg(table));
    TADQuery insert;
    insert.SetConnection(&c);
    insert.SQL.SetText(QStringLiteral("INSERT INTO %1 VALUES (:ID, :N)").arg(table));
    c.StartTransaction();
    for (int i = 0; i < units.size(); ++i) {
        insert.ParamByName("ID")->SetAsInteger(i);
        insert.ParamByName("N")->SetValue(QVariant::fromValue(platform::TBcd(units[i], 4)));
        insert.ExecSQL();
    }
    c.Commit();
    const QString select = QStringLiteral("SELECT ID, N FROM %1").arg(table);
    int ours = 0, qtDefault = 0, qtHigh = 0;
    TADQuery q;
    q.SetConnection(&c);
    q.SQL.SetText(select);
    for (q.Open(); !q.Eof(); q.Next())
        ours += q.Fields(1)->AsBCD() == platform::TBcd(units[q.Fields(0)->AsInteger()], 4);
    for (QSql::NumericalPrecisionPolicy policy : {QSql::LowPrecisionDouble, QSql::HighPrecision}) {
        QSqlQuery peer(bench::QtConnection(Backend::Firebird, sqliteFile));
        peer.setForwardOnly(true);
        peer.setNumericalPrecisionPolicy(policy);
        peer.exec(select);
        while (peer.next()) {
            const platform::TBcd expected(units[peer.value(0).toInt()], 4);
            platform::TBcd read;
            const bool exact = policy == QSql::HighPrecision
                                   ? platform::TBcd::TryParse(peer.value(1).toString(), read) && read == expected
                                   : peer.value(1).toDouble() == expected.ToDouble() &&
                                         platform::TBcd::FromDouble(peer.value(1).toDouble(), 4) == expected;
            (policy == QSql::HighPrecision ? qtHigh : qtDefault) += exact;
        }
    }
    c.ExecSQL(QStringLiteral("DROP TABLE %1").arg(table));
    std::printf("EXACT numeric_18_4_firebird of=%lld ours=%d qt_default=%d qt_high_precision=%d\n",
                qlonglong(units.size()), ours, qtDefault, qtHigh);
}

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
    bench::Firebird10Table(kRows);
    sqliteFile = bench::SQLite10File(kRows);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CountExactNumerics();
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
