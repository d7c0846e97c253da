// Opening a 100,000-row Firebird table through our dataset with every row fetched, next to a bare
// libfbclient fetch loop that keeps the same values in a vector of its own, in the same run. Needs the
// test server (TABULIX_FB_DATABASE or the default); the table is made once and kept for later runs.
#include <benchmark/benchmark.h>
#include <ibase.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchFirebird.h"
#include "bench/BenchResult.h"
#include "platform/db/BuiltInDrivers.h"
#include "platform/db/Query.h"

namespace {

constexpr int kRows = 100000;

QString table;
isc_db_handle bareAttachment = 0;

TADConnection& Connection() { return bench::FirebirdConnection(); }

QString SelectSql() { return QStringLiteral("SELECT ID, AD, KUTLE, TARIH FROM %1").arg(table); }

// Times the open only; the rows are freed after the clock stops.
int OpenThroughDataSet(double* millis = nullptr)
{
    TADQuery q;
    q.SetConnection(&Connection());
    q.FetchOptions.Mode = fmAll;
    q.SQL.SetText(SelectSql());
    const auto start = std::chrono::steady_clock::now();
    q.Open();
    if (millis)
        *millis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return q.RecordCount();
}

// What the reference keeps of each row: the values as the client library gives them, the text copied.
struct BareRow {
    int id;
    std::string name;
    double mass;
    ISC_TIMESTAMP when;
};
std::vector<BareRow> kept;  // emptied between runs, outside the clock

// The reference: prepare, execute and fetch every row with the client library alone, keeping the values.
int BareFetch()
{
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    isc_stmt_handle stmt = 0;
    if (!bareAttachment)
        bench::AttachBare(bareAttachment);
    db = bareAttachment;
    static char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
    isc_start_transaction(status, &tr, 1, &db, sizeof tpb, tpb);
    isc_dsql_allocate_statement(status, &db, &stmt);
    std::vector<char> daStorage(XSQLDA_LENGTH(4));
    auto* da = reinterpret_cast<XSQLDA*>(daStorage.data());
    da->version = SQLDA_VERSION1;
    da->sqln = 4;
    const QByteArray sql = SelectSql().toUtf8();
    if (isc_dsql_prepare(status, &tr, &stmt, 0, sql.constData(), SQL_DIALECT_V6, da)) {
        std::fprintf(stderr, "prepare failed\n");
        std::exit(1);
    }
    std::vector<std::vector<char>> buffers(4);
    std::vector<short> nulls(4);
    for (int i = 0; i < 4; ++i) {
        buffers[i].resize(da->sqlvar[i].sqllen + 2);
        da->sqlvar[i].sqldata = buffers[i].data();
        da->sqlvar[i].sqlind = &nulls[i];
    }
    isc_dsql_execute(status, &tr, &stmt, SQL_DIALECT_V6, nullptr);
    int rows = 0;
    while (isc_dsql_fetch(status, &stmt, SQL_DIALECT_V6, da) == 0) {
        const auto* text = reinterpret_cast<const short*>(buffers[1].data());
        kept.push_back({*reinterpret_cast<const int*>(buffers[0].data()),
                        nulls[1] < 0 ? std::string() : std::string(buffers[1].data() + 2, size_t(*text)),
                        *reinterpret_cast<const double*>(buffers[2].data()),
                        *reinterpret_cast<const ISC_TIMESTAMP*>(buffers[3].data())});
        ++rows;
    }
    isc_dsql_free_statement(status, &stmt, DSQL_drop);
    isc_commit_transaction(status, &tr);
    return rows;
}

void BM_OpenThroughDataSet(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenThroughDataSet(nullptr));
}
BENCHMARK(BM_OpenThroughDataSet)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareFetch(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(BareFetch());
        state.PauseTiming();
        kept = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareFetch)->Unit(benchmark::kMillisecond)->Iterations(3);

template <typename F>
double BestMillis(F work, int runs)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        kept = {};
        const auto start = std::chrono::steady_clock::now();
        const int rows = work();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        if (rows != kRows) {
            std::fprintf(stderr, "expected %d rows, got %d\n", kRows, rows);
            std::exit(1);
        }
        best = std::min(best, spent.count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    platform::db::RegisterBuiltInDrivers();
    table = bench::RowsTable(kRows);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Alternating runs, the best of each: a busy machine slows both alike.
    double ours = 1e300, reference = 1e300;
    for (int run = 0; run < 7; ++run) {
        double millis = 0;
        if (OpenThroughDataSet(&millis) != kRows)
            return 1;
        ours = std::min(ours, millis);
        reference = std::min(reference, BestMillis(BareFetch, 1));
    }
    ISC_STATUS_ARRAY status;
    isc_detach_database(status, &bareAttachment);
    bench::PrintResult(QStringLiteral("fetch_100k_rows"), ours, reference, QStringLiteral("ms"));
    return 0;
}
