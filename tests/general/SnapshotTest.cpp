// Dataset snapshots: every field type reads back exactly, under the Turkish locale.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

#include "general/KvGenelU.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/MemoryData.h"

namespace {

// Source, target and the loaded datasets share this one list, so field names and types line up one
// to one, one field per type.
void DefineFields(TJvMemoryData& t)
{
    t.AddFieldDef("S", ftString, 40);
    t.AddFieldDef("I", ftInteger);
    t.AddFieldDef("L", ftLargeint);
    t.AddFieldDef("F", ftFloat);
    t.AddFieldDef("C", ftCurrency);
    t.AddFieldDef("N", ftFMTBcd);
    t.AddFieldDef("B", ftBoolean);
    t.AddFieldDef("D", ftDate);
    t.AddFieldDef("T", ftTime);
    t.AddFieldDef("DT", ftDateTime);
    t.AddFieldDef("M", ftMemo);
    t.AddFieldDef("BL", ftBlob);
}

struct Snapshot : ::testing::Test {
    // Declared first, so the format settings are in place before the other members are built and
    // are restored only after they are gone.
    platform::ScopedFormatSettings turkish{platform::TFormatSettings()};
    QTemporaryDir dir;
    TKvGenelCmp kv;
    TJvMemoryData source, target;
    QString file;

    // Only the source is opened. The loads below must open the target themselves.
    void SetUp() override
    {
        file = dir.filePath("snapshot.ini");
        DefineFields(source);
        DefineFields(target);
        source.Open();
    }
};

TEST_F(Snapshot, EveryFieldTypeRoundTrips)
{
    // All 256 byte values, so the blob round trip covers every byte.
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    source.Append();
    // Blanks at both ends, Turkish letters, a backslash and the literal text "~ML~" must all
    // survive the escaping in the file.
    source.FieldByName("S")->SetAsString("  Işık ğüşiöç \\ ~ML~ ");
    source.FieldByName("I")->SetAsInteger(-42);
    // This is 2^53 + 1, which a double cannot hold, so the value must never pass through floating
    // point on its way to the file and back.
    source.FieldByName("L")->SetAsLargeInt(9007199254740993LL);
    // 0.1 + 0.2 is slightly above 0.3. Written with the ",0.00" display format it would come back
    // as 0.30.
    source.FieldByName("F")->SetAsFloat(0.1 + 0.2);
    source.FieldByName("F")->DisplayFormat = ",0.00";  // the display text would lose digits
    source.FieldByName("C")->SetAsFloat(1234567.89);
    source.FieldByName("N")->SetAsFloat(-1.5);
    source.FieldByName("B")->SetAsBoolean(true);
    source.FieldByName("D")->SetAsDateTime(platform::EncodeDate(1899, 12, 29));
    // The last millisecond of the day must not round over into the next day.
    source.FieldByName("T")->SetAsDateTime(platform::EncodeTime(23, 59, 59, 999));
    source.FieldByName("DT")->SetAsDateTime(platform::EncodeDate(2026, 3, 5) + platform::EncodeTime(9, 7, 1, 3));
    source.FieldByName("M")->SetAsString("satır 1\r\nsatır 2\n\tsekme\r\n");
    source.FieldByName("BL")->SetAsBytes(bytes);
    source.Post();
    source.Append();  // a record of NULLs and False
    source.FieldByName("B")->SetAsBoolean(false);
    source.Post();
    // Leaves the source on record 2 to check that saving returns to it.
    source.First();
    source.Next();

    kv.JvMemorySaveToFile(&source, file);
    EXPECT_EQ(source.RecNo(), 2);  // back on the record it was on

    kv.JvMemoryLoadFromFile(&target, file);
    ASSERT_EQ(target.RecordCount(), 2);
    // After loading, the target sits on its first record.
    EXPECT_EQ(target.RecNo(), 1);
    for (source.First(), target.First(); !source.Eof(); source.Next(), target.Next()) {
        for (int i = 0; i < source.FieldCount(); ++i) {
            const TField* a = source.Fields(i);
            const TField* b = target.Fields(i);
            EXPECT_EQ(a->IsNull(), b->IsNull()) << a->FieldName().toStdString();
            // Compares raw values, not display text, so formatting cannot hide a difference.
            EXPECT_EQ(a->RawValue(), b->RawValue()) << a->FieldName().toStdString() << " record " << source.RecNo();
        }
    }

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Sections are named RecNo followed by the 1-based record number.
    EXPECT_TRUE(text.contains("[RecNo1]\r\nS=~ML~"));
    // The currency value is written as plain digits with a point and no grouping.
    EXPECT_TRUE(text.contains("\r\nC=1234567.89\r\n"));
    // A NULL string is written as an empty value.
    EXPECT_TRUE(text.contains("\r\n[RecNo2]\r\nS=\r\n"));
}

TEST_F(Snapshot, EmptyDatasetMissingFieldsAndMissingFile)
{
    kv.JvMemorySaveToFile(&source, file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An empty dataset writes at most whitespace.
    EXPECT_EQ(f.readAll().trimmed(), QByteArray());
    f.close();
    // Loading it still opens the target, with no records.
    kv.JvMemoryLoadFromFile(&target, file);
    EXPECT_TRUE(target.Active());
    EXPECT_EQ(target.RecordCount(), 0);

    // A missing file raises nothing and leaves the target open.
    kv.JvMemoryLoadFromFile(&target, dir.filePath("yok.ini"));
    EXPECT_TRUE(target.Active());

    // Keys the dataset lacks are ignored; a float written by older files with "." loads too.
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The unknown key YOK is skipped, "2.25" with a point loads as a float, and a non-number for
    // the integer leaves it NULL instead of failing the load.
    old.write("[RecNo1]\r\nS=eski\r\nYOK=1\r\nF=2.25\r\nI=sayı değil\r\n");
    old.close();
    kv.JvMemoryLoadFromFile(&target, file);
    ASSERT_EQ(target.RecordCount(), 1);
    EXPECT_EQ(target.FieldByName("S")->AsString(), "eski");
    EXPECT_EQ(target.FieldByName("F")->AsFloat(), 2.25);
    EXPECT_TRUE(target.FieldByName("I")->IsNull());
}

TEST_F(Snapshot, FailedLoadLeavesDatasetUsableAndFailedSaveRaises)
{
    TJvMemoryData strict;
    // The fourth argument makes S required: the record without S below is refused.
    strict.AddFieldDef("S", ftString, 10, true);
    strict.Open();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[RecNo1]\r\nS=bir\r\n[RecNo2]\r\nX=required S missing\r\n");
    f.close();
    int changed = 0;
    QObject::connect(&strict, &TDataSet::DataSetChanged, [&] { ++changed; });
    // The load fails on the second record but keeps the first. The dataset is back in browse mode
    // with its controls enabled, so it can still take new records.
    EXPECT_THROW(kv.JvMemoryLoadFromFile(&strict, file), EDatabaseError);
    EXPECT_EQ(strict.State(), dsBrowse);
    EXPECT_FALSE(strict.ControlsDisabled());
    EXPECT_EQ(strict.RecordCount(), 1);
    strict.Append();
    strict.FieldByName("S")->SetAsString("iki");
    strict.Post();
    EXPECT_EQ(strict.RecordCount(), 2);

    source.Append();
    source.FieldByName("S")->SetAsString("x");
    source.Post();
    // Saving into a folder that does not exist raises platform::Exception.
    EXPECT_THROW(kv.JvMemorySaveToFile(&source, dir.filePath("yok/klasor/a.ini")), platform::Exception);
}

// Every text comes back as it was: blanks of any width at its ends, control characters, texts that
// look like escapes, U+FEFF at the start.
TEST_F(Snapshot, EveryStringRoundTrips)
{
    const QStringList texts = {
        QStringLiteral("\u2003a\u2003"),
        QStringLiteral("\u3000"),
        QStringLiteral("\u00A0x\u00A0"),
        QStringLiteral(" \u2028"),
        QStringLiteral("\\x2003 \\u00"),
        QStringLiteral("~ML~\\u0041\\"),
        QStringLiteral("😀 "),
        QString(QChar(0)) + QChar(0x1F),
        QStringLiteral("tab\tend\t"),
        QChar(0xFEFF) + QStringLiteral("abc"),
        QString(2, QChar(0xFEFF)),
    };
    for (const QString& t : texts) {
        source.Append();
        source.FieldByName("M")->SetAsString(t);
        source.Post();
    }
    kv.JvMemorySaveToFile(&source, file);
    kv.JvMemoryLoadFromFile(&target, file);
    ASSERT_EQ(target.RecordCount(), texts.size());
    target.First();
    for (const QString& t : texts) {
        EXPECT_EQ(target.FieldByName("M")->AsString(), t) << t.toStdString();
        target.Next();
    }
}

// A file cut anywhere either fails to load with nothing appended, or (cut only in its last line
// break) loads whole; files without the end marks, written before, still load.
TEST_F(Snapshot, CutFileIsDetected)
{
    // 1.5, 123456.25 and 2.75 are exact in binary, so they compare equal after loading.
    for (const char* s : {"1.5", "123456.25", "2.75"}) {
        source.Append();
        source.FieldByName("F")->SetAsFloat(QString::fromLatin1(s).toDouble());
        source.FieldByName("S")->SetAsString(QString::fromLatin1(s));
        source.Post();
    }
    kv.JvMemorySaveToFile(&source, file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();
    const QString cut = dir.filePath("cut.ini");
    // Tries every prefix of the file, from one byte to one byte short of the whole.
    for (qsizetype length = 1; length < whole.size(); ++length) {
        QFile c(cut);
        ASSERT_TRUE(c.open(QIODevice::WriteOnly | QIODevice::Truncate));
        c.write(whole.left(length));
        c.close();
        TJvMemoryData loaded;
        DefineFields(loaded);
        try {
            kv.JvMemoryLoadFromFile(&loaded, cut);
        } catch (const platform::Exception&) {
            // A load that fails must append no records.
            EXPECT_EQ(loaded.RecordCount(), 0) << length;
            continue;
        }
        // A load that succeeds must carry all three records, with the last one intact.
        ASSERT_EQ(loaded.RecordCount(), 3) << "cut at " << length << " of " << whole.size();
        loaded.Last();
        EXPECT_EQ(loaded.FieldByName("F")->AsFloat(), 2.75) << length;
        // Only a cut inside the final two bytes, the closing line break, may load.
        EXPECT_GE(length, whole.size() - 2);
    }
}

// Serials outside the years 1 to 9999 (a damaged file's 1e25, NaN) name no date: the conversion
// raises instead of wrapping around, and a snapshot leaves such a field empty.
TEST_F(Snapshot, OutOfRangeDatesAreRefused)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 1e25, nan and -1e300 are outside the date range and must load as NULL without stopping S.
    // Record 2 holds the two ends of the range: noon on 9999-12-31 and 0001-01-01.
    f.write("[RecNo1]\r\nDT=1e25\r\nD=nan\r\nT=-1e300\r\nS=x\r\n[RecNo2]\r\nDT=2958465.5\r\nD=-693593\r\n");
    f.close();
    kv.JvMemoryLoadFromFile(&target, file);
    ASSERT_EQ(target.RecordCount(), 2);
    target.First();
    EXPECT_TRUE(target.FieldByName("DT")->IsNull());
    EXPECT_TRUE(target.FieldByName("D")->IsNull());
    EXPECT_TRUE(target.FieldByName("T")->IsNull());
    EXPECT_EQ(target.FieldByName("S")->AsString(), "x");
    target.Next();
    EXPECT_EQ(target.FieldByName("DT")->AsDateTime(), 2958465.5);  // 9999-12-31 12:00
    EXPECT_EQ(platform::DateTimeToQDate(target.FieldByName("D")->AsDateTime()), QDate(1, 1, 1));

    target.Edit();
    // 2958466.0 is the day after 9999-12-31 and -693594.0 the day before 0001-01-01. Each of these
    // values must raise EConvertError.
    for (double bad : {1e25, -1e25, std::nan(""), 2958466.0, -693594.0})
        EXPECT_THROW(target.FieldByName("DT")->SetAsDateTime(bad), platform::EConvertError) << bad;
    // Leaves edit mode without keeping any change.
    target.Cancel();
    // The QDateTime conversion gives an invalid value instead of a wrapped-around date.
    EXPECT_FALSE(platform::DateTimeToQDateTime(1e25).isValid());
}

}  // namespace
