// Ini files: load a 5,000-key file (50 sections of 100 keys) and look every key up, with our
// TMemIniFile and TIniFile next to QSettings (IniFormat) reading the same file in the same run; and
// the lookups alone on an already loaded file. Then the peak memory of reading an 8 MB file, of
// blank lines and of short keys, next to QSettings reading the same file.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <malloc.h>

#include "bench/BenchResult.h"
#include "bench/PeakMemory.h"
#include "platform/core/IniFile.h"

namespace {

constexpr int kSections = 50;
constexpr int kKeysPerSection = 100;

struct Fixture {
    QTemporaryDir dir;
    QString path;
    QStringList sections, keys, qsettingsKeys;

    Fixture()
    {
        path = dir.filePath(QStringLiteral("bench.ini"));
        QByteArray text;
        for (int s = 0; s < kSections; ++s) {
            const QString section = QStringLiteral("Section%1").arg(s, 2, 10, QLatin1Char('0'));
            text += '[' + section.toUtf8() + "]\r\n";
            for (int k = 0; k < kKeysPerSection; ++k) {
                const QString key = QStringLiteral("Key%1").arg(k, 3, 10, QLatin1Char('0'));
                text += key.toUtf8() + "=Value of " + section.toUtf8() + ' ' + key.toUtf8() + "\r\n";
                sections << section;
                keys << key;
                qsettingsKeys << section + QLatin1Char('/') + key;
            }
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write the ini file");
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

template <class Ini>
void LookUpAll(Ini& ini, const Fixture& f)
{
    for (qsizetype i = 0; i < f.keys.size(); ++i)
        benchmark::DoNotOptimize(ini.ReadString(f.sections[i], f.keys[i], QString()));
}

void LookUpAll(QSettings& settings, const Fixture& f)
{
    for (const QString& key : f.qsettingsKeys)
        benchmark::DoNotOptimize(settings.value(key).toString());
}

void BM_MemIni_LoadLookup5000(benchmark::State& state)
{
    const Fixture& f = Shared();
    for (auto _ : state) {
        platform::TMemIniFile ini(f.path);
        LookUpAll(ini, f);
    }
}

void BM_Ini_LoadLookup5000(benchmark::State& state)
{
    const Fixture& f = Shared();
    for (auto _ : state) {
        platform::TIniFile ini(f.path);
        LookUpAll(ini, f);
    }
}

void BM_QSettings_LoadLookup5000(benchmark::State& state)
{
    const Fixture& f = Shared();
    for (auto _ : state) {
        QSettings settings(f.path, QSettings::IniFormat);
        LookUpAll(settings, f);
    }
}

void BM_MemIni_Lookup5000(benchmark::State& state)
{
    const Fixture& f = Shared();
    platform::TMemIniFile ini(f.path);
    for (auto _ : state)
        LookUpAll(ini, f);
}

void BM_QSettings_Lookup5000(benchmark::State& state)
{
    const Fixture& f = Shared();
    QSettings settings(f.path, QSettings::IniFormat);
    LookUpAll(settings, f);  // parsed on first use
    for (auto _ : state)
        LookUpAll(settings, f);
}

// The peak memory above what the process held before, of reading the file and one lookup.
template <class Read>
double PeakOf(Read read)
{
    malloc_trim(0);
    bench::ResetPeakMemory();
    const double before = bench::PeakMegabytes();
    read();
    const double peak = bench::PeakMegabytes() - before;
    malloc_trim(0);
    return peak;
}

void PrintPeakMemory(const char* name, QByteArray (*line)(int))
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.ini"));
    {
        QByteArray text("[S]\r\n");
        for (int i = 0; text.size() < 8 * 1024 * 1024; ++i)
            text += line(i);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write the ini file");
    }
    const double ours = PeakOf([&] {
        platform::TMemIniFile ini(path);
        benchmark::DoNotOptimize(ini.ReadString(QStringLiteral("S"), QStringLiteral("K1")));
    });
    const double reference = PeakOf([&] {
        QSettings settings(path, QSettings::IniFormat);
        benchmark::DoNotOptimize(settings.value(QStringLiteral("S/K1")).toString());
    });
    bench::PrintResult(QString::fromLatin1(name), ours, reference, QStringLiteral("MB"));
}

BENCHMARK(BM_MemIni_LoadLookup5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ini_LoadLookup5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QSettings_LoadLookup5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemIni_Lookup5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QSettings_Lookup5000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Shared();
    bench::Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);

    bench::PrintPairs(
        recorder, {
                      {"ini_load_lookup_5000_memini", "BM_MemIni_LoadLookup5000", "BM_QSettings_LoadLookup5000", "us"},
                      {"ini_load_lookup_5000_direct", "BM_Ini_LoadLookup5000", "BM_QSettings_LoadLookup5000", "us"},
                      {"ini_lookup_5000_loaded", "BM_MemIni_Lookup5000", "BM_QSettings_Lookup5000", "us"},
                  });
    PrintPeakMemory("ini_peak_memory_8mb_blank_lines", [](int) { return QByteArray("\r\n"); });
    PrintPeakMemory("ini_peak_memory_8mb_short_keys",
                    [](int i) { return "K" + QByteArray::number(i).rightJustified(7, '0') + "=v\r\n"; });
    benchmark::Shutdown();
    return 0;
}
