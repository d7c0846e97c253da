// Lists that read a table twice, join tables, or read views, derived tables and WITH queries: each
// field names the reference it was read under, and a posted change goes only to the columns of the
// update table's own reference. Every case runs on the Firebird server, on SQLite and through ODBC
// (the SQLite ODBC driver), and what was stored is read through a second connection.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/Query.h"
#include "tests/support/FirebirdTestDatabase.h"

namespace {

enum class Backend { Firebird, SQLite, Odbc };

struct DbJoinedListsFirebird : ::testing::TestWithParam<Backend> {
    QTemporaryDir dir;
    TADConnection connection;
    QString t, h, s, v;  // a tree table, a header and its lookup table, a view of the tree
    QStringList dropped;

    void Connect(TADConnection& c)
    {
        if (GetParam() == Backend::Firebird) {
            testsupport::OpenTestFirebird(c);
        } else if (GetParam() == Backend::SQLite) {
            c.SetDriverName("SQLite");
            c.Params << "Database=" + dir.filePath("lists.db");
            c.Open();
        } else {
            c.SetDriverName("ODBC");
            c.Params << "ConnectionString=DRIVER=SQLite3;Database=" + dir.filePath("lists.db");
            c.Open();
        }
    }

    void SetUp() override
    {
        Connect(connection);
        t = GetParam() == Backend::Firebird ? testsupport::UniqueTestTableName("T_JL_") : QString("T_JL");
        h = t + "_H";
        s = t + "_S";
        v = t + "_V";
        Create("TABLE " + t + " (ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20), PARENT INTEGER)", "TABLE " + t);
        Create("TABLE " + s + " (ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20))", "TABLE " + s);
        Create("TABLE " + h + " (ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20), SID INTEGER)", "TABLE " + h);
        Create("VIEW " + v + " AS SELECT ID, AD AS VAD FROM " + t, "VIEW " + v);
        Exec("INSERT INTO %T (ID, AD, PARENT) VALUES (1, 'Ana', NULL)");
        Exec("INSERT INTO %T (ID, AD, PARENT) VALUES (2, 'Cocuk', 1)");
        Exec("INSERT INTO %S (ID, AD) VALUES (7, 'Sube')");
        Exec("INSERT INTO %H (ID, AD, SID) VALUES (1, 'Baslik', 7)");
    }

    void TearDown() override
    {
        if (connection.InTransaction())
            connection.Rollback();
        for (auto it = dropped.crbegin(); it != dropped.crend(); ++it)
            connection.ExecSQL("DROP " + *it);
    }

    QString Sql(QString text) const { return text.replace("%T", t).replace("%H", h).replace("%S", s).replace("%V", v); }
    void Create(const QString& what, const QString& drop)
    {
        connection.ExecSQL("CREATE " + what);
        dropped << drop;
    }
    void Exec(const QString& text) { connection.ExecSQL(Sql(text)); }

    // The rows as a second connection sees them: "ID=AD" in key order.
    QStringList Stored(const QString& table)
    {
        TADConnection other;
        Connect(other);
        TADQuery q;
        q.SetConnection(&other);
        q.SQL.SetText("SELECT ID, AD FROM " + table + " ORDER BY ID");
        q.Open();
        QStringList rows;
        for (; !q.Eof(); q.Next())
            rows << q.Fields(0)->AsString() + "=" + q.Fields(1)->AsString();
        return rows;
    }

    void Open(TADQuery& q, const QString& text)
    {
        q.SetConnection(&connection);
        q.SQL.SetText(Sql(text));
        q.Open();
    }
};

const char* const kSelfJoin =
    "SELECT A.ID, A.AD, B.AD AS PAD FROM %T A LEFT JOIN %T B ON B.ID = A.PARENT ORDER BY A.ID";

TEST_P(DbJoinedListsFirebird, SelfJoinWritesOnlyTheRowOfItsOwnAlias)
{
    TADQuery q;
    Open(q, kSelfJoin);
    ASSERT_TRUE(q.Locate("ID", 2));
    EXPECT_EQ(q.FieldByName("PAD")->AsString(), "Ana");
    EXPECT_TRUE(q.FieldByName("PAD")->ReadOnly);
    EXPECT_FALSE(q.FieldByName("AD")->ReadOnly);

    // The parent's name, read through B, is not this row's to write.
    q.Edit();
    try {
        q.FieldByName("PAD")->SetAsString("AnaYeni");
        FAIL() << "a column of the other alias was changed";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("'PAD' cannot be modified")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("through B")) << e.Message().toStdString();
    }
    // A host that clears the flag is stopped at the post, before anything is written.
    q.FieldByName("PAD")->ReadOnly = false;
    q.FieldByName("PAD")->SetAsString("AnaYeni");
    EXPECT_THROW(q.Post(), EDatabaseError);
    q.Cancel();
    EXPECT_EQ(Stored(t), QStringList({"1=Ana", "2=Cocuk"}));

    // The row's own column goes to its own row.
    q.Edit();
    q.FieldByName("AD")->SetAsString("CocukYeni");
    q.Post();
    EXPECT_EQ(Stored(t), QStringList({"1=Ana", "2=CocukYeni"}));
    EXPECT_EQ(q.FieldByName("PAD")->AsString(), "Ana");
}

TEST_P(DbJoinedListsFirebird, SecondAliasKeyInTheListStillPosts)
{
    for (const char* text : {"SELECT A.ID, A.AD, B.ID AS PID, B.AD AS PAD FROM %T A LEFT JOIN %T B ON B.ID = A.PARENT",
                             "SELECT A.*, B.ID AS PID FROM %T A LEFT JOIN %T B ON B.ID = A.PARENT",
                             "SELECT * FROM %T A LEFT JOIN %T B ON B.ID = A.PARENT"}) {
        SCOPED_TRACE(text);
        TADQuery q;
        Open(q, text);
        ASSERT_TRUE(q.Locate("ID", 2));
        EXPECT_EQ((q.FindField("PID") ? q.FindField("PID") : q.Fields(3))->ProviderFlags & pfInKey, 0u);
        EXPECT_EQ(q.FieldByName("AD")->Origin, "A.AD");
        q.Edit();
        q.FieldByName("AD")->SetAsString(QString("Yeni%1").arg(q.FieldCount()));
        q.Post();
        EXPECT_EQ(Stored(t), QStringList({"1=Ana", QString("2=Yeni%1").arg(q.FieldCount())}));
        // Inserting through the list writes the first alias's columns only.
        q.Append();
        q.FieldByName("ID")->SetAsInteger(3);
        q.FieldByName("AD")->SetAsString("Torun");
        q.Post();
        EXPECT_EQ(Stored(t).last(), "3=Torun");
        Exec("DELETE FROM %T WHERE ID = 3");
    }
}

TEST_P(DbJoinedListsFirebird, JoinedTableColumnRaisesInsteadOfVanishing)
{
    TADQuery q;
    Open(q, "SELECT H.ID, H.AD, S.AD AS SAD FROM %H H JOIN %S S ON S.ID = H.SID");
    q.Edit();
    EXPECT_THROW(q.FieldByName("SAD")->SetAsString("SubeYeni"), EDatabaseError);
    EXPECT_EQ(q.FieldByName("SAD")->AsString(), "Sube");
    q.FieldByName("AD")->SetAsString("BaslikYeni");
    q.Post();
    EXPECT_EQ(Stored(s), QStringList({"7=Sube"}));
    EXPECT_EQ(Stored(h), QStringList({"1=BaslikYeni"}));
}

// Origins as the statement reads each column; every origin given must run in an ORDER BY of its own
// statement.
TEST_P(DbJoinedListsFirebird, OriginsNameTheReferenceEachColumnWasReadUnder)
{
    struct Case {
        const char* sql;
        QStringList origins;  // by field, "%T" for the table's own name
    } cases[] = {
        {"SELECT A.ID, A.AD, B.AD AS PAD FROM %T A LEFT JOIN %T B ON B.ID = A.PARENT", {"A.ID", "A.AD", "B.AD"}},
        {"SELECT C.ID, U.AD FROM %T C LEFT JOIN %T U ON U.ID = C.PARENT", {"C.ID", "U.AD"}},
        {"SELECT * FROM %T A LEFT JOIN %T B ON B.ID = A.PARENT",
         {"A.ID", "A.AD", "A.PARENT", "B.ID", "B.AD", "B.PARENT"}},
        {"SELECT ID, AD FROM %T", {"%T.ID", "%T.AD"}},
        {"select a.ID, a.AD as X, 1 + a.ID AS E, 'x' FROM %T a", {"a.ID", "a.AD", "", ""}},
        {"SELECT H.ID, S.AD FROM %H H JOIN %S S ON S.ID = H.SID", {"H.ID", "S.AD"}},
        {"SELECT D.K2ADI, C.AD FROM (SELECT AD AS K2ADI, ID FROM %T) D JOIN %T C ON C.ID = D.ID", {"", "C.AD"}},
        {"WITH Q AS (SELECT ID, AD FROM %T) SELECT Q.ID, Q.AD FROM Q", {"", ""}},
        {"SELECT W.ID, W.VAD FROM %V W", {"W.ID", "W.VAD"}},
        {"SELECT * FROM %V", {"%V.ID", "%V.VAD"}},
        // A table's name cannot sort a union, nor does a condition at its end reach every part.
        {"SELECT ID, AD FROM %T WHERE ID = 1 UNION SELECT ID, AD FROM %T", {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        TADQuery q;
        Open(q, c.sql);
        QStringList origins, expected;
        for (int i = 0; i < q.FieldCount(); ++i)
            origins << q.Fields(i)->Origin;
        for (const QString& o : c.origins)
            expected << Sql(o);
        EXPECT_EQ(origins, expected);
        for (const QString& o : origins) {
            if (o.isEmpty())
                continue;
            TADQuery sorted;
            EXPECT_NO_THROW(Open(sorted, QString(c.sql) + " ORDER BY " + o)) << o.toStdString();
        }
    }
}

TEST_P(DbJoinedListsFirebird, ViewColumnsAreWrittenThroughTheViewNotItsTable)
{
    TADQuery q;
    Open(q, "SELECT W.ID, W.VAD FROM %V W ORDER BY W.ID");
    q.Edit();
    q.FieldByName("VAD")->SetAsString("Degisti");
    if (GetParam() == Backend::Firebird) {
        // Firebird's view of one table takes the change itself.
        q.Post();
        EXPECT_EQ(Stored(t), QStringList({"1=Degisti", "2=Cocuk"}));
    } else {
        // SQLite's view takes none (no trigger): the error says so, and nothing reaches its table.
        EXPECT_THROW(q.Post(), EDatabaseError);
        q.Cancel();
        EXPECT_EQ(Stored(t), QStringList({"1=Ana", "2=Cocuk"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DbJoinedListsFirebird,
                         ::testing::Values(Backend::Firebird, Backend::SQLite, Backend::Odbc), [](const auto& info) {
                             return info.param == Backend::Firebird ? "Firebird"
                                    : info.param == Backend::SQLite ? "SQLite"
                                                                    : "Odbc";
                         });

}  // namespace
