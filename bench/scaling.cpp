// Work that must grow in proportion to its input: each input is built at about 100 KB and at about
// 1 MB, and the RESULT line compares the time of the large one (ours) with the small one
// (reference). A linear path gives a ratio near 10; one that grows with the square of its input
// gives near 100.
#include <benchmark/benchmark.h>

#include <QString>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/BenchResult.h"
#include "components/KvAdQuery.h"
#include "components/KvStorage.h"
#include "platform/core/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Repeats the piece, numbered, until the text holds about `size` characters.
QString Repeat(qsizetype size, const std::function<QString(int)>& piece)
{
    QString text;
    for (int i = 0; text.size() < size; ++i)
        text += piece(i);
    return text;
}

struct Case {
    const char* name;
    std::function<QString(qsizetype)> input;
    std::function<void(const QString&)> work;
};

// Both sizes start from cold caches, so that the small input does not gain from fitting in them.
void EvictCaches()
{
    static std::vector<char> scratch(64 << 20);
    for (size_t i = 0; i < scratch.size(); i += 64)
        scratch[i] = char(scratch[i] + 1);
    benchmark::ClobberMemory();
}

double BestMillis(const Case& c, const QString& input)
{
    double best = 1e300;
    for (int run = 0; run < 11; ++run) {
        EvictCaches();
        const auto start = std::chrono::steady_clock::now();
        c.work(input);
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        best = std::min(best, spent.count());
    }
    return best;
}

auto Translate(const char* driver)
{
    return [driver](const QString& text) {
        benchmark::DoNotOptimize(ConvertSQLDialect(QString::fromLatin1(driver), text));
    };
}

// Loads a value store file of that text into a store without items.
void LoadValueStore(const QString& text)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(text.toUtf8());
    file.close();
    TKvValueStore store;
    store.Active = true;
    store.FileName = path;
    store.LoadFromFile();
    benchmark::DoNotOptimize(store.Items.size());
}

// Writes a value of each line's name into a store without items.
void WriteValueStore(const QString& text)
{
    TKvValueStore store;
    for (const QStringView name : QStringView(text).split(u'\n', Qt::SkipEmptyParts))
        store.WriteValue(name.toString(), 1);
    benchmark::DoNotOptimize(store.ReadValue(QStringLiteral("AYAR_0")));
}

// Adds a key of each line's name to an in-memory ini document, to two sections in turn.
void AddIniKeysInTurn(const QString& text)
{
    platform::TMemIniFile ini(QString{});
    int i = 0;
    for (const QStringView name : QStringView(text).split(u'\n', Qt::SkipEmptyParts))
        ini.WriteString((i++ % 2) ? QStringLiteral("B") : QStringLiteral("A"), name.toString(), QStringLiteral("1"));
    benchmark::DoNotOptimize(ini.ReadString(QStringLiteral("A"), QStringLiteral("K0")));
}

// clang-format off
const Case kCases[] = {
    {"scaling_extract", [](qsizetype n) {
         return Repeat(n, [](int i) { return QStringLiteral("SELECT EXTRACT(YEAR FROM CAST(A%1 AS DATE)) FROM T\r\n").arg(i); });
     }, Translate("MSSQL")},
    {"scaling_skip_batch", [](qsizetype n) {
         return Repeat(n, [](int i) { return QStringLiteral("SELECT SKIP 1 A%1 FROM T\r\n").arg(i); });
     }, Translate("MSSQL")},
    {"scaling_gen_id_insert", [](qsizetype n) {
         return Repeat(n, [](int i) { return QStringLiteral("INSERT INTO T (ID,A) VALUES (GEN_ID(G%1,1),'x')\r\n").arg(i); });
     }, Translate("MSSQL")},
    {"scaling_gen_id_firebird", [](qsizetype n) {
         return Repeat(n, [](int i) { return QStringLiteral("SELECT GEN_ID(G%1,1) FROM T;\r\n").arg(i); });
     }, Translate("IB")},
    {"scaling_named_blocks", [](qsizetype n) {
         return Repeat(n, [](int i) {
             return QStringLiteral("!001!B%1(SELECT MAX(ID) FROM T)!001 UNION SELECT A FROM U WHERE ID IN #001#B%1#001\r\n").arg(i);
         });
     }, Translate("IB")},
    {"scaling_voucher", [](qsizetype n) {
         return Repeat(n, [](int i) { return QStringLiteral("INSERT INTO F (NO,A) VALUES (GM_FISNOURET(%1)),'X')\r\n").arg(i % 10); });
     }, Translate("MSSQL")},
    {"scaling_value_store_load", [](qsizetype n) {
         return QStringLiteral("[KvStored]\r\n") +
                Repeat(n, [](int i) { return QStringLiteral("AYAR_%1=değer %1\r\n").arg(i); });
     }, LoadValueStore},
    {"scaling_value_store_write", [](qsizetype n) {
         return Repeat(n, [](int i) { return QStringLiteral("AYAR_%1\n").arg(i); });
     }, WriteValueStore},
    {"scaling_mem_ini_two_sections", [](qsizetype n) {
         return Repeat(n, [](int i) { return QStringLiteral("K%1\n").arg(i); });
     }, AddIniKeysInTurn},
};
// clang-format on

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    for (const Case& c : kCases) {
        const double small = BestMillis(c, c.input(100 * 1024));
        const double large = BestMillis(c, c.input(1024 * 1024));
        bench::PrintResult(QString::fromLatin1(c.name), large, small, QStringLiteral("ms"));
    }
    return 0;
}
