// Inserting 10,000 rows of the 10-column table with parameters in one transaction: our query (its
// statement prepared once, ExecSQL per row) next to Qt's own driver (QSqlQuery prepared once, exec per
// row), on Firebird and on SQLite, in the same run. Then posting 1,000 rows one by one through a
// dataset inside the program's transaction, each read back as stored: our query (Append, Post) next to
// Qt's QSqlTableModel (insertRecord, submitted at once and read back by its key). Each run fills a
// table made anew outside the clock; the values are made before it. Needs the Firebird test server
// (TABULIX_FB_DATABASE or the default).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QUuid>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/BenchResult.h"
#include "bench/BenchTables.h"
#include "bench/DriverPeers.h"
#include "platform/core/DateTime.h"
#include "platform/db/BuiltInDrivers.h"
#include "platform/db/Query.h"

namespace {

using bench::Backend;
using platform::TBcd;

constexpr int kRows = 10000;
constexpr int kPosted = 1000;

QString sqliteFile;
QString table;

const QString kInsert = QStringLiteral(
    "INSERT INTO %1 (ID, B, N, AD, TARIH, ZAMAN, I2, N2, AD2, ZAMAN2) "
    "VALUES (:ID, :B, :N, :AD, :TARIH, :ZAMAN, :I2, :N2, :AD2, :ZAMAN2)");

std::vector<bench::Row10> rows;                  // ours
std::vector<std::array<QVariant, 10>> qtValues;  // the same values as Qt takes them

void MakeValues()
{
    const double start = platform::EncodeDate(2000, 1, 1);
    for (int i = 1; i <= kRows; ++i) {
        bench::Row10 r;
        r.id = i;
        r.b = i * 10000000007LL;
        r.n = TBcd(qint64(i) * 12345 % 100000000, 4);
        r.ad = QStringLiteral("Çağrı Öğüt %1").arg(i);
        r.tarih = start + i % 10000;
        r.zaman = start + i / 86400.0;
        r.i2 = -i;
        r.n2 = TBcd(-r.n.Units(), 4);
        r.ad2 = QStringLiteral("Şişli %1").arg(i);
        r.zaman2 = r.zaman + 0.5;
        rows.push_back(r);
        qtValues.push_back({r.id, r.b, r.n.ToDouble(), r.ad, platform::DateTimeToQDateTime(r.tarih).date(),
                            platform::DateTimeToQDateTime(r.zaman), r.i2, r.n2.ToDouble(), r.ad2,
                            platform::DateTimeToQDateTime(r.zaman2)});
    }
}

void NewTable(Backend backend)
{
    TADConnection& c = bench::OurConnection(backend, sqliteFile);
    if (!table.isEmpty())
        c.ExecSQL(QStringLiteral("DROP TABLE %1").arg(table));
    table = QStringLiteral("BENCH_INS_") + QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();
    c.ExecSQL(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, bench::TableColumnsSql()));
}

void DropTable(Backend backend)
{
    if (!table.isEmpty())
        bench::OurConnection(backend, sqliteFile).ExecSQL(QStringLiteral("DROP TABLE %1").arg(table));
    table.clear();
}

void OurInsert(Backend backend)
{
    TADConnection& c = bench::OurConnection(backend, sqliteFile);
    TADQuery q;
    q.SetConnection(&c);
    q.SQL.SetText(kInsert.arg(table));
    TParam* p[10];
    for (int i = 0; i < 10; ++i)
        p[i] = q.Params().Items(i);
    p[2]->DataType = p[7]->DataType = ftFMTBcd;
    c.StartTransaction();
    for (const bench::Row10& r : rows) {
        p[0]->SetAsInteger(int(r.id));
        p[1]->SetAsLargeInt(r.b);
        p[2]->SetValue(QVariant::fromValue(r.n));
        p[3]->SetAsString(r.ad);
        p[4]->SetAsDate(r.tarih);
        p[5]->SetAsDateTime(r.zaman);
        p[6]->SetAsInteger(int(r.i2));
        p[7]->SetValue(QVariant::fromValue(r.n2));
        p[8]->SetAsString(r.ad2);
        p[9]->SetAsDateTime(r.zaman2);
        q.ExecSQL();
    }
    c.Commit();
}

void QtInsert(Backend backend)
{
    QSqlDatabase db = bench::QtConnection(backend, sqliteFile);
    db.transaction();
    {
        QSqlQuery q(db);
        if (!q.prepare(kInsert.arg(table))) {
            std::fprintf(stderr, "Qt's prepare failed: %s\n", qPrintable(q.lastError().text()));
            std::exit(1);
        }
        for (const auto& values : qtValues) {
            for (int i = 0; i < 10; ++i)
                q.bindValue(i, values[size_t(i)]);
            if (!q.exec()) {
                std::fprintf(stderr, "Qt's insert failed: %s\n", qPrintable(q.lastError().text()));
                std::exit(1);
            }
        }
    }
    db.commit();
}

void OurPost(Backend backend)
{
    TADConnection& c = bench::OurConnection(backend, sqliteFile);
    c.StartTransaction();
    {
        TADQuery q;
        q.SetConnection(&c);
        q.SQL.SetText(
            QStringLiteral("SELECT ID, B, N, AD, TARIH, ZAMAN, I2, N2, AD2, ZAMAN2 FROM %1 WHERE 1 = 0").arg(table));
        q.Open();
        TField* f[10];
        for (int i = 0; i < 10; ++i)
            f[i] = q.Fields(i);
        for (int i = 0; i < kPosted; ++i) {
            const bench::Row10& r = rows[size_t(i)];
            q.Append();
            f[0]->SetAsInteger(int(r.id));
            f[1]->SetAsLargeInt(r.b);
            f[2]->SetAsBCD(r.n);
            f[3]->SetAsString(r.ad);
            f[4]->SetAsDateTime(r.tarih);
            f[5]->SetAsDateTime(r.zaman);
            f[6]->SetAsInteger(int(r.i2));
            f[7]->SetAsBCD(r.n2);
            f[8]->SetAsString(r.ad2);
            f[9]->SetAsDateTime(r.zaman2);
            q.Post();
        }
    }
    c.Commit();
}

void QtPost(Backend backend)
{
    QSqlDatabase db = bench::QtConnection(backend, sqliteFile);
    db.transaction();
    {
        QSqlTableModel model(nullptr, db);
        model.setTable(table);
        model.setEditStrategy(QSqlTableModel::OnRowChange);
        for (int i = 0; i < kPosted; ++i) {
            const auto& values = qtValues[size_t(i)];
            QSqlRecord record = model.record();
            for (int c = 0; c < 10; ++c)
                record.setValue(c, values[size_t(c)]);
            if (!model.insertRecord(-1, record)) {
                std::fprintf(stderr, "Qt's post failed: %s\n", qPrintable(model.lastError().text()));
                std::exit(1);
            }
        }
    }
    db.commit();
}

template <typename F>
double Millis(Backend backend, F work, int expected = kRows)
{
    NewTable(backend);
    const auto start = std::chrono::steady_clock::now();
    work();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    TADQuery count;
    count.SetConnection(&bench::OurConnection(backend, sqliteFile));
    count.SQL.SetText(QStringLiteral("SELECT COUNT(*), SUM(N) FROM %1").arg(table));
    count.Open();
    if (count.Fields(0)->AsInteger() != expected) {
        std::fprintf(stderr, "%d rows inserted instead of %d\n", count.Fields(0)->AsInteger(), expected);
        std::exit(1);
    }
    return ms;
}

void BM_OurInsert(benchmark::State& state)
{
    const Backend backend = Backend(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        NewTable(backend);
        state.ResumeTiming();
        OurInsert(backend);
    }
    DropTable(backend);
}
BENCHMARK(BM_OurInsert)
    ->Arg(int(Backend::Firebird))
    ->Arg(int(Backend::SQLite))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_QtInsert(benchmark::State& state)
{
    const Backend backend = Backend(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        NewTable(backend);
        state.ResumeTiming();
        QtInsert(backend);
    }
    DropTable(backend);
}
BENCHMARK(BM_QtInsert)
    ->Arg(int(Backend::Firebird))
    ->Arg(int(Backend::SQLite))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    platform::db::RegisterBuiltInDrivers();
    const QString folder = QDir::temp().filePath(QStringLiteral("tabulix-bench"));
    QDir().mkpath(folder);
    sqliteFile = QDir(folder).filePath(QStringLiteral("insert.db"));
    MakeValues();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Alternating runs, the best of each: a busy machine slows both alike.
    for (Backend backend : {Backend::Firebird, Backend::SQLite}) {
        double ours = 1e300, reference = 1e300;
        for (int run = 0; run < 5; ++run) {
            ours = std::min(ours, Millis(backend, [&] { OurInsert(backend); }));
            reference = std::min(reference, Millis(backend, [&] { QtInsert(backend); }));
        }
        DropTable(backend);
        bench::PrintResult(QStringLiteral("insert_10k_%1").arg(bench::BackendName(backend)), ours, reference,
                           QStringLiteral("ms"));
    }
    for (Backend backend : {Backend::Firebird, Backend::SQLite}) {
        double ours = 1e300, reference = 1e300;
        for (int run = 0; run < 3; ++run) {
            ours = std::min(ours, Millis(
                                      backend, [&] { OurPost(backend); }, kPosted));
            reference = std::min(reference, Millis(
                                                backend, [&] { QtPost(backend); }, kPosted));
        }
        DropTable(backend);
        bench::PrintResult(QStringLiteral("post_1k_%1").arg(bench::BackendName(backend)), ours, reference,
                           QStringLiteral("ms"));
    }
    return 0;
}
