// The first 50 rows of a 1,000,000-row, 10-column table, every value read: our query (opened as a
// program opens it, rows fetched on demand) next to Qt's own driver through a forward-only QSqlQuery,
// on Firebird and on SQLite, in the same run; the time here, the peak memory in a fresh process of
// each side. Then the peak memory of reading the SQLite table to its end into our dataset next to
// holding the same values in a plain vector. Needs the Firebird test server (TABULIX_FB_DATABASE or
// the default); the tables are made once and kept.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/BenchResult.h"
#include "bench/BenchTables.h"
#include "bench/DriverPeers.h"
#include "bench/PeakMemory.h"
#include "platform/core/DateTime.h"
#include "platform/db/BuiltInDrivers.h"
#include "platform/db/Query.h"

namespace {

using bench::Backend;

constexpr int kRows = 1000000;
constexpr int kFirst = 50;

QString sqliteFile;

qint64 OurFirst(Backend backend)
{
    TADQuery q;
    q.SetConnection(&bench::OurConnection(backend, sqliteFile));
    q.SQL.SetText(bench::SelectSql(kRows));
    q.Open();
    return bench::SumRows(q, kFirst);
}

qint64 QtFirst(Backend backend) { return bench::QtSumRows(backend, sqliteFile, bench::SelectSql(kRows), kFirst); }

// The whole table held: our dataset with every row fetched, walked to its end.
qint64 OurWhole()
{
    TADQuery q;
    q.SetConnection(&bench::OurConnection(Backend::SQLite, sqliteFile));
    q.SQL.SetText(bench::SelectSql(kRows));
    q.Open();
    const qint64 sum = bench::SumRows(q);
    std::printf("rows=%d ", q.RecordCount());
    return sum;
}

// The same values in a plain vector, read with the client library alone.
qint64 VectorWhole()
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(sqliteFile).constData(), &db);
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = bench::SelectSql(kRows).toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    std::vector<bench::Row10> rows;
    auto text = [&](int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                 sqlite3_column_bytes(stmt, i));
    };
    auto when = [&](int i) { return bench::DateTimeOf(text(i)); };
    auto bcd = [&](int i) { return platform::TBcd::FromDouble(sqlite3_column_double(stmt, i), 4); };
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        bench::Row10 r;
        r.id = sqlite3_column_int64(stmt, 0);
        r.b = sqlite3_column_int64(stmt, 1);
        r.n = bcd(2);
        r.ad = text(3);
        r.tarih = when(4);
        r.zaman = when(5);
        r.i2 = sqlite3_column_int64(stmt, 6);
        r.n2 = bcd(7);
        r.ad2 = text(8);
        r.zaman2 = when(9);
        rows.push_back(std::move(r));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    qint64 sum = 0;
    for (const bench::Row10& r : rows)
        sum += bench::Checksum(r);
    std::printf("rows=%zu ", rows.size());
    return sum;
}

// A child process: one side's work, then its peak memory on stdout.
int RunChild(const QString& mode)
{
    qint64 sum = 0;
    if (mode == QLatin1String("ours-first-firebird"))
        sum = OurFirst(Backend::Firebird);
    else if (mode == QLatin1String("qt-first-firebird"))
        sum = QtFirst(Backend::Firebird);
    else if (mode == QLatin1String("ours-first-sqlite"))
        sum = OurFirst(Backend::SQLite);
    else if (mode == QLatin1String("qt-first-sqlite"))
        sum = QtFirst(Backend::SQLite);
    else if (mode == QLatin1String("ours-whole-sqlite"))
        sum = OurWhole();
    else if (mode == QLatin1String("vector-whole-sqlite"))
        sum = VectorWhole();
    else
        return 2;
    std::printf("sum=%lld peak=%.3f\n", sum, bench::PeakMegabytes());
    return 0;
}

double ChildPeak(const QString& mode, qint64* sum = nullptr)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child=") + mode});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        std::fprintf(stderr, "child %s failed: %s\n", qPrintable(mode), child.readAllStandardError().constData());
        std::exit(1);
    }
    const QByteArray out = child.readAllStandardOutput();
    if (sum)
        *sum = out.mid(out.indexOf("sum=") + 4).split(' ').first().toLongLong();
    return out.mid(out.indexOf("peak=") + 5).trimmed().toDouble();
}

void BM_OurFirstRows(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(OurFirst(Backend(state.range(0))));
}
BENCHMARK(BM_OurFirstRows)->Arg(int(Backend::Firebird))->Arg(int(Backend::SQLite))->Unit(benchmark::kMicrosecond);

void BM_QtFirstRows(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QtFirst(Backend(state.range(0))));
}
BENCHMARK(BM_QtFirstRows)->Arg(int(Backend::Firebird))->Arg(int(Backend::SQLite))->Unit(benchmark::kMicrosecond);

template <typename F>
double MicrosPerRun(F work, int runs)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        benchmark::DoNotOptimize(work());
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / runs;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    platform::db::RegisterBuiltInDrivers();
    sqliteFile = bench::SQLite10File(kRows);
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--child="))
            return RunChild(QString::fromLatin1(argv[i] + 8));
    bench::Firebird10Table(kRows);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Alternating runs, the best of each: a busy machine slows both alike.
    for (Backend backend : {Backend::Firebird, Backend::SQLite}) {
        const int runs = backend == Backend::Firebird ? 20 : 200;
        double ours = 1e300, reference = 1e300;
        for (int round = 0; round < 7; ++round) {
            ours = std::min(ours, MicrosPerRun([&] { return OurFirst(backend); }, runs));
            reference = std::min(reference, MicrosPerRun([&] { return QtFirst(backend); }, runs));
        }
        if (OurFirst(backend) != QtFirst(backend)) {
            std::fprintf(stderr, "%s: the two sides read different values\n", bench::BackendName(backend));
            return 1;
        }
        bench::PrintResult(QStringLiteral("first_50_of_1m_%1").arg(bench::BackendName(backend)), ours, reference,
                           QStringLiteral("us"));
    }
    for (const char* backend : {"firebird", "sqlite"}) {
        double ours = 1e300, reference = 1e300;
        for (int round = 0; round < 3; ++round) {
            ours = std::min(ours, ChildPeak(QStringLiteral("ours-first-%1").arg(QLatin1String(backend))));
            reference = std::min(reference, ChildPeak(QStringLiteral("qt-first-%1").arg(QLatin1String(backend))));
        }
        bench::PrintResult(QStringLiteral("first_50_of_1m_%1_peak_memory").arg(QLatin1String(backend)), ours, reference,
                           QStringLiteral("MB"));
    }
    qint64 ourSum = 0, vectorSum = 0;
    const double ours = ChildPeak(QStringLiteral("ours-whole-sqlite"), &ourSum);
    const double reference = ChildPeak(QStringLiteral("vector-whole-sqlite"), &vectorSum);
    if (ourSum != vectorSum) {
        std::fprintf(stderr, "the whole table read differently (%lld, %lld)\n", ourSum, vectorSum);
        return 1;
    }
    bench::PrintResult(QStringLiteral("whole_1m_sqlite_peak_memory"), ours, reference, QStringLiteral("MB"));
    return 0;
}
