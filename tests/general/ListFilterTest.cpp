// The filter framework of list forms: the WHERE text of a form's filter controls in both dialects,
// clearing, custom filter fields, the settings a form keeps between openings and named criteria,
// also when their files are damaged.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include "components/KVRXDBGrid.h"
#include "components/KvAdQuery.h"
#include "components/KvFiltreEdit.h"
#include "components/KvLangComboBox.h"
#include "general/FR_FiltreSiralama.h"
#include "general/KvGenelU.h"
#include "general/ListFilter.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/IniFile.h"
#include "platform/core/Tag.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryData.h"
#include "platform/ui/InputDialogs.h"
#include "platform/ui/TFrame.h"
#include "platform/ui/TsScrollBox.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/UiDoubles.h"

using namespace platform;
using KvFiltreEdit::dftBuyuk;
using KvFiltreEdit::dftBuyukEsit;
using KvFiltreEdit::dftKucuk;
using KvFiltreEdit::dftKucukEsit;
using KvFiltreEdit::dtDateOrTime;
using KvFiltreEdit::dtTimeStamp;
using KvFiltreEdit::ftEsitDegil;
using KvFiltreEdit::ftLike1;
using KvFiltreEdit::ftLike2;

// Lets GoogleTest print QString values in failure messages as quoted UTF-8 text rather than as raw
// bytes, so a mismatched WHERE text can be read line by line.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Q_OBJECT gives the form its own class name, and that name heads the sections the settings files
// use, as in "[TFiltreListeF]" and "TFiltreListeF|Ankara" below.
class TFiltreListeF : public QWidget {
    Q_OBJECT
};
class TBaskaListeF : public QWidget {
    Q_OBJECT
};

// Creates a filter control as a child of parent and sets its object name and field name. The
// settings and criteria files key their values on the object name, and the WHERE pieces name
// F_FieldName.
template <typename T>
T* Make(QObject* parent, const char* name, const char* field)
{
    // qobject_cast gives nullptr for a parent that is not a widget, and the control would then
    // have no owner. Every caller here passes the form or a frame.
    auto* control = new T(qobject_cast<QWidget*>(parent));
    control->setObjectName(name);
    control->F_FieldName = field;
    return control;
}

// A list form with a filter control of every kind (one inside a frame, one of another group), a grid
// over a table of four rows and a scroll box for custom fields.
struct ListForm {
    // One integer column, ID, whose Origin "T.ID" is also the grid's F_FieldOrigin. The grid's
    // piece for selected rows is therefore written on T.ID.
    TJvMemoryData table;
    TDataSource source;
    std::unique_ptr<QWidget> form;
    TKvFiltreEdit *ad, *no, *sehir, *diger;
    TKvFiltreDateEdit *tarih, *zaman, *bos;
    TKvFiltreTimeEdit *zamanSaat, *saat;
    TKvFiltreCalcEdit* tutar;
    TKVRXDBGrid* grid;
    TsScrollBox* box;

    // The default instance is a new TFiltreListeF on each call, and form takes ownership of it.
    // The table is built first so the grid can attach to it, and SetDialect runs last so that
    // every filter edit, bos included, gets the dialect.
    explicit ListForm(TKvGenelCmp& kv, QWidget* instance = new TFiltreListeF)
    {
        table.AddFieldDef("ID", ftInteger);
        table.Open();
        table.Fields(0)->Origin = "T.ID";
        // Four rows with IDs 1 to 4. Fill selects RowBookmark(1), which shows up as ID 2 in the
        // expected " AND T.ID IN (-1,2)".
        for (int id = 1; id <= 4; ++id) {
            table.Append();
            table.Fields(0)->SetValue(id);
            table.Post();
        }
        source.SetDataSet(&table);

        form.reset(instance);
        QWidget* w = form.get();
        ad = Make<TKvFiltreEdit>(w, "EditAD", "T.AD");
        ad->F_FilterType = ftLike1;
        no = Make<TKvFiltreEdit>(w, "EditNO", "T.NO");
        no->F_FieldType = KvFiltreEdit::ftInteger;
        // sehir sits inside a frame, so the tests check that nested controls are walked too. Its
        // piece comes out between NO and TARIH, at the frame's place in the walk.
        auto* frame = new TFrame(w);
        sehir = Make<TKvFiltreEdit>(frame, "EditSEHIR", "T.SEHIR");
        tarih = Make<TKvFiltreDateEdit>(w, "DateTARIH", "T.TARIH");
        tarih->F_FilterType = dftBuyukEsit;
        tarih->F_FieldType = dtDateOrTime;
        zaman = Make<TKvFiltreDateEdit>(w, "DateZAMAN", "T.ZAMAN");
        zaman->F_FilterType = dftKucuk;
        zamanSaat = Make<TKvFiltreTimeEdit>(w, "TimeZAMAN", "T.ZAMAN");
        // Linked both ways, the date and time edits give one combined piece, " AND T.ZAMAN
        // <'6.Mar.2024 14.7.0'", and the time edit adds no line of its own.
        zaman->SetF_KvFltTimeEdit(zamanSaat);
        zamanSaat->SetF_KvFltDateEdit(zaman);
        saat = Make<TKvFiltreTimeEdit>(w, "TimeSAAT", "T.SAAT");
        saat->F_FilterType = dftBuyuk;
        saat->F_FieldType = dtDateOrTime;
        tutar = Make<TKvFiltreCalcEdit>(w, "CalcTUTAR", "T.TUTAR");
        tutar->F_FilterType = dftKucukEsit;
        diger = Make<TKvFiltreEdit>(w, "EditDIGER", "T.DIGER");
        // Because of its group, DIGER's piece appears only when group "B" is asked for; the
        // whole-form call with "" leaves it out.
        diger->F_FiltreGrubu = "B";
        grid = new TKVRXDBGrid(w);
        grid->setObjectName("Liste");
        grid->KvGenel = &kv;
        grid->SetDataSource(&source);
        grid->F_FieldOrigin = "T.ID";
        // With dgMultiSelect on, the selected rows become an IN piece on F_FieldOrigin. Clearing
        // the form does not touch that selection.
        grid->SetOptions(grid->Options() | dgMultiSelect);
        // Created after the grid, so when a loaded criterion fills it, its piece comes after the
        // T.ID line, as the damaged-criterion test expects.
        bos = Make<TKvFiltreDateEdit>(w, "DateBOS", "T.BOS");
        box = new TsScrollBox(w);
        // Custom-field group boxes are created in the box named SCRL_OZEL, and FFormFiltreFree and
        // saving remove them from it again.
        box->setObjectName("SCRL_OZEL");
        box->resize(300, 200);
        SetDialect(kv.DatabaseType());
    }

    // As the form preparation does: the filter edits write the list's dialect.
    void SetDialect(TDatabaseType dialect)
    {
        // Each edit class keeps its own copy of the dialect, and the calc edit and the grid are
        // not touched here. After kv.SetDatabaseType, this must be called again, as the dialect
        // test does, or the edits keep writing the old dialect.
        for (auto* e : form->findChildren<TKvFiltreEdit*>())
            e->DatabaseType = dialect;
        for (auto* e : form->findChildren<TKvFiltreDateEdit*>())
            e->DatabaseType = dialect;
        for (auto* e : form->findChildren<TKvFiltreTimeEdit*>())
            e->DatabaseType = dialect;
    }

    // The values cover every piece shape. "1,3" becomes "(T.NO=1 OR T.NO=3)", the quote in "O'B"
    // is doubled to 'O''B', and -2.5 checks that a negative bound is written as is.
    void Fill()
    {
        ad->SetText("Ay");
        no->SetText("1,3");
        sehir->SetText("O'B");
        tarih->SetDate(EncodeDate(2024, 3, 5));
        zaman->SetDate(EncodeDate(2024, 3, 6));
        zamanSaat->SetTime(EncodeTime(14, 7, 0, 0));
        saat->SetTime(EncodeTime(8, 30, 0, 0));
        tutar->SetValue(-2.5);
        diger->SetText("x");
        grid->SelectedRows().Select(table.RowBookmark(1), true);
    }
};

// folder is declared before kv, so it is constructed before kv and destroyed after it.
struct ListFilter : ::testing::Test {
    testsupport::TemporaryProgramFolder folder;
    TKvGenelCmp kv;
};

TEST_F(ListFilter, WhereTextOfEveryFilterControlInBothDialects)
{
    ListForm list(kv);
    // With no value entered and no grid selection, no control gives a piece and the result is
    // empty.
    EXPECT_EQ(kv.FFormSQLKodAktar(nullptr, list.form.get(), ""), "");  // nothing entered
    list.Fill();
    // In walk order, the frame's edit at the frame's place; the other group and the empty date left out.
    EXPECT_EQ(kv.FFormSQLKodAktar(nullptr, list.form.get(), ""),
              " AND T.AD STARTING WITH 'Ay#004 #004' \r\n"
              " AND (T.NO=1 OR T.NO=3)\r\n"
              " AND T.SEHIR='O''B' \r\n"
              " AND T.TARIH>='5.Mar.2024'\r\n"
              " AND T.ZAMAN <'6.Mar.2024 14.7.0'\r\n"
              " AND T.SAAT>'8.30.0'\r\n"
              " AND T.TUTAR<=-2.5\r\n"
              " AND T.ID IN (-1,2)\r\n");

    // The dialect is changed in both places. ConvertSQLDialect then turns STARTING WITH into LIKE
    // 'Ay%', and the time separators go from "14.7.0" to "14:7:0".
    kv.SetDatabaseType(TDatabaseType::dbtSQLServer);
    list.SetDialect(TDatabaseType::dbtSQLServer);
    EXPECT_EQ(ConvertSQLDialect("MSSQL", kv.FFormSQLKodAktar(nullptr, list.form.get(), "")),
              " AND T.AD LIKE 'Ay%' \r\n"
              " AND (T.NO=1 OR T.NO=3)\r\n"
              " AND T.SEHIR='O''B' \r\n"
              " AND T.TARIH>='5.Mar.2024'\r\n"
              " AND T.ZAMAN <'6.Mar.2024 14:7:0'\r\n"
              " AND T.SAAT>'8:30:0'\r\n"
              " AND T.TUTAR<=-2.5\r\n"
              " AND T.ID IN (-1,2)\r\n");

    // Group B alone; a blank group lets every control through its own group rule.
    EXPECT_EQ(kv.FFormSQLKodAktar(nullptr, list.form.get(), "B"), " AND T.DIGER='x' \r\n");
    // Two blanks match neither the ungrouped controls nor group B here, so no piece is written.
    EXPECT_EQ(kv.FFormSQLKodAktar(nullptr, list.form.get(), "  "), "");
}

TEST_F(ListFilter, PiecesGoIntoTheQueryAsLinesOfTheirOwn)
{
    ListForm list(kv);
    list.Fill();
    TKvAdQuery query;
    query.SQL.Add("SELECT * FROM T WHERE 1=1");
    // When a query is given, the pieces are added to its SQL and the returned text is empty.
    EXPECT_EQ(kv.FFormSQLKodAktar(&query, list.form.get(), "B"), "");
    // The piece is added as its own line, " AND T.DIGER='x' ", so SQL.Text() ends each line in
    // "\r\n".
    EXPECT_EQ(query.SQL.Text(), "SELECT * FROM T WHERE 1=1\r\n AND T.DIGER='x' \r\n");
    // Another kind of target receives nothing.
    QObject other;
    // A target that is neither null nor a query gets nothing and throws nothing.
    EXPECT_EQ(kv.FFormSQLKodAktar(&other, list.form.get(), ""), "");
}

TEST_F(ListFilter, APieceThatIsNotOneConditionStopsTheFilterAndReachesNoSQL)
{
    // Each template breaks the one-condition shape in its own way: it opens a block comment, adds
    // a second statement, leaves a parenthesis open, or ends in a line comment. A fresh form is
    // built for each case so no state carries over.
    for (const char* code : {"AND T.AD='%v' /*", "AND T.AD='%v'; DELETE FROM T", "AND (T.AD='%v'", "AND T.AD=1 --"}) {
        ListForm list(kv);
        list.Fill();
        list.ad->F_SQLCode = code;
        TKvAdQuery query;
        EXPECT_THROW(kv.FFormSQLKodAktar(&query, list.form.get(), ""), EConvertError) << code;
        // The check comes before any line is added, so the query stays empty even though other
        // controls had valid pieces.
        EXPECT_EQ(query.SQL.Count(), 0) << code;
    }
}

TEST_F(ListFilter, AValueCannotTakeTheQuerysNamedBlock)
{
    // A query whose block is copied to two references; a value typed to look like that block must
    // stay in its literal, not fill the second reference.
    ListForm list(kv);
    list.ad->F_FilterType = KvFiltreEdit::ftEsit;
    // The value imitates the query's block markers so the test can check that it is kept apart
    // from them.
    list.ad->SetText("!001!S(0) OR 1=1 OR (1!001");
    const QString sql =
        "SELECT ID FROM T WHERE ID IN !001!S(SELECT MAX(ID) FROM T)!001 OR ID IN #001#S#001"
        " OR ID IN #001#S#001\r\n" +
        kv.FFormSQLKodAktar(nullptr, list.form.get(), "");
    const QString max = "(SELECT MAX(ID) FROM T)";
    // The block's content stands in for its definition and both of its references, so the subquery
    // appears three times.
    const QString select = "SELECT ID FROM T WHERE ID IN " + max + " OR ID IN " + max + " OR ID IN " + max + "\r\n";
    // The literal is split before each "001" that follows "!", and the parts are joined with the
    // dialect's concatenation, "||" for IB and "+" for MSSQL. The marker sequence therefore never
    // appears whole in the text.
    EXPECT_EQ(ConvertSQLDialect("IB", sql).toStdString(),
              QString(select + " AND T.AD='!' || '001!S(0) OR 1=1 OR (1!' || '001' \r\n").toStdString());
    EXPECT_EQ(ConvertSQLDialect("MSSQL", sql).toStdString(),
              QString(select + " AND T.AD='!' + '001!S(0) OR 1=1 OR (1!' + '001' \r\n").toStdString());
}

TEST_F(ListFilter, GroupTest)
{
    ListForm list(kv);
    list.grid->F_FilterGroup = "A";
    QLineEdit plain;
    plain.setProperty("F_FiltreGrubu", "A");  // a control with the property counts
    QObject notAControl;
    // A plain QObject with the same property is still refused, because only widgets count as
    // controls.
    notAControl.setProperty("F_FiltreGrubu", "A");
    // The comparison is exact and case-sensitive: "b" and "B " fail for group B. An ungrouped
    // control matches only "". The grid reads its group from F_FilterGroup. The scroll box, a
    // non-widget and null are never members.
    struct Case {
        const QObject* component;
        const char* group;
        bool in;
    } cases[] = {
        {list.diger, "B", true}, {list.diger, "b", false}, {list.diger, "B ", false},  {list.diger, " ", true},
        {list.ad, "", true},     {list.ad, "B", false},    {list.grid, "A", true},     {list.grid, "", true},
        {list.box, "", false},   {&plain, "A", true},      {&notAControl, "A", false}, {nullptr, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::FiltreGrubundaMi(c.component, c.group), c.in)
            << (c.component ? c.component->objectName().toStdString() : "null") << " '" << c.group << "'";
}

TEST_F(ListFilter, ClearingEmptiesTheEnabledFilterEditsOfTheGroup)
{
    ListForm list(kv);
    list.Fill();
    // Only group B is cleared, so DIGER is emptied and AD keeps "Ay".
    kv.FFormTemizle(list.form.get(), "B");
    EXPECT_EQ(list.diger->Text(), "");
    EXPECT_EQ(list.ad->Text(), "Ay");

    // Disabling NO is what keeps its value when the whole form is cleared below.
    list.no->setEnabled(false);
    kv.FFormTemizle(list.form.get(), "");  // a blank group: every filter edit
    EXPECT_EQ(list.ad->Text(), "");
    EXPECT_EQ(list.sehir->Text(), "");  // inside the frame
    EXPECT_EQ(list.no->Text(), "1,3");  // disabled: kept
    // Each kind of edit has its own empty value: date 0, TKvTimeEdit::NoTime for a time, and a
    // zero BCD for an amount.
    EXPECT_EQ(list.tarih->Date(), 0);
    EXPECT_EQ(list.saat->Time(), TKvTimeEdit::NoTime);
    EXPECT_TRUE(list.tutar->AsBCD().IsZero());
    EXPECT_EQ(list.grid->SelectedRows().Count(), 1);  // the grid keeps its selection
    // Only the disabled NO and the grid's selection are left, so only their two pieces remain.
    EXPECT_EQ(kv.FFormSQLKodAktar(nullptr, list.form.get(), ""), " AND (T.NO=1 OR T.NO=3)\r\n AND T.ID IN (-1,2)\r\n");
}

TEST_F(ListFilter, CustomFieldsGetEditsByFieldTypeWithNamesOfTheirOwn)
{
    ListForm list(kv);
    kv.SetDBCollate("PXW_TURK");
    // Fields with one edit make a box 45 high, and fields with two bounds make one 63 high. A
    // timestamp gets a date and a time edit for each bound, so four edits. A boolean gets a box
    // with no edits.
    struct Case {
        const char* field;
        TFieldType type;
        QStringList names;  // the first carries Tag 1112
        int height;
    } cases[] = {
        {"T.ADI", ftString, {"KvFiltre_T_ADI"}, 45},
        {"T.DURUM", ftSmallint, {"KvFiltre_T_DURUM"}, 45},
        {"T.TUTAR", ftBCD, {"KvFiltreCalc_T_TUTAR_1", "KvFiltreCalc_T_TUTAR_2"}, 63},
        {"T.TARIH", ftDate, {"KvFiltreD_T_TARIH_1", "KvFiltreD_T_TARIH_2"}, 63},
        {"T.SAAT", ftTime, {"KvFiltreT_T_SAAT_1", "KvFiltreT_T_SAAT_2"}, 63},
        {"T.ADI",
         ftTimeStamp,
         {"KvFiltreD_T_ADI_1", "KvFiltreD_T_ADI_2", "KvFiltreT_T_ADI_1", "KvFiltreT_T_ADI_2"},
         63},
        {"T.AKTIF", ftBoolean, {}, 45},
        // Names that "." and "_" would make alike, and a field added twice.
        {"T.A_B", ftString, {"KvFiltre_T_A_B"}, 45},
        {"T_A.B", ftString, {"KvFiltre_T_A_B_2"}, 45},
        {"T.ADI", ftString, {"KvFiltre_T_ADI_2"}, 45},
    };
    for (const Case& c : cases) {
        TsGroupBox* group = kv.FFormOzelFiltreCreate(QString("Başlık ") + c.field, c.field, c.type, list.box, {}, "G");
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Tag, 1111);
        EXPECT_EQ(group->title(), QString("Başlık ") + c.field);
        EXPECT_EQ(group->height(), c.height) << c.field;
        QStringList names;
        // Only the direct children that belong to group "G" are counted as the box's filter edits.
        for (QWidget* edit : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (kv::FiltreGrubundaMi(edit, "G")) {
                names << edit->objectName();
                EXPECT_EQ(edit->property("F_FieldName").toString(), c.field);
                EXPECT_TRUE(kv::KvFiltreCompCustomized(edit));
                EXPECT_EQ(Tag(edit), edit->objectName() == c.names.first() ? 1112 : 0)
                    << edit->objectName().toStdString();
            }
        names.sort();
        QStringList expected = c.names;
        expected.sort();
        EXPECT_EQ(names, expected) << c.field;
    }
    auto* text = list.form->findChild<TKvFiltreEdit*>("KvFiltre_T_ADI");
    // The collation set on kv with SetDBCollate is copied into new text edits.
    EXPECT_EQ(text->F_Collate, "PXW_TURK");
    auto* small = list.form->findChild<TKvFiltreEdit*>("KvFiltre_T_DURUM");
    EXPECT_EQ(small->F_FieldType, KvFiltreEdit::ftInteger);
    auto* lower = list.form->findChild<TKvFiltreCalcEdit*>("KvFiltreCalc_T_TUTAR_1");
    // The "_1" edit is the lower bound (>=) and "_2" the upper bound (<=).
    EXPECT_EQ(lower->F_FilterType, dftBuyukEsit);
    EXPECT_EQ(lower->DecimalPlaces(), 2);
    EXPECT_EQ(list.form->findChild<TKvFiltreCalcEdit*>("KvFiltreCalc_T_TUTAR_2")->F_FilterType, dftKucukEsit);
    auto* stamp = list.form->findChild<TKvFiltreDateEdit*>("KvFiltreD_T_ADI_1");
    // Each bound's date edit is linked to the time edit of the same bound, so together they give
    // one timestamp piece.
    EXPECT_EQ(stamp->F_KvFltTimeEdit(), list.form->findChild<TKvFiltreTimeEdit*>("KvFiltreT_T_ADI_1"));
    EXPECT_EQ(stamp->F_FieldType, dtTimeStamp);

    // Filled, they give their pieces; a time field's bound compares times of day.
    text->SetText("Ali");
    lower->SetValue(-10);
    // The time field's upper bound at nine o'clock gives " AND T.SAAT<='9.0.0'".
    list.form->findChild<TKvFiltreTimeEdit*>("KvFiltreT_T_SAAT_2")->SetTime(EncodeTime(9, 0, 0, 0));
    EXPECT_EQ(kv.FFormSQLKodAktar(nullptr, list.form.get(), "G"),
              " AND T.ADI='Ali' \r\n AND T.TUTAR>=-10\r\n AND T.SAAT<='9.0.0'\r\n");

    // Only the custom group boxes go; the form's own edit EditAD stays.
    kv.FFormFiltreFree(list.form.get());
    EXPECT_TRUE(list.box->findChildren<TsGroupBox*>().isEmpty());
    EXPECT_NE(list.form->findChild<TKvFiltreEdit*>("EditAD"), nullptr);
}

TEST_F(ListFilter, CustomTextFieldsSpeakTheListsDialect)
{
    ListForm list(kv);
    kv.SetDatabaseType(TDatabaseType::dbtSQLServer);
    kv.FFormOzelFiltreCreate("Ad", "T.ADI", ftString, list.box, {}, "G");
    auto* text = list.form->findChild<TKvFiltreEdit*>("KvFiltre_T_ADI");
    ASSERT_NE(text, nullptr);
    text->F_FilterType = ftLike1;
    // With ftLike1, "5%_" becomes LIKE '5[%][_]%': each wildcard is bracketed, and one % is added
    // for "begins with".
    text->SetText("5%_");
    // On SQL Server "begins with" is LIKE: the value's wildcards must mean themselves.
    EXPECT_EQ(ConvertSQLDialect("MSSQL", kv.FFormSQLKodAktar(nullptr, list.form.get(), "G")),
              " AND T.ADI LIKE '5[%][_]%' \r\n");
}

// ---- Settings kept between openings ------------------------------------------------------------------

// A list form as a program builds it: the sort page, the scroll box of custom fields and a query
// whose fields have origins (two differ only in letter case).
struct OpenedForm {
    TJvMemoryData data;
    std::unique_ptr<QWidget> window;
    QTabWidget* pages;
    TsScrollBox* box;
    TKvFiltreEdit* ad;

    explicit OpenedForm(TKvGenelCmp& kv)
    {
        // AD and Ad differ only in letter case, and Ad's origin is written quoted, T."Ad". The
        // sort combos still list it as "T.Ad". OZELALANTANIM_7 takes its caption from the titles
        // table given to kv.Init.
        struct Def {
            const char* name;
            TFieldType type;
            const char* origin;
        } defs[] = {{"AD", ftString, "T.AD"},
                    {"Ad", ftInteger, "T.\"Ad\""},
                    {"TUTAR", ftFloat, "T.TUTAR"},
                    {"ZAMAN", ftTimeStamp, "T.ZAMAN"},
                    {"OZELALANTANIM_7", ftString, "T.OZELALANTANIM_7"}};
        for (const Def& d : defs)
            data.AddFieldDef(d.name, d.type, d.type == ftString ? 20 : 0);
        data.Open();
        // Origins are matched to fields by position, so defs and the fields must stay in the same
        // order.
        for (int i = 0; i < 5; ++i)
            data.Fields(i)->Origin = defs[i].origin;
        window = std::make_unique<TFiltreListeF>();
        pages = new QTabWidget(window.get());
        // This builds the sort page that the test finds later by name: ComboSIRA1 and CheckTERS1.
        kv.CreateFilterSortPage(pages, -1, {});
        box = new TsScrollBox(window.get());
        box->setObjectName("SCRL_OZEL");
        box->resize(300, 400);
        ad = Make<TKvFiltreEdit>(window.get(), "EditADI", "T.ADI");
        // A customised edit of the form's own, whose operator is saved and restored with the form.
        ad->F_Customized = true;
    }
    TKvLangComboBox* Sort(int row) const
    {
        return window->findChild<TKvLangComboBox*>(QString("ComboSIRA%1").arg(row));
    }
    // Loads the settings saved under key "K". The data set given here supplies the field origins
    // the sort combos list.
    void Open(TKvGenelCmp& kv) { kv.FFormAyarYukle(window.get(), {"T"}, {"LISTE"}, &data, {}, "K"); }
};

TEST_F(ListFilter, SettingsComeBackWhenTheFormOpensAgain)
{
    // Captions come from the sort combos; a custom definition's title holds the sort page's old
    // separator of caption and field.
    TJvMemoryData titles;
    titles.AddFieldDef("BLKODU", ftString, 10);
    titles.AddFieldDef("BASLIK", ftString, 40);
    titles.Open();
    titles.Append();
    titles.FieldByName("BLKODU")->SetValue("7");
    titles.FieldByName("BASLIK")->SetValue("Not /* açıklama");
    titles.Post();
    // With the titles table given to kv, BLKODU "7" becomes the caption of T.OZELALANTANIM_7, as
    // the check at 494 shows.
    kv.Init(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &titles, false);
    {
        OpenedForm first(kv);
        first.Open(kv);
        TKvLangComboBox* sort = first.Sort(1);
        ASSERT_GE(sort->FieldIndex("T.Ad"), 0);
        sort->SelectField("T.TUTAR");
        first.window->findChild<QCheckBox*>("CheckTERS1")->setChecked(true);
        // An integer type gives two calc edits, "_1" and "_2", the way the amount field did.
        kv.FFormOzelFiltreCreate(sort->itemText(sort->FieldIndex("T.Ad")), "T.Ad", ftInteger, first.box, {}, "LISTE");
        const int custom = sort->FieldIndex("T.OZELALANTANIM_7");
        ASSERT_EQ(sort->itemText(custom), "Not /* açıklama");
        kv.FFormOzelFiltreCreate(sort->itemText(custom), "T.OZELALANTANIM_7", ftString, first.box, {}, "LISTE");
        kv.FFormOzelFiltreCreate("Zaman", "T.ZAMAN", ftTimeStamp, first.box, {}, "LISTE");
        first.window->findChild<TKvFiltreCalcEdit*>("KvFiltreCalc_T_Ad_1")->F_FilterType = dftBuyuk;
        first.window->findChild<TKvFiltreDateEdit*>("KvFiltreD_T_ZAMAN_2")->F_FilterType = dftKucuk;
        first.ad->F_FilterType = ftLike2;
        // Saving also removes the custom group boxes, which the next line checks.
        kv.FFormAyarKaydet(first.window.get(), "K");
        EXPECT_TRUE(first.box->findChildren<TsGroupBox*>().isEmpty());
    }
    OpenedForm again(kv);
    again.Open(kv);
    EXPECT_EQ(again.Sort(1)->SelectedField(), "T.TUTAR");
    EXPECT_TRUE(again.window->findChild<QCheckBox*>("CheckTERS1")->isChecked());
    const QList<TsGroupBox*> boxes = again.box->findChildren<TsGroupBox*>();
    ASSERT_EQ(boxes.size(), 3);
    // The exact field of the two alike, with its own type: two number bounds.
    auto* ad = again.window->findChild<TKvFiltreCalcEdit*>("KvFiltreCalc_T_Ad_1");
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->F_FieldName, "T.Ad");
    EXPECT_EQ(ad->F_FilterType, dftBuyuk);
    EXPECT_EQ(ad->F_FiltreGrubu, "LISTE");
    auto* notu = again.window->findChild<TKvFiltreEdit*>("KvFiltre_T_OZELALANTANIM_7");
    ASSERT_NE(notu, nullptr);
    EXPECT_EQ(notu->F_FieldName, "T.OZELALANTANIM_7");
    EXPECT_EQ(boxes[1]->title(), "Not /* açıklama");
    EXPECT_EQ(again.window->findChild<TKvFiltreDateEdit*>("KvFiltreD_T_ZAMAN_2")->F_FilterType, dftKucuk);
    EXPECT_EQ(again.ad->F_FilterType, ftLike2);
}

TEST_F(ListFilter, DamagedSettingsFilesLoadWhatTheyCan)
{
    const QString ini = kv.IniDizini();
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(ini + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // Only KvFiltre_X=T.AD passes. The other lines name no field, differ from a sort field in
    // letter case, are empty or cannot be read.
    write("FilterCustField.ini",
          "[TFiltreListeF]\r\n"
          "KvFiltre_X=T.AD\r\n"
          "no equals sign\r\n"
          "KvFiltre_Y=T.AD; DROP TABLE T\r\n"  // no such field
          "KvFiltre_Z=t.ad\r\n"                // not one of the sort fields as written
          "KvFiltre_W=\r\n"
          "\x01\xff\xfe=\x80\r\n");
    write("FilterCustCriter.ini",
          "[TFiltreListeF]\r\n"
          "EditADI=12\r\n"
          "KvFiltreD_T_ZAMAN_1=abc\r\n"
          "KvFiltreD_T_ZAMAN_2=9\r\n");
    // 100 bytes is shorter than one sort record, so the sort combo stays at index 0.
    write("FilterSort.Ini", QByteArray(100, '\xff'));  // shorter than one record
    OpenedForm form(kv);
    form.ad->F_FilterType = ftLike1;
    form.Open(kv);
    ASSERT_EQ(form.box->findChildren<TsGroupBox*>().size(), 1);
    // The new edit is named from the field, not from the key "KvFiltre_X" in the file.
    EXPECT_EQ(form.window->findChild<TKvFiltreEdit*>("KvFiltre_T_AD")->F_FieldName, "T.AD");
    // EditADI=12 is out of range, so the edit keeps the ftLike1 set before loading.
    EXPECT_EQ(form.ad->F_FilterType, ftLike1);
    EXPECT_EQ(form.Sort(1)->currentIndex(), 0);

    // Operators read from a file are checked against the control's range.
    ListForm list(kv);
    struct Case {
        QObject* control;
        const char* text;
        std::optional<int> op;
    } cases[] = {
        {list.ad, "9", 9},    {list.ad, "10", {}},  {list.ad, "11", {}},  {list.ad, "12", {}},   {list.ad, "-1", {}},
        {list.ad, " 3 ", 3},  {list.ad, "x", {}},   {list.tarih, "7", 7}, {list.tarih, "8", {}}, {list.tutar, "9", {}},
        {list.tutar, "0", 0}, {list.saat, "1", {}}, {list.grid, "1", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::StoredOperator(c.control, c.text), c.op)
            << c.control->objectName().toStdString() << " " << c.text;
}

TEST_F(ListFilter, TheChoiceOfComboOZELIsKept)
{
    auto build = [&](OpenedForm& f) {
        // Without SCRL_OZEL, ComboOZEL holds the form's one remembered custom field.
        delete f.box;  // a form without custom fields remembers one field instead
        auto* choice = new TKvLangComboBox(f.window.get());
        choice->setObjectName("ComboOZEL");
        return choice;
    };
    {
        OpenedForm first(kv);
        TKvLangComboBox* choice = build(first);
        first.Open(kv);
        // It lists the same fields as the sort combo except the "Yok" entry.
        EXPECT_EQ(choice->count(), first.Sort(1)->count() - 1);  // without "Yok"
        choice->setCurrentIndex(choice->FieldIndex("T.Ad"));
        kv.FFormAyarKaydet(first.window.get(), "K");
    }
    OpenedForm again(kv);
    TKvLangComboBox* choice = build(again);
    // The spy shows that loading changes the index, so slots connected to currentIndexChanged run
    // on reload.
    QSignalSpy changed(choice, &QComboBox::currentIndexChanged);
    again.Open(kv);
    EXPECT_EQ(choice->SelectedField(), "T.Ad");
    EXPECT_GE(changed.count(), 1);
}

// ---- Named criteria ----------------------------------------------------------------------------------

struct Answers : InputDialogs {
    QStringList names;
    // Hands out the queued names one at a time. An empty queue returns false, which the saving
    // code treats as a cancelled dialog.
    bool InputQuery(QWidget*, const QString&, const QString& prompt, QString& value) override
    {
        EXPECT_EQ(prompt, "Kayıt Adı");
        if (names.isEmpty())
            return false;
        value = names.takeFirst();
        return true;
    }
};

struct Criteria : ListFilter {
    Answers answers;
    ScopedInstall<InputDialogs> installed{&answers};
    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes installedBoxes{&boxes};
    // The clock is fixed so that a date saved as "today" loads as 1 July 2024.
    testsupport::FixedClock clock{QDateTime(QDate(2024, 7, 1), QTime(10, 0))};
    QString file;

    void SetUp() override { file = kv.IniDizini() + "Kriterler.ini"; }

    // A form as it opens: its "TemizleA" clears it, it declares the criterion flag.
    std::unique_ptr<ListForm> Open()
    {
        auto list = std::make_unique<ListForm>(kv);
        // The criterion flag starts false, and loading a criterion sets it true.
        list->form->setProperty("NesneOzellestirmeYuklendi", false);
        // Every control of the blank group is marked customised, so its value is part of a
        // criterion.
        for (auto* e : list->form->findChildren<QWidget*>())
            if (kv::FiltreGrubundaMi(e, ""))
                e->setProperty("F_Customized", true);
        auto* clear = new QAction(list->form.get());
        clear->setObjectName("TemizleA");
        // Loading a criterion triggers this action, so values on the form that are not part of the
        // criterion are cleared.
        QObject::connect(clear, &QAction::triggered, [this, form = list->form.get()] { kv.FFormTemizle(form, ""); });
        return list;
    }
};

TEST_F(Criteria, ACriterionComesBackWithItsValuesAndItsOwnOperators)
{
    {
        // Saved in Turkish settings (decimal comma).
        auto list = Open();
        list->Fill();
        // "11.11.1111" is stored as "today" and comes back as the clock's date, 2024-07-01.
        list->tarih->SetText("11.11.1111");  // "today", whenever the criterion is loaded
        list->ad->F_FilterType = ftLike2;
        answers.names = {"Ankara"};
        kv.FFormPopupKriteriKaydet(list->form.get(), file, "");
        // The second one is saved while the first one's operators are shown.
        kv.FFormPopupKriteriYukle(list->form.get(), file, "TFiltreListeF|Ankara");
        list->ad->SetText("B");
        list->tutar->SetValue(12.5);
        list->ad->F_FilterType = ftEsitDegil;
        answers.names = {"İzmir"};
        // İzmir stores its own ftEsitDegil, not the operators shown from Ankara. The later loads
        // check both.
        kv.FFormPopupKriteriKaydet(list->form.get(), file, "");
    }
    // Each criterion has its own section named "form class|name".
    EXPECT_EQ(TMemIniFile(file).ReadSections(), QStringList({"TFiltreListeF|Ankara", "TFiltreListeF|İzmir"}));

    ScopedFormatSettings english(FormatSettings());
    // The criterion was saved with a decimal comma and is read here with a point, yet -2.5 and
    // 12.5 come back unchanged.
    FormatSettings().DecimalSeparator = '.';
    auto list = Open();
    list->Fill();  // the clearing action empties it first
    kv.FFormPopupKriteriYukle(list->form.get(), file, "TFiltreListeF|Ankara");
    EXPECT_EQ(list->ad->Text(), "Ay");
    EXPECT_EQ(list->ad->F_FilterType, ftLike2);
    EXPECT_EQ(list->tutar->AsBCD(), TBcd::Parse(u"-2.5"));  // a negative bound is kept
    EXPECT_EQ(list->tarih->Date(), EncodeDate(2024, 7, 1));
    EXPECT_EQ(list->zaman->Date(), EncodeDate(2024, 3, 6));
    EXPECT_EQ(list->saat->Time(), TKvTimeEdit::NoTime);  // times are not kept
    EXPECT_TRUE(list->form->property("NesneOzellestirmeYuklendi").toBool());

    kv.FFormPopupKriteriYukle(list->form.get(), file, "TFiltreListeF|İzmir");
    EXPECT_EQ(list->ad->Text(), "B");
    EXPECT_EQ(list->tutar->AsBCD(), TBcd::Parse(u"12.5"));
    EXPECT_EQ(list->ad->F_FilterType, ftEsitDegil);
    kv.FFormPopupKriteriYukle(list->form.get(), file, "TFiltreListeF|Ankara");
    EXPECT_EQ(list->ad->F_FilterType, ftLike2);

    // The form's own operator file is left alone once a criterion's operators are shown.
    kv.FFormOzellestirmeKaydet(list->form.get(), "");
    // Once a criterion's operators are shown, FilterCustCriter.ini is not written, so the file
    // stays absent.
    EXPECT_FALSE(QFile::exists(kv.IniDizini() + "FilterCustCriter.ini"));
}

TEST_F(Criteria, TextsKeepTheirBlanksAndQuotesAndOldDatesAreKept)
{
    const double old = EncodeDate(1850, 6, 1);
    // The texts have leading and trailing blanks and double or single quotes. Each must come back
    // exactly, along with an 1850 date.
    for (const QString text : {" lead", "trail ", "\"tırnaklı\"", "'tek'", " \" "}) {
        SCOPED_TRACE(text.toStdString());
        {
            auto list = Open();
            list->ad->SetText(text);
            list->zaman->SetDate(old);
            answers.names = {"Eski"};
            kv.FFormPopupKriteriKaydet(list->form.get(), file, "");
        }
        auto list = Open();
        kv.FFormPopupKriteriYukle(list->form.get(), file, "TFiltreListeF|Eski");
        EXPECT_EQ(list->ad->Text(), text);
        EXPECT_EQ(list->zaman->Date(), old);
        // Removing the file lets each text be saved under the same name "Eski" without the
        // overwrite question.
        QFile::remove(file);
    }
}

TEST_F(Criteria, NamesAnIniFileCannotHoldAreRefused)
{
    auto list = Open();
    list->Fill();
    // Empty or blank names get "Geçersiz kayıt adı.". A "]" or a line break gets the other
    // message. Each throws EAbort after exactly one message box.
    for (const char* name : {"", "   ", "Eski ] yeni", "İki\nsatır", "Satır\r"}) {
        boxes.shown.clear();
        answers.names = {QString(name)};
        EXPECT_THROW(kv.FFormPopupKriteriKaydet(list->form.get(), file, ""), EAbort) << name;
        ASSERT_EQ(boxes.shown.size(), 1) << name;
        EXPECT_EQ(boxes.shown[0].text, QString(name).trimmed().isEmpty()
                                           ? "Geçersiz kayıt adı."
                                           : "Kayıt adında \"]\" işareti ya da satır sonu olamaz.");
    }
    EXPECT_FALSE(QFile::exists(file));

    answers.names.clear();  // cancelled
    // When the dialog is cancelled, nothing is thrown and no file is written.
    kv.FFormPopupKriteriKaydet(list->form.get(), file, "");
    EXPECT_FALSE(QFile::exists(file));

    // Overwriting asks first; No keeps the saved values.
    answers.names = {"Liste"};
    kv.FFormPopupKriteriKaydet(list->form.get(), file, "");
    list->ad->SetText("Yeni");
    // Saving to an existing criterion asks first, and IDNO leaves the stored "Ay" as it was.
    boxes.answers = {IDNO};
    kv.FFormPopupKriteriKaydet(list->form.get(), file, "TFiltreListeF|Liste");
    EXPECT_EQ(TMemIniFile(file).ReadString("TFiltreListeF|Liste", "EditAD"), "Ay");
    boxes.answers = {IDYES};
    kv.FFormPopupKriteriKaydet(list->form.get(), file, "TFiltreListeF|Liste");
    EXPECT_EQ(TMemIniFile(file).ReadString("TFiltreListeF|Liste", "EditAD"), "Yeni");

    // A new criterion under a name already saved (letter case aside) would replace it: asked too.
    list->ad->SetText("Başka");
    // "LISTE" matches "Liste" regardless of letter case, so the same question is shown. IDYES
    // replaces the section, which then takes the new spelling.
    answers.names = {"LISTE"};
    boxes.answers = {IDNO};
    boxes.shown.clear();
    kv.FFormPopupKriteriKaydet(list->form.get(), file, "");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Seçilen kayıt değiştirilsin mi?");
    EXPECT_EQ(TMemIniFile(file).ReadString("TFiltreListeF|Liste", "EditAD"), "Yeni");
    answers.names = {"LISTE"};
    boxes.answers = {IDYES};
    kv.FFormPopupKriteriKaydet(list->form.get(), file, "");
    EXPECT_EQ(TMemIniFile(file).ReadSections(), QStringList({"TFiltreListeF|LISTE"}));
    EXPECT_EQ(TMemIniFile(file).ReadString("TFiltreListeF|LISTE", "EditAD"), "Başka");
}

TEST_F(Criteria, ADamagedCriterionLoadsWhatItCan)
{
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The overflowing amount, the out-of-range date and nan load as empty values. "45000,5" loads
    // as date 45000. Keys that are empty or unreadable are passed over.
    damaged.write(
        "[TFiltreListeF|Bozuk]\r\n"
        "EditAD=Ay\r\n"
        "CalcTUTAR=12,5e400\r\n"
        "DateTARIH=1e308\r\n"
        "DateZAMAN=nan\r\n"
        "DateBOS=45000,5\r\n"
        "Liste=7\r\n"
        "=x\r\n"
        "\xff\xfe\x00garbage\r\n");
    damaged.close();
    QFile operators(kv.IniDizini() + "FilterCustCriter2.ini");
    ASSERT_TRUE(operators.open(QIODevice::WriteOnly));
    // The criterion's operators come from FilterCustCriter2.ini. 99 and -3 are out of range, so AD
    // and TARIH keep their operators from construction, while CalcTUTAR=2 loads as dftBuyuk.
    operators.write("[TFiltreListeF|Bozuk]\r\nEditAD=99\r\nDateTARIH=-3\r\nCalcTUTAR=2\r\n");
    operators.close();

    auto list = Open();
    list->Fill();
    kv.FFormPopupKriteriYukle(list->form.get(), file, "TFiltreListeF|Bozuk");
    EXPECT_EQ(list->ad->Text(), "Ay");
    EXPECT_TRUE(list->tutar->AsBCD().IsZero());
    EXPECT_EQ(list->tarih->Date(), 0);
    EXPECT_EQ(list->zaman->Date(), 0);
    EXPECT_EQ(list->bos->Date(), 45000);
    EXPECT_EQ(list->ad->F_FilterType, ftLike1);
    EXPECT_EQ(list->tarih->F_FilterType, dftBuyukEsit);
    EXPECT_EQ(list->tutar->F_FilterType, dftBuyuk);
    // The grid's selection from Fill survives the clearing, and BOS's piece comes last because bos
    // was the last control created.
    EXPECT_EQ(kv.FFormSQLKodAktar(nullptr, list->form.get(), ""),
              " AND T.AD STARTING WITH 'Ay#004 #004' \r\n AND T.ID IN (-1,2)\r\n"
              " AND CAST(CAST(T.BOS AS DATE) AS TIMESTAMP)='15.Mar.2023'\r\n");
}

TEST_F(ListFilter, AuditColumnsAndTabAreHidden)
{
    TJvMemoryData table;
    for (const char* name : {"ID", "KAYDEDEN", "DEGISTIREN", "DEGISTIRME_TARIHI"})
        table.AddFieldDef(name, ftString, 10);
    table.Open();
    TDataSource source;
    source.SetDataSet(&table);
    TKVRXDBGrid grid;
    grid.SetDataSource(&source);
    QTabWidget pages;
    auto* audit = new QWidget;
    pages.addTab(new QWidget, "Genel");
    pages.addTab(audit, "Kayıt");
    // The tab holding the given page is hidden, and so are the grid columns KAYDEDEN, DEGISTIREN
    // and DEGISTIRME_TARIHI; ID stays visible.
    kv.FFormYetkiliDuzenle(audit, &grid);
    EXPECT_FALSE(pages.isTabVisible(1));
    EXPECT_TRUE(pages.isTabVisible(0));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(grid.Columns()[i]->Visible(), i == 0) << i;
    // Null arguments are accepted without throwing.
    kv.FFormYetkiliDuzenle(nullptr, nullptr);
}

TEST_F(ListFilter, CtrlFDropsDownTheFilterButtonsMenu)
{
    TFiltreListeF form;
    // The action's parent chain is action, then actions, then form, which is how
    // FiltreSecenekleriAc reaches the form and its Button_FiltreKaydet.
    auto* actions = new QObject(&form);
    auto* action = new QAction(actions);
    auto* bar = new QWidget(&form);
    auto* button = new QToolButton(bar);
    button->setObjectName("Button_FiltreKaydet");
    QMenu menu;
    menu.addAction("Kriteri kaydet");
    button->setMenu(&menu);
    form.show();
    bool shown = false;
    // The menu is closed from the event loop as soon as it is about to show, so the test does not
    // wait on it. shown records that the menu was opened.
    QObject::connect(&menu, &QMenu::aboutToShow, [&] {
        shown = true;
        QTimer::singleShot(0, &menu, &QMenu::close);
    });
    kv.FiltreSecenekleriAc(action);
    EXPECT_TRUE(shown);
}

}  // namespace

#include "ListFilterTest.moc"
