// Translation cost: TKvGenelCmp::_ over a 20,000-entry language file (keys near the start, near the
// end, and missing) and ControlDilYukle on a form of 500 controls, each next to the same work done
// with a QHash in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "bench/BenchResult.h"
#include "bench/Offscreen.h"
#include "general/FileSearch.h"
#include "general/KvGenelU.h"

namespace {

constexpr int kEntries = 20000;
constexpr int kKeysPerSet = 200;
constexpr int kControls = 500;

QString KeyText(int i) { return QStringLiteral("Kayıt işlemi numara %1 tamamlandı").arg(i); }
QString ValueText(int i) { return QStringLiteral("Record operation number %1 completed").arg(i); }
QString CaptionText(int i) { return QStringLiteral("Düğme başlığı %1").arg(i); }
QString CaptionTranslation(int i) { return QStringLiteral("Button caption %1").arg(i); }

// The language file, the tables built from it, and the key sets, made once.
struct Fixture {
    QTemporaryDir dir;
    TFileSearch table;
    TKvGenelCmp kv;
    QHash<QString, QString> hash;
    QStringList nearStart, nearEnd, missing;
    std::unique_ptr<QWidget> form;
    QList<QAbstractButton*> buttons;
    QList<QLabel*> labels;

    Fixture()
    {
        // Entries, then the form's captions both ways, so that every pass over the form flips it.
        QString text = QStringLiteral("Tabulix english\r\n");
        for (int i = 0; i < kEntries; ++i) {
            text += KeyText(i) + QLatin1Char('=') + ValueText(i) + QStringLiteral("\r\n");
            hash.insert(KeyText(i), ValueText(i));
        }
        for (int i = 0; i < kControls; ++i) {
            text += CaptionText(i) + QLatin1Char('=') + CaptionTranslation(i) + QStringLiteral("\r\n");
            text += CaptionTranslation(i) + QLatin1Char('=') + CaptionText(i) + QStringLiteral("\r\n");
            hash.insert(CaptionText(i), CaptionTranslation(i));
            hash.insert(CaptionTranslation(i), CaptionText(i));
        }
        const QString path = dir.filePath(QStringLiteral("english.lng"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the language file");
        file.write(text.toUtf8());
        file.close();
        table.SetFilename(path);
        kv.SetFileSearch(&table);

        for (int i = 0; i < kKeysPerSet; ++i) {
            nearStart << KeyText(i);
            nearEnd << KeyText(kEntries - 1 - i);
            missing << QStringLiteral("Bulunmayan metin %1").arg(i);
        }

        form = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(form.get());
        for (int i = 0; i < kControls; ++i) {
            if (i % 2 == 0) {
                auto* label = new QLabel(CaptionText(i));
                layout->addWidget(label);
                labels << label;
            } else {
                QAbstractButton* button = i % 4 == 1 ? static_cast<QAbstractButton*>(new QPushButton(CaptionText(i)))
                                                     : new QCheckBox(CaptionText(i));
                layout->addWidget(button);
                buttons << button;
            }
        }
        // Build the table's index now, so that no benchmark pays for it.
        benchmark::DoNotOptimize(kv._(nearStart.first()));
    }

    // What a plain Qt form would do with a QHash: look every control's text up and set it.
    void TranslateFormWithHash()
    {
        for (QLabel* label : form->findChildren<QLabel*>()) {
            const auto it = hash.constFind(label->text());
            if (it != hash.cend())
                label->setText(*it);
        }
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
            const auto it = hash.constFind(button->text());
            if (it != hash.cend())
                button->setText(*it);
        }
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void Translate(benchmark::State& state, const QStringList& keys)
{
    Fixture& f = Shared();
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.kv._(keys[i]));
        if (++i == keys.size())
            i = 0;
    }
}

void HashLookup(benchmark::State& state, const QStringList& keys)
{
    Fixture& f = Shared();
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.hash.value(keys[i], keys[i]));
        if (++i == keys.size())
            i = 0;
    }
}

void BM_Translate_NearStart(benchmark::State& s) { Translate(s, Shared().nearStart); }
void BM_Hash_NearStart(benchmark::State& s) { HashLookup(s, Shared().nearStart); }
void BM_Translate_NearEnd(benchmark::State& s) { Translate(s, Shared().nearEnd); }
void BM_Hash_NearEnd(benchmark::State& s) { HashLookup(s, Shared().nearEnd); }
void BM_Translate_Missing(benchmark::State& s) { Translate(s, Shared().missing); }
void BM_Hash_Missing(benchmark::State& s) { HashLookup(s, Shared().missing); }

void BM_ControlDilYukle_Form500(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
        f.kv.ControlDilYukle(f.form.get());
}

void BM_Hash_Form500(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
        f.TranslateFormWithHash();
}

BENCHMARK(BM_Translate_NearStart)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Hash_NearStart)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Translate_NearEnd)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Hash_NearEnd)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Translate_Missing)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Hash_Missing)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ControlDilYukle_Form500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Hash_Form500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    bench::OffscreenWithoutDisplay();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Shared();
    bench::Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);

    bench::PrintPairs(recorder, {
                                    {"lookup_near_start", "BM_Translate_NearStart", "BM_Hash_NearStart", "ns"},
                                    {"lookup_near_end", "BM_Translate_NearEnd", "BM_Hash_NearEnd", "ns"},
                                    {"lookup_missing", "BM_Translate_Missing", "BM_Hash_Missing", "ns"},
                                    {"form_500_controls", "BM_ControlDilYukle_Form500", "BM_Hash_Form500", "us"},
                                });
    benchmark::Shutdown();
    return 0;
}
