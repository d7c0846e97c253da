// The dataset helpers that tell the user or run statements, given their steps directly: no service
// component, no server.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "general/DataSetHelpers.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/db/MemoryData.h"
#include "platform/db/Query.h"
#include "tests/support/UiDoubles.h"

namespace {

// Steps that write what they are asked into a log; the step named in failAt raises.
struct RecordedSteps {
    // The connections are never opened; only their addresses are used, to tell them apart in the
    // log.
    TADConnection first, second;
    QStringList log;
    QString failAt;

    // "1" for first, "2" for second, "0" for any other connection.
    QString Name(const TADConnection* c) const { return c == &first ? "1" : c == &second ? "2" : "0"; }
    // The step is logged before it may throw, so a failing step still shows in the log.
    void Step(const QString& what)
    {
        log << what;
        if (what == failAt)
            throw EDatabaseError(what);
    }
    // Connects the four hooks DsKayitSil calls, each logging its step name followed by the
    // connection's number.
    kv::DataSetOrtami Ortam()
    {
        kv::DataSetOrtami ortam;
        ortam.baglantiGerekli = [this](TADConnection* c, const platform::TStringList*) { Step("check" + Name(c)); };
        ortam.skriptCalistir = [this](TADConnection* c, platform::TStringList*) { Step("run" + Name(c)); };
        ortam.commit = [this](TADConnection* c) { Step("commit" + Name(c)); };
        ortam.rollBack = [this](TADConnection* c) { Step("rollback" + Name(c)); };
        return ortam;
    }
};

}  // namespace

TEST(DataSetSteps, DeletingRunsBothScriptsBeforeCommittingAndRollsBothBackOnAFailure)
{
    const struct {
        const char* failAt;
        QStringList log;
        bool scriptEmptied, secondEmptied, closed;
    } cases[] = {
        {"", {"check1", "check2", "run1", "run2", "commit1", "commit2"}, true, true, true},
        {"run2", {"check1", "check2", "run1", "run2", "rollback1", "rollback2"}, false, false, false},
        // The first script is on its server: only the second is left to run again.
        {"commit2",
         {"check1", "check2", "run1", "run2", "commit1", "commit2", "rollback1", "rollback2"},
         true,
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failAt);
        RecordedSteps steps;
        steps.failAt = c.failAt;
        TJvMemoryData data;
        data.AddFieldDef("ID", ftInteger);
        data.Open();
        platform::TStringList script(QStringList{"DELETE FROM T"}), second(QStringList{"DELETE FROM L"});
        // Each run gets freshly wired hooks from Ortam.
        const auto run = [&] { kv::DsKayitSil(steps.Ortam(), &data, &steps.first, &steps.second, &script, &second); };
        if (*c.failAt)
            EXPECT_THROW(run(), EDatabaseError);
        else
            run();
        EXPECT_EQ(steps.log, c.log);
        EXPECT_EQ(script.IsEmpty(), c.scriptEmptied);
        EXPECT_EQ(second.IsEmpty(), c.secondEmptied);
        EXPECT_EQ(!data.Active(), c.closed);
    }
}

TEST(DataSetSteps, NeighbourRecordComesFromTheGivenRunnerAndItsMessagesAreTranslated)
{
    QTemporaryDir dir;
    TADConnection connection;
    connection.SetDriverName("SQLite");
    connection.Params << "Database=" + dir.filePath("t.db");
    connection.Open();
    connection.ExecSQL("CREATE TABLE T (ID INTEGER PRIMARY KEY, AD VARCHAR(10))");
    connection.ExecSQL("INSERT INTO T VALUES (20, 'yirmi')");
    TADQuery record;
    record.SetConnection(&connection);
    record.SQL.SetText("SELECT ID, AD FROM T WHERE ID=:ID");
    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes install(&boxes);

    QStringList asked;
    QVariant answer;
    kv::DataSetOrtami ortam;
    ortam.mesajTipi = 1;
    // Every message shown passes through ceviri, as the "EN " prefix shows.
    ortam.ceviri = [](const QString& text) { return "EN " + text; };
    // Gets the record dataset and the SQL built for the press; its answer is the key of the
    // neighbour.
    ortam.ilkDeger = [&](TSQLDataSet* on, const QString& sql) {
        EXPECT_EQ(on, &record);
        asked << sql;
        return answer;
    };
    enum { First = 1, Last, Prior, Next };
    const auto press = [&](int code) {
        kv::DsPriorNext(ortam, nullptr, &record, code, First, Last, Prior, Next, nullptr, nullptr, "T", "ID",
                        "AD IS NOT NULL");
    };

    // An answer of 20 opens the record on ID 20, and the built SQL must include the extra
    // condition.
    answer = 20;
    press(Next);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains("AD IS NOT NULL")) << asked[0].toStdString();
    EXPECT_EQ(record.FieldByName("AD")->AsString(), "yirmi");
    // An answer of 0 means no neighbour: Prior shows the first-record message, Next shows the
    // last-record message, and the record stays on 20.
    answer = 0;
    press(Prior);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "EN Şu an ilk kayıttasınız.");
    press(Next);
    EXPECT_EQ(boxes.shown.value(1).text, "EN Şu an son kayıttasınız.");
    EXPECT_EQ(record.FieldByName("ID")->AsInteger(), 20);  // nothing found: the record stays
}
