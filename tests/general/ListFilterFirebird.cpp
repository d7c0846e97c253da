// A list form over a Firebird table: each filter control alone, the custom fields and all of them
// together select the right rows on the server.
#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <functional>

#include "components/KVRXDBGrid.h"
#include "components/KvAdQuery.h"
#include "components/KvFiltreEdit.h"
#include "general/KvGenelU.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/ui/TsScrollBox.h"
#include "tests/support/FirebirdTable.h"
#include "tests/support/ProgramFolder.h"

using namespace platform;
using namespace KvFiltreEdit;

namespace {

// The base fixture supplies the connection and the created table's name.
struct ListFilterFirebird : testsupport::FirebirdTableTest<> {
    testsupport::TemporaryProgramFolder folder;
    TKvGenelCmp kv;
    TKvAdQuery list, picks;
    TDataSource pickSource;
    QWidget form;
    TKVRXDBGrid* grid = nullptr;
    TsScrollBox* box = nullptr;

    void SetUp() override
    {
        // CreateTable takes a prefix; the name it creates is what the queries use as table.
        CreateTable("T_LF_",
                    "ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(30), SIRA INTEGER, TARIH DATE, "
                    "ZAMAN TIMESTAMP, SAAT TIME, TUTAR NUMERIC(15,2)");
        // The doubled quote stores O'Brien, which the text filter must match through quoting.
        const char* rows[] = {
            "1, 'Ayşe', 1, '2024-03-05', '2024-03-06 10:00:00', '09:00:00', -5",
            "2, 'Ayten', 2, '2024-03-04', '2024-03-06 15:00:00', '08:00:00', 1.5",
            "3, 'O''Brien', 3, '2024-03-07', '2024-03-05 09:00:00', '10:00:00', -2.5",
            "4, 'Bora', 4, '2024-03-08', '2024-03-01 00:00:00', '11:00:00', 100",
        };
        for (const char* row : rows)
            connection.ExecSQL(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, QString::fromUtf8(row)));
        list.SetConnection(&connection);
        list.SQL.SetText(QStringLiteral("SELECT ID, AD, SIRA, TARIH, ZAMAN, SAAT, TUTAR FROM %1").arg(table));
        list.Open();  // the fields' origins, for the custom fields
        picks.SetConnection(&connection);
        picks.SQL.SetText(QStringLiteral("SELECT ID FROM %1 ORDER BY ID").arg(table));
        picks.Open();
        // The grid shows the pick query, so the rows it selects are filtered by the ID field's
        // origin.
        pickSource.SetDataSet(&picks);
        grid = new TKVRXDBGrid(&form);
        grid->KvGenel = &kv;
        grid->SetDataSource(&pickSource);
        grid->F_FieldOrigin = picks.FieldByName("ID")->Origin;
        grid->SetOptions(grid->Options() | dgMultiSelect);
        box = new TsScrollBox(&form);
        box->setObjectName("SCRL_OZEL");
        // SCRL_OZEL holds the custom filter controls created below.
        box->resize(300, 400);
    }
    void TearDown() override
    {
        // Both queries are closed before the base tear-down, so the table is no longer in use.
        list.Close();
        picks.Close();
        FirebirdTableTest::TearDown();
    }

    QString Field(const char* name) const { return table + "." + name; }
    template <typename T>
    T* Edit(const char* name)
    {
        auto* edit = new T(&form);
        edit->F_FieldName = Field(name);
        return edit;
    }
    template <typename T>
    T* Custom(const char* name)
    {
        // Finds a custom control by object name, with %1 replaced by the table name.
        return form.findChild<T*>(QString::fromLatin1(name).replace("%1", table));
    }

    // The rows the list shows with the form's filter.
    QList<int> Rows()
    {
        list.Close();
        // The base text is set again on each call, so filters from an earlier call never pile up.
        list.SQL.SetText(QStringLiteral("SELECT ID FROM %1 WHERE 1=1").arg(table));
        kv.FFormSQLKodAktar(&list, &form, "");
        list.Open();
        QList<int> ids;
        // The IDs are sorted, so the comparison does not depend on the order the server returns.
        for (list.First(); !list.Eof(); list.Next())
            ids << list.Fields(0)->AsInteger();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(ListFilterFirebird, EachFilterAloneAndAllTogetherSelectTheRightRows)
{
    auto* ad = Edit<TKvFiltreEdit>("AD");
    // The expected rows show that values beginning with any comma-separated entry match.
    ad->F_FilterType = ftLike1;
    auto* no = Edit<TKvFiltreEdit>("SIRA");
    no->F_FieldType = KvFiltreEdit::ftInteger;
    no->F_FilterType = ftEsitDegil;
    auto* tarih = Edit<TKvFiltreDateEdit>("TARIH");
    tarih->F_FilterType = dftBuyukEsit;
    auto* zaman = Edit<TKvFiltreDateEdit>("ZAMAN");
    zaman->F_FilterType = dftKucuk;
    // The date edit and the time edit on ZAMAN are linked both ways, so they make one
    // date-and-time bound.
    auto* zamanSaat = Edit<TKvFiltreTimeEdit>("ZAMAN");
    zaman->SetF_KvFltTimeEdit(zamanSaat);
    zamanSaat->SetF_KvFltDateEdit(zaman);
    auto* saat = Edit<TKvFiltreTimeEdit>("SAAT");
    saat->F_FilterType = dftBuyuk;
    saat->F_FieldType = dtDateOrTime;
    auto* tutar = Edit<TKvFiltreCalcEdit>("TUTAR");
    tutar->F_FilterType = dftKucukEsit;
    // Creates a custom filter for each of the three fields in the box, named as Custom looks them
    // up.
    for (const char* field : {"TUTAR", "ZAMAN", "SAAT"})
        kv.FFormOzelFiltreCreate(field, list.FieldByName(field)->Origin, list.FieldByName(field)->DataType(), box, {},
                                 "");

    struct Case {
        const char* what;
        std::function<void()> set;
        QList<int> rows;
    } cases[] = {
        {"text begins with, two values", [&] { ad->SetText("Ay,O'B"); }, {1, 2, 3}},
        {"whole numbers, not equal", [&] { no->SetText("2,4"); }, {1, 3}},
        {"date from", [&] { tarih->SetDate(EncodeDate(2024, 3, 5)); }, {1, 3, 4}},
        {"date without time: the day of a timestamp", [&] { zaman->SetDate(EncodeDate(2024, 3, 6)); }, {3, 4}},
        {"a date before 1900 is a date", [&] { zaman->SetDate(EncodeDate(1850, 6, 1)); }, {}},
        {"date and time",
         [&] {
             zaman->SetDate(EncodeDate(2024, 3, 6));
             zamanSaat->SetTime(EncodeTime(14, 7, 0, 0));
         },
         {1, 3, 4}},
        {"time of a time field", [&] { saat->SetTime(EncodeTime(8, 30, 0, 0)); }, {1, 3, 4}},
        {"negative number", [&] { tutar->SetValue(-2.5); }, {1, 3}},
        {"grid selection",
         [&] {
             // Bookmarks 0 and 2 of the pick query, ordered by ID, are IDs 1 and 3.
             grid->SelectedRows().Select(picks.RowBookmark(0), true);
             grid->SelectedRows().Select(picks.RowBookmark(2), true);
         },
         {1, 3}},
        {"custom number bounds",
         [&] {
             Custom<TKvFiltreCalcEdit>("KvFiltreCalc_%1_TUTAR_1")->SetValue(-3);
             Custom<TKvFiltreCalcEdit>("KvFiltreCalc_%1_TUTAR_2")->SetValue(1);
         },
         {3}},
        {"custom timestamp range",
         [&] {
             Custom<TKvFiltreDateEdit>("KvFiltreD_%1_ZAMAN_1")->SetDate(EncodeDate(2024, 3, 5));
             Custom<TKvFiltreDateEdit>("KvFiltreD_%1_ZAMAN_2")->SetDate(EncodeDate(2024, 3, 6));
             Custom<TKvFiltreTimeEdit>("KvFiltreT_%1_ZAMAN_2")->SetTime(EncodeTime(12, 0, 0, 0));
         },
         {1, 3}},
        {"custom time from",
         [&] { Custom<TKvFiltreTimeEdit>("KvFiltreT_%1_SAAT_1")->SetTime(EncodeTime(9, 0, 0, 0)); },
         {1, 3, 4}},
    };
    // With no filter set, all four rows show.
    ASSERT_EQ(Rows(), QList<int>({1, 2, 3, 4}));
    for (const Case& c : cases) {
        c.set();
        // On a mismatch the filter clause built from the form is printed.
        EXPECT_EQ(Rows(), c.rows) << c.what << "\n" << kv.FFormSQLKodAktar(nullptr, &form, "").toStdString();
        kv.FFormTemizle(&form, "");
        // The grid selection is cleared as well, so each case runs with only its own filter.
        grid->SelectedRows().Clear();
    }
    // Later setters replace earlier ones, so ZAMAN ends at 6 March 14:07; the sets intersect only
    // in row 3.
    for (const Case& c : cases)
        c.set();
    EXPECT_EQ(Rows(), QList<int>({3})) << kv.FFormSQLKodAktar(nullptr, &form, "").toStdString();
}

}  // namespace
