// ConvertSQLDialect for "MSSQL" over a corpus of statements, one by one and as one joined script,
// next to six plain substring replacements (QString::replace) over the same text.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>

#include <chrono>
#include <cstdio>

#include "bench/BenchResult.h"
#include "components/KvAdQuery.h"

#include <QFileInfo>

namespace {

// ../shared/bench/sql-corpus.txt from the repository root (this file lies in <root>/bench).
QString corpusPath =
    QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../shared/bench/sql-corpus.txt");

// The corpus is read once, on the first call, and kept in a static list; an unreadable file prints
// the path and ends the program with status 1. Empty lines are dropped, and a line keeps any "\r"
// before its "\n" because only "\n" splits.
const QStringList& Corpus()
{
    static const QStringList lines = [] {
        QFile file(corpusPath);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(corpusPath));
            std::exit(1);
        }
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }();
    return lines;
}

// Built once from the cached corpus: lines "A" and "B" give "A\r\nB", so the script holds every
// statement in a single string.
const QString& Script()
{
    static const QString script = Corpus().join(QStringLiteral("\r\n"));
    return script;
}

// The reference: the six replacements a naive translation would start with.
QString PlainReplacements(QString text)
{
    // The text is taken by value, so these in-place replacements change this copy and never the
    // corpus. Each replacement runs over the result of the previous one.
    text.replace(QLatin1String("FIRST"), QLatin1String("TOP"));
    text.replace(QLatin1String("||"), QLatin1String("+"));
    text.replace(QLatin1String("STARTING WITH"), QLatin1String("LIKE"));
    text.replace(QLatin1String("EXECUTE PROCEDURE"), QLatin1String("EXEC"));
    text.replace(QLatin1String("AS TIMESTAMP)"), QLatin1String("AS DATETIME)"));
    text.replace(QLatin1String("RDB$DATABASE"), QLatin1String("INFORMATION_SCHEMA.VIEWS"));
    return text;
}

void BM_TranslateLines(benchmark::State& state)
{
    for (auto _ : state)
        for (const QString& line : Corpus())
            benchmark::DoNotOptimize(ConvertSQLDialect(QStringLiteral("MSSQL"), line));
    // Items are statements, so the reported rate is statements per second for every benchmark
    // here. Lines and script are then measured on the same basis.
    state.SetItemsProcessed(state.iterations() * Corpus().size());
}
BENCHMARK(BM_TranslateLines)->Unit(benchmark::kMillisecond);

void BM_TranslateScript(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ConvertSQLDialect(QStringLiteral("MSSQL"), Script()));
    // One call translates the whole script, yet it counts as every statement of the corpus, as in
    // the per-line benchmark.
    state.SetItemsProcessed(state.iterations() * Corpus().size());
}
BENCHMARK(BM_TranslateScript)->Unit(benchmark::kMillisecond);

void BM_PlainReplaceLines(benchmark::State& state)
{
    for (auto _ : state)
        for (const QString& line : Corpus())
            benchmark::DoNotOptimize(PlainReplacements(line));
    state.SetItemsProcessed(state.iterations() * Corpus().size());
}
BENCHMARK(BM_PlainReplaceLines)->Unit(benchmark::kMillisecond);

void BM_PlainReplaceScript(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainReplacements(Script()));
    state.SetItemsProcessed(state.iterations() * Corpus().size());
}
BENCHMARK(BM_PlainReplaceScript)->Unit(benchmark::kMillisecond);

// Best of several runs, in microseconds per statement.
template <typename F>
double MicrosPerStatement(F work)
{
    // Best of five runs, divided by the number of statements: a best run of 25,000 µs over 5,000
    // statements gives 5 µs per statement.
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        best = std::min(best, spent.count());
    }
    return best / Corpus().size();
}

}  // namespace

// The RESULT lines come from the hand timings below, not from the framework's runs, which only
// print their own table.
int main(int argc, char** argv)
{
    // --corpus=<file> overrides the corpus next to the repository.
    for (int i = 1; i < argc; ++i) {
        // "--corpus=" has 9 characters, so mid(9) is the path. It must be set before the first
        // Corpus() call, because the list is cached from then on.
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--corpus=")))
            corpusPath = arg.mid(9);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double linesOurs = MicrosPerStatement([] {
        for (const QString& line : Corpus())
            benchmark::DoNotOptimize(ConvertSQLDialect(QStringLiteral("MSSQL"), line));
    });
    const double linesRef = MicrosPerStatement([] {
        for (const QString& line : Corpus())
            benchmark::DoNotOptimize(PlainReplacements(line));
    });
    const double scriptOurs =
        MicrosPerStatement([] { benchmark::DoNotOptimize(ConvertSQLDialect(QStringLiteral("MSSQL"), Script())); });
    const double scriptRef = MicrosPerStatement([] { benchmark::DoNotOptimize(PlainReplacements(Script())); });
    // Rates are 1e6 divided by microseconds per statement: 5 µs gives 200,000 statements per
    // second.
    std::printf("statements: %lld; per second: lines %.0f (plain %.0f), script %.0f (plain %.0f)\n",
                static_cast<long long>(Corpus().size()), 1e6 / linesOurs, 1e6 / linesRef, 1e6 / scriptOurs,
                1e6 / scriptRef);
    bench::PrintResult(QStringLiteral("translate_lines"), linesOurs, linesRef, QStringLiteral("us"));
    bench::PrintResult(QStringLiteral("translate_script"), scriptOurs, scriptRef, QStringLiteral("us"));
    return 0;
}
