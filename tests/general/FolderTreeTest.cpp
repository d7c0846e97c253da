// The folder tree from a program folder and a user name, without a service component.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "general/Folders.h"
#include "platform/core/Exceptions.h"

// Settings/ under the program folder is created by DataDizini; an empty user name gives Ini/ for
// settings and TEMP/ADMIN/ for temporary files, and TempDizini creates its folder.
TEST(FolderTree, UserFoldersAreOneSafeLevelBelowTheirRoot)
{
    QTemporaryDir root;
    const QString program = root.path() + "/P/Bin/";
    const QString data = kv::DataDizini(program);
    EXPECT_EQ(data, program + "Settings/");
    EXPECT_TRUE(QFileInfo(data).isDir());

    struct Case {
        QString user;
        QString ini;
        QString temp;
    };
    const Case cases[] = {
        {"", "Ini/", "TEMP/ADMIN/"},
        {"AHMET", "Ini/AHMET/", "TEMP/AHMET/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.toStdString());
        EXPECT_EQ(kv::IniDizini(data, c.user), data + c.ini);
        EXPECT_EQ(kv::TempDizini(program, c.user), program + c.temp);
        EXPECT_TRUE(QFileInfo(program + c.temp).isDir());
    }
    // A user name never climbs out of its folder.
    for (const QString& user : {QString("../x"), QString("a/b"), QString("..")}) {
        SCOPED_TRACE(user.toStdString());
        // cleanPath resolves any ".." so the check sees the real place; the slash count proves
        // exactly one name below Ini/, as for "Ini/x".
        const QString ini = QDir::cleanPath(kv::IniDizini(data, user));
        EXPECT_TRUE(ini.startsWith(data + "Ini/")) << ini.toStdString();
        EXPECT_EQ(ini.count('/'), (data + "Ini/x").count('/'));
    }
}

TEST(FolderTree, UtilsSitsBesideTheProgramFolder)
{
    EXPECT_EQ(kv::UtilsDizini("/opt/P/Bin/"), "/opt/P/Utils/");
    // The parent of "/Bin/" is "/", and "/" has no parent, so both give "/Utils/".
    EXPECT_EQ(kv::UtilsDizini("/Bin/"), "/Utils/");
    EXPECT_EQ(kv::UtilsDizini("/"), "/Utils/");
}

TEST(FolderTree, FolderInTheWayOfAFileRaisesButTheLogNeverDoes)
{
    QTemporaryDir root;
    const QString blocked = root.path() + "/file";
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // A plain file named "file" blocks the path, so ForcedFolder throws; AddError catches what its
    // folder callback throws.
    EXPECT_THROW(kv::ForcedFolder(blocked + "/sub/"), platform::Exception);
    EXPECT_NO_THROW(kv::AddError([&] { return kv::ForcedFolder(blocked + "/sub/"); }, "x"));

    kv::AddError([&] { return root.path() + "/"; }, "birinci");
    kv::AddError([&] { return root.path() + "/"; }, "ikinci");
    QFile log(root.path() + "/Error.Log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Each line ends in CRLF, so splitting on LF leaves a CR on both lines and an empty third
    // piece.
    const QList<QByteArray> lines = log.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(" : birinci\r"));
    EXPECT_TRUE(lines[1].endsWith(" : ikinci\r"));
}
