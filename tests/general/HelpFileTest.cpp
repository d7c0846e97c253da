// Compiled HTML help without a service component: the topic of the asking object and the viewer.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "general/OsHelpers.h"
#include "tests/support/UiDoubles.h"

TEST(HelpFile, TopicOfTheObjectsClass)
{
    QTimer timer;  // class name "QTimer"
    // The expected topic shows that a bare prefix ("QTim") does not match, the class name is
    // compared without regard to case, and the first matching entry wins over the exact-case one
    // after it.
    const QStringList map = {"QTim=yanlis.htm", "qtimer=zamanlayici.htm", "QTimer=ikinci.htm", "QObject=nesne.htm"};
    EXPECT_EQ(kv::ChmKonusu(&timer, map), "zamanlayici.htm");
    // Only the object's own class name is looked up; an entry for its base class gives no topic.
    EXPECT_EQ(kv::ChmKonusu(&timer, {"QObject=nesne.htm"}), "");
    EXPECT_EQ(kv::ChmKonusu(nullptr, map), "");
    // An entry with an empty topic counts as no topic.
    EXPECT_EQ(kv::ChmKonusu(&timer, {"QTimer="}), "");
}

TEST(HelpFile, ViewerOpensAtTheTopicOrTheUserIsTold)
{
    QTemporaryDir bin;
    // PATH holds only the empty temporary folder while the test runs, so no help viewer is found
    // at first; the destructor restores the old value even if an assertion returns early.
    struct PathOnly {
        QByteArray old = qgetenv("PATH");
        explicit PathOnly(const QString& dir) { qputenv("PATH", dir.toLocal8Bit()); }
        ~PathOnly() { qputenv("PATH", old); }
    } pathOnly(bin.path());
    // The recording shell stands in for launching programs, so the calls are only recorded.
    testsupport::RecordingShell shell;
    testsupport::ScopedShell scopedShell(&shell);
    QStringList told;
    const auto bildir = [&](const QString& text) { told << text; };
    // Replacing "Yardım" shows the user's message went through the caller's translation before
    // being told.
    const kv::Ceviri ceviri = [](const QString& text) { return QString(text).replace("Yardım", "Help"); };
    QTimer timer;

    // With no viewer found, the call fails, tells the user once with a message ending in the help
    // file path, and starts nothing.
    EXPECT_FALSE(kv::RunCHMFile("/opt/yardim.chm", &timer, {"QTimer=z.htm"}, bildir, ceviri));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("Help dosyasını")) << told[0].toStdString();
    EXPECT_TRUE(told[0].endsWith("/opt/yardim.chm"));
    EXPECT_TRUE(shell.programs.isEmpty());

    // An executable script named kchmviewer in the PATH folder is enough for the viewer to be
    // found.
    QFile viewer(bin.filePath("kchmviewer"));
    ASSERT_TRUE(viewer.open(QIODevice::WriteOnly));
    viewer.write("#!/bin/sh\n");
    viewer.close();
    viewer.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_TRUE(kv::RunCHMFile("/opt/yardim.chm", &timer, {"QTimer=z.htm"}, bildir, ceviri));
    ASSERT_EQ(shell.programs.size(), 1);
    EXPECT_EQ(shell.programs[0].first, bin.filePath("kchmviewer"));
    // The viewer gets -showPage with the class's topic, then the help file.
    EXPECT_EQ(shell.programs[0].second, QStringList({"-showPage", "z.htm", "/opt/yardim.chm"}));
    // A successful start tells the user nothing more.
    EXPECT_EQ(told.size(), 1);
}
