// The desktop shell's document opener: it runs the desktop's opener program with the document and
// waits for it, and reports an opener that fails or a verb nothing here can do.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/ui/Shell.h"

namespace {

// Puts a folder holding a fake "xdg-open" first on PATH for the guard's lifetime.
class FakeOpener {
public:
    explicit FakeOpener(const QByteArray& script) : path_(qgetenv("PATH"))
    {
        const QString opener = dir_.filePath("xdg-open");
        QFile file(opener);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + script + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", dir_.path().toLocal8Bit() + ":" + path_);
    }
    ~FakeOpener() { qputenv("PATH", path_); }
    QString File(const char* name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QByteArray path_;
};

}  // namespace

TEST(DesktopShell, OpenDocumentWaitsForTheOpenerAndReportsFailures)
{
    platform::Shell& desktop = platform::Shell::Default();
    FakeOpener opener("sleep 0.2; cat \"$1\" > \"$(dirname \"$0\")/seen\"; case \"$1\" in *fails*) exit 3;; esac");
    const QString document = opener.File("mektup.txt");
    const QString failing = opener.File("fails.txt");
    for (const QString& path : {document, failing}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("içerik");
    }

    EXPECT_TRUE(desktop.OpenDocument(document, ""));
    QFile seen(opener.File("seen"));
    ASSERT_TRUE(seen.open(QIODevice::ReadOnly));  // written before the opener ended
    EXPECT_EQ(seen.readAll(), "içerik");
    seen.close();
    EXPECT_TRUE(desktop.OpenDocument(document, "Edit"));
    EXPECT_FALSE(desktop.OpenDocument(failing, "open"));

    QFile::remove(opener.File("seen"));
    EXPECT_FALSE(desktop.OpenDocument(document, "print"));
    EXPECT_FALSE(desktop.OpenDocument(opener.File("yok.txt"), ""));
    EXPECT_FALSE(QFile::exists(opener.File("seen")));  // the opener never ran
}
