/*
 * Tests the error log, THataLog. Ac opens it on a path, Hazir reports whether it can write, and
 * Yaz (one line of text) and ExceptionYaz (a message and a stack) append entries stamped with the
 * current time. The first fixture holds a temporary folder, fixed format settings and a fixed
 * clock, so every stamp in an entry is known exactly. The second fixture drives the main window,
 * TAnaF, which opens the log under its own program folder. It checks that an exception raised in a
 * click handler is logged and never shown to the user, while an Abort or a cancelled close leaves
 * the log empty.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/AnaFormU.h"
#include "app/HataLog.h"
#include "general/KvGenelU.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/StackTrace.h"
#include "platform/ui/TsBitBtn.h"
#include "tests/support/FileFaults.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/UiDoubles.h"

using testsupport::FixedClock;
using testsupport::ReadAll;

namespace {

// Each test gets a new temporary folder, so a log file never carries over from one test to the
// next.
class HataLog : public ::testing::Test {
protected:
    QString LogPath() const { return dir.filePath(QStringLiteral("Error_Stack.Ini")); }
    // Makes a log of exactly size bytes, used to put the size limit test on either side of its
    // boundary.
    void MakeFile(qint64 size)
    {
        QFile f(LogPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(size));
    }

    QTemporaryDir dir;
    // Held for the whole test, these settings give the stamps the day.month.year form with dots
    // that the tests expect.
    platform::ScopedFormatSettings turkish{platform::TFormatSettings{}};
    // With the clock fixed, the stamp of every entry is known before it is written.
    FixedClock clock{QDateTime(QDate(2026, 3, 5), QTime(9, 7, 30))};
};

// noinline keeps the thrower in its own stack frame, so its name can show up in the logged stack.
// The newline in the message tests how an entry lays out a message of several lines.
__attribute__((noinline)) void HataLogTestThrower() { throw platform::Exception(QStringLiteral("İki\nsatır")); }

}  // namespace

TEST_F(HataLog, FirstStartCreatesAnEmptyLogAndAnEntryHasTheLayout)
{
    THataLog log;
    log.Ac(LogPath());
    ASSERT_TRUE(log.Hazir());
    ASSERT_TRUE(QFile::exists(LogPath()));
    // A log that did not exist is created at once, and it starts empty, with no header.
    EXPECT_EQ(ReadAll(LogPath()), QByteArray());

    try {
        HataLogTestThrower();
    } catch (const platform::Exception& e) {
        log.ExceptionYaz(e.Message(), platform::CurrentExceptionStack());
    }
    const QString text = QString::fromUtf8(ReadAll(LogPath()));
    // An entry is laid out as the stamp followed by " : ", then each message line on a line of its
    // own, then ".", then stack lines that start with "[", and finally a blank line.
    ASSERT_TRUE(text.endsWith(QLatin1String("\r\n\r\n"))) << text.toStdString();  // ends with an empty line
    // Every newline in the file must follow a CR, so a newline inside the message is also written
    // as CR LF.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));   // CR LF only
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0], QStringLiteral("05.03.2026 09:07:30 : "));
    EXPECT_EQ(lines[1], QStringLiteral("İki"));
    EXPECT_EQ(lines[2], QStringLiteral("satır"));
    EXPECT_EQ(lines[3], QStringLiteral("."));
    EXPECT_TRUE(lines[4].startsWith(QLatin1Char('['))) << lines[4].toStdString();
    EXPECT_TRUE(lines[4].contains(QLatin1String("HataLogTestThrower()"))) << lines[4].toStdString();
}

TEST_F(HataLog, LineOfTextIsFlushedAndAppendedOnTheNextStart)
{
    {
        THataLog log;
        log.Ac(LogPath());
        log.Yaz(QStringLiteral("birinci"));
        // Flushed at once: readable while the log is still open.
        EXPECT_EQ(ReadAll(LogPath()), QByteArray("05.03.2026 09:07:30 : birinci\r\n"));
    }
    // With the clock at midnight, the stamp shows only the date and no time.
    FixedClock midnight(QDateTime(QDate(2026, 3, 6), QTime(0, 0)));
    THataLog log;
    log.Ac(LogPath());
    log.Yaz(QStringLiteral("ikinci"));
    // Opening the log a second time appends to the file and does not truncate it.
    EXPECT_EQ(ReadAll(LogPath()), QByteArray("05.03.2026 09:07:30 : birinci\r\n06.03.2026 : ikinci\r\n"));
}

TEST_F(HataLog, SizeLimitReplacesOnlyLogsAboveTwentyMillionBytes)
{
    struct Case {
        qint64 size;
        qint64 sizeAfterOpening;
    };
    // The size limit is tested at its boundary. A file one byte over the limit is replaced by an
    // empty one, while a file exactly at the limit is kept and appended to.
    for (const Case c : {Case{20000001, 0}, Case{20000000, 20000000}}) {
        MakeFile(c.size);
        THataLog log;
        log.Ac(LogPath());
        EXPECT_TRUE(log.Hazir());
        EXPECT_EQ(QFileInfo(LogPath()).size(), c.sizeAfterOpening) << c.size;
        log.Yaz(QStringLiteral("x"));
        // In both cases the file must grow after opening, so the log can still write whether or
        // not it was replaced.
        EXPECT_GT(QFileInfo(LogPath()).size(), c.sizeAfterOpening);
    }
}

TEST_F(HataLog, LogThatCannotBeOpenedOrWrittenIsSilent)
{
    // The settings folder is a file: nothing can be opened below it.
    QFile blocker(dir.filePath(QStringLiteral("Ini")));
    // A file named Ini sits where a folder is needed, so the path below it cannot be created.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    THataLog blocked;
    blocked.Ac(dir.filePath(QStringLiteral("Ini/Error_Stack.Ini")));
    // When Hazir is false, the later calls to Yaz and ExceptionYaz must return quietly and must
    // not throw.
    EXPECT_FALSE(blocked.Hazir());
    blocked.Yaz(QStringLiteral("nothing"));
    blocked.ExceptionYaz(QStringLiteral("nothing"), {QStringLiteral("[0]")});

    // The log's name is a folder.
    ASSERT_TRUE(QDir().mkpath(LogPath()));
    // A folder at the log's path cannot be opened as a file, so Hazir is false here too.
    THataLog folder;
    folder.Ac(LogPath());
    EXPECT_FALSE(folder.Hazir());

    // A full disk loses the entry and nothing else.
    THataLog full;
    full.Ac(dir.filePath(QStringLiteral("other.log")));
    ASSERT_TRUE(full.Hazir());
    full.Yaz(QStringLiteral("a"));
    const QByteArray before = ReadAll(dir.filePath(QStringLiteral("other.log")));
    {
        // The size cap is set to what the file holds now, so the next write fails. The file must
        // keep its earlier bytes exactly, with no partial entry added.
        testsupport::ScopedFileSizeLimit limit(before.size());
        full.Yaz(QStringLiteral("lost"));
    }
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("other.log"))), before);
}

// The program's own road: the main window opens the log under its settings folder, a click whose
// handler raises is written with the thrower's name, the silent abort is not.
class HataLogAnaForm : public ::testing::Test {
protected:
    // TAnaF puts its log under Settings/Ini in the program folder.
    QString LogPath() const { return program.dir.filePath(QStringLiteral("Settings/Ini/Error_Stack.Ini")); }

    testsupport::TemporaryProgramFolder program;
    testsupport::RecordingMessageBoxes boxes;
    // Message boxes are recorded instead of shown for the length of the test, so the test can
    // check what the user would have seen.
    testsupport::ScopedMessageBoxes boxGuard{&boxes};
};

TEST_F(HataLogAnaForm, ExceptionFromAClickHandlerEndsInTheLog)
{
    TAnaF form;
    form.show();
    // Showing the main window is enough to create the log, and it starts empty.
    ASSERT_TRUE(QFile::exists(LogPath()));
    EXPECT_EQ(ReadAll(LogPath()), QByteArray());

    // An element button whose tag names no element: filling the detail window raises.
    TsBitBtn* button = form.ElementButonu(1);
    ASSERT_NE(button, nullptr);
    // Tag 999 names no element, so DetayDoldur raises "Geçersiz atom numarası: 999".
    button->Tag = 999;
    QTest::mouseClick(button, Qt::LeftButton);

    const QString text = QString::fromUtf8(ReadAll(LogPath()));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // At least five lines are needed: the stamp, the message, the ".", and the stack that follows.
    ASSERT_GE(lines.size(), 5) << text.toStdString();
    EXPECT_TRUE(lines[0].endsWith(QLatin1String(" : "))) << text.toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("Geçersiz atom numarası: 999"));
    EXPECT_EQ(lines[2], QStringLiteral("."));
    // The thrower comes first in the stack, and the handler TAnaF::DetayGoster appears somewhere
    // further down.
    EXPECT_TRUE(lines[3].contains(QLatin1String("TBilgiFormF::DetayDoldur(int)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("TAnaF::DetayGoster"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QLatin1String("\r\n\r\n")));
    EXPECT_TRUE(boxes.shown.isEmpty());  // never shown to the user
    form.hide();
}

TEST_F(HataLogAnaForm, SilentAbortLeavesNoEntry)
{
    TAnaF form;
    form.show();
    // A click handler that stops the action.
    TsBitBtn* button = form.ElementButonu(2);
    ASSERT_NE(button, nullptr);
    // The form's own handlers are removed from this button, so the aborting lambda is the only one
    // that runs.
    QObject::disconnect(button, nullptr, &form, nullptr);
    bool ran = false;
    QObject::connect(button, &QPushButton::clicked, &form, [&ran] {
        ran = true;
        platform::Abort();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(ran);

    // The close confirmation answered with Cancel stops closing the same way.
    boxes.answers = {platform::IDCANCEL};
    // The confirmation is answered with Cancel, so the window stays open, and it must be the only
    // box shown.
    form.close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(boxes.shown.size(), 1);

    EXPECT_TRUE(QFile::exists(LogPath()));
    // Neither the Abort nor the cancelled close may leave an entry in the log.
    EXPECT_EQ(ReadAll(LogPath()), QByteArray());
    form.hide();
}
