/*
 * Tests TKvGenelCmp's folder getters below a program folder, its error log, its byte-order-mark
 * reader, its key=value file loading and saving, and its ini section editing. The fixture gives
 * each test a fresh temporary root with "<root>/P/Bin/" set as the program folder, through a
 * static setter that TearDown clears again. The log tests pin the clock and the format settings,
 * so the dated lines can be compared byte for byte.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "general/KvGenelU.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/StringList.h"
#include "tests/support/FileFaults.h"
#include "tests/support/FixedClock.h"

using testsupport::FixedClock;

namespace {

// A program folder of its own below a temporary root ("<root>/P/Bin/").
class Folders : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = root.path() + QStringLiteral("/P/Bin/");
        ASSERT_TRUE(QDir().mkpath(program));
        // The program folder is set statically for every TKvGenelCmp, so kv, built before SetUp
        // runs, still reads it when its getters are called.
        TKvGenelCmp::SetProgramDizini(program);
    }
    void TearDown() override { TKvGenelCmp::SetProgramDizini(QString()); }

    QByteArray Read(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Write(const QString& path, const QByteArray& bytes) const
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir root;
    QString program;
    TKvGenelCmp kv;
};

}  // namespace

TEST_F(Folders, TreeBelowTheProgramFolderIsCreatedWhereItShouldBe)
{
    struct Case {
        // A pointer to a const getter lets one table drive every folder getter.
        QString (TKvGenelCmp::*method)() const;
        const char* path;  // relative to the program folder
        // Whether calling the getter creates the folder; Reports/ and DefDesign/ are only named.
        bool created;
    };
    const Case cases[] = {
        {&TKvGenelCmp::ProgramDizini, "", true},
        {&TKvGenelCmp::DataDizini, "Settings/", true},
        {&TKvGenelCmp::IniDizini, "Settings/Ini/", true},
        {&TKvGenelCmp::FormAyarDizini, "Settings/Ini/FormSetting/", true},
        {&TKvGenelCmp::GridDizini, "Settings/Ini/Grid/", true},
        {&TKvGenelCmp::KisayolDizini, "Settings/Ini/ShortCuts/", true},
        {&TKvGenelCmp::RaporIniDizini, "Settings/Ini/Report/", true},
        {&TKvGenelCmp::TempDizini, "TEMP/ADMIN/", true},
        {&TKvGenelCmp::RaporDizini, "Reports/", false},
        {&TKvGenelCmp::DefDizaynDizini, "DefDesign/", false},
    };
    for (const Case& c : cases) {
        const QString expected = program + QString::fromLatin1(c.path);
        EXPECT_EQ((kv.*c.method)(), expected);
        EXPECT_EQ(QFileInfo(expected).isDir(), c.created) << c.path;
    }
    // Utils sits beside Bin, one level up, and is not created.
    EXPECT_EQ(kv.UtilsDizini(), root.path() + QStringLiteral("/P/Utils/"));
    EXPECT_FALSE(QFileInfo::exists(kv.UtilsDizini()));
}

TEST_F(Folders, UserNamesMakeOneSafeFolderLevel)
{
    struct Case {
        QString user;
        QString folder;
    };
    // Slashes, backslashes and control characters each become "_", as do the dots of a name made
    // only of dots; "../../etc" keeps its dots but not its slashes, giving ".._.._etc".
    const Case cases[] = {
        {QStringLiteral("ayşe"), QStringLiteral("ayşe")},    {QStringLiteral("../../etc"), QStringLiteral(".._.._etc")},
        {QStringLiteral(".."), QStringLiteral("__")},        {QStringLiteral("."), QStringLiteral("_")},
        {QStringLiteral("a\\b/c"), QStringLiteral("a_b_c")}, {QStringLiteral("x\ny\t"), QStringLiteral("x_y_")},
    };
    for (const Case& c : cases) {
        kv.SetKullaniciAdi(c.user);
        EXPECT_EQ(kv.IniDizini(), program + QStringLiteral("Settings/Ini/") + c.folder + QLatin1Char('/'));
        EXPECT_EQ(kv.GridDizini(), kv.IniDizini() + QStringLiteral("Grid/"));
        EXPECT_EQ(kv.TempDizini(), program + QStringLiteral("TEMP/") + c.folder + QLatin1Char('/'));
    }
    // Nothing was made outside the program folder.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"P"});
    EXPECT_EQ(QDir(root.path() + QStringLiteral("/P")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"Bin"});
}

TEST_F(Folders, FolderThatCannotBeCreatedRaises)
{
    // A file named Settings blocks every getter that creates a folder below it; RaporDizini only
    // names a path and does not throw.
    Write(program + QStringLiteral("Settings"), "a file where the folder belongs");
    EXPECT_THROW(kv.IniDizini(), platform::Exception);
    EXPECT_THROW(kv.GridDizini(), platform::Exception);
    EXPECT_NO_THROW(kv.RaporDizini());
}

TEST_F(Folders, AddErrorAppendsDatedLines)
{
    FixedClock clock(QDateTime(QDate(2026, 3, 5), QTime(9, 7, 30)));
    // Default settings give "." between the date parts and ":" in the time and after it; seconds
    // are not written.
    platform::ScopedFormatSettings turkish{platform::TFormatSettings{}};
    kv.AddError(QStringLiteral("ilk hata"));
    kv.AddError(QStringLiteral("ikinci"));
    EXPECT_EQ(Read(kv.IniDizini() + QStringLiteral("Error.Log")),
              QStringLiteral("05.03.2026 09:07 : ilk hata\r\n05.03.2026 09:07 : ikinci\r\n").toUtf8());

    // The colons follow the locale's time separator.
    platform::TFormatSettings dotted;
    dotted.TimeSeparator = QLatin1Char('.');
    platform::ScopedFormatSettings guard(dotted);
    QFile::remove(kv.IniDizini() + QStringLiteral("Error.Log"));
    kv.AddError(QStringLiteral("x"));
    // The separator after the time also follows TimeSeparator, giving " . x".
    EXPECT_EQ(Read(kv.IniDizini() + QStringLiteral("Error.Log")), QByteArray("05.03.2026 09.07 . x\r\n"));
}

TEST_F(Folders, AddErrorNeverRaises)
{
    Write(program + QStringLiteral("Settings"), "blocks the folder");
    EXPECT_NO_THROW(kv.AddError(QStringLiteral("lost")));
    QFile::remove(program + QStringLiteral("Settings"));
    // A folder at the log's path makes the file impossible to open, and AddError swallows that.
    ASSERT_TRUE(QDir().mkpath(kv.IniDizini() + QStringLiteral("Error.Log")));  // a folder of that name
    EXPECT_NO_THROW(kv.AddError(QStringLiteral("lost")));
}

TEST_F(Folders, GetFileHeaderReadsTheByteOrderMark)
{
    struct Case {
        QByteArray bytes;
        quint8 code;
    };
    // Codes: 1 for a UTF-8 mark, 2 for FE FF, 3 for FF FE, 4 for no mark; a partial UTF-8 mark
    // gives 4, and the sized array keeps its zero byte.
    const Case cases[] = {
        {"\xEF\xBB\xBFtext", 1}, {"\xFE\xFF", 2}, {"\xFF\xFE", 3},
        {"\xFF\xFE\x00x", 3},    {"", 4},         {QByteArray("\xEF\xBB\x00", 3), 4},
        {"\xEF\xBB", 4},         {"plain", 4},
    };
    const QString path = program + QStringLiteral("f.txt");
    for (const Case& c : cases) {
        Write(path, c.bytes);
        EXPECT_EQ(kv.GetFileHeader(path), c.code) << c.bytes.toHex().toStdString();
    }
    EXPECT_THROW(kv.GetFileHeader(program + QStringLiteral("missing.txt")), platform::Exception);
}

TEST_F(Folders, FileLoadToStringAndStringSaveToFile)
{
    const QString path = program + QStringLiteral("values.txt");
    // A missing file gives an empty string, whereas a folder at the path throws.
    EXPECT_EQ(kv.FileLoadToString(path, QStringLiteral("A")), QString());  // no file

    kv.StringSaveToFile(QStringLiteral("Surum=3.02\nLink=http://x/a=b\nsurum=ignored"), path);
    // Every line is written with CRLF, the last one included.
    EXPECT_EQ(Read(path), QByteArray("Surum=3.02\r\nLink=http://x/a=b\r\nsurum=ignored\r\n"));
    // Keys match without case and the first match wins, so "SURUM" finds 3.02 and not the later
    // line; the value is everything after the first "=", keeping any later ones.
    EXPECT_EQ(kv.FileLoadToString(path, QStringLiteral("SURUM")), QStringLiteral("3.02"));
    EXPECT_EQ(kv.FileLoadToString(path, QStringLiteral("link")), QStringLiteral("http://x/a=b"));
    EXPECT_EQ(kv.FileLoadToString(path, QStringLiteral("none")), QString());

    // Bytes that are not valid UTF-8 are read as Windows-1254.
    Write(path, "Ad=\xDE\xFEk\xFD\r\n");  // a legacy Windows-1254 file
    EXPECT_EQ(kv.FileLoadToString(path, QStringLiteral("ad")), QStringLiteral("Şşkı"));

    ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("adir")));
    EXPECT_THROW(kv.FileLoadToString(program + QStringLiteral("adir"), QStringLiteral("x")), platform::Exception);

    // A write that fails leaves the old file whole.
    Write(path, "old\r\n");
    {
        // A file size limit of 8 bytes makes the 50-character save fail partway, yet the old
        // content must remain.
        testsupport::ScopedFileSizeLimit full(8);
        EXPECT_THROW(kv.StringSaveToFile(QString(50, QLatin1Char('n')), path), platform::Exception);
    }
    EXPECT_EQ(Read(path), QByteArray("old\r\n"));
}

TEST_F(Folders, KvWriteIniFileAddsOrReplacesInTheSection)
{
    struct Case {
        QStringList before;
        const char* section;
        const char* key;
        QStringList after;
    };
    // A missing section is appended with its key; a key goes at the end of its section, before the
    // next header even if indented.
    const Case cases[] = {
        {{}, "A", "k", {"[A]", "k=v"}},
        {{"[A]", "x=1", "[B]"}, "A", "k", {"[A]", "x=1", "k=v", "[B]"}},
        {{"[A]", "x=1", "  [C]"}, "A", "k", {"[A]", "x=1", "k=v", "  [C]"}},
        {{"[B]", "k=1"}, "a", "k", {"[B]", "k=1", "[a]", "k=v"}},
        {{"[a]", "x=1"}, "A", "k", {"[a]", "x=1", "k=v"}},  // the header is found without case
        // An existing key of the section is replaced, not repeated; other sections are untouched.
        {{"[B]", "k=b", "[A]", " K = old", "k=second", "[C]", "k=c"},
         "A",
         "k",
         {"[B]", "k=b", "[A]", "k=v", "k=second", "[C]", "k=c"}},
        // Keys differing beyond ASCII case are two keys to every ini reader: neither replaces the other.
        {{"[A]", "Ş=1", "ı=2"}, "A", "ş", {"[A]", "Ş=1", "ı=2", "ş=v"}},
        {{"[A]", "Ş=1", "ı=2"}, "A", "I", {"[A]", "Ş=1", "ı=2", "I=v"}},
    };
    // Each case starts from its own list, which KvWriteIniFile edits in place.
    for (const Case& c : cases) {
        platform::TStringList lines(c.before);
        kv.KvWriteIniFile(lines, QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("v"));
        EXPECT_EQ(lines.Lines(), c.after) << c.before.join('|').toStdString();
    }
}
