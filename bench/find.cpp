// The grid's find window searching a text that no cell holds, over 1,000,000 records of 20 text
// columns (the window's search as the user starts it: from the first record, the cursor moved record
// by record with the application's events handled as it goes, then back to where it began), next
// to a plain loop that reads the same rows of the same dataset by index and compares the same folded
// texts. Alternating runs, the best of each.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>

#include <chrono>
#include <cstdio>
#include <memory>

#include "bench/BenchResult.h"
#include "bench/Offscreen.h"
#include "components/KVDG_FindDialogU.h"
#include "components/KVRXDBGrid.h"
#include "platform/core/TurkishCase.h"
#include "platform/db/MemoryData.h"

namespace {

constexpr int kRows = 1000000;
constexpr int kColumns = 20;
constexpr int kRuns = 3;

const QStringList kWords = {"Işık",   "ılık",  "İzmir", "Iğdır", "kırmızı", "istanbul", "Çanakkale", "Muğla",
                            "Şırnak", "Düzce", "Ağrı",  "Gümüş", "öğle",    "Hidrojen", "Helyum",    "Lityum"};

std::unique_ptr<TJvMemoryData> MakeDataSet()
{
    auto table = std::make_unique<TJvMemoryData>();
    for (int c = 0; c < kColumns; ++c)
        table->AddFieldDef(QStringLiteral("ALAN%1").arg(c + 1), ftString, 30);
    table->Open();
    table->DisableControls();
    TField* fields[kColumns];
    for (int c = 0; c < kColumns; ++c)
        fields[c] = table->Fields(c);
    for (int i = 0; i < kRows; ++i) {
        table->Append();
        for (int c = 0; c < kColumns; ++c)
            fields[c]->SetAsString(kWords[(i + c) % kWords.size()] + QStringLiteral(" %1").arg((i * 31 + c) % 9973));
        table->Post();
    }
    table->First();
    table->EnableControls();
    return table;
}

double Millis(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    bench::OffscreenWithoutDisplay();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    auto table = MakeDataSet();
    TDataSource source;
    source.SetDataSet(table.get());
    QWidget window;
    auto* grid = new TKVRXDBGrid(&window);
    grid->SetDataSource(&source);
    grid->setGeometry(0, 0, 1000, 600);
    window.resize(1000, 600);
    window.show();
    QCoreApplication::processEvents();
    grid->ExecuteFindDialog();
    TKVDG_FindDialogF* dialog = TKVDG_FindDialogF::Shared();
    const QString text = QStringLiteral("yok böyle");
    const QString needle = platform::TurkishUpperCase(text);

    double ours = 1e300, reference = 1e300;
    bool found = false;
    for (int run = 0; run < kRuns; ++run) {
        dialog->EditFIND()->setText(text);  // a new text: the search starts at the first record
        auto start = std::chrono::steady_clock::now();
        dialog->FindNextExecute(dialog->FindNext());
        ours = std::min(ours, Millis(start));
        found = found || dialog->FoundColumn() >= 0;

        start = std::chrono::steady_clock::now();
        bool hit = false;
        for (int row = 0; row < table->RowCount() && !hit; ++row)
            for (int c = 0; c < kColumns && !hit; ++c)
                hit = platform::TurkishUpperCase(table->RowValue(row, c).toString()).contains(needle);
        reference = std::min(reference, Millis(start));
        found = found || hit;
    }
    benchmark::Shutdown();
    if (found)
        std::fprintf(stderr, "the text searched for was found\n");
    bench::PrintResult(QStringLiteral("find_no_hit_1M_rows_20_columns_vs_plain_loop"), ours, reference,
                       QStringLiteral("ms"));
    return 0;
}
