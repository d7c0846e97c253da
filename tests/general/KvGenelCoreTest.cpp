// The service component's core: a fresh component, Init, Assign, the translation flag, the two
// queued messages and the dialect its SQL texts follow.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "components/KvAdQuery.h"
#include "components/KvSkinSetting.h"
#include "components/sSkinManagerKV.h"
#include "general/KvGenelU.h"
#include "platform/core/StringList.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/ScreenCursors.h"
#include "platform/ui/TsDBNavigator.h"

// The state that the server clock, the key extraction and the script runner write.
struct TKvGenelCmpTestAccess {
    // Sets the server clock fields directly, so Assign can be checked for copying them.
    static void SetServerClock(TKvGenelCmp& k, double date, quint32 tick)
    {
        k.FSunucuTarihi = date;
        k.FSonTick = tick;
    }
    static void SetExtracting(TKvGenelCmp& k, bool on) { k.FDilCikarma = on; }
    static void SetScriptError(TKvGenelCmp& k, const QString& text) { k.FScriptHatasi = text; }
};

namespace {

// Restores the process-wide translation flag after a test.
struct FlagGuard {
    // Saved when the guard is built, put back when it leaves scope, so later tests see the flag
    // unchanged.
    bool saved = UnicodeCeviri();
    ~FlagGuard() { SetUnicodeCeviri(saved); }
};

}  // namespace

TEST(KvGenelCore, FreshComponent)
{
    TKvGenelCmp k;
    EXPECT_TRUE(k.property("SoruSor").toBool());
    EXPECT_FALSE(k.YetkilimiFunc());
    for (const char* name : {"DBUserName", "DBPassword", "DBCharSet", "DBCollate", "DBServer"})
        EXPECT_TRUE(k.property(name).toString().isEmpty()) << name;
    EXPECT_EQ(k.FileSearch(), nullptr);
    EXPECT_EQ(k.BalloonHint(), nullptr);
    EXPECT_EQ(k.DBNavigator32(), nullptr);
    // A fresh component starts on the Firebird dialect.
    EXPECT_EQ(k.property("DatabaseType").value<TDatabaseType>(), TDatabaseType::dbtFirebird);
    EXPECT_FALSE(k.property("DBIsUnicode").toBool());
    EXPECT_EQ(k.property("MesajTipi").toUInt(), 0u);
}

TEST(KvGenelCore, YetkilimiFuncIsEitherFlag)
{
    struct Case {
        bool yetkili, duzey, expected;
    };
    // Every combination of the two flags: YetkilimiFunc is true when either is set.
    for (const Case& c :
         {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}, Case{true, true, true}}) {
        TKvGenelCmp k;
        k.setProperty("Yetkili", c.yetkili);
        k.setProperty("YetkiliDuzeyi", c.duzey);
        EXPECT_EQ(k.YetkilimiFunc(), c.expected);
    }
}

TEST(KvGenelCore, DBIsUnicodeSetterWritesTheFlagButAssignDoesNot)
{
    FlagGuard guard;
    TKvGenelCmp k, other;
    // Setting the property also writes the process-wide translation flag.
    k.setProperty("DBIsUnicode", true);
    EXPECT_TRUE(UnicodeCeviri());
    // Assign takes the other component's false value for the component's own flag but leaves the
    // process-wide flag true.
    k.Assign(other);
    EXPECT_FALSE(k.DBIsUnicode());
    EXPECT_TRUE(UnicodeCeviri());
    k.SetDBIsUnicode(false);
    EXPECT_FALSE(UnicodeCeviri());
}

TEST(KvGenelCore, AssignCopiesSettingsButNotWhatInitStores)
{
    TKvGenelCmp source, target;
    TJvBalloonHint balloon;
    // The last argument is stored as the date-only flag, which the target must not pick up from
    // Assign.
    source.Init(&balloon, nullptr, nullptr, nullptr, &balloon, nullptr, nullptr, true);
    source.SetDatabaseType(TDatabaseType::dbtSQLServer);
    source.SetDBUserName("u");
    source.SetDBPassword("p");
    source.SetDBCharSet("UTF8");
    source.SetDBCollate("C");
    source.SetDBServer("srv");
    source.SetYetkili(true);
    source.SetYetkiliDuzeyi(true);
    source.SetMesajTipi(2);
    // These fields are set through the access struct rather than a setter.
    TKvGenelCmpTestAccess::SetServerClock(source, 45000.5, 1234);
    TKvGenelCmpTestAccess::SetExtracting(source, true);
    source.SetKullaniciAdi("ayse");
    source.SetCevap(6);
    source.SetSoruSor(false);
    TKvGenelCmpTestAccess::SetScriptError(source, "err");

    target.Assign(source);
    EXPECT_EQ(target.DatabaseType(), TDatabaseType::dbtSQLServer);
    EXPECT_EQ(target.DBUserName(), "u");
    EXPECT_EQ(target.DBPassword(), "p");
    EXPECT_EQ(target.DBCharSet(), "UTF8");
    EXPECT_EQ(target.DBCollate(), "C");
    EXPECT_EQ(target.DBServer(), "srv");
    EXPECT_TRUE(target.Yetkili());
    EXPECT_TRUE(target.YetkiliDuzeyi());
    EXPECT_EQ(target.MesajTipi(), 2);
    EXPECT_EQ(target.SunucuTarihi(), 45000.5);
    EXPECT_EQ(target.SonTick(), 1234u);
    EXPECT_TRUE(target.DilCikarma());
    EXPECT_EQ(target.KullaniciAdi(), "ayse");
    // Not copied.
    EXPECT_EQ(target.BalloonHint(), nullptr);
    EXPECT_EQ(target.Veritabani(), nullptr);
    EXPECT_FALSE(target.SadeceTarih());
    // Cevap, SoruSor and the script error are left at a fresh component's values.
    EXPECT_EQ(target.Cevap(), 0);
    EXPECT_TRUE(target.SoruSor());
    EXPECT_TRUE(target.ScriptHatasi().isEmpty());
}

TEST(KvGenelCore, InitCaptionsTheFirstTenSpeedButtonsOnly)
{
    // Twelve speed buttons with a label at index 3: 13 owned components.
    TsDBNavigator nav(nullptr, false);
    QList<TsSpeedButton*> buttons;
    for (int i = 0; i < 13; ++i) {
        if (i == 3) {
            new QLabel(QStringLiteral("etiket"), &nav);
            continue;
        }
        auto* b = new TsSpeedButton(&nav);
        b->SetCaption(QStringLiteral("eski"));
        buttons << b;
    }
    TsDBNavigator nav16;
    TKvGenelCmp k;
    // The navigator passed fourth gets its buttons captioned; the one passed third is only stored.
    k.Init(nullptr, nullptr, &nav16, &nav, nullptr, nullptr, nullptr, false);
    // Children come back in creation order, which matches the expected list index by index.
    const QObjectList owned = nav.children();
    // Positions 0 to 9 get new captions except the label, which keeps its text; the buttons at 10
    // to 12 keep "eski".
    const QStringList expected = {"İlk Kayıt", "Önceki", "Sonraki", "etiket", "Ekle", "Sil", "Düzenle",
                                  "Kaydet",    "Vazgeç", "Yenile",  "eski",   "eski", "eski"};
    for (int i = 0; i < owned.size(); ++i) {
        const QString text =
            i == 3 ? qobject_cast<QLabel*>(owned[i])->text() : qobject_cast<TsSpeedButton*>(owned[i])->Caption();
        EXPECT_EQ(text, expected[i]) << i;
    }
    // The 16-pixel navigator is only stored.
    EXPECT_EQ(k.DBNavigator16(), &nav16);
    // Init leaves the stored 16-pixel navigator's buttons uncaptioned.
    EXPECT_TRUE(nav16.Button(0)->Caption().isEmpty());
}

TEST(KvGenelCore, InitRegistersScreenCursorOneAndLeavesNoFile)
{
    // Removed first, so the check below proves that Init registers cursor 1.
    platform::RemoveScreenCursor(1);
    TKvGenelCmp k;
    k.Init(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    EXPECT_TRUE(k.SadeceTarih());
    ASSERT_TRUE(platform::HasScreenCursor(1));
    const QCursor c = platform::ScreenCursor(1);
    // A 32 by 32 cursor whose hot spot is its centre.
    EXPECT_EQ(c.pixmap().size(), QSize(32, 32));
    EXPECT_EQ(c.hotSpot(), QPoint(16, 16));
    // Init leaves no crs.ani in the temporary folder.
    EXPECT_FALSE(QFile::exists(k.TempDizini() + "crs.ani"));
    // The resource is the 4,286-byte single-image cursor file.
    QFile resource(":/kvgenel/KVCURSOR1");
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    EXPECT_EQ(resource.size(), 4286);
}

TEST(KvGenelCore, DeferredCallRunsLaterWithTheComponentAsSender)
{
    TKvGenelCmp k;
    QObject* sender = nullptr;
    int calls = 0;
    k.PostDeferredCall([&](QObject* s) {
        sender = s;
        ++calls;
    });
    // An empty call is accepted and, as the call count shows, adds no run.
    k.PostDeferredCall({});  // an empty event does nothing
    EXPECT_EQ(calls, 0);     // queued, not run on the spot
    // Delivering the component's posted events is what runs the call; it gets the component as its
    // sender.
    QCoreApplication::sendPostedEvents(&k);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, &k);

    // Posted from another thread, it still runs on the GUI thread.
    QThread* ranOn = nullptr;
    // The call is posted from a worker thread that has finished before delivery, and it still runs
    // on the thread delivering the events.
    QThread* poster = QThread::create([&] { k.PostDeferredCall([&](QObject*) { ranOn = QThread::currentThread(); }); });
    poster->start();
    poster->wait();
    delete poster;
    QCoreApplication::sendPostedEvents(&k);
    EXPECT_EQ(ranOn, QThread::currentThread());

    // A component freed before the loop comes round runs nothing.
    auto* gone = new TKvGenelCmp;
    bool ran = false;
    gone->PostDeferredCall([&](QObject*) { ran = true; });
    // Qt drops events posted to an object when it is deleted, so delivering all posted events
    // afterwards runs nothing.
    delete gone;
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(ran);
}

TEST(KvGenelCore, SkinSettingsMessageReachesTheHook)
{
    QObject* shownFor = nullptr;
    // The hook is static, shared by every component, and stays set until it is cleared.
    TKvGenelCmp::SetSkinSettingsHook([&](QObject* manager) { shownFor = manager; });
    TKvGenelCmp k;
    QObject manager;
    k.PostShowSkinSettings(&manager);
    // Posting only queues the message; the hook runs on delivery.
    EXPECT_EQ(shownFor, nullptr);
    QCoreApplication::sendPostedEvents(&k);
    EXPECT_EQ(shownFor, &manager);

    // A manager freed in between is not handed over.
    shownFor = nullptr;
    auto* freed = new QObject;
    k.PostShowSkinSettings(freed);
    // The manager is deleted after posting and before delivery, and the hook is never called with
    // it.
    delete freed;
    QCoreApplication::sendPostedEvents(&k);
    EXPECT_EQ(shownFor, nullptr);
    // Clearing the hook is needed for the next test, which expects the dialog path.
    TKvGenelCmp::SetSkinSettingsHook({});
}

TEST(KvGenelCore, SkinSettingsMessageShowsTheDialogWithoutAHook)
{
    QTemporaryDir dir;
    TsSkinManagerKV manager;
    // Skin settings go to the temporary folder rather than a real one.
    manager.IniFolder = dir.path();
    QString shownFor;
    // The zero timer fires inside the modal dialog's own event loop, checks the dialog got this
    // manager, and rejects it so delivery can return.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<TKvSkinSettingF*>(QApplication::activeModalWidget())) {
            shownFor = dialog->SkinManager == &manager ? QStringLiteral("manager") : QStringLiteral("other");
            dialog->reject();
        }
    });
    TKvGenelCmp k;
    k.PostShowSkinSettings(&manager);
    // With no hook set, delivery shows the settings dialog and blocks until the timer rejects it.
    QCoreApplication::sendPostedEvents(&k);
    EXPECT_EQ(shownFor, QStringLiteral("manager"));
}

// Every host of the library, not only the periodic table, gets Qt's standard buttons in Turkish:
// one that creates only the library's application object, and one on a plain QApplication that
// initialises the service component. The plain application alone stays as Qt made it.
TEST(KvGenelCore, EveryHostGetsTurkishStandardButtons)
{
    // Runs the host program named by TABULIX_HOST_DIALOGS with the given arguments, waits up to 30
    // seconds, and returns its nonempty output lines; stderr is printed when the exit code is not
    // 0.
    const auto run = [](const QStringList& arguments) {
        QProcess host;
        host.start(QStringLiteral(TABULIX_HOST_DIALOGS), arguments);
        EXPECT_TRUE(host.waitForFinished(30000));
        EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
        return QString::fromUtf8(host.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    EXPECT_EQ(run({"application"}), QStringList({"Tamam", "İptal"}));
    EXPECT_EQ(run({"service", "init"}), QStringList({"Tamam", "İptal"}));
    // Without init the service host keeps Qt's English captions.
    EXPECT_EQ(run({"service"}), QStringList({"OK", "Cancel"}));
}

TEST(SqlText, ComponentUsesItsDialect)
{
    TKvGenelCmp cmp;
    // The Firebird default adds no suffix; SQL Server appends an underscore and the number.
    EXPECT_EQ(cmp.GetTableSuffix(42), "");
    cmp.SetDatabaseType(TDatabaseType::dbtSQLServer);
    EXPECT_EQ(cmp.GetTableSuffix(42), "_42");
    // On SQL Server the PTMP_ prefix becomes ##, the global temporary table prefix.
    EXPECT_EQ(cmp.AliasReplaceStr("PTMP_A.X", {}, {}), "##A.X");
    platform::TStringList lines(QStringList{"SELECT TOP 2 A FROM T"});
    // The query is wrapped as a derived table named MTH, with CRLF line ends.
    EXPECT_EQ(cmp.QueryMathAyarlaBase(lines), "SELECT * FROM \r\n( \r\nSELECT TOP 2 A FROM T\r\n) MTH");
}
