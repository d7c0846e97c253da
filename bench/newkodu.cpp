// Generator draws on Firebird: TKvGenelCmp::NewKodu (the statement through the query component and its
// dialect translation, the generator procedure of the database, the commit retaining every runner ends
// with) next to libfbclient alone running the same statement text, as the translation sends it
// (allocate, prepare, execute, fetch, free), followed by the same commit retaining, in the same run
// (with forced writes the commit waits for the disk, which neither side can help). Needs the test
// server (TABULIX_FB_DATABASE or the default).
#include <benchmark/benchmark.h>
#include <ibase.h>

#include <QCoreApplication>
#include <QUuid>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/BenchFirebird.h"
#include "bench/BenchResult.h"
#include "components/KvAdQuery.h"
#include "general/KvGenelU.h"
#include "platform/db/BuiltInDrivers.h"
#include "platform/db/Connection.h"
#include "text/SqlText.h"

namespace {

constexpr int kDraws = 1000;

QString generator;

TADConnection& Connection() { return bench::FirebirdConnection(); }

TKvGenelCmp& Component()
{
    static TKvGenelCmp component;
    return component;
}

void CreateGenerator()
{
    generator = QStringLiteral("G_BENCH_") + QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();
    Connection().ExecSQL(QStringLiteral("CREATE SEQUENCE %1").arg(generator));
    // The database's procedure behind GEN_ID in the library's Firebird SQL.
    Connection().ExecSQL(QStringLiteral(
        "CREATE OR ALTER PROCEDURE SP_GEN_ID (GEN_NAME VARCHAR(63), INCREMENT BIGINT) RETURNS (GEN_VALUE BIGINT) AS "
        "BEGIN EXECUTE STATEMENT 'SELECT GEN_ID(' || GEN_NAME || ', ' || INCREMENT || ') FROM RDB$DATABASE' "
        "INTO :GEN_VALUE; SUSPEND; END"));
}

void DropGenerator()
{
    if (Connection().InTransaction())
        Connection().Rollback();
    Connection().ExecSQL(QStringLiteral("DROP SEQUENCE %1").arg(generator));
}

qint64 OurDraw() { return Component().NewKodu(&Connection(), generator, 1); }

struct Bare {
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    QByteArray sql;
} bare;

void BareAttach()
{
    ISC_STATUS_ARRAY status;
    static char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
    bench::AttachBare(bare.db);
    if (isc_start_transaction(status, &bare.tr, 1, &bare.db, sizeof tpb, tpb)) {
        std::fprintf(stderr, "transaction failed\n");
        std::exit(1);
    }
    // The text our side sends: the statement NewKodu builds, translated as the query translates it.
    bare.sql =
        ConvertSQLDialect(QStringLiteral("IB"), kv::NewKoduSQL(generator, 1, TDatabaseType::dbtFirebird)).toUtf8();
}

void BareDetach()
{
    ISC_STATUS_ARRAY status;
    isc_commit_transaction(status, &bare.tr);
    isc_detach_database(status, &bare.db);
}

// The reference: the same select with the client library alone, then the same commit.
qint64 BareDraw()
{
    ISC_STATUS_ARRAY status;
    isc_stmt_handle stmt = 0;
    char daStorage[XSQLDA_LENGTH(1)];
    auto* da = reinterpret_cast<XSQLDA*>(daStorage);
    da->version = SQLDA_VERSION1;
    da->sqln = 1;
    ISC_INT64 value = 0;
    short null = 0;
    if (isc_dsql_allocate_statement(status, &bare.db, &stmt) ||
        isc_dsql_prepare(status, &bare.tr, &stmt, 0, bare.sql.constData(), SQL_DIALECT_V6, da)) {
        std::fprintf(stderr, "prepare failed\n");
        std::exit(1);
    }
    da->sqlvar[0].sqldata = reinterpret_cast<char*>(&value);
    da->sqlvar[0].sqlind = &null;
    isc_dsql_execute2(status, &bare.tr, &stmt, SQL_DIALECT_V6, nullptr, da);
    isc_dsql_free_statement(status, &stmt, DSQL_drop);
    isc_commit_retaining(status, &bare.tr);
    return value;
}

void BM_NewKodu(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(OurDraw());
}
BENCHMARK(BM_NewKodu)->Unit(benchmark::kMicrosecond)->Iterations(kDraws);

void BM_BareGenId(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(BareDraw());
}
BENCHMARK(BM_BareGenId)->Unit(benchmark::kMicrosecond)->Iterations(kDraws);

template <typename F>
double MicrosPerDraw(F draw)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kDraws; ++i)
        benchmark::DoNotOptimize(draw());
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kDraws;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    platform::db::RegisterBuiltInDrivers();
    CreateGenerator();
    BareAttach();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Alternating runs, the best of each: a busy machine slows both alike.
    double ours = 1e300, reference = 1e300;
    for (int run = 0; run < 5; ++run) {
        ours = std::min(ours, MicrosPerDraw(OurDraw));
        reference = std::min(reference, MicrosPerDraw(BareDraw));
    }
    BareDetach();
    DropGenerator();
    bench::PrintResult(QStringLiteral("newkodu_draw_with_commit"), ours, reference, QStringLiteral("us"));
    return 0;
}
