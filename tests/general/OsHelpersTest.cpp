// Operating-system helpers: version codes, process counts, addresses, shell use and the delay.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "general/KvGenelU.h"
#include "general/OsHelpers.h"
#include "platform/core/OsInfo.h"
#include "platform/ui/Shell.h"
#include "tests/support/UiDoubles.h"

namespace {

// Test double for platform::OsInfo. The test sets its public version and remote fields, and
// ScopedOsInfo installs it so the helpers under test read these values instead of the real
// system's.
class FakeOsInfo : public platform::OsInfo {
public:
    platform::OsVersion version;
    bool remote = false;
    platform::OsVersion Version() override { return version; }
    bool RemoteSession() override { return remote; }
};

using ScopedOsInfo = platform::ScopedInstall<platform::OsInfo>;

using testsupport::RecordingShell;
using testsupport::ScopedShell;

using Family = platform::OsVersion::Family;

}  // namespace

TEST(OsHelpers, WindowsVersionCodes)
{
    // Each row pairs a reported version with the code GetWinVersion must return for it.
    struct Case {
        platform::OsVersion version;
        int code;
    };
    // Codes follow this table, not the order of major and minor numbers. Win9x 4.90 gets 5, after
    // NT 4.0's 4, and Win9x 4.10 with the extra text " A " gets 3 instead of 2. NT 5.2, 6.2 and
    // 10.0, Unknown and Native all fall back to 0.
    const Case cases[] = {
        {{Family::Win9x, 4, 0, ""}, 1},   {{Family::Win9x, 4, 10, ""}, 2}, {{Family::Win9x, 4, 10, " A "}, 3},
        {{Family::WinNT, 4, 0, ""}, 4},   {{Family::Win9x, 4, 90, ""}, 5}, {{Family::WinNT, 5, 0, ""}, 6},
        {{Family::WinNT, 5, 1, ""}, 7},   {{Family::WinNT, 6, 0, ""}, 8},  {{Family::WinNT, 6, 1, ""}, 9},
        {{Family::WinNT, 5, 2, ""}, 0},   {{Family::WinNT, 6, 2, ""}, 0},  {{Family::WinNT, 10, 0, ""}, 0},
        {{Family::Unknown, 0, 0, ""}, 0}, {{Family::Native, 6, 1, ""}, 0},
    };
    TKvGenelCmp kv;
    FakeOsInfo fake;
    // The fake stays installed for the whole test, so each later assignment to fake.version is
    // seen by the next call without installing it again.
    ScopedOsInfo scoped(&fake);
    for (const Case& c : cases) {
        fake.version = c.version;
        // The streamed major.minor shows which row failed.
        EXPECT_EQ(kv.GetWinVersion(), c.code) << c.version.major << "." << c.version.minor;
    }
    // IsOSNT goes by the family: NT 6.1 gives true and Win9x 4.10 gives false.
    fake.version = {Family::WinNT, 6, 1, ""};
    EXPECT_TRUE(kv.IsOSNT());
    fake.version = {Family::Win9x, 4, 10, ""};
    EXPECT_FALSE(kv.IsOSNT());
}

TEST(OsHelpers, ProgramOSControlRefusesNewerAndUnknownSystems)
{
    TKvGenelCmp kv;
    FakeOsInfo fake;
    ScopedOsInfo scoped(&fake);
    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes scopedBoxes(&boxes);

    fake.version = {Family::WinNT, 5, 1, ""};  // code 7
    // With current code 7 and limit 9 the program is admitted (1) and no message is shown. With
    // current code 9 against limit 7 it is refused (0) and one message appears.
    EXPECT_EQ(kv.ProgramOSControl(9, "Tabulix"), 1);
    fake.version = {Family::WinNT, 6, 1, ""};  // code 9
    EXPECT_EQ(kv.ProgramOSControl(7, "Tabulix"), 0);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text,
              "Tabulix kullandığınız işletim sistemini desteklememektedir.\nLütfen KORVANTA "
              "yetkili birimleriyle irtibata geçiniz.");

    // A Windows version the table does not know is not admitted.
    fake.version = {Family::WinNT, 6, 2, ""};
    // NT 6.2 maps to code 0, and 0 is refused even though it is below the limit 9, so an unknown
    // code is not treated as an older system. This refusal adds the second message counted below.
    EXPECT_EQ(kv.ProgramOSControl(9, "Tabulix"), 0);
    // The system this build was made for is.
    fake.version = {Family::Native, 0, 0, ""};
    // The Native family is admitted without a message, so the box count stays at the two from the
    // refusals.
    EXPECT_EQ(kv.ProgramOSControl(9, "Tabulix"), 1);
    EXPECT_EQ(boxes.shown.size(), 2);
}

TEST(OsHelpers, ProcessCountsFindTheRunningTest)
{
    TKvGenelCmp kv;
    // Uses the test binary's own file name, so at least one running process is known to match.
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // An empty name counts nothing instead of matching every process.
    EXPECT_EQ(kv.CalisanProgramSay(""), 0);
    EXPECT_GE(kv.CalisanProgramSay(self), 1);
    // The upper-cased name still matches, so the comparison ignores case.
    EXPECT_GE(kv.CalisanProgramSay(self.toUpper()), 1);
    EXPECT_EQ(kv.CalisanProgramSay("no-such-program-xyz"), 0);

    FakeOsInfo fake;
    ScopedOsInfo scoped(&fake);
    // The count depends on RemoteSession: 0 while the fake reports a local session, at least 1
    // once it reports a remote one.
    EXPECT_EQ(kv.GetTerServExeCount(), 0);
    fake.remote = true;
    EXPECT_GE(kv.GetTerServExeCount(), 1);
}

TEST(OsHelpers, MachineNameAndAddress)
{
    TKvGenelCmp kv;
    const QString machine = kv.GetMachine();
    EXPECT_FALSE(machine.isEmpty());
    EXPECT_FALSE(machine.contains('/'));
    const QString ip = kv.GetLocalIP();
    // An empty result is allowed, for example on a host without a network. Any other result must
    // parse as an IPv4 address.
    EXPECT_TRUE(ip.isEmpty() || QHostAddress(ip).protocol() == QAbstractSocket::IPv4Protocol) << qPrintable(ip);
}

TEST(OsHelpers, MailAndWebAcceptOnlyTheirAddresses)
{
    TKvGenelCmp kv;
    RecordingShell shell;
    // RecordingShell collects the URLs it is given in shell.urls instead of opening them.
    ScopedShell scoped(&shell);
    EXPECT_TRUE(kv.MailTo("destek@korvanta.com.tr"));
    EXPECT_TRUE(kv.WebTo("https://www.korvanta.com.tr/"));
    // Each refused address must also stay out of the shell: the check at the end finds only the
    // two accepted URLs.
    for (const char* bad : {"", "destek", "a b@c.com", "/etc/passwd", "x@y", "\"; rm -rf /\"@a.com"})
        EXPECT_FALSE(kv.MailTo(bad)) << bad;
    // A URL without a scheme is refused, as are the file and javascript schemes and a bare path.
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "www.example.com"})
        EXPECT_FALSE(kv.WebTo(bad)) << bad;
    // The mail address reaches the shell with a mailto: prefix, and the web address is passed
    // unchanged, in call order.
    EXPECT_EQ(shell.urls, QStringList({"mailto:destek@korvanta.com.tr", "https://www.korvanta.com.tr/"}));
}

TEST(OsHelpers, ShellExecStartsProgramsWithArgumentsNotAShellLine)
{
    TKvGenelCmp kv;
    RecordingShell shell;
    ScopedShell scoped(&shell);
    QTemporaryDir dir;
    const QString doc = dir.filePath("rapor.pdf");
    // Creates an empty file so that ShellExec finds the document.
    QFile(doc).open(QIODevice::WriteOnly);

    // The argument text is split like a command line. The quoted "/tmp/x y" stays one argument
    // without its quotes, and ";" stays inside the token "a;", so nothing is run as shell syntax.
    EXPECT_TRUE(kv.ShellExec("/bin/echo", "a; rm -rf \"/tmp/x y\""));
    ASSERT_EQ(shell.programs.size(), 1);
    EXPECT_EQ(shell.programs[0].first, "/bin/echo");
    EXPECT_EQ(shell.programs[0].second, QStringList({"a;", "rm", "-rf", "/tmp/x y"}));

    // An existing document with no arguments is handed over as a file to open (shell.files), not
    // started as a program.
    EXPECT_TRUE(kv.ShellExec(doc, ""));
    EXPECT_EQ(shell.files, QStringList({doc}));
    // A missing file and an empty name both return false.
    EXPECT_FALSE(kv.ShellExec(dir.filePath("missing.pdf"), ""));
    EXPECT_FALSE(kv.ShellExec("", ""));
}

TEST(OsHelpers, RunCHMFileWithoutViewerSaysSo)
{
    // With a viewer installed, the call would start it and show no message, so the test has
    // nothing to check.
    if (!QStandardPaths::findExecutable("kchmviewer").isEmpty() || !QStandardPaths::findExecutable("xchm").isEmpty())
        GTEST_SKIP() << "a CHM viewer is installed here";
    TKvGenelCmp kv;
    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes scopedBoxes(&boxes);
    // Returns false and shows exactly one message, which names the help file it could not open.
    EXPECT_FALSE(kv.RunCHMFile("/opt/yardim.chm", &kv, {"TKvGenelCmp=genel.htm"}));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.contains("/opt/yardim.chm"));
}

TEST(OsHelpers, SpoolFileReportsMissingFile)
{
    TKvGenelCmp kv;
    // A file that does not exist makes SpoolFile return 2.
    EXPECT_EQ(kv.SpoolFile("/nonexistent/print.prn", ""), 2);
}

TEST(OsHelpers, KvDelayKeepsEventsRunning)
{
    TKvGenelCmp kv;
    QElapsedTimer clock;
    clock.start();
    // Zero and negative delays come first. The test only needs them to return.
    kv.KvDelay(0);
    kv.KvDelay(-5);
    bool fired = false;
    // The timer can fire only if KvDelay runs the event loop while it waits. A plain sleep would
    // leave fired false.
    QTimer::singleShot(10, [&] { fired = true; });
    kv.KvDelay(60);
    EXPECT_TRUE(fired);
    // 55 rather than 60 leaves slack for the timer's granularity.
    EXPECT_GE(clock.elapsed(), 55);
}

TEST(OsHelpers, ProductVersionOfSharedLibraries)
{
    QTemporaryDir dir;
    // The version comes from the name after ".so.", so "libfbclient.so.3.0.11" gives "3.0.11".
    const QString lib = dir.filePath("libfbclient.so.3.0.11");
    QFile(lib).open(QIODevice::WriteOnly);
    // The link named ".so.2" is followed to its target, so its version is 3.0.11, not 2.
    QFile::link(lib, dir.filePath("libfbclient.so.2"));
    EXPECT_EQ(DosyaUrunSurumu(lib), "3.0.11");
    EXPECT_EQ(DosyaUrunSurumu(dir.filePath("libfbclient.so.2")), "3.0.11");
    EXPECT_EQ(DosyaUrunSurumu(dir.filePath("missing.so.1")), "");
    // The test executable has no ".so." version in its name and gives an empty string, as a
    // missing file does.
    EXPECT_EQ(DosyaUrunSurumu(QCoreApplication::applicationFilePath()), "");
}
