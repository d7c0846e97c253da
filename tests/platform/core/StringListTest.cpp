/*
 * Tests platform::TStringList, a list of lines with name=value lookup, sorting with a duplicates
 * policy, delimited text, and loading and saving files with encoding detection, together with
 * platform::ReadFileBytes and its size limit. ReadBytes and WriteBytes move raw bytes in and out
 * of files, so the tests can set exact file contents and check exact output. Errors are expected
 * as platform::Exception throws. The file tests work inside a QTemporaryDir, which is removed when
 * it goes out of scope.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "tests/support/FileFaults.h"

using platform::TDuplicates;
using platform::TStringList;

namespace {

// Uses EXPECT because ASSERT only works in void functions; after a failed open, readAll gives
// empty bytes and the caller's comparison fails as well.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// A failed ASSERT here returns only from this helper; the calling test keeps running.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(StringList, NameValueLookupIgnoresCaseAndTakesTheFirstLine)
{
    TStringList list;
    // Four lines: two with the same name in different case, one with no '=', and one whose value
    // holds a second '='.
    list.SetText(QStringLiteral("Key=1\r\nkey=2\r\nno separator\r\nOther=a=b\r\n"));
    EXPECT_EQ(list.Count(), 4);
    // Lookup ignores case and stops at the first match, so "KEY" finds "Key=1" and never reaches
    // "key=2".
    EXPECT_EQ(list.Values(QStringLiteral("KEY")), QStringLiteral("1"));
    // Only the first '=' splits a line, so the value is "a=b".
    EXPECT_EQ(list.Values(QStringLiteral("other")), QStringLiteral("a=b"));
    EXPECT_EQ(list.Values(QStringLiteral("missing")), QString());
    // A line without '=' has an empty name, yet IndexOf still finds it as a whole line, ignoring
    // case.
    EXPECT_EQ(list.Names(2), QString());
    EXPECT_EQ(list.IndexOf(QStringLiteral("NO SEPARATOR")), 2);

    // The matched line is rewritten with the name as given, so "Key=1" becomes "KEY=9".
    list.SetValues(QStringLiteral("KEY"), QStringLiteral("9"));
    EXPECT_EQ(list[0], QStringLiteral("KEY=9"));
    // An unknown name appends a new line, here at index 4.
    list.SetValues(QStringLiteral("new"), QStringLiteral("x"));
    EXPECT_EQ(list[4], QStringLiteral("new=x"));
    list.SetValues(QStringLiteral("key"), QString());  // an empty value deletes the line
    // Once "KEY=9" is deleted, the first match is "key=2".
    EXPECT_EQ(list.Values(QStringLiteral("key")), QStringLiteral("2"));

    // A public field that makes comparisons exact, so the upper-case search now finds nothing.
    list.CaseSensitive = true;
    EXPECT_EQ(list.IndexOf(QStringLiteral("NO SEPARATOR")), -1);
}

TEST(StringList, TextSplitsEveryLineBreakAndJoinsWithCrLf)
{
    TStringList list;
    // "\n", "\r\n" and a lone "\r" each end a line; the trailing "\r\n\r\n" gives one empty line,
    // not two.
    list.SetText(QStringLiteral("a\nb\r\nc\rd\r\n\r\n"));
    EXPECT_EQ(list.Lines(), (QStringList{"a", "b", "c", "d", ""}));
    // Every line, the last one included, is ended with CRLF.
    EXPECT_EQ(list.Text(), QStringLiteral("a\r\nb\r\nc\r\nd\r\n\r\n"));
    list.SetText(QString());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Text(), QString());
}

TEST(StringList, IndexErrorsRaise)
{
    TStringList list;
    list.Add(QStringLiteral("x"));
    // With one item, index 1 is out of range for reading and -1 is out of range for deleting.
    EXPECT_THROW(list.Strings(1), platform::Exception);
    EXPECT_THROW(list.Delete(-1), platform::Exception);
    // Inserting at Count() appends and is allowed; afterwards the count is 2, so 3 is past the
    // end.
    EXPECT_NO_THROW(list.Insert(1, QStringLiteral("y")));
    EXPECT_THROW(list.Insert(3, QStringLiteral("z")), platform::Exception);
}

TEST(StringList, SortedListKeepsOrderAndAppliesDuplicates)
{
    TStringList list;
    // Items are placed in case-insensitive order as they are added, and under the default policy
    // an item equal to an existing one is dropped.
    list.SetSorted(true);
    for (const char* s : {"pear", "Apple", "fig", "apple"})
        list.Add(QString::fromLatin1(s));
    EXPECT_EQ(list.Lines(), (QStringList{"Apple", "fig", "pear"}));  // "apple" ignored as a duplicate
    EXPECT_EQ(list.IndexOf(QStringLiteral("PEAR")), 2);

    list.Duplicates = TDuplicates::dupError;
    // Under dupError, "FIG" matching "fig" throws; under dupAccept it is kept, making four items.
    EXPECT_THROW(list.Add(QStringLiteral("FIG")), platform::Exception);
    list.Duplicates = TDuplicates::dupAccept;
    list.Add(QStringLiteral("FIG"));
    EXPECT_EQ(list.Count(), 4);
    // Inserting at a chosen position is refused while the list is sorted.
    EXPECT_THROW(list.Insert(0, QStringLiteral("a")), platform::Exception);
}

TEST(StringList, DelimitedTextQuotesWhatNeedsItAndReadsItBack)
{
    struct Case {
        QStringList items;
        bool strict;
        QString text;
    };
    // Non-strict: items with a blank, a quote or no text are quoted, with inner quotes doubled.
    // Strict: only an item holding the delimiter is quoted, so "b c" stays bare. A lone empty item
    // is written as "" so that it reads back as one item.
    const Case cases[] = {
        {{"a", "b c", "say \"hi\"", ""}, false, "a,\"b c\",\"say \"\"hi\"\"\","},
        {{"a", "b c", "x,y"}, true, "a,b c,\"x,y\""},
        {{""}, false, "\"\""},
    };
    for (const Case& c : cases) {
        TStringList list(c.items);
        list.StrictDelimiter = c.strict;
        EXPECT_EQ(list.DelimitedText(), c.text);
        TStringList back;
        back.StrictDelimiter = c.strict;
        // Each text must read back to the items it came from, so writing and reading are inverse
        // for these cases.
        back.SetDelimitedText(c.text);
        EXPECT_EQ(back.Lines(), c.items) << c.text.toStdString();
    }
    // Without StrictDelimiter blanks separate items too; a final delimiter adds an empty item.
    TStringList list;
    // The leading blank is skipped, and the blank between "one" and "two" splits them.
    list.SetCommaText(QStringLiteral(" one two,three,"));
    EXPECT_EQ(list.Lines(), (QStringList{"one", "two", "three", ""}));
}

TEST(StringList, DelimitedTextKeepsANulInsideItsItem)
{
    // A NUL is neither a blank nor a delimiter: it stays inside its item.
    const QString text = QStringLiteral("a,b") + QChar(0) + QStringLiteral("c,d");
    TStringList list;
    list.SetCommaText(text);
    EXPECT_EQ(list.Lines(), (QStringList{"a", QStringLiteral("b") + QChar(0) + QStringLiteral("c"), "d"}));
    // Text that is only a NUL gives one item holding it, not an empty list.
    list.SetCommaText(QString(QChar(0)));
    EXPECT_EQ(list.Lines(), QStringList{QString(QChar(0))});
}

TEST(StringList, FilesAreReadByTheirMarkOrAsLegacyTurkishAndWrittenWithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const QString expected = QStringLiteral("Işık=ğüş");
    // The same line encoded four ways: UTF-8 without a mark, UTF-8 with a mark, windows-1254 bytes
    // with no mark, and UTF-16LE with a mark. A trailing line break adds no line, so the count
    // stays 1.
    const Case cases[] = {
        {"utf8", expected.toUtf8() + "\n"},
        {"utf8 bom", "\xEF\xBB\xBF" + expected.toUtf8()},
        {"windows-1254", QByteArray("I\xFE\xFDk=\xF0\xFC\xFE\r\n")},
        {"utf16le",
         QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(expected.utf16()), expected.size() * 2)},
    };
    for (const Case& c : cases) {
        WriteBytes(path, c.bytes);
        TStringList list;
        list.LoadFromFile(path);
        ASSERT_EQ(list.Count(), 1) << c.name;
        EXPECT_EQ(list[0], expected) << c.name;
    }

    // Saved as UTF-8 with each line ended by CRLF; passing true also writes the UTF-8 mark first.
    TStringList list(QStringList{"ş", "b"});
    list.SaveToFile(path);
    EXPECT_EQ(ReadBytes(path), QByteArray("\xC5\x9F\r\nb\r\n"));
    list.SaveToFile(path, true);
    EXPECT_EQ(ReadBytes(path), QByteArray("\xEF\xBB\xBF\xC5\x9F\r\nb\r\n"));
}

// One leading U+FEFF is the byte-order mark; a U+FEFF after it is text, kept through loading and
// saving, with or without a mark asked for, whatever encoding the file came in.
TEST(StringList, OnlyOneLeadingByteOrderMarkIsTheMark)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    const QString mark(QChar(0xFEFF));
    const QString text = mark + QStringLiteral("OTOKONTROL=True");
    // Writes the mark for the chosen byte order, then each code unit high byte first for
    // big-endian and low byte first otherwise; since the text already starts with U+FEFF, the
    // result holds two marks.
    auto utf16 = [](const QString& s, bool bigEndian) {
        QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
        for (const QChar c : s) {
            const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
            bytes.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
        }
        return bytes;
    };
    // Only the first leading mark is dropped, so three marks in UTF-8 leave two U+FEFF in the line
    // (mark + text).
    const struct {
        const char* name;
        QByteArray bytes;
        QString line;
    } rows[] = {
        {"utf8, two marks", "\xEF\xBB\xBF" + text.toUtf8() + "\r\n", text},
        {"utf8, three marks", "\xEF\xBB\xBF\xEF\xBB\xBF" + text.toUtf8(), mark + text},
        {"utf16le, two marks", utf16(text, false), text},
        {"utf16be, two marks", utf16(text, true), text},
    };
    for (const auto& row : rows) {
        WriteBytes(path, row.bytes);
        TStringList first;
        first.LoadFromFile(path);
        ASSERT_EQ(first.Count(), 1) << row.name;
        EXPECT_EQ(first[0], row.line) << row.name;
        // The kept U+FEFF stays part of the name, so the plain "OTOKONTROL" lookup finds nothing.
        EXPECT_EQ(first.Values(QStringLiteral("OTOKONTROL")), QString()) << row.name;
        for (const bool bom : {false, true}) {
            // Saving without and with a mark and then reloading must give back the same lines,
            // kept U+FEFF included.
            first.SaveToFile(path, bom);
            TStringList again;
            again.LoadFromFile(path);
            EXPECT_EQ(again.Lines(), first.Lines()) << row.name << (bom ? " saved with a mark" : "");
        }
    }
}

TEST(StringList, FileErrorsRaiseAndKeepTheOldFile)
{
    QTemporaryDir dir;
    TStringList list;
    // A missing file and a missing folder both throw.
    EXPECT_THROW(list.LoadFromFile(dir.filePath(QStringLiteral("missing.txt"))), platform::Exception);
    EXPECT_THROW(list.SaveToFile(dir.filePath(QStringLiteral("no/such/folder/x.txt"))), platform::Exception);

    // A write that fails half-way (disk full) leaves the existing file as it was.
    const QString path = dir.filePath(QStringLiteral("keep.txt"));
    WriteBytes(path, "old\r\n");
    // One line of 100 characters, which with its CRLF is far over the 16-byte limit below.
    list.SetText(QString(100, QLatin1Char('n')));
    {
        // The 16-byte cap lasts only for this scope, so the reads after it are unaffected.
        testsupport::ScopedFileSizeLimit full(16);
        EXPECT_THROW(list.SaveToFile(path), platform::Exception);
    }
    EXPECT_EQ(ReadBytes(path), QByteArray("old\r\n"));
}

// A limit far above a file's size costs nothing (reading with QIODevice::read(limit) reserved the
// limit), and a file above the limit is refused.
TEST(ReadFileBytes, TheLimitCostsNoMemoryAndIsKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dil.lng");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a=b\r\nc");
    f.close();
    QByteArray bytes;
    // The limit is 2^50 bytes; reading succeeds only if no memory is reserved up to the limit.
    EXPECT_EQ(platform::ReadFileBytes(path, qint64(1) << 50, bytes), platform::ReadFileResult::Ok);
    EXPECT_EQ(bytes, QByteArray("a=b\r\nc"));
    // The file is 6 bytes, so a limit of 6 is accepted and a limit of 5 is TooLarge, with bytes
    // left empty on refusal.
    EXPECT_EQ(platform::ReadFileBytes(path, 6, bytes), platform::ReadFileResult::Ok);
    EXPECT_EQ(platform::ReadFileBytes(path, 5, bytes), platform::ReadFileResult::TooLarge);
    EXPECT_TRUE(bytes.isEmpty());
    QString error;
    // A missing file gives CannotOpen and fills in the error text.
    EXPECT_EQ(platform::ReadFileBytes(dir.filePath("yok"), 10, bytes, &error), platform::ReadFileResult::CannotOpen);
    EXPECT_FALSE(error.isEmpty());
}
