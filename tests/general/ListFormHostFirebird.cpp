// List forms as a host program builds them: a main window with its MDI area, list windows opened
// through FormGoster over an aliased Firebird query, with the sort page, a begins-with filter and
// custom filter fields; driven with keys and the mouse, their rows compared with plain queries.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "components/KVRXDBGrid.h"
#include "components/KVRXDBGridEditors.h"
#include "components/KVRXDBGridLayout.h"
#include "components/K_KvRxDBGridGenelU.h"
#include "components/KvAdQuery.h"
#include "components/KvFiltreEdit.h"
#include "components/KvLangComboBox.h"
#include "general/FormFramework.h"
#include "general/KvGenelU.h"
#include "general/SortPage.h"
#include "platform/core/IniFile.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/TsScrollBox.h"
#include "tests/support/FirebirdTestDatabase.h"
#include "tests/support/GridDoubles.h"
#include "tests/support/ProgramFolder.h"

namespace {

// What the host's list windows share, as a host program keeps it in unit-level variables.
TKvGenelCmp* Kv = nullptr;
TADConnection* Db = nullptr;
QString Table;

class TAnaF : public QMainWindow {
    Q_OBJECT
public:
    TAnaF()
    {
        setCentralWidget(area);
        resize(1100, 760);
    }
    QMdiArea* area = new QMdiArea;
};

// A list window: filter page (a begins-with text filter, custom fields and the field to add one
// for), sort page, grid and F5 to list. Its settings come back when it is prepared and are kept
// when it closes.
class TListeBaseF : public QWidget {
    Q_OBJECT
public:
    TListeBaseF(const QString& alias) : alias_(alias)
    {
        resize(760, 520);
        auto* layout = new QVBoxLayout(this);
        pages = new QTabWidget(this);
        pages->setObjectName("PageControl1");
        auto* filterPage = new QWidget;
        auto* filterLayout = new QVBoxLayout(filterPage);
        ad = new TKvFiltreEdit(filterPage);
        ad->setObjectName("EditADI");
        ad->F_FieldName = alias + ".ADI";
        ad->F_FilterType = KvFiltreEdit::ftLike1;
        fieldChoice = new TKvLangComboBox(filterPage);
        fieldChoice->setObjectName("ComboALAN");
        add = new QPushButton("Ekle", filterPage);
        add->setObjectName("BtnEkle");
        box = new TsScrollBox(filterPage);
        box->setObjectName("SCRL_OZEL");
        filterLayout->addWidget(ad);
        filterLayout->addWidget(fieldChoice);
        filterLayout->addWidget(add);
        filterLayout->addWidget(box, 1);
        pages->addTab(filterPage, "Filtre");
        Kv->CreateFilterSortPage(pages, -1, {});
        layout->addWidget(pages, 1);
        query.setObjectName("QueryListe");
        query.SetConnection(Db);
        source.SetDataSet(&query);
        grid = new TKVRXDBGrid(this);
        grid->setObjectName("Grid1");
        grid->KvGenel = Kv;
        grid->SetDataSource(&source);
        layout->addWidget(grid, 2);
        auto* actions = new QObject(this);
        actions->setObjectName("ActionKS");
        listele = new QAction(actions);
        listele->setObjectName("ListeleA");
        listele->setShortcut(Qt::Key_F5);
        connect(listele, &QAction::triggered, this, [this] { Listele(); });
        connect(add, &QPushButton::clicked, this, [this] {
            const QString field = fieldChoice->SelectedField();
            if (const TField* f = CustomFieldType(field))
                Kv->FFormOzelFiltreCreate(fieldChoice->currentText(), field, f->DataType(), box, {}, "");
        });
    }

    virtual QString BaseSQL() const
    {
        return QStringLiteral("SELECT %1.ID, %1.ADI, %1.SEHIR, %1.ADET FROM %2 %1 WHERE 1=1").arg(alias_, Table);
    }
    void Listele()
    {
        query.Close();
        query.SQL.SetText(BaseSQL());
        Kv->FFormSQLKodAktar(&query, this, "");
        Kv->FFormSiralamaSQLAktar(this, &query, "");
        query.Open();
    }
    const TField* CustomFieldType(const QString& origin) const
    {
        for (int i = 0; i < query.FieldCount(); ++i)
            if (Kv->GetOrigin(query.Fields(i)->Origin) == origin)
                return query.Fields(i);
        return nullptr;
    }

    QTabWidget* pages;
    TKvFiltreEdit* ad;
    TKvLangComboBox* fieldChoice;
    QPushButton* add;
    TsScrollBox* box;
    TKvAdQuery query;
    TDataSource source;
    TKVRXDBGrid* grid;
    QAction* listele;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == kv::kYeniPencereMesaji) {
            Listele();
            Kv->FFormAyarYukle(this, {alias_}, {""}, &query, {}, "Liste");
            // The fields a custom filter can be added for: those of the sort page.
            const auto* sort = findChild<TKvLangComboBox*>("ComboSIRA1");
            for (int i = 1; i < sort->count(); ++i)
                fieldChoice->addItem(sort->itemText(i));
            platform::TStringList fields = sort->FieldList();
            fields.Delete(0);
            fieldChoice->SetFieldList(fields);
            Listele();
        }
        return QWidget::event(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        Kv->FFormAyarKaydet(this, "Liste");
        QWidget::closeEvent(e);
    }

private:
    QString alias_;
};

class TCariListeF : public TListeBaseF {
    Q_OBJECT
public:
    TCariListeF() : TListeBaseF("C") {}
};

class TStokListeF : public TListeBaseF {
    Q_OBJECT
public:
    TStokListeF() : TListeBaseF("S") {}
};

// Customers with the one above them (the table read again under U, the key in ADET) and a derived
// table's column: the sort page and the custom fields name each alias, D's column sorts by nothing.
class TCariUstListeF : public TListeBaseF {
    Q_OBJECT
public:
    TCariUstListeF() : TListeBaseF("C") {}
    QString BaseSQL() const override { return QStringLiteral("SELECT ") + kColumns + From() + " WHERE 1=1"; }
    static QString From()
    {
        return QStringLiteral(
                   " FROM %1 C LEFT JOIN %1 U ON U.ID = C.ADET "
                   "LEFT JOIN (SELECT ID, ADI AS K2ADI FROM %1) D ON D.ID = C.ID")
            .arg(Table);
    }
    static constexpr const char* kColumns = "C.ID, C.ADI, U.ADI AS UADI, U.SEHIR AS USEHIR, U.ADET AS UADET, D.K2ADI";
};

struct ListFormHostFirebird : ::testing::Test {
    testsupport::TemporaryProgramFolder folder;
    TADConnection connection;
    std::unique_ptr<TKvGenelCmp> kv;
    TAnaF main;

    void SetUp() override
    {
        testsupport::OpenTestFirebird(connection);
        Table = testsupport::UniqueTestTableName("T_LH_");
        connection.ExecSQL(QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, ADI VARCHAR(40), "
                                          "SEHIR VARCHAR(30), ADET INTEGER)")
                               .arg(Table));
        const QStringList cities = {"İzmir", "Ankara", "Çorum", "Şanlıurfa", "Bursa", "Iğdır"};
        const QStringList names = {"Ayşe", "Ömer", "Şule", "Çağla", "İsmail", "Ahmet", "Ülkü", "Ayten"};
        for (int id = 1; id <= 40; ++id)
            connection.ExecSQL(QStringLiteral("INSERT INTO %1 VALUES (%2, '%3 %2', '%4', %5)")
                                   .arg(Table)
                                   .arg(id)
                                   .arg(names[id % names.size()], cities[(id * 7) % cities.size()])
                                   .arg((id * 37) % 25));
        Db = &connection;
        Restart();
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        QApplication::setActiveWindow(&main);
    }
    void TearDown() override
    {
        for (QMdiSubWindow* sub : main.area->subWindowList())
            sub->close();
        Settle();
        Kv = nullptr;
        Db = nullptr;
        testsupport::DropTestTable(connection, Table);
    }

    // A new start of the program: a new service component on the same settings folder.
    void Restart()
    {
        kv = std::make_unique<TKvGenelCmp>();
        kv->Init(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, true);
        Kv = kv.get();
    }
    static void Settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class Form>
    Form* Open()
    {
        QPointer<Form> form;
        kv->FormGoster(form, true, false, {}, {}, nullptr, false, true, nullptr, -1, false);
        Settle();
        EXPECT_TRUE(form);
        return form;
    }
    static void Close(QWidget* form)
    {
        qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
        Settle();
    }

    // What the list shows, column ID, top to bottom.
    static QList<int> Shown(TListeBaseF* form)
    {
        form->query.FetchAll();
        QList<int> ids;
        QAbstractItemModel* model = form->grid->model();
        for (int r = 0; r < model->rowCount(); ++r)
            ids << model->data(model->index(r, 0)).toInt();
        return ids;
    }
    // The same rows asked plainly of the server.
    QList<int> Plain(const QString& where, const QString& order)
    {
        TKvAdQuery q;
        q.SetConnection(&connection);
        q.SQL.SetText(QStringLiteral("SELECT ID FROM %1 WHERE %2 ORDER BY %3").arg(Table, where, order));
        q.Open();
        QList<int> ids;
        for (q.First(); !q.Eof(); q.Next())
            ids << q.Fields(0)->AsInteger();
        return ids;
    }

    static void Click(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        Settle();
    }
    static void ShowPage(TListeBaseF* form, int index)
    {
        QTabBar* bar = form->pages->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        Settle();
    }
    static void Key(int key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        Settle();
    }
    // Chooses a field in a sort combo (the focused one) with the arrow keys.
    static void ChooseByKeys(const TKvLangComboBox* combo, const QString& field)
    {
        ASSERT_EQ(QApplication::focusWidget(), combo);
        const int target = combo->FieldIndex(field);
        ASSERT_GT(target, 0) << field.toStdString();
        const int from = std::max(combo->currentIndex(), 0);
        Key(target > from ? Qt::Key_Down : Qt::Key_Up, std::abs(target - from));
        ASSERT_EQ(combo->currentIndex(), target);
    }
    static TKvLangComboBox* Sort(QWidget* form, int row)
    {
        return form->findChild<TKvLangComboBox*>(QString("ComboSIRA%1").arg(row));
    }
    static QCheckBox* Descending(QWidget* form, int row)
    {
        return form->findChild<QCheckBox*>(QString("CheckTERS%1").arg(row));
    }
    // Sorts by the two fields through the sort page: the first descending.
    static void SortByKeys(TListeBaseF* form, const QString& first, const QString& second)
    {
        ShowPage(form, 1);
        Sort(form, 1)->setFocus();
        ChooseByKeys(Sort(form, 1), first);
        Key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Descending(form, 1));
        Key(Qt::Key_Space);
        Key(Qt::Key_Tab);
        ChooseByKeys(Sort(form, 2), second);
    }
};

TEST_F(ListFormHostFirebird, AliasedListSortsAndFiltersAndKeepsItsSettings)
{
    TCariListeF* cari = Open<TCariListeF>();
    ASSERT_NE(cari, nullptr);
    ASSERT_EQ(Shown(cari), Plain("1=1", "ID"));

    SortByKeys(cari, "C.SEHIR", "C.ID");
    Key(Qt::Key_F5);
    ASSERT_TRUE(cari->query.Active()) << cari->query.SQL.Text().toStdString();
    EXPECT_EQ(Shown(cari), Plain("1=1", "SEHIR DESC, ID"));

    // A custom number field added by hand, its lower bound typed.
    ShowPage(cari, 0);
    cari->fieldChoice->setFocus();
    cari->fieldChoice->setCurrentIndex(-1);
    Key(Qt::Key_Down, cari->fieldChoice->FieldIndex("C.ADET") + 1);
    ASSERT_EQ(cari->fieldChoice->SelectedField(), "C.ADET");
    Click(cari->add);
    auto* lower = cari->findChild<TKvFiltreCalcEdit*>("KvFiltreCalc_C_ADET_1");
    ASSERT_NE(lower, nullptr);
    Click(lower);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "10");
    Key(Qt::Key_F5);
    ASSERT_TRUE(cari->query.Active()) << cari->query.SQL.Text().toStdString();
    EXPECT_EQ(Shown(cari), Plain("ADET >= 10", "SEHIR DESC, ID")) << cari->query.SQL.Text().toStdString();

    // Reopened, and after a restart: the sort choice and the custom field are back and list the same.
    for (const char* when : {"reopened", "restarted"}) {
        SCOPED_TRACE(when);
        Close(cari);
        if (QString(when) == "restarted")
            Restart();
        cari = Open<TCariListeF>();
        EXPECT_EQ(Sort(cari, 1)->SelectedField(), "C.SEHIR");
        EXPECT_TRUE(Descending(cari, 1)->isChecked());
        EXPECT_EQ(Sort(cari, 2)->SelectedField(), "C.ID");
        auto* restored = cari->findChild<TKvFiltreCalcEdit*>("KvFiltreCalc_C_ADET_1");
        ASSERT_NE(restored, nullptr);
        EXPECT_EQ(Shown(cari), Plain("1=1", "SEHIR DESC, ID"));
        // As wide as the box lets it be, also once the window is made wider.
        for (int wider : {0, 240}) {
            QWidget* frame = cari->parentWidget();
            frame->resize(frame->width() + wider, frame->height());
            Settle();
            const int room = cari->box->viewport()->width();
            EXPECT_GE(restored->width(), room - 50) << wider;
            EXPECT_LE(restored->mapTo(cari->box->viewport(), QPoint(restored->width(), 0)).x(), room) << wider;
        }
    }
}

TEST_F(ListFormHostFirebird, TwoListFormsKeepTheirOwnSortRecords)
{
    TCariListeF* cari = Open<TCariListeF>();
    TStokListeF* stok = Open<TStokListeF>();
    ASSERT_TRUE(cari && stok);
    main.area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(cari->parentWidget()));
    SortByKeys(cari, "C.SEHIR", "C.ID");
    main.area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(stok->parentWidget()));
    SortByKeys(stok, "S.ADI", "S.ID");
    Close(cari);
    Close(stok);

    // Each window's own record, under its own class; none under the main window's.
    kv::SortFile file(kv->IniDizini() + "FilterSort.Ini");
    file.Load();
    QStringList keys;
    for (const kv::SortRecord& record : file.Records())
        keys << record.key;
    EXPECT_EQ(keys, (QStringList{"ListeTCariListeF", "ListeTStokListeF"}));

    Restart();
    stok = Open<TStokListeF>();
    cari = Open<TCariListeF>();
    EXPECT_EQ(Sort(cari, 1)->SelectedField(), "C.SEHIR");
    EXPECT_EQ(Sort(stok, 1)->SelectedField(), "S.ADI");
    EXPECT_EQ(Sort(stok, 2)->SelectedField(), "S.ID");
    EXPECT_EQ(Shown(cari), Plain("1=1", "SEHIR DESC, ID"));
    EXPECT_EQ(Shown(stok), Plain("1=1", "ADI DESC, ID"));
}

// The same rows of the self-join asked plainly of the server.
QList<int> PlainJoin(TADConnection& connection, const QString& where, const QString& order)
{
    TKvAdQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(QStringLiteral("SELECT C.ID") + TCariUstListeF::From() + " WHERE " + where + " ORDER BY " + order);
    q.Open();
    QList<int> ids;
    for (q.First(); !q.Eof(); q.Next())
        ids << q.Fields(0)->AsInteger();
    return ids;
}

TEST_F(ListFormHostFirebird, TableReadTwiceSortsAndFiltersByEachAlias)
{
    TCariUstListeF* form = Open<TCariUstListeF>();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(Shown(form), PlainJoin(connection, "1=1", "C.ID"));

    // Both aliases' columns are offered, told apart; the derived table's column is not.
    const TKvLangComboBox* sort = Sort(form, 1);
    QStringList fields, captions;
    for (int i = 1; i < sort->count(); ++i) {
        fields << sort->FieldList()[i];
        captions << sort->itemText(i);
    }
    fields.sort();
    EXPECT_EQ(fields, QStringList({"C.ADI", "C.ID", "U.ADET", "U.ADI", "U.SEHIR"}));
    EXPECT_EQ(captions.size(), QSet<QString>(captions.begin(), captions.end()).size())
        << captions.join('|').toStdString();
    EXPECT_TRUE(captions.contains("U.ADI (U)")) << captions.join('|').toStdString();

    SortByKeys(form, "U.SEHIR", "C.ID");
    Key(Qt::Key_F5);
    ASSERT_TRUE(form->query.Active()) << form->query.SQL.Text().toStdString();
    EXPECT_EQ(Shown(form), PlainJoin(connection, "1=1", "U.SEHIR DESC, C.ID"));

    // A custom field on the second alias's number.
    ShowPage(form, 0);
    form->fieldChoice->setFocus();
    form->fieldChoice->setCurrentIndex(-1);
    Key(Qt::Key_Down, form->fieldChoice->FieldIndex("U.ADET") + 1);
    ASSERT_EQ(form->fieldChoice->SelectedField(), "U.ADET");
    Click(form->add);
    auto* lower = form->findChild<TKvFiltreCalcEdit*>("KvFiltreCalc_U_ADET_1");
    ASSERT_NE(lower, nullptr);
    Click(lower);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "10");
    Key(Qt::Key_F5);
    ASSERT_TRUE(form->query.Active()) << form->query.SQL.Text().toStdString();
    EXPECT_EQ(Shown(form), PlainJoin(connection, "U.ADET >= 10", "U.SEHIR DESC, C.ID"));

    // Title clicks: the second alias's name sorts by it; the derived table's column by nothing.
    TKVRXDBGrid* grid = form->grid;
    grid->OnTitleClick = [&](TColumn* column) {
        Kv->GridTitleClick(&form->query, Sort(form, 1), column->Field(), form->listele);
    };
    const auto clickTitle = [&](int c) {
        static_cast<QTableView*>(grid)->scrollTo(grid->model()->index(0, c));
        QHeaderView* titles = grid->horizontalHeader();
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(c) + 10, titles->height() / 2));
        Settle();
    };
    clickTitle(2);  // UADI
    EXPECT_EQ(Sort(form, 1)->SelectedField(), "U.ADI");
    EXPECT_EQ(Shown(form), PlainJoin(connection, "U.ADET >= 10", "U.ADI DESC, C.ID"));
    ASSERT_EQ(grid->model()->headerData(5, Qt::Horizontal).toString(), "K2ADI");
    clickTitle(5);
    EXPECT_EQ(Sort(form, 1)->currentIndex(), 0);
    EXPECT_EQ(Shown(form), PlainJoin(connection, "U.ADET >= 10", "C.ID"));
}

TEST_F(ListFormHostFirebird, MultiSelectOfTheSecondAliasKeepsTheRowWithoutOne)
{
    TCariUstListeF* form = Open<TCariUstListeF>();
    ASSERT_NE(form, nullptr);
    TKVRXDBGrid* grid = form->grid;
    grid->SetOptions(grid->Options() | dgMultiSelect);
    grid->F_FieldOrigin = "U.SEHIR";
    const QList<int> ids = Shown(form);
    // Customer 25 has no one above it (ADET 0); customer 1's is customer 12.
    const int orphan = int(ids.indexOf(25)), other = int(ids.indexOf(1));
    ASSERT_GE(orphan, 0);
    ASSERT_GE(other, 0);
    grid->setFocus();
    for (int row : {other, orphan}) {
        static_cast<QTableView*>(grid)->scrollTo(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          grid->visualRect(grid->model()->index(row, 1)).center());
        Settle();
    }
    ASSERT_EQ(grid->SelectedRows().Count(), 2);
    Key(Qt::Key_F5);
    ASSERT_TRUE(form->query.Active()) << form->query.SQL.Text().toStdString();
    const QList<int> expected = PlainJoin(connection,
                                          QStringLiteral("(U.SEHIR IS NULL OR U.SEHIR = "
                                                         "(SELECT S.SEHIR FROM %1 X JOIN %1 S ON S.ID = X.ADET "
                                                         "WHERE X.ID = 1))")
                                              .arg(Table),
                                          "C.ID");
    EXPECT_TRUE(expected.contains(25));
    EXPECT_GT(expected.size(), 2);
    EXPECT_EQ(Shown(form), expected) << form->query.SQL.Text().toStdString();
}

// The rows of the grid's indicator column that show a mark, as painted.
QList<int> MarkedRows(TKVRXDBGrid* grid)
{
    QHeaderView* header = grid->verticalHeader();
    // What the screen holds, not a fresh painting: a mark left from before shows.
    QWidget* view = header->viewport();
    const QPoint at = view->mapTo(view->window(), QPoint(0, 0));
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(view->window()->winId(), at.x(), at.y(), view->width(), view->height())
                             .toImage();
    QList<int> rows;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        const int top = header->sectionViewportPosition(r);
        if (top < 0 || top >= image.height())
            continue;
        int dark = 0;
        for (int y = top + 2; y < top + header->sectionSize(r) - 2 && y < image.height(); ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                dark += qGray(image.pixel(x, y)) < 100;
        if (dark > 3)
            rows << r;
    }
    return rows;
}

TEST_F(ListFormHostFirebird, ListedAgainTheGridMarksOneRow)
{
    TCariListeF* cari = Open<TCariListeF>();
    ASSERT_NE(cari, nullptr);
    TKVRXDBGrid* grid = cari->grid;
    const QRect cell = grid->visualRect(grid->model()->index(6, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    Settle();
    ASSERT_EQ(cari->query.CurrentRow(), 6);
    EXPECT_EQ(MarkedRows(grid), QList<int>{6});
    Key(Qt::Key_F5);
    EXPECT_EQ(MarkedRows(grid), QList<int>{cari->query.CurrentRow()});
    Key(Qt::Key_Down, 3);
    EXPECT_EQ(MarkedRows(grid), QList<int>{cari->query.CurrentRow()});
    // Listed again in another order, keeping the record; then by title clicks, a column frozen.
    SortByKeys(cari, "C.SEHIR", "C.ID");
    grid->setFocus();
    Key(Qt::Key_PageDown, 2);
    Kv->DataSetYenile(&cari->query);
    Settle();
    EXPECT_EQ(MarkedRows(grid), QList<int>{cari->query.CurrentRow()});
    grid->SetFixedCols(1);
    grid->OnTitleClick = [&](TColumn* column) {
        Kv->GridTitleClick(&cari->query, Sort(cari, 1), column->Field(), cari->listele);
    };
    for (int c : {2, 1, 3}) {
        QHeaderView* titles = grid->horizontalHeader();
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(c) + 10, titles->height() / 2));
        Settle();
        EXPECT_EQ(MarkedRows(grid), QList<int>{cari->query.CurrentRow()}) << "title " << c;
    }
}

// ---- the columns across listing again -----------------------------------------------------------------

// The grid's columns as shown, left to right: field and width, or "-" and the field when hidden.
std::string ShownColumns(TKVRXDBGrid* grid)
{
    QStringList shown;
    QHeaderView* titles = grid->horizontalHeader();
    for (int visual = 0; visual < titles->count(); ++visual) {
        const int c = titles->logicalIndex(visual);
        const QString field = grid->model()->headerData(c, Qt::Horizontal).toString();
        shown << (titles->isSectionHidden(c) ? QStringLiteral("-%1").arg(field)
                                             : QStringLiteral("%1 %2").arg(field).arg(titles->sectionSize(c)));
    }
    return shown.join(QLatin1String(", ")).toStdString();
}

// Chooses an item of the grid's popup menu, opened by a right click on the grid.
void GridMenu(TKVRXDBGrid* grid, QAction* item)
{
    testsupport::RightClickCell(grid, grid->visualRect(grid->model()->index(0, 0)).center());
    QMenu* menu = K_KvRxDBGridGenelF->PopupGrid;
    ASSERT_TRUE(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QApplication::processEvents();
    // The window is active again once the menu is gone (the offscreen platform needs telling).
    QApplication::setActiveWindow(grid->window());
    grid->setFocus();
}

struct ListFormColumnsFirebird : ListFormHostFirebird {
    // Lists the form again every way a list form lists: F5, a typed filter, sorts chosen by title
    // clicks; where the columns then differ from those expected, what they were.
    std::string Relisted(TListeBaseF* form, const std::string& expected)
    {
        std::string differences;
        const auto check = [&](const char* how) {
            EXPECT_TRUE(form->query.Active()) << how;
            if (const std::string now = ShownColumns(form->grid); now != expected)
                differences += std::string(how) + ": " + now + "; ";
        };
        form->grid->setFocus();
        Key(Qt::Key_F5);
        check("F5");
        ShowPage(form, 0);
        Click(form->ad);
        QTest::keyClicks(QApplication::focusWidget(), "A");
        Key(Qt::Key_F5);
        form->query.FetchAll();
        EXPECT_EQ(form->query.RecordCount(), Plain("ADI LIKE 'A%'", "ID").size());
        check("filter");
        Key(Qt::Key_Backspace);
        Key(Qt::Key_F5);
        QHeaderView* titles = form->grid->horizontalHeader();
        for (const char* field : {"ADET", "ID"}) {
            int c = 0;
            while (c < titles->count() && form->grid->model()->headerData(c, Qt::Horizontal).toString() != field)
                ++c;
            QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                              QPoint(titles->sectionViewportPosition(c) + 10, titles->height() / 2));
            Settle();
            EXPECT_TRUE(form->query.SQL.Text().contains(QStringLiteral("ORDER BY  C.") + field))
                << form->query.SQL.Text().toStdString();
            check(field);
        }
        return differences;
    }
};

// A layout loaded from the popup menu, a title's edge dragged, the customise dialog's choices and a
// host's width on the default columns stay while the list is listed again with the same fields.
TEST_F(ListFormColumnsFirebird, ColumnsSetByUserAndHostStayAcrossListingAgain)
{
    TKvGridMenuHost host;
    host.KvGenel = Kv;
    TCariListeF* form = Open<TCariListeF>();
    ASSERT_NE(form, nullptr);
    TKVRXDBGrid* grid = form->grid;
    grid->OnTitleClick = [&](TColumn* column) {
        Kv->GridTitleClick(&form->query, Sort(form, 1), column->Field(), form->listele);
    };
    grid->Columns()[3]->SetWidth(90);  // the host's
    const std::string defaults = ShownColumns(grid);
    ASSERT_TRUE(QString::fromStdString(defaults).startsWith("ID ")) << defaults;
    ASSERT_TRUE(QString::fromStdString(defaults).endsWith(", ADET 90")) << defaults;
    EXPECT_EQ(Relisted(form, defaults), "");

    // A saved layout: the city first and wide, the name hidden.
    {
        platform::TMemIniFile agr(GridLayoutFileName(grid, Kv, "").chopped(4) + ".agr");
        const struct {
            const char* field;
            int index, width;
            bool visible;
        } layout[] = {{"SEHIR", 0, 160, true}, {"ID", 1, 50, true}, {"ADI", 2, 120, false}, {"ADET", 3, 70, true}};
        for (const auto& c : layout) {
            agr.WriteInteger(c.field, "INDEX", c.index);
            agr.WriteInteger(c.field, "WIDTH", c.width);
            agr.WriteBool(c.field, "VISIBLE", c.visible);
        }
        agr.UpdateFile();
    }
    GridMenu(grid, K_KvRxDBGridGenelF->KayitliTabloYerlesiminiYukle1);
    const std::string loaded = "SEHIR 160, ID 50, -ADI, ADET 70";
    ASSERT_EQ(ShownColumns(grid), loaded);
    EXPECT_EQ(Relisted(form, loaded), "");

    // The key's column made wider by dragging its title's right edge.
    QHeaderView* titles = grid->horizontalHeader();
    const int edge = titles->sectionViewportPosition(1) + titles->sectionSize(1) - 1;
    const int y = titles->height() / 2;
    QTest::mousePress(titles->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    QTest::mouseMove(titles->viewport(), QPoint(edge + 40, y));
    QTest::mouseRelease(titles->viewport(), Qt::LeftButton, {}, QPoint(edge + 40, y));
    Settle();
    const std::string dragged = "SEHIR 160, ID 90, -ADI, ADET 70";
    ASSERT_EQ(ShownColumns(grid), dragged);
    EXPECT_EQ(Relisted(form, dragged), "");

    // The customise dialog hides the city.
    testsupport::OnModal([](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>("CheckListBox1");
        ASSERT_NE(list, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::mouseClick(dialog->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    });
    GridMenu(grid, K_KvRxDBGridGenelF->Ozelletir1);
    const std::string customised = "-SEHIR, ID 90, -ADI, ADET 70";
    ASSERT_EQ(ShownColumns(grid), customised);
    EXPECT_EQ(Relisted(form, customised), "");
}

// Opened with other fields, the grid shows columns of those fields; listed with the first ones again,
// it makes their columns anew.
TEST_F(ListFormColumnsFirebird, ListedWithOtherFieldsTheColumnsFollowTheFields)
{
    TCariListeF* form = Open<TCariListeF>();
    ASSERT_NE(form, nullptr);
    TKVRXDBGrid* grid = form->grid;
    const std::string defaults = ShownColumns(grid);
    grid->Columns()[1]->SetVisible(false);
    grid->Columns()[0]->SetWidth(33);
    form->query.Close();
    form->query.SQL.SetText(QStringLiteral("SELECT C.ADI, C.ID FROM %1 C WHERE 1=1").arg(Table));
    form->query.Open();
    const QStringList other = QString::fromStdString(ShownColumns(grid)).split(", ");
    ASSERT_EQ(other.size(), 2) << other.join(", ").toStdString();
    EXPECT_TRUE(other[0].startsWith("ADI ") && other[1].startsWith("ID ")) << other.join(", ").toStdString();
    form->grid->setFocus();
    Key(Qt::Key_F5);
    EXPECT_EQ(ShownColumns(grid), defaults);
}

// ---- an in-place editor across listing again ------------------------------------------------------------

// Customers with a date and a time of their own, edited in the list's grid.
class TCariTarihListeF : public TListeBaseF {
    Q_OBJECT
public:
    TCariTarihListeF() : TListeBaseF("C") {}
    QString BaseSQL() const override
    {
        return QStringLiteral("SELECT C.ID, C.ADI, C.SEHIR, C.ADET, C.TARIH, C.SAAT FROM %1 C WHERE 1=1").arg(Table);
    }
};

struct ListFormEditorFirebird : ListFormHostFirebird {
    void SetUp() override
    {
        ListFormHostFirebird::SetUp();
        connection.ExecSQL(QStringLiteral("ALTER TABLE %1 ADD TARIH DATE, ADD SAAT TIME").arg(Table));
        Reset();
    }
    void Reset() { connection.ExecSQL(QStringLiteral("UPDATE %1 SET TARIH = '2024-03-01', SAAT = '09:00'").arg(Table)); }
    // The record's date or time as the server holds it, read by a second connection.
    std::string Server(const char* field, int id)
    {
        TADConnection other;
        testsupport::OpenTestFirebird(other);
        TKvAdQuery q;
        q.SetConnection(&other);
        q.SQL.SetText(QStringLiteral("SELECT CAST(%1 AS VARCHAR(24)) FROM %2 WHERE ID = %3").arg(field, Table).arg(id));
        q.Open();
        return q.Fields(0)->AsString().left(QString(field) == "TARIH" ? 10 : 8).toStdString();
    }
    static int IdAt(TListeBaseF* form, int row)
    {
        return form->query.AtRow(row, [&] { return form->query.FieldByName("ID")->AsInteger(); });
    }
    static void ClickCell(TKVRXDBGrid* grid, int column, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, column)).center());
        Settle();
    }
    // A date or time editor showing stands inside the current cell.
    static void ExpectPlaced(TKVRXDBGrid* grid, const char* step)
    {
        SCOPED_TRACE(step);
        Settle();
        const QRect cell = grid->CurrentCellRect();
        for (QWidget* editor : {static_cast<QWidget*>(grid->DateEditor()), static_cast<QWidget*>(grid->TimeEditor())}) {
            if (!editor->isVisible())
                continue;
            const QRect at(editor->mapTo(grid, QPoint()), editor->size());
            EXPECT_TRUE(cell.contains(at)) << editor->metaObject()->className() << " at " << at.y() << "+"
                                           << at.height() << " in " << cell.y() << "+" << cell.height();
        }
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && focus->isVisible());
    }
};

// A date or time typed into row 3 and not left, then the list listed again by F5, by a typed filter
// and F5, by a sort chosen on the sort page and F5: what was typed is dropped, no editor stays over a
// row it is not bound to, and what is typed next into row 3's cell goes into the record shown there.
TEST_F(ListFormEditorFirebird, ListedAgainWithAnEditorOpenTheNextTypingGoesIntoTheRowUnderIt)
{
    TCariTarihListeF* form = Open<TCariTarihListeF>();
    ASSERT_NE(form, nullptr);
    TKVRXDBGrid* grid = form->grid;
    const struct {
        const char* field;
        int column;
        const char* dropped;  // typed, then listed again
        const char* typed;
        const char* stored;
        const char* before;
    } kinds[] = {
        {"TARIH", 4, "05051955", "09091999", "1999-09-09", "2024-03-01"},
        {"SAAT", 5, "0505", "1745", "17:45:00", "09:00:00"},
    };
    enum Relist { F5, Filter, SortPage };
    for (const auto& kind : kinds)
        for (Relist relist : {F5, Filter, SortPage}) {
            SCOPED_TRACE(testing::Message() << kind.field << " relist " << relist);
            grid->setFocus();  // the window's first click gives it the focus
            ClickCell(grid, kind.column, 2);
            const int typedInto = IdAt(form, 2);
            QTest::keyClicks(QApplication::focusWidget(), kind.dropped);
            Settle();
            ASSERT_TRUE(grid->DateEditor()->isVisible() || grid->TimeEditor()->isVisible());
            switch (relist) {
            case F5:
                Key(Qt::Key_F5);
                break;
            case Filter:
                ShowPage(form, 0);
                Click(form->ad);
                QTest::keyClicks(QApplication::focusWidget(), "A");
                Key(Qt::Key_F5);
                break;
            case SortPage:
                SortByKeys(form, "C.SEHIR", "C.ID");
                Key(Qt::Key_F5);
                break;
            }
            ASSERT_TRUE(form->query.Active()) << form->query.SQL.Text().toStdString();
            EXPECT_EQ(form->query.State(), dsBrowse);
            EXPECT_EQ(Server(kind.field, typedInto), kind.before);
            ExpectPlaced(grid, "listed again");

            // Row 3 of the new list, clicked and typed into.
            const int first = IdAt(form, 0);
            ClickCell(grid, kind.column, 2);
            const int shown = IdAt(form, 2);
            ExpectPlaced(grid, "clicked");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), kind.typed);
            Key(Qt::Key_Return);
            if (form->query.State() != dsBrowse)
                Key(Qt::Key_Down);
            EXPECT_EQ(form->query.State(), dsBrowse);
            EXPECT_EQ(Server(kind.field, shown), kind.stored);
            for (int id : {first, typedInto}) {
                if (id != shown) {
                    EXPECT_EQ(Server(kind.field, id), kind.before) << "ID " << id;
                }
            }

            // Back to the whole list in key order.
            Reset();
            ShowPage(form, 0);
            form->ad->clear();
            Sort(form, 1)->setCurrentIndex(0);
            Sort(form, 2)->setCurrentIndex(0);
            Descending(form, 1)->setChecked(false);
            grid->setFocus();
            Key(Qt::Key_F5);
            ASSERT_EQ(IdAt(form, 2), 3);
        }
}

}  // namespace

#include "ListFormHostFirebird.moc"
