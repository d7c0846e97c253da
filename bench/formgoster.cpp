// Opening a list window of 300 controls (filter edits on three tab sheets, a data grid over 10,000
// rows, a navigator, navigation buttons, combos, a status bar, action lists with their shortcut files)
// through FormGoster until it is shown, next to showing the same window unprepared as an MDI child in
// the same run. Runs alternate; the best of each counts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>

#include "bench/BenchResult.h"
#include "bench/Offscreen.h"
#include "components/KVFormHeader.h"
#include "components/KVRXDBGrid.h"
#include "components/KvFiltreEdit.h"
#include "general/KvGenelU.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryData.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ShortCuts.h"
#include "platform/ui/TsDBNavigator.h"

namespace {

// The data grid on every form reads this many rows, built once by Host and shared by all runs of
// both sides.
constexpr int kRows = 10000;
// Timed rounds after the warm-up; each round times one prepared and one unprepared opening, and
// only the smallest of each is kept.
constexpr int kRuns = 15;

// Set by Host's constructor and read by every TBenchListeF constructor for its navigator and grid,
// so Host must exist before any form is built or the constructor dereferences null.
TDataSource* Rows = nullptr;

// 300 controls: title bar, status bar, navigator, grid, page control with 3 sheets, 4 navigation
// buttons, 10 combos, 3 group boxes, 200 filter edits (100 text, 40 date, 20 time, 40 number) and
// 75 labels.
class TBenchListeF : public QWidget {
    Q_OBJECT
public:
    TBenchListeF()
    {
        // This name and the Islem action names below match the [f_BenchListe] section and the
        // Islem keys that Host writes into ShortCuts.ini.
        setObjectName("f_BenchListe");
        resize(900, 650);
        auto* layout = new QVBoxLayout(this);
        auto* header = new TKVFormHeader(this);
        header->setObjectName("KVFormHeader1");
        header->SetTitle("Cari Listesi");
        layout->addWidget(header);
        // Parented to the form, so its 21 actions (Islem0 to Islem19 and KAYIT_SAYISI) are deleted
        // with it.
        auto* actionKS = new QObject(this);
        actionKS->setObjectName("ActionKS");
        for (int i = 0; i < 20; ++i)
            (new QAction(QStringLiteral("Islem%1").arg(i), actionKS))->setObjectName(QStringLiteral("Islem%1").arg(i));
        (new QAction("Kayıt sayısı", actionKS))->setObjectName("KAYIT_SAYISI");
        // Holds the seven dataset actions, named after the navigation entries.
        auto* actionDS = new QObject(this);
        actionDS->setObjectName("ActionDS");
        for (const char* name : {"DsPrior", "DsNext", "DsInsert", "DsDelete", "DsPost", "DsCancel", "DsRefresh"})
            (new QAction(name, actionDS))->setObjectName(name);

        auto* buttons = new QHBoxLayout;
        for (const char* name : {"BtnFirst", "BtnPrior", "BtnNext", "BtnLast"}) {
            auto* b = new TsSpeedButton(this);
            b->setObjectName(name);
            b->setFixedSize(90, 30);
            buttons->addWidget(b);
        }
        auto* navigator = new TsDBNavigator(this);
        navigator->setFixedHeight(32);
        navigator->SetDataSet(Rows->DataSet());
        buttons->addWidget(navigator);
        layout->addLayout(buttons);

        auto* pages = new QTabWidget(this);
        const char* captions[] = {"Genel", "Tarihler", "Tutarlar"};
        QGridLayout* sheets[3];
        for (int p = 0; p < 3; ++p) {
            auto* sheet = new QWidget;
            sheets[p] = new QGridLayout(sheet);
            pages->addTab(sheet, captions[p]);
        }
        int labels = 0;
        // Four edits per grid row, each edit in an odd column with its label to its left: i = 6
        // goes to row 1, label in column 4, edit in column 5. Labels go only on even slots and
        // stop at 75: sheet 0 takes 50, sheet 1 takes 25 (i = 0 to 48), sheet 2 none.
        const auto place = [&](int sheet, int i, QWidget* edit) {
            if (labels < 75 && i % 2 == 0) {
                sheets[sheet]->addWidget(new QLabel(QStringLiteral("Alan %1").arg(labels)), i / 4, (i % 4) * 2);
                ++labels;
            }
            sheets[sheet]->addWidget(edit, i / 4, (i % 4) * 2 + 1);
        };
        for (int i = 0; i < 100; ++i) {
            auto* edit = new TKvFiltreEdit;
            // Only the text edits get a field name, numbered ALAN0 to ALAN99 under the T prefix.
            edit->F_FieldName = QStringLiteral("T.ALAN%1").arg(i);
            place(0, i, edit);
        }
        for (int i = 0; i < 40; ++i)
            place(1, i, new TKvFiltreDateEdit);
        for (int i = 0; i < 20; ++i)
            place(1, 40 + i, new TKvFiltreTimeEdit);
        for (int i = 0; i < 40; ++i)
            place(2, i, new TKvFiltreCalcEdit);
        // The 40 number edits fill rows 0 to 9 of this sheet, so the combos (rows 20 to 29) and
        // the group boxes (rows 30 to 32) sit below them without overlap.
        for (int i = 0; i < 10; ++i)
            sheets[2]->addWidget(new QComboBox, 20 + i, 0);
        for (int i = 0; i < 3; ++i)
            sheets[2]->addWidget(new QGroupBox(QStringLiteral("Grup %1").arg(i)), 30 + i, 0);
        layout->addWidget(pages);

        auto* grid = new TKVRXDBGrid(this);
        grid->SetDataSource(Rows);
        layout->addWidget(grid, 1);
        auto* statusBar = new QStatusBar(this);
        layout->addWidget(statusBar);
    }
};

// Everything both sides share: the MDI main window, the image lists and navigators passed to
// TKvGenelCmp::Init, the filter menu and the 10,000-row dataset. The area is handed to the main
// window as its central widget, which owns it from then on.
struct Host {
    QTemporaryDir dir;
    QMainWindow main;
    QMdiArea* area = new QMdiArea;
    TImageList images16{16, 16}, images32{32, 32};
    TsDBNavigator nav16, nav32;
    TKvGenelCmp kv;
    QMenu filterMenu;
    TJvMemoryData table;
    TDataSource source;

    Host()
    {
        // Set before Init and before the shortcut files are written; the destructor clears it
        // again, before the temporary directory is removed with the members.
        TKvGenelCmp::SetProgramDizini(dir.path());
        for (int i = 0; i < 16; ++i) {
            images16.Add(QPixmap(16, 16));
            images32.Add(QPixmap(32, 32));
        }
        nav16.SetImages(&images16);
        nav32.SetImages(&images32);
        // The 16 and 32 pixel navigators go in with their image lists, each filled with 16 blank
        // pixmaps just above.
        kv.Init(nullptr, nullptr, &nav16, &nav32, nullptr, nullptr, nullptr, true);
        filterMenu.addAction("Kriteri Kaydet");
        QFile shortcuts(kv.KisayolDizini() + "ShortCuts.ini");
        if (!shortcuts.open(QIODevice::WriteOnly))
            qFatal("cannot write the shortcut file");
        shortcuts.write("[f_BenchListe]\r\n");
        // Twenty shortcuts over twelve function keys: i % 12 + 1 gives Islem0 Ctrl+Shift+F1 and
        // Islem13 Ctrl+Shift+F2, so keys repeat after Islem11.
        for (int i = 0; i < 20; ++i)
            shortcuts.write(QStringLiteral("Islem%1=Ctrl+Shift+F%2\r\n").arg(i).arg(i % 12 + 1).toUtf8());
        shortcuts.close();
        QFile database(kv.KisayolDizini() + "Database.ini");
        if (!database.open(QIODevice::WriteOnly))
            qFatal("cannot write the navigation shortcut file");
        database.write("PRIOR=PgUp\r\nNEXT=PgDn\r\nPOST=Alt+F2\r\n");
        database.close();

        table.AddFieldDef("ID", ftInteger);
        table.AddFieldDef("AD", ftString, 40);
        table.AddFieldDef("SEHIR", ftString, 20);
        table.AddFieldDef("BAKIYE", ftFloat);
        table.AddFieldDef("TARIH", ftDateTime);
        table.Open();
        // Controls stay off while the 10,000 rows are appended and are turned back on after First,
        // so nothing bound to the dataset follows each Append.
        table.DisableControls();
        for (int i = 0; i < kRows; ++i) {
            table.Append();
            table.Fields(0)->SetAsInteger(i);
            table.Fields(1)->SetAsString(QStringLiteral("Müşteri %1").arg(i));
            table.Fields(2)->SetAsString(QStringLiteral("Şehir %1").arg(i % 81));
            table.Fields(3)->SetAsFloat(i * 1.25);
            // Dates cycle through 365 consecutive day numbers starting at 45000.
            table.Fields(4)->SetAsDateTime(45000.0 + i % 365);
            table.Post();
        }
        table.First();
        table.EnableControls();
        source.SetDataSet(&table);
        Rows = &source;

        main.setCentralWidget(area);
        main.resize(1200, 900);
        main.show();
    }
    ~Host() { TKvGenelCmp::SetProgramDizini(QString()); }

    // processEvents alone does not run the deleteLater requests of closed sub-windows, so they are
    // sent explicitly here, and each timing starts with the previous form gone.
    static void Settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void CloseAll()
    {
        for (QMdiSubWindow* sub : area->subWindowList())
            sub->close();
        Settle();
    }

    // FormGoster is expected to fill the guarded pointer with the form it shows; a null or hidden
    // form stops the benchmark with qFatal. Closing is done after the time is read, so it counts
    // for neither side.
    double Prepared()
    {
        QPointer<TBenchListeF> form;
        QElapsedTimer timer;
        timer.start();
        kv.FormGoster(form, true, false, {}, {}, nullptr, false, true, &filterMenu, -1, false);
        QApplication::processEvents();
        const double ms = timer.nsecsElapsed() / 1e6;
        if (!form || !form->isVisible())
            qFatal("FormGoster did not show the window");
        CloseAll();
        return ms;
    }

    // Ends at the same point as Prepared, one processEvents after the form is shown, so both times
    // cover building, placing and the first events.
    double Unprepared()
    {
        QElapsedTimer timer;
        timer.start();
        auto* form = new TBenchListeF;
        const QSize size = form->size();
        QMdiSubWindow* sub = area->addSubWindow(form);
        // Grows the sub-window by its frame margins so the form keeps its own 900 by 650 size
        // inside it.
        sub->resize(size.grownBy(sub->contentsMargins()));
        form->show();
        area->setActiveSubWindow(sub);
        QApplication::processEvents();
        const double ms = timer.nsecsElapsed() / 1e6;
        CloseAll();
        return ms;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    bench::OffscreenWithoutDisplay();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Host host;
    // One of each first: fonts, styles and the grid's first fetch are paid once, by neither.
    host.Prepared();
    host.Unprepared();
    double ours = 1e300, reference = 1e300;
    // Alternating the two within each round lets a slow moment on the machine hit both sides
    // alike.
    for (int run = 0; run < kRuns; ++run) {
        ours = std::min(ours, host.Prepared());
        reference = std::min(reference, host.Unprepared());
    }
    benchmark::Shutdown();
    bench::PrintResult(QStringLiteral("formgoster_list_300_controls"), ours, reference, QStringLiteral("ms"));
    return 0;
}

#include "formgoster.moc"
