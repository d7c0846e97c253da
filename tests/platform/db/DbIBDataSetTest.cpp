// TIBDataSet on the Firebird server: a table edited through the dataset's own statements, with
// :OLD_ parameters, and read back through its RefreshSQL.
#include <gtest/gtest.h>

#include "platform/db/IBDataSet.h"
#include "platform/db/Query.h"
#include "tests/support/FirebirdTable.h"

namespace {

struct DbIBDataSetFirebird : testsupport::FirebirdTableTest<TIBDatabase> {
    void SetUp() override
    {
        CreateTable("T_IB_",
                    "ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20), FIYAT NUMERIC(9,2), SAYAC INTEGER DEFAULT 0");
    }

    QStringList Rows()
    {
        TADQuery q;
        q.SetConnection(&connection);
        q.SQL.SetText(QStringLiteral("SELECT ID, AD, FIYAT, SAYAC FROM %1 ORDER BY ID").arg(table));
        q.Open();
        QStringList rows;
        for (; !q.Eof(); q.Next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(q.Fields(0)->AsString(), q.Fields(1)->AsString(), q.Fields(2)->AsBCD().ToString(),
                             q.Fields(3)->AsString());
        return rows;
    }
};

TEST_F(DbIBDataSetFirebird, EditsTheTableThroughItsOwnStatements)
{
    TIBDataSet ds;
    ds.setObjectName("IBDataSet1");
    ds.SetDatabase(&connection);
    ds.SelectSQL.SetText(
        QStringLiteral("SELECT ID, AD, FIYAT, SAYAC FROM %1 WHERE ID > :EN_AZ ORDER BY ID").arg(table));
    ds.InsertSQL.SetText(QStringLiteral("INSERT INTO %1 (ID, AD, FIYAT) VALUES (:ID, :AD, :FIYAT)").arg(table));
    ds.ModifySQL.SetText(QStringLiteral("UPDATE %1 SET ID = :ID, AD = :NEW_AD, FIYAT = :FIYAT, SAYAC = SAYAC + 1 "
                                        "WHERE ID = :OLD_ID")
                             .arg(table));
    ds.RefreshSQL.SetText(QStringLiteral("SELECT ID, AD, FIYAT, SAYAC FROM %1 WHERE ID = :ID").arg(table));
    ds.Params().Items(0)->SetAsInteger(0);  // parameters by position, as the library sets them
    ds.Open();
    EXPECT_TRUE(ds.IsEmpty());

    ds.Append();
    ds.FieldByName("ID")->SetAsInteger(1);
    ds.FieldByName("AD")->SetAsString("Bor");
    ds.FieldByName("FIYAT")->SetAsFloat(1.234);
    ds.Post();
    EXPECT_EQ(ds.FieldByName("SAYAC")->AsInteger(), 0);  // the server's default, through RefreshSQL
    EXPECT_EQ(Rows(), QStringList({"1 Bor 1.23 0"}));

    // The key itself changes: the statement finds the row by its old value.
    ds.Edit();
    ds.FieldByName("ID")->SetAsInteger(5);
    ds.FieldByName("AD")->SetAsString("Karbon");
    ds.Post();
    EXPECT_EQ(ds.FieldByName("SAYAC")->AsInteger(), 1);
    EXPECT_EQ(Rows(), QStringList({"5 Karbon 1.23 1"}));

    // Refresh reads the one record again.
    connection.ExecSQL(QStringLiteral("UPDATE %1 SET AD = 'Azot' WHERE ID = 5").arg(table));
    ds.Refresh();
    EXPECT_EQ(ds.FieldByName("AD")->AsString(), "Azot");
    EXPECT_EQ(ds.RecordCount(), 1);

    // Without a DeleteSQL the dataset refuses at once and the row stays.
    EXPECT_THROW(ds.Delete(), EDatabaseError);
    ds.DeleteSQL.SetText(QStringLiteral("DELETE FROM %1 WHERE ID = :OLD_ID").arg(table));
    ds.Delete();
    EXPECT_TRUE(Rows().isEmpty());

    // A name that is neither a field nor a parameter of the SELECT is an error that names it.
    ds.InsertSQL.SetText(QStringLiteral("INSERT INTO %1 (ID) VALUES (:YOK)").arg(table));
    ds.Append();
    ds.FieldByName("ID")->SetAsInteger(9);
    try {
        ds.Post();
        FAIL() << "posted";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "IBDataSet1: Field 'YOK' not found");
    }
    EXPECT_EQ(ds.State(), dsInsert);
    ds.Cancel();
}

}  // namespace
