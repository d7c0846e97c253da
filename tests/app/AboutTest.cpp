// The about component and window: texts, the staff ticker and the links (through a recording shell).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "app/AboutU.h"
#include "app/AnaFormU.h"
#include "app/KVAbout.h"
#include "app/KVSurumKontrol.h"
#include "general/KvGenelU.h"
#include "platform/ui/Shell.h"
#include "platform/ui/TPanel.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/UiDoubles.h"

using testsupport::Control;

namespace {

// Calls show, which opens the about window modally, and hands the window to act (which closes it) once
// it is up. Returns how many times act ran.
int WithModalAbout(const std::function<void()>& show, const std::function<void(TAboutF&)>& act)
{
    // Counts how many times act ran; it stays 0 if no about window ever becomes the active modal
    // widget while show is running.
    int seen = 0;
    QTimer poll;
    // show() blocks in the modal window's own event loop, so the check has to come from a timer
    // that fires inside that loop; a tick that finds no about window on top does nothing and waits
    // for the next one.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<TAboutF*>(QApplication::activeModalWidget());
        if (!shown)
            return;
        // Stopped before act runs, so a tick that lands while act is still working cannot hand the
        // same window over a second time.
        poll.stop();
        ++seen;
        act(*shown);
    });
    // Started before show() because show() returns only after act has closed the window.
    poll.start(20);
    show();
    return seen;
}

// Each test starts with an unprepared window and a component that carries the fixture's texts; a
// test calls Hazirla itself, sometimes after changing the component first.
class About : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Hazirla copies these texts into the window: Caption becomes the window title and
        // ProgramName becomes LabelTitle.
        about.KvGenel = &genel;
        about.Caption = QStringLiteral("Korvanta Tabulix s3.02.01f");
        about.ProgramName = QStringLiteral("Tabulix s3.02.01");
    }

    // Finds the named child control of form through the support helper Control, typed as the
    // requested widget class.
    QLabel* Label(const char* name) { return Control<QLabel>(form, name); }
    TPanel* Panel(const char* name) { return Control<TPanel>(form, name); }
    QWidget* Widget(const char* name) { return Control<QWidget>(form, name); }
    // Clicks where the link is drawn, as a person does: the ticker must not cover it.
    void ClickTeamLink()
    {
        // childAt, asked from the link's parent at the link's centre, returns the topmost child
        // there, so a visible ticker panel lying over the link makes the expectation fail.
        QLabel* link = Label("LabelTeam");
        const QPoint centre = link->geometry().center();
        QWidget* top = link->parentWidget()->childAt(centre);
        EXPECT_EQ(top, link) << "the link is covered";
        // The click still goes to whatever is on top, with the centre mapped from the parent's
        // coordinates into that widget's own.
        if (top)
            QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(link->parentWidget(), centre));
    }
    // The resting state of the window: ticker panel hidden, logo and button shown, the link's
    // normal text and the timer stopped; every ticker case must return to exactly this.
    bool NormalLook()
    {
        return Panel("PanelTeam")->isHidden() && !Widget("ImageLogo")->isHidden() &&
               !Widget("ButtonTamam")->isHidden() && Label("LabelTeam")->text() == QStringLiteral("Yazılım Ekibi") &&
               !form.TimerTeam()->isActive();
    }

    // Declared before form, so shell, guard, component and service object are all destroyed after
    // the window, because members are destroyed in reverse order.
    testsupport::RecordingShell shell;
    testsupport::ScopedShell shellGuard{&shell};
    TKvGenelCmp genel;
    TKVAbout about;
    TAboutF form;
};

TEST_F(About, ComponentVersionIsFixed)
{
    // The About property ignores what is written to it: after setting s9.99 it still reads s1.04.
    about.setProperty("About", QStringLiteral("s9.99"));
    EXPECT_EQ(about.property("About").toString(), QStringLiteral("s1.04"));
}

TEST_F(About, WindowShowsTheComponentsTexts)
{
    form.Hazirla(&about);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Korvanta Tabulix s3.02.01f"));
    EXPECT_EQ(Label("LabelTitle")->text(), QStringLiteral("Tabulix s3.02.01"));
    // With ProgramVersion and UyariMetni left empty, the version label and the warning panel stay
    // empty.
    EXPECT_TRUE(Label("LabelVersion")->text().isEmpty());
    EXPECT_TRUE(Panel("PanelUyari")->Caption().isEmpty());
    EXPECT_EQ(form.size(), QSize(531, 570));

    // A second window, prepared after both optional texts are set, shows them in LabelVersion and
    // PanelUyari.
    TAboutF warned;
    about.ProgramVersion = QStringLiteral("Sürüm 3.02.01");
    about.UyariMetni = QStringLiteral("Deneme sürümüdür.");
    warned.Hazirla(&about);
    EXPECT_EQ(Control<QLabel>(warned, "LabelVersion")->text(), QStringLiteral("Sürüm 3.02.01"));
    EXPECT_EQ(Control<TPanel>(warned, "PanelUyari")->Caption(), QStringLiteral("Deneme sürümüdür."));
}

TEST_F(About, TickerShowsEveryLineThenReturns)
{
    about.Team = {QStringLiteral("----- Konuk -----"), QStringLiteral("Deniz Kaya")};
    form.Hazirla(&about);
    form.show();
    // TeamLines holds the window's own lines first and the component's Team after them, so Team
    // makes up its last two entries.
    const QStringList lines = form.TeamLines();
    ASSERT_GT(lines.size(), 2);
    EXPECT_EQ(lines.mid(lines.size() - 2), about.Team);  // after the window's own lines
    EXPECT_TRUE(NormalLook());

    ClickTeamLink();
    EXPECT_TRUE(Widget("ImageLogo")->isHidden());
    EXPECT_TRUE(Widget("ButtonTamam")->isHidden());
    EXPECT_EQ(Label("LabelTeam")->text(), QStringLiteral("Gizle"));
    EXPECT_TRUE(Panel("PanelTeam")->isVisible());
    EXPECT_EQ(Panel("PanelTeam")->Caption(), lines[0]);  // at once
    EXPECT_TRUE(form.TimerTeam()->isActive());
    EXPECT_EQ(form.TimerTeam()->interval(), 1000);

    // The real timer moves on to the next line.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Panel("PanelTeam")->Caption() == lines[1]; }, 3000));

    // Calling the timer handler directly moves the ticker one line per call without waiting for
    // the clock.
    for (int i = 2; i < lines.size(); ++i) {
        form.TimerTeamTimer();
        EXPECT_EQ(Panel("PanelTeam")->Caption(), lines[i]);
    }
    form.TimerTeamTimer();  // past the last line
    EXPECT_TRUE(NormalLook());
    // The index goes back to 0 when the list runs out, so the next start begins again at the first
    // line.
    EXPECT_EQ(form.CurrentIndex, 0);
}

TEST_F(About, GizleEndsTheTickerAndTheNextClickStartsAgain)
{
    form.Hazirla(&about);
    form.show();
    const QStringList lines = form.TeamLines();
    ClickTeamLink();
    // Two ticks after the click move the ticker from lines[0] to lines[2].
    form.TimerTeamTimer();
    form.TimerTeamTimer();
    EXPECT_EQ(Panel("PanelTeam")->Caption(), lines[2]);
    ClickTeamLink();  // "Gizle"
    EXPECT_TRUE(NormalLook());
    ClickTeamLink();
    // Stopping with Gizle also resets the index, so the restart shows lines[0] and not lines[3].
    EXPECT_EQ(Panel("PanelTeam")->Caption(), lines[0]);
}

TEST_F(About, EmptyStaffListLeavesTheWindowAsItIs)
{
    form.Hazirla(&about);
    form.show();
    // MemoTeam is emptied after Hazirla, so the click and a stray tick both leave the window in
    // its resting state.
    Control<QPlainTextEdit>(form, "MemoTeam")->clear();
    ClickTeamLink();
    EXPECT_TRUE(NormalLook());
    form.TimerTeamTimer();
    EXPECT_TRUE(NormalLook());
}

TEST_F(About, LinksOpenWebAndMailAddressesOnly)
{
    form.Hazirla(&about);
    form.show();
    QTest::mouseClick(Label("sLabel1"), Qt::LeftButton);
    QTest::mouseClick(Label("sLabel8"), Qt::LeftButton);
    // Both labels open fixed addresses, one web and one mail, in click order, and go through the
    // recording shell.
    EXPECT_EQ(shell.urls, QStringList({QStringLiteral("https://www.korvanta.com.tr"),
                                       QStringLiteral("mailto:bilgi@korvanta.com.tr")}));
    for (const char* name : {"sLabel4", "sLabel5"}) {
        shell.urls.clear();
        QTest::mouseClick(Label(name), Qt::LeftButton);
        ASSERT_EQ(shell.urls.size(), 1);
        EXPECT_TRUE(platform::IsWebAddress(shell.urls[0])) << shell.urls[0].toStdString();
    }
    for (const char* name : {"sLabel2", "sLabel7", "sLabel9"}) {
        shell.urls.clear();
        QTest::mouseClick(Label(name), Qt::LeftButton);
        ASSERT_EQ(shell.urls.size(), 1);
        EXPECT_TRUE(shell.urls[0].startsWith(QStringLiteral("mailto:"))) << name;
    }

    // A label translated into something that is no address opens nothing.
    shell.urls.clear();
    // Replacing a label's text with something that is not a web or mail address makes its click
    // pass nothing to the shell, so the address is taken from the label text and checked before it
    // is opened.
    Label("sLabel1")->setText(QStringLiteral("file:///etc/passwd"));
    Label("sLabel8")->setText(QStringLiteral("destek"));
    QTest::mouseClick(Label("sLabel1"), Qt::LeftButton);
    QTest::mouseClick(Label("sLabel8"), Qt::LeftButton);
    EXPECT_TRUE(shell.urls.isEmpty());
}

TEST_F(About, ExecuteShowsTheWindowUntilEscape)
{
    // Execute returns only once Escape has closed the window, so seen must be exactly 1.
    const int seen = WithModalAbout([&] { about.Execute(); },
                                    [&](TAboutF& shown) {
                                        EXPECT_EQ(shown.windowTitle(), about.Caption);
                                        QTest::keyClick(&shown, Qt::Key_Escape);
                                    });
    EXPECT_EQ(seen, 1);
}

TEST(AboutMenu, HelpItemShowsTheProgramAndVersion)
{
    testsupport::TemporaryProgramFolder programFolder;
    // Created with new and deleted by hand only after the modal about window has closed.
    auto* anaF = new TAnaF;
    anaF->show();
    const int seen =
        WithModalAbout([&] { anaF->Hakknda1->trigger(); },
                       [](TAboutF& shown) {
                           // The Help item fills the component with the same caption and program
                           // name that the About fixture sets, and leaves the version empty.
                           EXPECT_EQ(shown.windowTitle(), QStringLiteral("Korvanta Tabulix s3.02.01f"));
                           EXPECT_EQ(Control<QLabel>(shown, "LabelTitle")->text(), QStringLiteral("Tabulix s3.02.01"));
                           EXPECT_TRUE(Control<QLabel>(shown, "LabelVersion")->text().isEmpty());
                           shown.close();
                       });
    EXPECT_EQ(seen, 1);
    delete anaF;
}

}  // namespace

// The main window, the about window's links, the version service and its news page name one web
// address of the maker.
TEST_F(About, TheMakerHasOneWebAddress)
{
    form.Hazirla(&about);
    form.show();
    // Three web links of the about window together with the main window's address and the two
    // pages of the version service make six addresses, and all six must share one host and use the
    // https scheme.
    for (const char* name : {"sLabel1", "sLabel4", "sLabel5"})
        QTest::mouseClick(Label(name), Qt::LeftButton);
    const TKVSurumKontrol surum;
    QStringList addresses = shell.urls;
    addresses << WebAdresi << surum.WebServicePage << surum.NewsPage;
    ASSERT_EQ(addresses.size(), 6);
    for (const QString& address : addresses) {
        const QUrl url(address);
        EXPECT_EQ(url.host(), QStringLiteral("www.korvanta.com.tr")) << address.toStdString();
        EXPECT_EQ(url.scheme(), QStringLiteral("https")) << address.toStdString();
    }
}
