// A 20 MB file compressed and stored into a Firebird blob through the service component, then read
// back and inflated, next to zlib alone on the same bytes with a bare libfbclient blob write and
// read in the same run. Needs the test server (TABULIX_FB_DATABASE or the default).
#include <benchmark/benchmark.h>
#include <ibase.h>
#include <zlib.h>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUuid>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/BenchFirebird.h"
#include "bench/BenchResult.h"
#include "general/KvGenelU.h"
#include "platform/db/BuiltInDrivers.h"
#include "platform/db/Query.h"

namespace {

// 20 MiB, that is 20,971,520 bytes. MakeContent keeps appending lines until it reaches this size,
// then cuts off the overshoot, so every run works on exactly this many bytes.
constexpr qsizetype kFileSize = 20 * 1024 * 1024;

// Any failed step ends the whole process with exit code 1, so a broken store or read never turns
// up as a timing.
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "bench/blob: %s\n", what);
    std::exit(1);
}

// State shared by every store and read. Prepare must run before any of them and CleanUp only after
// all, since CleanUp drops the table and deletes the folder that holds the file.
QTemporaryDir* folder = nullptr;
QString table;
QString file;
// Kept so that ReadBare can size its inflate buffer and compare the inflated length against it.
QByteArray content;  // the file's bytes
// Both sides take their ids from this one counter, so rows stored by ours and by the bare path
// never collide on the primary key.
int nextId = 1;

TADConnection& Connection() { return bench::FirebirdConnection(); }

// One instance for the whole run, made on first use, so building it is not timed inside each store
// or read.
TKvGenelCmp& Kv()
{
    static TKvGenelCmp kv;
    return kv;
}

// Office-like content: text lines with numbers, and now and then a stretch of random bytes (an
// embedded picture), so that zlib has work of both kinds.
QByteArray MakeContent()
{
    // A fixed seed gives the same bytes on every run, so compression work stays comparable between
    // runs.
    QRandomGenerator random(27);
    QByteArray bytes;
    bytes.reserve(kFileSize);
    for (int line = 0; bytes.size() < kFileSize; ++line) {
        if (line % 400 == 399) {
            for (int i = 0; i < 4096; ++i)
                bytes += char(random.bounded(256));
            continue;
        }
        // The last argument pads the cents to two digits (7 becomes "07"); the Turkish letters
        // take two bytes each in UTF-8.
        bytes += QStringLiteral("%1;Sipariş %2;Müşteri %3;Tutar %4,%5 TL;Açıklama: ürün teslim edildi\r\n")
                     .arg(line)
                     .arg(random.bounded(100000))
                     .arg(random.bounded(5000))
                     .arg(random.bounded(100000))
                     .arg(random.bounded(100), 2, 10, QLatin1Char('0'))
                     .toUtf8();
    }
    bytes.truncate(kFileSize);
    return bytes;
}

void Prepare()
{
    // Owned through the global pointer and deleted in CleanUp; SetProgramDizini gets its path here
    // and an empty string there.
    folder = new QTemporaryDir;
    TKvGenelCmp::SetProgramDizini(folder->path());
    content = MakeContent();
    file = folder->filePath(QStringLiteral("siparisler.csv"));
    QFile out(file);
    // A short write fails the run, so both sides always read the complete file.
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
        Fail("cannot write the file");
    // The first 12 hex digits of a random UUID, upper-cased, give a fresh table name for each run.
    table = QStringLiteral("BENCH_BLOB_") + QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();
    Connection().ExecSQL(QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, DOSYAADI VARCHAR(255), "
                                        "BAGKODU VARCHAR(30), DOSYA_KAPASITE INTEGER, ZIPLI_DOSYA SMALLINT, "
                                        "DOSYA BLOB SUB_TYPE BINARY)")
                             .arg(table));
}

void CleanUp()
{
    Connection().ExecSQL(QStringLiteral("DROP TABLE %1").arg(table));
    TKvGenelCmp::SetProgramDizini(QString());
    delete folder;
}

// ---- Ours: the service component on our dataset layer ----

int StoreOurs()
{
    TADQuery q;
    q.SetConnection(&Connection());
    // No row has ID -1, so the dataset opens with the table's fields and no rows. OnNewRecord puts
    // the id reserved here into ID when a record is created.
    q.SQL.SetText(QStringLiteral("SELECT * FROM %1 WHERE ID = -1").arg(table));
    const int id = nextId++;
    q.OnNewRecord = [id](TDataSet* ds) { ds->FieldByName("ID")->SetAsInteger(id); };
    q.Open();
    // The component is handed the file's path, not its bytes, so reading the file from disk counts
    // in this timing, as it does in DeflateAlone.
    Kv().GDBAddEditFile(file, QStringLiteral("B-1"), q.FieldByName("DOSYA"), true, 0, true);
    return id;
}

void ReadOurs(int id)
{
    TADQuery q;
    q.SetConnection(&Connection());
    // The id is pasted into the SQL as text; it always comes from nextId.
    q.SQL.SetText(QStringLiteral("SELECT DOSYAADI, ZIPLI_DOSYA, DOSYA FROM %1 WHERE ID = %2").arg(table).arg(id));
    q.Open();
    Kv().GDBFileLoad(q.FieldByName("DOSYAADI")->AsString(), nullptr, q.FieldByName("DOSYA"), false, false, QString());
}

// ---- The reference: zlib alone and the client library alone ----

isc_db_handle bare = 0;

// In the Firebird status vector, status[0] == 1 with a nonzero status[1] means an error; the error
// is printed before the process exits.
void Check(const ISC_STATUS* status, const char* what)
{
    if (status[0] == 1 && status[1] != 0) {
        isc_print_status(status);
        Fail(what);
    }
}

void Attach() { bench::AttachBare(bare); }

// compressBound gives zlib's worst-case output size for the input, so compress2 cannot run out of
// room; the vector is then shrunk to the real compressed size.
std::vector<unsigned char> DeflateAlone()
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        Fail("cannot read the file");
    const QByteArray bytes = in.readAll();
    uLongf size = compressBound(uLong(bytes.size()));
    std::vector<unsigned char> out(size);
    if (compress2(out.data(), &size, reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        Fail("compress2");
    out.resize(size);
    return out;
}

int StoreBare()
{
    const std::vector<unsigned char> stream = DeflateAlone();
    ISC_STATUS_ARRAY status;
    isc_tr_handle tr = 0;
    isc_start_transaction(status, &tr, 1, &bare, 0, nullptr);
    Check(status, "start");
    isc_blob_handle blob = 0;
    ISC_QUAD blobId{};
    isc_create_blob2(status, &bare, &tr, &blob, &blobId, 0, nullptr);
    Check(status, "create blob");
    // isc_put_segment takes an unsigned short length, so the stream is written in pieces of at
    // most 65,535 bytes. A 140,000-byte stream, for example, goes out as 65,535, then 65,535, then
    // 8,930.
    for (size_t at = 0; at < stream.size(); at += 65535) {
        const auto n = static_cast<unsigned short>(std::min<size_t>(65535, stream.size() - at));
        isc_put_segment(status, &blob, n, reinterpret_cast<const char*>(stream.data() + at));
        Check(status, "put segment");
    }
    isc_close_blob(status, &blob);
    Check(status, "close blob");

    const int id = nextId++;
    // XSQLDA_LENGTH(3) covers the descriptor header plus three XSQLVAR entries; the char vector
    // owns that memory.
    std::vector<char> daStorage(XSQLDA_LENGTH(3));
    auto* da = reinterpret_cast<XSQLDA*>(daStorage.data());
    da->version = SQLDA_VERSION1;
    da->sqln = da->sqld = 3;
    ISC_LONG idValue = id, size = ISC_LONG(stream.size());
    short notNull = 0;
    // Adding 1 to the type sets its nullable bit, so the client reads sqlind. All three parameters
    // share notNull = 0, meaning none of them is null.
    const auto bind = [&](int i, short type, short len, void* data) {
        da->sqlvar[i].sqltype = short(type + 1);
        da->sqlvar[i].sqllen = len;
        da->sqlvar[i].sqlscale = 0;
        da->sqlvar[i].sqldata = static_cast<char*>(data);
        da->sqlvar[i].sqlind = &notNull;
    };
    // The bind order matches the three placeholders of the INSERT: ID, then DOSYA_KAPASITE (the
    // compressed size), then DOSYA (the blob id written above).
    bind(0, SQL_LONG, sizeof idValue, &idValue);
    bind(1, SQL_LONG, sizeof size, &size);
    bind(2, SQL_BLOB, sizeof blobId, &blobId);
    const QByteArray sql =
        QStringLiteral("INSERT INTO %1 (ID, DOSYA_KAPASITE, DOSYA) VALUES (?, ?, ?)").arg(table).toUtf8();
    isc_dsql_exec_immed2(status, &bare, &tr, 0, sql.constData(), SQL_DIALECT_V6, da, nullptr);
    Check(status, "insert");
    isc_commit_transaction(status, &tr);
    Check(status, "commit");
    return id;
}

void ReadBare(int id)
{
    ISC_STATUS_ARRAY status;
    isc_tr_handle tr = 0;
    isc_stmt_handle stmt = 0;
    // A read-only, read-committed transaction parameter block.
    static char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
    isc_start_transaction(status, &tr, 1, &bare, sizeof tpb, tpb);
    Check(status, "start");
    isc_dsql_allocate_statement(status, &bare, &stmt);
    std::vector<char> daStorage(XSQLDA_LENGTH(1));
    auto* da = reinterpret_cast<XSQLDA*>(daStorage.data());
    da->version = SQLDA_VERSION1;
    // Only sqln is set: prepare fills in the type of the single output column.
    da->sqln = 1;
    const QByteArray sql = QStringLiteral("SELECT DOSYA FROM %1 WHERE ID = %2").arg(table).arg(id).toUtf8();
    isc_dsql_prepare(status, &tr, &stmt, 0, sql.constData(), SQL_DIALECT_V6, da);
    Check(status, "prepare");
    ISC_QUAD blobId{};
    short isNull = 0;
    // Pointed at the locals after prepare, so that the fetch writes the blob id into blobId.
    da->sqlvar[0].sqldata = reinterpret_cast<char*>(&blobId);
    da->sqlvar[0].sqlind = &isNull;
    isc_dsql_execute(status, &tr, &stmt, SQL_DIALECT_V6, nullptr);
    Check(status, "execute");
    if (isc_dsql_fetch(status, &stmt, SQL_DIALECT_V6, da) != 0)
        Fail("fetch");
    isc_blob_handle blob = 0;
    isc_open_blob2(status, &bare, &tr, &blob, &blobId, 0, nullptr);
    Check(status, "open blob");
    std::vector<char> stream;
    char segment[65535];
    for (;;) {
        unsigned short got = 0;
        // A nonzero return with isc_segment means the segment did not fit in the buffer, but the
        // bytes read still count and the loop goes on. Any other nonzero return, the end of the
        // blob included, stops reading.
        const ISC_STATUS rc = isc_get_segment(status, &blob, &got, sizeof segment, segment);
        if (rc != 0 && status[1] != isc_segment)
            break;
        stream.insert(stream.end(), segment, segment + got);
    }
    isc_close_blob(status, &blob);
    isc_dsql_free_statement(status, &stmt, DSQL_drop);
    isc_commit_transaction(status, &tr);
    // zlib alone, into a buffer of the known size.
    std::vector<unsigned char> out(size_t(content.size()));
    uLongf length = uLongf(out.size());
    // The inflated length must equal the original size, otherwise the run fails.
    if (uncompress(out.data(), &length, reinterpret_cast<const Bytef*>(stream.data()), uLong(stream.size())) != Z_OK ||
        length != uLongf(content.size()))
        Fail("uncompress");
}

// ---- The benchmarks ----

void BM_StoreOurs(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(StoreOurs());
}
// A fixed five iterations each, since one iteration moves 20 MB.
BENCHMARK(BM_StoreOurs)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StoreBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(StoreBare());
}
BENCHMARK(BM_StoreBare)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReadOurs(benchmark::State& state)
{
    // The row is stored once, outside the timed loop, so each iteration times only the read of
    // that same row.
    const int id = StoreOurs();
    for (auto _ : state)
        ReadOurs(id);
}
BENCHMARK(BM_ReadOurs)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReadBare(benchmark::State& state)
{
    const int id = StoreBare();
    for (auto _ : state)
        ReadBare(id);
}
BENCHMARK(BM_ReadBare)->Unit(benchmark::kMillisecond)->Iterations(5);

// The comparison: best of five, ours and the reference taking turns, so that a busy disk or server
// weighs on both alike.
struct Best {
    // Starting at 1e300 lets the first std::min always take the measured time.
    double storeOurs = 1e300, storeBare = 1e300, readOurs = 1e300, readBare = 1e300;
};

template <typename F>
double Millis(F work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

Best Compare()
{
    Best best;
    for (int run = 0; run < 5; ++run) {
        int ours = 0, bare = 0;
        // Each round runs in the order store ours, store bare, read ours, read bare; each read
        // uses the id stored earlier in the same round.
        best.storeOurs = std::min(best.storeOurs, Millis([&] { ours = StoreOurs(); }));
        best.storeBare = std::min(best.storeBare, Millis([&] { bare = StoreBare(); }));
        best.readOurs = std::min(best.readOurs, Millis([&] { ReadOurs(ours); }));
        best.readBare = std::min(best.readBare, Millis([&] { ReadBare(bare); }));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The drivers must be registered before Prepare runs its first SQL through the connection.
    platform::db::RegisterBuiltInDrivers();
    Prepare();
    Attach();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The alternating comparison runs after the benchmark library's own runs, and on the same
    // table.
    const Best best = Compare();
    ISC_STATUS_ARRAY status;
    // The bare attachment is detached before CleanUp drops the table.
    isc_detach_database(status, &bare);
    CleanUp();
    // Ours is passed first and the reference second, both as best-of-five milliseconds.
    bench::PrintResult(QStringLiteral("blob_store_20mb"), best.storeOurs, best.storeBare, QStringLiteral("ms"));
    bench::PrintResult(QStringLiteral("blob_read_20mb"), best.readOurs, best.readBare, QStringLiteral("ms"));
    return 0;
}
