// The version check against a real HTTP server on 127.0.0.1: reply parsing, version comparison,
// the window's outcomes, failures, the settings file and the automatic check.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "app/AnaFormU.h"
#include "app/KVSurumKontrol.h"
#include "app/SurumKontrolU7.h"
#include "general/KvGenelU.h"
#include "platform/core/DateTime.h"
#include "platform/core/StringList.h"
#include "platform/ui/Shell.h"
#include "tests/app/SurumKontrolTestServer.h"
#include "tests/support/FileFaults.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/UiDoubles.h"

namespace {

using testsupport::LocalHttpServer;

// Path of the normal version service. The fixture answers here, and each request is expected as
// this path plus "?prg=" and the program code.
const QString kServicePath = QStringLiteral("/musteri/pelmoraninterface/versiyonkontrol.php");
// Path the component asks instead when the marker file from SetUp exists in the program folder.
const QString kTestServicePath = QStringLiteral("/onlinelisans/versiyonkontrol.php");
// Source text of the failure message; the tests compare the shown text with its translation
// through genel._() and also require that shown text to hold a real line break.
const QString kTimeoutText =
    QStringLiteral("İstek zaman aşımına uğradı.^MLütfen internet bağlantınızı kontrol ediniz.");

// The window's controls by name, as the form description calls them.
using testsupport::Control;
// Each helper finds a control of the given type by its object name through testsupport::Control;
// Slider, Check and Pages use fixed names because the tests use only one such control each.
QLabel* Label(const QWidget& form, const char* name) { return Control<QLabel>(form, name); }
QWidget* Widget(const QWidget& form, const char* name) { return Control<QWidget>(form, name); }
QAbstractButton* Button(const QWidget& form, const char* name) { return Control<QAbstractButton>(form, name); }
QSlider* Slider(const QWidget& form) { return Control<QSlider>(form, "TrackBarOtoKontrol"); }
QCheckBox* Check(const QWidget& form) { return Control<QCheckBox>(form, "CheckBoxOtoKontrol"); }
QTabWidget* Pages(const QWidget& form) { return Control<QTabWidget>(form, "PageControl1"); }

// A label shows its whole text: every wrapped line fits in it, and it fits in its page.
void ExpectWholeOnItsPage(const QLabel* label)
{
    // The label's parent is taken as its page, so the label must sit directly on a page that has a
    // layout.
    const QWidget* page = label->parentWidget();
    // Activating the layout now makes the geometry reflect the new text instead of waiting for the
    // next event-loop pass.
    page->layout()->activate();  // the text has just changed
    EXPECT_TRUE(page->rect().contains(label->geometry()))
        << label->text().toStdString() << ": " << label->geometry().bottom() << " below " << page->rect().bottom();
    // heightForWidth is the height the wrapped text needs at the label's current width; a shorter
    // label would clip its last lines.
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
}

// Reads through platform::TStringList, the same class the component uses, so both split lines the
// same way.
QStringList FileLines(const QString& fileName)
{
    platform::TStringList lines;
    lines.LoadFromFile(fileName);
    return lines.Lines();
}

void WriteLines(const QString& fileName, const QStringList& lines)
{
    platform::TStringList(lines).SaveToFile(fileName);
}

// Runs the callback once on the version window when it is open modally with its answer in.
class ModalCloser {
public:
    // Polls every 20 ms for the active modal widget, which works because the modal loop of Execute
    // keeps processing timers; the closer must therefore exist before the blocking call starts.
    explicit ModalCloser(std::function<void(TSurumKontrolF&)> action) : action_(std::move(action))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* form = qobject_cast<TSurumKontrolF*>(QApplication::activeModalWidget());
            // Skips while no version window is modal or while its waiting panel still shows, so
            // the action always sees the finished answer.
            if (!form || form->PanelBekleme()->isVisible())
                return;
            // The timer stops before the action runs, so an action that spins events or closes the
            // window cannot trigger a second run.
            timer_.stop();
            // Counts runs so tests can prove the window was never shown modally (0) or shown
            // exactly once (1).
            ++runs;
            action_(*form);
        });
        timer_.start(20);
    }
    int runs = 0;

private:
    std::function<void(TSurumKontrolF&)> action_;
    QTimer timer_;
};

class SurumKontrol : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body when the server could not bind a port or
        // the temporary folder is missing.
        ASSERT_TRUE(server.Listening());
        ASSERT_TRUE(program.dir.isValid());
        // genel supplies the program and ini folders, the machine name and the translation that
        // the component and these tests rely on.
        kontrol.KvGenel = &genel;
        kontrol.Caption = QStringLiteral("Korvanta Tabulix s3.02.01f");
        kontrol.ProgName = QStringLiteral("Tabulix");
        kontrol.ProgKod = QStringLiteral("TBX3");
        kontrol.ProgVers = QStringLiteral("s3.02.01");
        kontrol.WebServicePage = server.Url(kServicePath);
        kontrol.TestServicePage = server.Url(kTestServicePath);
        // A short timeout keeps the hanging-server cases quick; WindowKeepsPaintingWhileItWaits
        // raises it for its own timing.
        kontrol.RequestTimeoutMs = 400;
        // Taken only after KvGenel is set, because the path is built from genel's ini folder and
        // machine name (see ComponentDefaults).
        settingsFile = kontrol.AyarDosyasi();
        // Only the existence of this file matters; TestMarkerSwitchesToTheTestService writes it
        // empty.
        testMarker = genel.ProgramDizini() + QStringLiteral("lisanstest.txt");
    }

    void Answer(const QByteArray& body, int status = 200, const QString& path = kServicePath)
    {
        // Route replaces any earlier answer for the same path, so a loop can re-answer for every
        // case; the third field false means the server replies instead of hanging.
        server.Route(path, {status, body, false});
    }

    // Shows the window without a modal loop and waits until its request is over.
    void RunWindow(TSurumKontrolF& form)
    {
        // Shown without exec so no modal loop blocks the test and the finished window can be
        // inspected.
        form.show();
        // Ends when the answer is in (waiting panel hidden) or when the window closed itself after
        // a failure. An ASSERT in a helper returns only from the helper, not from the calling
        // test.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.PanelBekleme()->isVisible() || !form.isVisible(); }, 10000));
    }

    testsupport::TemporaryProgramFolder program;
    LocalHttpServer server;
    testsupport::RecordingShell shell;
    testsupport::ScopedShell shellGuard{&shell};
    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes boxesGuard{&boxes};
    TKvGenelCmp genel;
    TKVSurumKontrol kontrol;
    QString settingsFile;
    QString testMarker;
};

TEST(SurumKontrolReply, LinesSplitAtLineBreaksAndBr)
{
    struct Case {
        QByteArray body;
        QString surum;
        QString link;
    };
    // The cases show the rules: keys match regardless of case ("surum"), "9.9" sits on the same
    // line as "<BR>x", an empty body yields empty fields, and a leading byte-order mark does not
    // hide the first key.
    const Case cases[] = {
        {"SURUM=3.02.02<br>DOWNLOADLINK=http://example.com/a?b=c", "3.02.02", "http://example.com/a?b=c"},
        {"SURUM=3.02.02\r\nDOWNLOADLINK=https://x/y", "3.02.02", "https://x/y"},
        {"<html>\nsurum=1.2<br>Surum=9.9<BR>x\n</html>", "1.2", ""},  // first wins; "<BR>" is no break
        {"DOWNLOADLINK=a=b\nSURUM= 3.1 ", " 3.1 ", "a=b"},            // values untrimmed, after the first "="
        {"\xEF\xBB\xBFSURUM=4", "4", ""},                             // byte-order mark
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const surumkontrol::Reply reply = surumkontrol::ParseReply(c.body);
        EXPECT_EQ(reply.surum, c.surum) << c.body.constData();
        EXPECT_EQ(reply.downloadLink, c.link) << c.body.constData();
    }
}

TEST(SurumKontrolCompare, NumbersPartByPart)
{
    // order is 1 for a newer server version, 0 for equal, -1 for older, and nullopt when either
    // side cannot be read. Parts compare as numbers, so "3.2.1" equals "3.02.01" and "3.10" beats
    // it since 10 > 2. A missing part counts as zero: "3.1" against 3.2.1 gives 1 < 2, so -1.
    // Surrounding spaces are ignored. Empty parts, a sign, letters, or a part too large for an int
    // give nullopt.
    struct Case {
        QString server;
        std::optional<int> order;  // server against "3.02.01"
    };
    // clang-format off
    const Case cases[] = {
        {"3.02.02", 1},     {"3.02.01", 0},      {"3.2.1", 0},        {"3.1", -1},
        {"3.02.01.5", 1},   {"3.02.01.0", 0},    {"3.10", 1},         {"10.0", 1},
        {"2.99.99", -1},    {" 3.02.02 ", 1},    {"abc", std::nullopt}, {"", std::nullopt},
        {"3..2", std::nullopt}, {"3.02.", std::nullopt}, {"-3.1", std::nullopt},
        {"99999999999.1", std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(surumkontrol::CompareVersions(c.server, QStringLiteral("3.02.01")), c.order)
            << c.server.toStdString();
}

TEST(SurumKontrolSettings, ValuesAsTheWindowShowsThem)
{
    struct Case {
        QStringList lines;
        bool oto;
        int aralik;
        QDate last;
    };
    // ARALIK=99 shows as 30 and ARALIK=3 falls back to 7, while 12 stays. Only the exact text
    // "True" turns the check on, so a trailing space reads as off. An impossible date gives a null
    // QDate, unlike the 1980 default for a missing one.
    const Case cases[] = {
        {{}, false, 7, QDate(1980, 1, 1)},
        {{"OTOKONTROL=True", "ARALIK=99", "SONKONTROLGUN=5", "SONKONTROLAY=11", "SONKONTROLYIL=2026"},
         true,
         30,
         QDate(2026, 11, 5)},
        {{"otokontrol=True", "aralik=x"}, true, 7, QDate(1980, 1, 1)},   // keys without regard to case
        {{"OTOKONTROL=true", "ARALIK=3"}, false, 7, QDate(1980, 1, 1)},  // only the exact "True"
        {{"OTOKONTROL=True ", "ARALIK=12"}, false, 12, QDate(1980, 1, 1)},
        {{"SONKONTROLGUN=31", "SONKONTROLAY=2", "SONKONTROLYIL=2026"}, false, 7, QDate()},  // no such day
        {{"SONKONTROLGUN=1", "SONKONTROLAY=1", "SONKONTROLYIL=20261"}, false, 7, QDate()},  // beyond the calendar
        {{"SONKONTROLGUN=1", "SONKONTROLAY=1", "SONKONTROLYIL=-5"}, false, 7, QDate()},
    };
    for (const Case& c : cases) {
        const platform::TStringList settings(c.lines);
        EXPECT_EQ(surumkontrol::OtoKontrolOf(settings), c.oto) << c.lines.join('|').toStdString();
        EXPECT_EQ(surumkontrol::AralikOf(settings), c.aralik) << c.lines.join('|').toStdString();
        EXPECT_EQ(surumkontrol::SonKontrolOf(settings), c.last) << c.lines.join('|').toStdString();
    }
}

TEST_F(SurumKontrol, ComponentDefaults)
{
    // A fresh component instead of the fixture's, so these are constructor defaults untouched by
    // SetUp.
    TKVSurumKontrol fresh;
    EXPECT_TRUE(fresh.UserName.isEmpty());
    EXPECT_TRUE(fresh.Password.isEmpty());
    EXPECT_EQ(fresh.Port, 21);
    EXPECT_EQ(fresh.GetFileName, QStringLiteral("version.dll"));
    EXPECT_EQ(fresh.LCompany, QStringLiteral("Korvanta Yazılım"));
    EXPECT_EQ(fresh.WebServicePage, QStringLiteral("https://www.korvanta.com.tr") + kServicePath);
    EXPECT_TRUE(fresh.WebServicePage.endsWith(kServicePath));
    // Writes to "Abuout" are ignored: setting "x" still reads back "s1.05".
    fresh.setProperty("Abuout", QStringLiteral("x"));
    EXPECT_EQ(fresh.property("Abuout").toString(), QStringLiteral("s1.05"));
    // The settings file lies under the temporary program folder, so no test touches a real one.
    EXPECT_TRUE(settingsFile.startsWith(program.dir.path()));
    EXPECT_EQ(settingsFile,
              genel.IniDizini() + QStringLiteral("guncellemeayar_") + genel.GetMachine() + QStringLiteral(".ini"));
}

TEST_F(SurumKontrol, EachReplyKindShowsItsOutcome)
{
    struct Case {
        QByteArray body;
        bool newer;
        QString durum;
    };
    const QString newer = QStringLiteral("Güncelleme Yapılmalı.");
    const QString latest = QStringLiteral("Şu anda programın son sürümünü kullanmaktasınız.");
    const QString unknown = QStringLiteral("Programın son sürümü belirlenemedi.");
    // Any 200 reply keeps the window open. Unreadable or missing SURUM values give the unknown
    // text, and "3.10.0" counts as newer because 10 > 2.
    const Case cases[] = {
        {"SURUM=3.02.02<br>DOWNLOADLINK=http://127.0.0.1/setup.exe", true, newer},
        {"SURUM=3.02.01", false, latest},
        {"SURUM=3.01.09", false, latest},
        {"SURUM=3.1", false, latest},  // 3.1 is older than 3.2.1
        {"surum=3.10.0", true, newer},
        {"SURUM=3.02.01.5", true, newer},
        {"<html><body>Bakım çalışması</body></html>", false, unknown},
        {"SURUM=abc", false, unknown},
        {"", false, unknown},
    };
    for (const Case& c : cases) {
        Answer(c.body);
        // Cleared per case so each window must make exactly one request.
        server.requests.clear();
        // A new window per case, since a window asks only once after it is shown.
        TSurumKontrolF form(&kontrol);
        RunWindow(form);
        EXPECT_TRUE(form.isVisible()) << c.body.constData();
        EXPECT_EQ(form.YeniSurumVar, c.newer) << c.body.constData();
        EXPECT_EQ(Label(form, "LabelDurum")->text(), c.durum) << c.body.constData();
        ExpectWholeOnItsPage(Label(form, "LabelDurum"));
        // The two panels are exclusive: PanelGuncel only for a newer version, PanelTamam
        // otherwise.
        EXPECT_EQ(Widget(form, "PanelGuncel")->isVisible(), c.newer) << c.body.constData();
        EXPECT_EQ(Widget(form, "PanelTamam")->isVisible(), !c.newer) << c.body.constData();
        // The program's own version shows without the leading "s" of ProgVers ("s3.02.01" becomes
        // "3.02.01").
        EXPECT_EQ(Label(form, "LabelKSurum")->text(), QStringLiteral("3.02.01"));
        // The server version shows exactly as parsed, so it is empty when the reply had no SURUM
        // line.
        EXPECT_EQ(Label(form, "LabelPSurum")->text(), surumkontrol::ParseReply(c.body).surum);
        EXPECT_EQ(Label(form, "LabelFirma")->text(), QStringLiteral("Korvanta Yazılım"));
        EXPECT_EQ(Label(form, "LabelPAdi")->text(), QStringLiteral("Tabulix"));
        EXPECT_EQ(Label(form, "LabelPKodu")->text(), QStringLiteral("TBX3"));
        EXPECT_EQ(server.requests, QStringList{kServicePath + QStringLiteral("?prg=TBX3")});
        EXPECT_TRUE(boxes.shown.isEmpty());
        // Closed before the loop body ends and the form is destroyed.
        form.close();
    }
}

TEST_F(SurumKontrol, FailuresShowTheTimeOutTextAndClose)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // A non-200 status fails even with a readable body (the 500 case). "hang" ends only by
    // RequestTimeoutMs. "bad chunk" carries "ZZ" where a hexadecimal chunk size belongs. "no
    // server" gets its connection refused.
    const Case cases[] = {
        {"404", [&] { Answer("Not Found", 404); }},
        {"500", [&] { Answer("SURUM=9.9", 500); }},
        {"hang",
         [&] {
             server.Route(kServicePath, {200, {}, true});
         }},
        {"bad chunk",
         [&] {
             // The fields are status, body, hang, stream and raw; raw bytes are written as given
             // and the connection then closes.
             server.Route(kServicePath,
                          {200,
                           {},
                           false,
                           false,
                           "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nZZ\r\nSURUM=1\r\n0\r\n\r\n"});
         }},
        {"no server", [&] { kontrol.WebServicePage = LocalHttpServer::ClosedUrl(kServicePath); }},
    };
    for (const Case& c : cases) {
        // "no server" changes WebServicePage for good and is last, so the earlier cases still
        // reach the local server.
        c.arrange();
        boxes.shown.clear();
        TSurumKontrolF form(&kontrol);
        RunWindow(form);
        // On every failure the window closes itself instead of staying open.
        EXPECT_FALSE(form.isVisible()) << c.name;
        EXPECT_FALSE(form.YeniSurumVar) << c.name;
        // ASSERT before indexing shown[0]; inside the loop it ends the whole test.
        ASSERT_EQ(boxes.shown.size(), 1) << c.name;
        EXPECT_EQ(boxes.shown[0].text, genel._(kTimeoutText)) << c.name;
        EXPECT_TRUE(boxes.shown[0].text.contains(QLatin1Char('\n')));
    }
}

TEST_F(SurumKontrol, WindowKeepsPaintingWhileItWaits)
{
    // The server never answers, so the request lasts the full timeout.
    server.Route(kServicePath, {200, {}, true});
    // With 1500 ms the request, started 100 ms after showing, runs until about 1600 ms, which
    // covers both checks at 600 ms and 800 ms.
    kontrol.RequestTimeoutMs = 1500;
    TSurumKontrolF form(&kontrol);
    // Counts Paint events and returns false so the panel still paints normally.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    bool sawWaitText = false;
    int paintsDuringWait = -1;
    // Parented to the form so the callbacks are dropped if the form goes first.
    QTimer::singleShot(600, &form, [&] {
        // The request is running now (it started 100 ms after the window appeared).
        sawWaitText =
            form.PanelBekleme()->isVisible() && form.PanelBekleme()->text() == QStringLiteral("Lütfen Bekleyiniz...");
        // update() schedules a repaint; a counted paint within 200 ms shows the event loop keeps
        // running during the request.
        form.PanelBekleme()->installEventFilter(&counter);
        form.PanelBekleme()->update();
        QTimer::singleShot(200, &form, [&] { paintsDuringWait = counter.paints; });
    });
    RunWindow(form);
    EXPECT_TRUE(sawWaitText);
    // Starting at -1 tells "the inner timer never ran" apart from "no paint".
    EXPECT_GT(paintsDuringWait, 0);
    EXPECT_EQ(boxes.shown.size(), 1);  // and the hang still ended with the time-out text
}

TEST_F(SurumKontrol, UpdateButtonOpensOnlyWebAddresses)
{
    struct Case {
        QByteArray body;
        QString opened;
    };
    const QString news = QStringLiteral("https://www.korvanta.com.tr/programlar/guncelhaber.php?id=TBX3&surum=02.01");
    // Only the https download link of the first case is opened as given. An empty link, a Windows
    // path, file: and javascript: all fall back to the news page, as does a reply without a link.
    const Case cases[] = {
        {"SURUM=3.02.02<br>DOWNLOADLINK=https://indir.example.com/tabulix.exe",
         "https://indir.example.com/tabulix.exe"},
        {"SURUM=3.02.02", news},
        {"SURUM=3.02.02<br>DOWNLOADLINK=", news},
        {"SURUM=3.02.02<br>DOWNLOADLINK=C:\\Windows\\System32\\calc.exe", news},
        {"SURUM=3.02.02<br>DOWNLOADLINK=file:///etc/passwd", news},
        {"SURUM=3.02.02<br>DOWNLOADLINK=javascript:alert(1)", news},
    };
    for (const Case& c : cases) {
        Answer(c.body);
        // The recording shell keeps the requested addresses instead of opening them.
        shell.urls.clear();
        TSurumKontrolF form(&kontrol);
        RunWindow(form);
        // The button lives on PanelGuncel, so clicking is pointless unless that panel is shown.
        ASSERT_TRUE(Widget(form, "PanelGuncel")->isVisible());
        QTest::mouseClick(Button(form, "SpeedButton1"), Qt::LeftButton);
        EXPECT_EQ(shell.urls, QStringList{c.opened}) << c.body.constData();
        EXPECT_TRUE(form.isVisible());  // the window stays open
        form.close();
    }
}

TEST_F(SurumKontrol, TestMarkerSwitchesToTheTestService)
{
    Answer("SURUM=3.02.01");
    // Different versions on the two paths make the outcome tell which one was asked: only the test
    // path reports a newer 3.02.05.
    Answer("SURUM=3.02.05", 200, kTestServicePath);
    WriteLines(testMarker, {});
    TSurumKontrolF form(&kontrol);
    RunWindow(form);
    EXPECT_EQ(server.requests, QStringList{kTestServicePath + QStringLiteral("?prg=TBX3")});
    EXPECT_TRUE(form.YeniSurumVar);
    form.close();
}

TEST_F(SurumKontrol, SettingsPageReadsTheFileAndCloseWritesItBack)
{
    Answer("SURUM=3.02.01");
    // OtoKontrol true makes the settings page (tab 1) visible and lets closing write the file.
    kontrol.OtoKontrol = true;
    // ARALIK=99 should show as 30; BASKA is a key the component does not use and must survive the
    // rewrite.
    WriteLines(settingsFile,
               {"ARALIK=99", "OTOKONTROL=True", "SONKONTROLGUN=3", "SONKONTROLAY=12", "SONKONTROLYIL=2026", "BASKA=1"});
    {
        TSurumKontrolF form(&kontrol);
        RunWindow(form);
        EXPECT_TRUE(Pages(form)->isTabVisible(1));
        EXPECT_TRUE(Check(form)->isChecked());
        EXPECT_EQ(Slider(form)->value(), 30);
        EXPECT_EQ(Label(form, "LabelOtoKontrol")->text(), QStringLiteral("30"));

        // The label follows the slider at once, without an event-loop pass.
        Slider(form)->setValue(12);
        EXPECT_EQ(Label(form, "LabelOtoKontrol")->text(), QStringLiteral("12"));
        // Unchecking also hides the group box holding the interval.
        QTest::mouseClick(Check(form), Qt::LeftButton);
        EXPECT_FALSE(Check(form)->isChecked());
        EXPECT_TRUE(Widget(form, "GroupBoxOtoKontrol")->isHidden());
        QTest::mouseClick(Button(form, "Button1"), Qt::LeftButton);  // "Tamam"
        EXPECT_FALSE(form.isVisible());
    }
    // The choices are written in place; the day of the last check and other lines stay.
    EXPECT_EQ(FileLines(settingsFile), QStringList({"ARALIK=12", "OTOKONTROL=False", "SONKONTROLGUN=3",
                                                    "SONKONTROLAY=12", "SONKONTROLYIL=2026", "BASKA=1"}));
    // Read raw to prove CRLF line endings, including after the last line.
    QFile raw(settingsFile);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().endsWith("BASKA=1\r\n"));
    raw.close();

    // A second window reads back what the first one wrote.
    TSurumKontrolF again(&kontrol);
    RunWindow(again);
    EXPECT_FALSE(Check(again)->isChecked());
    EXPECT_TRUE(Widget(again, "GroupBoxOtoKontrol")->isHidden());
    EXPECT_EQ(Slider(again)->value(), 12);
    again.close();
}

TEST_F(SurumKontrol, NewFileHoldsTwoLinesAndNoSettingsPageWritesNothing)
{
    Answer("SURUM=3.02.01");
    kontrol.OtoKontrol = false;
    {
        TSurumKontrolF form(&kontrol);
        RunWindow(form);
        // With OtoKontrol false the settings page is hidden, and closing writes no file.
        EXPECT_FALSE(Pages(form)->isTabVisible(1));
        form.close();
    }
    EXPECT_FALSE(QFile::exists(settingsFile));

    kontrol.OtoKontrol = true;
    {
        TSurumKontrolF form(&kontrol);
        RunWindow(form);
        // A missing file shows the automatic check on, every 7 days.
        EXPECT_TRUE(Check(form)->isChecked());
        EXPECT_EQ(Slider(form)->value(), 7);
        Slider(form)->setValue(9);
        form.close();
    }
    // A window-written file holds only the two choices; the last-check date lines come from the
    // automatic check.
    EXPECT_EQ(FileLines(settingsFile), QStringList({"OTOKONTROL=True", "ARALIK=9"}));
}

TEST_F(SurumKontrol, FailedRequestStillWritesTheShownSettings)
{
    kontrol.OtoKontrol = true;
    kontrol.WebServicePage = LocalHttpServer::ClosedUrl(kServicePath);
    TSurumKontrolF form(&kontrol);
    RunWindow(form);
    EXPECT_FALSE(form.isVisible());
    // Even a failed request that closes the window writes the defaults the page showed.
    EXPECT_EQ(FileLines(settingsFile), QStringList({"OTOKONTROL=True", "ARALIK=7"}));
}

// The settings folder cannot be made (a file stands in its place): the check runs and shows its
// answer; only its settings are neither read nor kept, and nothing is said about that.
TEST_F(SurumKontrol, ChecksWithoutASettingsFolder)
{
    // Replaces the settings folder with a plain file of the same name, so the folder cannot be
    // created.
    ASSERT_TRUE(QDir(program.dir.filePath(QStringLiteral("Settings"))).removeRecursively());
    WriteLines(program.dir.filePath(QStringLiteral("Settings")), {"not a folder"});
    Answer("SURUM=3.02.02");
    kontrol.OtoKontrol = true;
    ModalCloser closer([](TSurumKontrolF& form) {
        EXPECT_EQ(Label(form, "LabelPSurum")->text(), QStringLiteral("3.02.02"));
        EXPECT_TRUE(Widget(form, "PanelGuncel")->isVisible());
        EXPECT_TRUE(Check(form)->isChecked());                            // what a missing file shows
        QTest::mouseClick(Button(form, "SpeedButton2"), Qt::LeftButton);  // "Kapat"
    });
    // Execute(false) opens the window modally; the closer inspects it and presses "Kapat".
    EXPECT_TRUE(kontrol.Execute(false));
    EXPECT_EQ(closer.runs, 1);
    EXPECT_EQ(server.requests, QStringList{kServicePath + QStringLiteral("?prg=TBX3")});
    EXPECT_TRUE(boxes.shown.isEmpty());

    // The automatic check takes the missing file's start: the interval begins today, no request.
    server.requests.clear();
    // The automatic check must not throw when its file cannot be written.
    EXPECT_NO_THROW(kontrol.OtoKontrolYap());
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(QFileInfo(program.dir.filePath(QStringLiteral("Settings"))).isFile());
}

// The folder is there but nothing can be written to it (a full disk; root ignores read-only
// folders): closing loses the choices silently.
TEST_F(SurumKontrol, SettingsThatCannotBeSavedAreLostSilently)
{
    Answer("SURUM=3.02.01");
    kontrol.OtoKontrol = true;
    TSurumKontrolF form(&kontrol);
    RunWindow(form);
    Slider(form)->setValue(20);
    {
        // Writes are limited to zero bytes only while the window closes; the scope ends before the
        // file is read back.
        testsupport::ScopedFileSizeLimit full(0);
        form.close();
    }
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(boxes.shown.isEmpty());
    // Accepts either outcome of a blocked write: no file, or an empty one.
    EXPECT_TRUE(!QFile::exists(settingsFile) || FileLines(settingsFile).isEmpty());
}

TEST_F(SurumKontrol, ExecuteShowsTheWindowModally)
{
    Answer("SURUM=3.02.02");
    // Created before Execute, which blocks in its modal loop until the closer clicks.
    ModalCloser closer([](TSurumKontrolF& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Korvanta Tabulix s3.02.01f"));
        QTest::mouseClick(Button(form, "SpeedButton2"), Qt::LeftButton);  // "Kapat"
    });
    EXPECT_TRUE(kontrol.Execute(false));
    EXPECT_EQ(closer.runs, 1);
}

TEST_F(SurumKontrol, HiddenModeShowsTheWindowOnlyForANewerVersion)
{
    Answer("SURUM=3.02.01");
    {
        ModalCloser closer([](TSurumKontrolF& form) { form.close(); });
        // In hidden mode an equal version returns false and never shows the window.
        EXPECT_FALSE(kontrol.Execute(true));
        EXPECT_EQ(closer.runs, 0);
    }
    // A failing request in hidden mode returns false with no message box.
    kontrol.WebServicePage = LocalHttpServer::ClosedUrl(kServicePath);
    {
        ModalCloser closer([](TSurumKontrolF& form) { form.close(); });
        EXPECT_FALSE(kontrol.Execute(true));
        EXPECT_EQ(closer.runs, 0);
        EXPECT_TRUE(boxes.shown.isEmpty());  // no message in the hidden mode
    }
    // Restored so the third block reaches the local server; 4.0 is newer than 3.02.01.
    kontrol.WebServicePage = server.Url(kServicePath);
    Answer("SURUM=4.0");
    server.requests.clear();
    {
        ModalCloser closer([](TSurumKontrolF& form) {
            // The answer is in before the window appears.
            EXPECT_EQ(Label(form, "LabelPSurum")->text(), QStringLiteral("4.0"));
            EXPECT_TRUE(Widget(form, "PanelGuncel")->isVisible());
            form.close();
        });
        EXPECT_TRUE(kontrol.Execute(true));
        EXPECT_EQ(closer.runs, 1);
    }
    // The window reuses the answer of the hidden check instead of asking again.
    EXPECT_EQ(server.requests.size(), 1);  // showing the window asks no second time
}

TEST_F(SurumKontrol, HelpMenuChecksTheRunningProgram)
{
    Answer("SURUM=3.02.01");
    // SetWebBase is static, so it is pointed at the local server (empty path; the component adds
    // the service path) and reset right after the action returns, so other tests are not affected.
    TKVSurumKontrol::SetWebBase(server.Url(QString()));
    // Owned by the test and deleted at the end.
    auto* anaF = new TAnaF;
    anaF->show();
    ModalCloser closer([](TSurumKontrolF& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Korvanta Tabulix s3.02.01f"));
        EXPECT_EQ(Label(form, "LabelPAdi")->text(), QStringLiteral("Tabulix"));
        EXPECT_EQ(Label(form, "LabelKSurum")->text(), QStringLiteral("3.02.01"));
        EXPECT_TRUE(Widget(form, "PanelTamam")->isVisible());
        form.close();
    });
    // trigger runs synchronously: the component is created, its window runs modally until the
    // closer closes it, and the component is freed before trigger returns.
    anaF->ProgramSrmnKontrolEt1->trigger();
    TKVSurumKontrol::SetWebBase(QString());
    EXPECT_EQ(closer.runs, 1);
    EXPECT_EQ(server.requests, QStringList{kServicePath + QStringLiteral("?prg=TBX3")});
    EXPECT_TRUE(anaF->findChildren<TKVSurumKontrol*>().isEmpty());  // freed after the check
    delete anaF;
}

class SurumKontrolOto : public SurumKontrol {
protected:
    void SetUp() override
    {
        SurumKontrol::SetUp();
        // Time moves on between clicks, so that the guarded buttons take every one.
        clock.tick = 100000;
        // Fixed now is 12 December 2026, 10:00; every case below is measured from that day.
        clock.tickStep = 1000;
        // The same version as the program, so any window seen comes from the automatic check
        // itself, which shows the window modally even then.
        Answer("SURUM=3.02.01");
        kontrol.OtoKontrol = true;
    }
    testsupport::FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 0))};
};

TEST_F(SurumKontrolOto, NewFileStartsTheIntervalToday)
{
    // With no file the check asks nothing and only records today as the last check.
    kontrol.OtoKontrolYap();
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_EQ(FileLines(settingsFile), QStringList({"OTOKONTROL=True", "ARALIK=7", "SONKONTROLGUN=12",
                                                    "SONKONTROLAY=12", "SONKONTROLYIL=2026"}));
}

TEST_F(SurumKontrolOto, ChecksOnlyWhenTheIntervalHasPassed)
{
    struct Case {
        QStringList lines;
        bool checks;
    };
    // With today being 12 December: last check 6 December plus 7 days is 13 December, not yet due;
    // 5 December plus 7 is 12 December, due. ARALIK=2 reads as 7, so 8 + 7 = 15 is not due.
    // ARALIK=99 reads as 30, so 12 November + 30 = 12 December, due. An impossible 31 February
    // counts as no day.
    const Case cases[] = {
        {{"OTOKONTROL=True", "ARALIK=7", "SONKONTROLGUN=6", "SONKONTROLAY=12", "SONKONTROLYIL=2026"}, false},
        {{"OTOKONTROL=True", "ARALIK=7", "SONKONTROLGUN=5", "SONKONTROLAY=12", "SONKONTROLYIL=2026"}, true},
        {{"OTOKONTROL=True", "ARALIK=2", "SONKONTROLGUN=8", "SONKONTROLAY=12", "SONKONTROLYIL=2026"}, false},
        {{"OTOKONTROL=True", "ARALIK=99", "SONKONTROLGUN=12", "SONKONTROLAY=11", "SONKONTROLYIL=2026"}, true},
        {{"OTOKONTROL=True", "ARALIK=7"}, true},  // no day kept: 1 January 1980
        {{"OTOKONTROL=True", "SONKONTROLGUN=31", "SONKONTROLAY=2", "SONKONTROLYIL=2026"}, true},
        // A mistyped year is no day at all, not one far ahead that would hold off every check.
        {{"OTOKONTROL=True", "SONKONTROLGUN=1", "SONKONTROLAY=1", "SONKONTROLYIL=20261"}, true},
        {{"OTOKONTROL=False", "ARALIK=7"}, false},
    };
    for (const Case& c : cases) {
        WriteLines(settingsFile, c.lines);
        server.requests.clear();
        // A new closer per case; its timer stays idle when no window appears.
        ModalCloser closer([](TSurumKontrolF& form) { form.close(); });
        kontrol.OtoKontrolYap();
        EXPECT_EQ(server.requests.size(), c.checks ? 1 : 0) << c.lines.join('|').toStdString();
        EXPECT_EQ(closer.runs, c.checks ? 1 : 0);
        if (c.checks) {
            platform::TStringList after(FileLines(settingsFile));
            // After a check the last-check date becomes the clock's today.
            EXPECT_EQ(surumkontrol::SonKontrolOf(after), clock.now.date());
        } else {
            // Without a check the file stays exactly as written.
            EXPECT_EQ(FileLines(settingsFile), c.lines);
        }
    }
}

TEST_F(SurumKontrolOto, ChoicesMadeDuringTheCheckSurvive)
{
    // 1 January 2026 is far enough back that the check is due.
    WriteLines(settingsFile,
               {"OTOKONTROL=True", "ARALIK=7", "SONKONTROLGUN=1", "SONKONTROLAY=1", "SONKONTROLYIL=2026"});
    ModalCloser closer([](TSurumKontrolF& form) {
        // Switches to the settings page before changing the choices there.
        Pages(form)->setCurrentIndex(1);
        Slider(form)->setValue(21);
        Check(form)->setChecked(false);
        form.close();
    });
    kontrol.OtoKontrolYap();
    ASSERT_EQ(closer.runs, 1);
    // Both the window's choices and the new last-check date end up in the file; neither write
    // loses the other.
    EXPECT_EQ(FileLines(settingsFile), QStringList({"OTOKONTROL=False", "ARALIK=21", "SONKONTROLGUN=12",
                                                    "SONKONTROLAY=12", "SONKONTROLYIL=2026"}));
}

}  // namespace
