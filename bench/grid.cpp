// A QTableView over our model on a 1,000,000-row memory dataset (10 columns: integers, short Turkish
// texts, dates), paged from top to bottom with every page painted, next to the same view over a plain
// QAbstractTableModel of the same rows in the same run; the cost of one page over 1,000 rows next to
// 1,000,000; the library's grid (TKVRXDBGrid: stripes, its cell hooks and the in-place date editor
// laid over the focused cell, which moves with every page) next to the grid base (TJvDBGrid) paged
// the same way over the same rows; and the memory the 1,000,000-row dataset takes next to the same
// rows in an in-memory SQLite database.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BenchResult.h"
#include "bench/Offscreen.h"
#include "components/KVRXDBGrid.h"
#include "components/KVRXDBGridEditors.h"
#include "platform/core/DateTime.h"
#include "platform/db/MemoryData.h"
#include "platform/ui/DataSourceModel.h"

namespace {

constexpr int kBigRows = 1000000;
constexpr int kSmallRows = 1000;
constexpr int kPages = 800;  // pages painted per pass, spread evenly from the top to the bottom

const QStringList kNames = {"Hidrojen", "Helyum", "Lityum", "Berilyum",  "Bor",       "Karbon",   "Azot",   "Oksijen",
                            "Flor",     "Neon",   "Sodyum", "Magnezyum", "Alüminyum", "Silisyum", "Fosfor", "Kükürt"};
const QStringList kCities = {"İstanbul", "Çanakkale", "Muğla", "Iğdır", "Şırnak", "Düzce", "Ağrı", "Gümüşhane"};

QString Name(int i) { return kNames[i % kNames.size()] + QStringLiteral(" %1").arg(i % 997); }
QString City(int i) { return kCities[(i / 7) % kCities.size()]; }
QString Note(int i) { return QStringLiteral("Öğe ") + QString::number(i * 7 % 10007); }
QDate Day(int i, int column) { return QDate(2000, 1, 1).addDays((i * (column + 3)) % 9000); }

// The plain model: the same ten columns held in a vector of structs.
struct PlainRow {
    int id, group, amount, rank;
    QString name, city, note;
    QDate born, found, seen;
};

class PlainModel : public QAbstractTableModel {
public:
    explicit PlainModel(int rows)
    {
        rows_.reserve(size_t(rows));
        for (int i = 0; i < rows; ++i)
            rows_.push_back({i, i % 100, i * 3, i % 37, Name(i), City(i), Note(i), Day(i, 0), Day(i, 1), Day(i, 2)});
    }
    int rowCount(const QModelIndex& = QModelIndex()) const override { return int(rows_.size()); }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 10; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        const PlainRow& r = rows_[size_t(index.row())];
        switch (index.column()) {
        case 0:
            return r.id;
        case 1:
            return r.group;
        case 2:
            return r.amount;
        case 3:
            return r.rank;
        case 4:
            return r.name;
        case 5:
            return r.city;
        case 6:
            return r.note;
        case 7:
            return r.born;
        case 8:
            return r.found;
        default:
            return r.seen;
        }
    }

private:
    std::vector<PlainRow> rows_;
};

std::unique_ptr<TJvMemoryData> MakeDataSet(int rows)
{
    auto table = std::make_unique<TJvMemoryData>();
    for (const char* n : {"ID", "GRUP", "MIKTAR", "SIRA"})
        table->AddFieldDef(QString::fromLatin1(n), ftInteger);
    for (const char* n : {"AD", "SEHIR", "NOT"})
        table->AddFieldDef(QString::fromLatin1(n), ftString, 30);
    for (const char* n : {"DOGUM", "KESIF", "GORULME"})
        table->AddFieldDef(QString::fromLatin1(n), ftDate);
    table->Open();
    table->DisableControls();
    TField* f[10];
    for (int c = 0; c < 10; ++c)
        f[c] = table->Fields(c);
    for (int i = 0; i < rows; ++i) {
        table->Append();
        f[0]->SetAsInteger(i);
        f[1]->SetAsInteger(i % 100);
        f[2]->SetAsInteger(i * 3);
        f[3]->SetAsInteger(i % 37);
        f[4]->SetAsString(Name(i));
        f[5]->SetAsString(City(i));
        f[6]->SetAsString(Note(i));
        for (int c = 0; c < 3; ++c)
            f[7 + c]->SetAsDateTime(platform::QDateToDateTime(Day(i, c)));
        table->Post();
    }
    table->First();
    table->EnableControls();
    return table;
}

struct View {
    QTableView view;
    explicit View(QAbstractItemModel* model)
    {
        view.setModel(model);
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.verticalHeader()->setDefaultSectionSize(20);
        view.resize(1000, 800);
        view.show();
        QCoreApplication::processEvents();
    }
    // Pages spread from the top to the bottom, each painted at once; the time of one page in µs.
    double PageMicros()
    {
        QScrollBar* bar = view.verticalScrollBar();
        const int last = bar->maximum();
        const auto start = std::chrono::steady_clock::now();
        for (int p = 0; p <= kPages; ++p) {
            bar->setValue(int(qint64(last) * p / kPages));
            view.viewport()->repaint();
        }
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
               (kPages + 1);
    }
};

// A data grid in a window of its own, paged like View, its current cell (on a date column) moved to
// the top row of every page so that the focused cell is always painted.
struct GridView {
    QWidget window;
    TJvDBGrid* grid;
    explicit GridView(TJvDBGrid* g, TDataSource* source) : grid(g)
    {
        grid->setParent(&window);
        grid->SetDataSource(source);
        grid->SetDefaultRowHeight(20);
        grid->setGeometry(0, 0, 1000, 800);
        window.resize(1000, 800);
    }
    double PageMicros()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        QCoreApplication::processEvents();
        QScrollBar* bar = grid->verticalScrollBar();
        const int last = bar->maximum();
        const auto start = std::chrono::steady_clock::now();
        for (int p = 0; p <= kPages; ++p) {
            bar->setValue(int(qint64(last) * p / kPages));
            grid->setCurrentIndex(grid->Model()->index(grid->rowAt(0), 7));
            grid->viewport()->repaint();
        }
        const double micros =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / (kPages + 1);
        window.hide();
        return micros;
    }
};

double Best(View& v, int runs = 3)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, v.PageMicros());
    return best;
}

double HeapMegabytes() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// The same rows in an in-memory SQLite database (dates as the layer writes them, "yyyy-MM-dd").
double SQLiteMegabytes(int rows)
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db,
                 "CREATE TABLE T (ID INTEGER, GRUP INTEGER, MIKTAR INTEGER, SIRA INTEGER, AD VARCHAR(30), "
                 "SEHIR VARCHAR(30), NOTU VARCHAR(30), DOGUM DATE, KESIF DATE, GORULME DATE)",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO T VALUES (?,?,?,?,?,?,?,?,?,?)", -1, &ins, nullptr);
    for (int i = 0; i < rows; ++i) {
        sqlite3_bind_int(ins, 1, i);
        sqlite3_bind_int(ins, 2, i % 100);
        sqlite3_bind_int(ins, 3, i * 3);
        sqlite3_bind_int(ins, 4, i % 37);
        const QByteArray texts[] = {Name(i).toUtf8(),
                                    City(i).toUtf8(),
                                    Note(i).toUtf8(),
                                    Day(i, 0).toString(Qt::ISODate).toUtf8(),
                                    Day(i, 1).toString(Qt::ISODate).toUtf8(),
                                    Day(i, 2).toString(Qt::ISODate).toUtf8()};
        for (int c = 0; c < 6; ++c)
            sqlite3_bind_text(ins, 5 + c, texts[c].constData(), int(texts[c].size()), SQLITE_TRANSIENT);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double used = double(sqlite3_memory_used()) / (1024.0 * 1024.0);
    sqlite3_close(db);
    return used;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::OffscreenWithoutDisplay();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const double heapBefore = HeapMegabytes();
    auto big = MakeDataSet(kBigRows);
    const double ourMegabytes = HeapMegabytes() - heapBefore;
    auto small = MakeDataSet(kSmallRows);
    const double sqliteMegabytes = SQLiteMegabytes(kBigRows);

    TDataSource bigSource, smallSource;
    bigSource.SetDataSet(big.get());
    smallSource.SetDataSet(small.get());
    DataSourceModel bigModel, smallModel;
    bigModel.SetDataSource(&bigSource);
    smallModel.SetDataSource(&smallSource);
    PlainModel plain(kBigRows);

    GridView library(new TKVRXDBGrid, &bigSource), base(new TJvDBGrid, &bigSource);
    static_cast<TKVRXDBGrid*>(library.grid)->SetBoolControlsList({"SIRA"});
    double libraryMicros = 1e300, baseMicros = 1e300;
    for (int run = 0; run < 3; ++run) {
        libraryMicros = std::min(libraryMicros, library.PageMicros());
        baseMicros = std::min(baseMicros, base.PageMicros());
    }
    const bool editorShown = static_cast<TKVRXDBGrid*>(library.grid)->DateEditor()->isVisibleTo(library.grid);

    View ours(&bigModel), reference(&plain), few(&smallModel);
    Best(ours, 1);
    Best(reference, 1);
    // Alternating passes, the best of each.
    double oursMicros = 1e300, referenceMicros = 1e300, fewMicros = 1e300;
    for (int run = 0; run < 3; ++run) {
        oursMicros = std::min(oursMicros, Best(ours, 1));
        referenceMicros = std::min(referenceMicros, Best(reference, 1));
        fewMicros = std::min(fewMicros, Best(few, 1));
    }
    benchmark::Shutdown();
    bench::PrintResult(QStringLiteral("grid_page_1M_vs_plain_model"), oursMicros, referenceMicros,
                       QStringLiteral("us"));
    bench::PrintResult(QStringLiteral("grid_page_1M_vs_1k_rows"), oursMicros, fewMicros, QStringLiteral("us"));
    if (!editorShown)
        std::fprintf(stderr, "the library grid's date editor was never laid over the focused cell\n");
    bench::PrintResult(QStringLiteral("kvrxdbgrid_page_1M_vs_grid_base"), libraryMicros, baseMicros,
                       QStringLiteral("us"));
    bench::PrintResult(QStringLiteral("dataset_1M_rows_vs_sqlite_memory"), ourMegabytes, sqliteMegabytes,
                       QStringLiteral("MB"));
    return 0;
}
