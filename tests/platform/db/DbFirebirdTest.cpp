// The Firebird backend on the real server: each test makes its own table and generator and drops
// them again.
#include <gtest/gtest.h>

#include <QDateTime>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/db/Query.h"
#include "tests/support/FirebirdTable.h"
#include "tests/support/ServerProxy.h"

namespace {

using testsupport::ServerProxy;

// Fixture for these tests. SetUp makes the table through CreateTable with the prefix T_DB_, and
// every SQL string here formats its name in through the table member. It also makes a generator
// named after that table. TearDown drops both.
struct DbFirebird : testsupport::FirebirdTableTest<> {
    void SetUp() override
    {
        // The columns cover each kind of value the tests send and read back: integer key, varchar,
        // scaled numeric, double, timestamp, date, boolean, text and binary blobs, and a
        // fixed-length char.
        CreateTable("T_DB_",
                    "ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(40), FIYAT NUMERIC(15,2), "
                    "KUTLE DOUBLE PRECISION, TARIH TIMESTAMP, GUN DATE, AKTIF BOOLEAN, "
                    "NOTLAR BLOB SUB_TYPE TEXT, RESIM BLOB SUB_TYPE BINARY, KOD CHAR(5)");
        // The generator is named G_ plus the table name, so GeneratorsAndParameters can reach it
        // with GEN_ID(G_<table>, …). A new generator starts at zero, which is why the first step
        // of 5 there yields 5.
        connection.ExecSQL(QStringLiteral("CREATE GENERATOR G_%1").arg(table));
    }

    void TearDown() override
    {
        // The base TearDown runs first. The generator is dropped after it through the same
        // connection, so that connection must still work once the base TearDown is done.
        FirebirdTableTest::TearDown();
        connection.ExecSQL(QStringLiteral("DROP GENERATOR G_%1").arg(table));
    }

    // Reads through a second connection, so only committed rows count.
    QStringList CommittedNames()
    {
        // This is a separate attachment with the same Params. It sees only what other transactions
        // have committed, so rows written inside a still-open transaction on connection are
        // missing from its list.
        TADConnection other;
        other.SetDriverName("IB");
        other.Params = connection.Params;
        TADQuery q;
        q.SetConnection(&other);
        // ORDER BY ID puts the names in key order, so the result can be compared with an expected
        // QStringList.
        q.SQL.SetText(QStringLiteral("SELECT AD FROM %1 ORDER BY ID").arg(table));
        q.Open();
        QStringList names;
        for (; !q.Eof(); q.Next())
            names << q.Fields(0)->AsString();
        return names;
    }

    void Insert(int id, const QString& ad)
    {
        // The values bind in the order the placeholders appear: id goes to :ID and ad to :AD.
        connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, AD) VALUES (:ID, :AD)").arg(table), {id, ad});
    }
};

TEST_F(DbFirebird, InsertUpdateDeleteThroughTheDataSet)
{
    Insert(1, "Hidrojen");
    TADQuery q;
    q.SetConnection(&connection);
    // RESIM is left out of the select. Every other column is written through the data set and read
    // back.
    q.SQL.SetText(
        QStringLiteral("SELECT ID, AD, FIYAT, KUTLE, TARIH, GUN, AKTIF, NOTLAR, KOD FROM %1 ORDER BY ID").arg(table));
    q.Open();
    // This metadata comes from the server. The primary key sets pfInKey and NOT NULL sets
    // Required. The Origin of AD is "<table>.AD", and its Size is the 40 from VARCHAR(40).
    EXPECT_TRUE(q.FieldByName("ID")->ProviderFlags & pfInKey);
    EXPECT_EQ(q.FieldByName("AD")->Origin, table + ".AD");
    EXPECT_EQ(q.FieldByName("AD")->Size(), 40);
    EXPECT_TRUE(q.FieldByName("ID")->Required);

    // A leap day plus 250 ms tests both the day part and the sub-second part. The summed double is
    // what TARIH must give back, within 1e-9.
    const double when = platform::EncodeDate(2024, 2, 29) + platform::EncodeTime(13, 45, 30, 250);
    q.Append();
    q.FieldByName("ID")->SetAsInteger(2);
    q.FieldByName("AD")->SetAsString("Helyum ğüşiöç İ");
    q.FieldByName("FIYAT")->SetAsFloat(12.34);
    q.FieldByName("KUTLE")->SetAsFloat(4.002602);
    q.FieldByName("TARIH")->SetAsDateTime(when);
    // GUN is a DATE column and gets the same value. After the reopen, the test expects only the
    // day, EncodeDate(2024, 2, 29), with a field type of ftDate.
    q.FieldByName("GUN")->SetAsDateTime(when);
    q.FieldByName("AKTIF")->SetAsBoolean(true);
    // Turkish letters and a CR LF line break go into the text blob and must come back unchanged.
    q.FieldByName("NOTLAR")->SetAsString("satır 1\r\nsatır 2");
    // KOD is CHAR(5), yet the check after the reopen expects "He" without the padding blanks.
    q.FieldByName("KOD")->SetAsString("He");
    q.Post();
    // The query is ordered by ID, so First lands on row 1. The edit renames Hidrojen to H.
    q.First();
    q.Edit();
    q.FieldByName("AD")->SetAsString("H");
    q.Post();

    // Close and Open read the rows from the server again. The checks below therefore see what the
    // two posts stored, not rows held in the data set.
    q.Close();
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("AD")->AsString(), "H");
    q.Next();
    EXPECT_EQ(q.FieldByName("AD")->AsString(), "Helyum ğüşiöç İ");
    EXPECT_DOUBLE_EQ(q.FieldByName("FIYAT")->AsFloat(), 12.34);
    EXPECT_DOUBLE_EQ(q.FieldByName("KUTLE")->AsFloat(), 4.002602);
    EXPECT_NEAR(q.FieldByName("TARIH")->AsDateTime(), when, 1e-9);
    EXPECT_EQ(q.FieldByName("GUN")->AsDateTime(), platform::EncodeDate(2024, 2, 29));
    EXPECT_EQ(q.FieldByName("GUN")->DataType(), ftDate);
    EXPECT_TRUE(q.FieldByName("AKTIF")->AsBoolean());
    EXPECT_EQ(q.FieldByName("NOTLAR")->AsString(), "satır 1\r\nsatır 2");
    EXPECT_EQ(q.FieldByName("KOD")->AsString(), "He");
    // Delete removes row 2. CommittedNames runs on another attachment, and the expected {"H"}
    // shows that the append, the edit and the delete were all committed without any explicit
    // transaction.
    q.Delete();
    EXPECT_EQ(CommittedNames(), QStringList({"H"}));
}

TEST_F(DbFirebird, CommitRetainingKeepsTheTransactionAndRollbackUndoes)
{
    TADTransaction* tr = connection.Transaction();
    // The transaction is started explicitly, so "bir" stays invisible to the second attachment
    // until CommitRetaining.
    tr->StartTransaction();
    Insert(1, "bir");
    EXPECT_EQ(CommittedNames(), QStringList());
    // CommitRetaining makes "bir" visible elsewhere while tr stays active for the next insert.
    tr->CommitRetaining();
    EXPECT_TRUE(tr->Active());
    EXPECT_EQ(CommittedNames(), QStringList({"bir"}));
    Insert(2, "iki");
    // RollbackRetaining undoes "iki" and keeps tr open. Rollback then undoes "üç" and ends tr.
    // Only "bir" remains committed.
    tr->RollbackRetaining();
    EXPECT_TRUE(tr->Active());
    Insert(3, "üç");
    tr->Rollback();
    EXPECT_FALSE(tr->Active());
    EXPECT_EQ(CommittedNames(), QStringList({"bir"}));
}

TEST_F(DbFirebird, GeneratorsAndParameters)
{
    TADQuery q;
    q.SetConnection(&connection);
    // The WHERE clause exists only to give the statement a parameter. RDB$DATABASE supplies the
    // single row. Each run of GEN_ID(…, 5) moves the generator on by 5.
    q.SQL.SetText(QStringLiteral("SELECT GEN_ID(G_%1, 5) FROM RDB$DATABASE WHERE 1 = :BIR").arg(table));
    q.ParamByName("BIR")->SetAsInteger(1);
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsLargeInt(), 5);
    q.Close();
    // Opening again runs the statement again, so the generator goes from 5 to 10.
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsLargeInt(), 10);

    TADQuery ins;
    ins.SetConnection(&connection);
    ins.SQL.SetText(QStringLiteral("INSERT INTO %1 (ID, AD, TARIH) VALUES (:ID, :AD, :TARIH)").arg(table));
    ins.ParamByName("ID")->SetAsInteger(7);
    // Clear makes AD a NULL parameter, and the select below checks that with IsNull.
    ins.ParamByName("AD")->Clear();
    ins.ParamByName("TARIH")->SetAsDateTime(platform::EncodeDate(2000, 1, 1));
    ins.ExecSQL();
    EXPECT_EQ(ins.RowsAffected(), 1);
    q.Close();
    q.SQL.SetText(QStringLiteral("SELECT AD, TARIH FROM %1 WHERE ID = 7").arg(table));
    q.Open();
    EXPECT_TRUE(q.FieldByName("AD")->IsNull());
    EXPECT_EQ(q.FieldByName("TARIH")->AsDateTime(), platform::EncodeDate(2000, 1, 1));
}

TEST_F(DbFirebird, BlobsAbove64KBRoundTrip)
{
    // The size is 300 KiB plus 17 bytes. The pattern changes from byte to byte and includes NUL
    // bytes, since index 0 gives 0.
    QByteArray picture(300 * 1024 + 17, '\0');
    for (int i = 0; i < picture.size(); ++i)
        picture[i] = char((i * 31) ^ (i >> 8));
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("Şişli %1\r\n").arg(i);
    // This guarantees that the text, like the picture, is longer than the 65536 bytes named in the
    // test.
    ASSERT_GT(text.toUtf8().size(), 65536);
    Insert(1, "blob");
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(QStringLiteral("SELECT ID, RESIM, NOTLAR FROM %1").arg(table));
    q.Open();
    // The row made by Insert gets both blobs through an edit. The reopen then reads them back from
    // the server.
    q.Edit();
    q.FieldByName("RESIM")->SetAsBytes(picture);
    q.FieldByName("NOTLAR")->SetAsString(text);
    q.Post();
    q.Close();
    q.Open();
    EXPECT_EQ(q.FieldByName("RESIM")->AsBytes(), picture);
    EXPECT_EQ(q.FieldByName("NOTLAR")->AsString(), text);
}

TEST_F(DbFirebird, ServerErrorsCarryMessageAndSql)
{
    Insert(1, "bir");
    try {
        // The second insert reuses ID 1, so the primary key rejects it. The message check accepts
        // either "PRIMARY" or "unique".
        Insert(1, "yine");
        FAIL() << "duplicate key accepted";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("PRIMARY", Qt::CaseInsensitive) ||
                    e.Message().contains("unique", Qt::CaseInsensitive))
            << e.Message().toStdString();
        // The error carries the SQL it failed on, beginning with the INSERT into this table.
        EXPECT_TRUE(e.SQL().startsWith("INSERT INTO " + table));
        EXPECT_FALSE(e.IsConnectionLost());
    }
    TADQuery q;
    q.SetConnection(&connection);
    // NOPE is not a column of RDB$DATABASE, so Open raises. The next line checks that a statement
    // error leaves the connection up.
    q.SQL.SetText("SELECT NOPE FROM RDB$DATABASE");
    EXPECT_THROW(q.Open(), EDatabaseError);
    EXPECT_TRUE(connection.Connected());
}

TEST(DbFirebirdConnection, WrongPasswordAndLostConnectionAreReported)
{
    TADConnection c;
    c.SetDriverName("IB");
    // The password is the last line of Params, and a later line replaces it in place.
    c.Params << "Database=" + testsupport::FirebirdDatabase() << "User_Name=" + testsupport::FirebirdUser()
             << "Password=yanlis";
    EXPECT_THROW(c.Open(), EDatabaseError);
    EXPECT_FALSE(c.Connected());

    // A second attachment ends the first one; its next statement reports the lost connection.
    c.Params.last() = "Password=" + testsupport::FirebirdPassword();
    c.Open();
    TADQuery q;
    q.SetConnection(&c);
    // CURRENT_CONNECTION picks this attachment's own row, giving the id that the admin connection
    // then deletes.
    q.SQL.SetText("SELECT MON$ATTACHMENT_ID FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    q.Open();
    const qint64 id = q.Fields(0)->AsLargeInt();
    q.Close();
    TADConnection admin;
    admin.SetDriverName("IB");
    admin.Params = c.Params;
    // The second attachment uses the same user. Deleting the row from MON$ATTACHMENTS ends the
    // first attachment on the server.
    admin.ExecSQL(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1").arg(id));
    try {
        // This is the first call on c after the kill. It must raise with the lost-connection flag
        // and a "connection lost" message, and it leaves c not connected.
        q.Open();
        FAIL() << "statement on a killed attachment succeeded";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.IsConnectionLost()) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("connection lost", Qt::CaseInsensitive));
    }
    EXPECT_FALSE(c.Connected());
    // Nothing connects again behind the program's back: statements and transactions keep failing
    // until it opens the connection itself.
    EXPECT_THROW(q.Open(), EDBConnectionLost);
    EXPECT_THROW(c.ExecSQL("SELECT 1 FROM RDB$DATABASE"), EDBConnectionLost);
    EXPECT_THROW(c.StartTransaction(), EDBConnectionLost);
    EXPECT_FALSE(c.Connected());
    // Only this explicit Open brings c back. The same q then runs again and finds its one row.
    c.Open();
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST(DbFirebirdConnection, SilentServerEndsAtTheLoginTimeout)
{
    // A listener that takes the connection but never answers.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is left at zero, so bind picks a free port, and getsockname then reads it back.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // listen is enough for the client's connect to succeed, with no accept ever called, so the
    // client waits for a reply that never comes.
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

    TADConnection c;
    c.SetDriverName("IB");
    // Nothing ever answers, so only LoginTimeout=2 can end Open. The database path and credentials
    // are never checked.
    c.Params << "Server=127.0.0.1" << QString("Port=%1").arg(ntohs(address.sin_port)) << "Database=/tmp/none.fdb"
             << "User_Name=SYSDBA"
             << "Password=x"
             << "LoginTimeout=2";
    EXPECT_THROW(c.Open(), EDatabaseError);
    EXPECT_FALSE(c.Connected());
    ::close(listener);
}

// A server that stops answering in the middle of reading rows ends the wait at the receive time-out
// with a lost connection, which the program can open again.
TEST(DbFirebirdConnection, SilentServerEndsAFetchWithALostConnection)
{
    ServerProxy proxy;
    TADConnection c;
    c.SetDriverName("IB");
    // Params(2) is the wait on a silent server in seconds, as in OpenThrough with 1.
    c.Params = proxy.Params(2);
    c.Open();
    TADQuery q;
    q.SetConnection(&c);
    q.SQL.SetText(
        "SELECT A.RDB$RELATION_ID, B.RDB$RELATION_ID FROM RDB$RELATIONS A, RDB$RELATIONS B, "
        "RDB$RELATIONS C");
    q.Open();
    proxy.Silence();
    try {
        while (!q.Eof())
            q.Next();
        // If the fetch loop ends without an error, this statement is a second call on the silent
        // server. FAIL is reached only if both succeed.
        c.ExecSQL("SELECT 1 FROM RDB$DATABASE");
        FAIL() << "reading from a silent server succeeded";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.IsConnectionLost()) << e.Message().toStdString();
    }
    EXPECT_FALSE(proxy.Released()) << "the client waited until the proxy cut the connection";
    EXPECT_FALSE(c.Connected());
    // ConnectionLost stays true after the error, while Connected is false.
    EXPECT_TRUE(c.ConnectionLost());
}

// A commit that fails because the server is gone leaves no transaction that a second Commit or a
// Rollback could end quietly: they raise too, until the program opens the connection again.
TEST(DbFirebirdConnection, TransactionEndsRaiseAfterTheConnectionWasLost)
{
    ServerProxy proxy;
    TADConnection c;
    c.SetDriverName("IB");
    // A 30-second wait makes sure the errors below come from the cut, not from a time-out.
    c.Params = proxy.Params(30);
    c.Open();
    c.StartTransaction();
    c.ExecSQL("SELECT 1 FROM RDB$DATABASE");
    proxy.Cut();
    // Each way of ending the transaction raises EDBConnectionLost, including a repeated Commit and
    // the call through Transaction().
    EXPECT_THROW(c.Commit(), EDBConnectionLost);
    EXPECT_THROW(c.Commit(), EDBConnectionLost);
    EXPECT_THROW(c.Rollback(), EDBConnectionLost);
    EXPECT_THROW(c.CommitRetaining(), EDBConnectionLost);
    EXPECT_THROW(c.RollbackRetaining(), EDBConnectionLost);
    EXPECT_THROW(c.Transaction()->Commit(), EDBConnectionLost);
    EXPECT_FALSE(c.Connected());
    c.Open();
    // On the reopened connection, no transaction has been started, and Commit raises nothing.
    EXPECT_NO_THROW(c.Commit());  // nothing to commit on the new connection
    c.StartTransaction();
    c.ExecSQL("SELECT 1 FROM RDB$DATABASE");
    c.Rollback();
    EXPECT_FALSE(c.InTransaction());
}

}  // namespace

TEST_F(DbFirebird, ANulInTheSqlTextIsSentWithTheRest)
{
    // A value holding NUL written into the text is part of the statement, not its end.
    const QString value = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    // The value is formatted into the statement text, not bound. Row 2 holds only the part before
    // the NUL, so exactly one match for ID 1 shows that the part after the NUL reached the server
    // in both the INSERT and the SELECT.
    connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, AD) VALUES (1, '%2')").arg(table, value));
    connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, AD) VALUES (2, 'a')").arg(table));
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(QStringLiteral("SELECT ID, AD FROM %1 WHERE AD = '%2'").arg(table, value));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("AD")->AsString(), value);
}
