// Parameters by name: one ParamByName look-up among 40,000 parameters, and binding every one of
// 70,000 parameters by name (as a host fills a long statement), each next to the same work done
// with a QHash from name to parameter in the same run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

#include "bench/BenchResult.h"
#include "platform/db/Params.h"

namespace {

struct Fixture {
    QStringList names;  // as the host gives them: texts of their own, not the parameters' names
    TParams params;
    QHash<QString, TParam*> hash;

    explicit Fixture(int count)
    {
        QStringList sqlNames;
        for (int i = 0; i < count; ++i) {
            sqlNames << QStringLiteral("DEGER_%1").arg(i);
            names << QStringLiteral("DEGER_%1").arg(i);
        }
        params.SetNames(sqlNames);
        for (int i = 0; i < count; ++i)
            hash.insert(sqlNames[i], params.Items(i));
        // The index is built at the first look-up: no benchmark pays for it.
        benchmark::DoNotOptimize(params.FindParam(names.first()));
    }
};

Fixture& Lookups()
{
    static Fixture fixture(40000);
    return fixture;
}

Fixture& Binds()
{
    static Fixture fixture(70000);
    return fixture;
}

void BM_ParamByName_40000(benchmark::State& state)
{
    Fixture& f = Lookups();
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.params.ParamByName(f.names[i]));
        if (++i == f.names.size())
            i = 0;
    }
}

void BM_Hash_40000(benchmark::State& state)
{
    Fixture& f = Lookups();
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.hash.value(f.names[i]));
        if (++i == f.names.size())
            i = 0;
    }
}

void BM_BindByName_70000(benchmark::State& state)
{
    Fixture& f = Binds();
    for (auto _ : state)
        for (qsizetype i = 0; i < f.names.size(); ++i)
            f.params.ParamByName(f.names[i])->SetAsInteger(int(i));
}

void BM_HashBind_70000(benchmark::State& state)
{
    Fixture& f = Binds();
    for (auto _ : state)
        for (qsizetype i = 0; i < f.names.size(); ++i)
            f.hash.value(f.names[i])->SetAsInteger(int(i));
}

BENCHMARK(BM_ParamByName_40000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Hash_40000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_BindByName_70000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HashBind_70000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    bench::PrintPairs(recorder, {
                                    {"param_by_name_40000", "BM_ParamByName_40000", "BM_Hash_40000", "ns"},
                                    {"bind_by_name_70000", "BM_BindByName_70000", "BM_HashBind_70000", "ms"},
                                });
    benchmark::Shutdown();
    return 0;
}
