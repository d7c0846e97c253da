// The language table: lookups over real language files, the scan they must agree with, and bad files.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "general/FileSearch.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"

namespace {

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

// The first occurrence of line feed + key + "=" and the rest of its line up to CR, found the plain way.
QString ScanValue(const QString& text, const QString& key, bool caseSensitive, bool* found)
{
    const QString pattern = QLatin1Char('\n') + key + QLatin1Char('=');
    auto fold = [](QString s) {
        for (QChar& c : s)
            if (c >= u'A' && c <= u'Z')
                c = QChar(c.unicode() + 32);
        return s;
    };
    const qsizetype at = caseSensitive ? text.indexOf(pattern) : fold(text).indexOf(fold(pattern));
    *found = !key.isEmpty() && at >= 0;
    if (!*found)
        return {};
    const qsizetype start = at + pattern.size();
    const qsizetype cr = text.indexOf(u'\r', start);
    return text.mid(start, cr < 0 ? -1 : cr - start);
}

TEST(FileSearch, PatternAndSkipTableOfKeyAd)
{
    TBaseSearch search;
    search.SetPattern(QStringLiteral("Ad"));
    EXPECT_EQ(search.Pattern(), QStringLiteral("\nAd="));
    EXPECT_EQ(search.SkipOf(u'\n'), 3);
    EXPECT_EQ(search.SkipOf(u'A'), 2);
    EXPECT_EQ(search.SkipOf(u'a'), 4);
    EXPECT_EQ(search.SkipOf(u'd'), 1);
    EXPECT_EQ(search.SkipOf(u'='), 0);
    EXPECT_EQ(search.SkipOf(u'x'), 4);
    EXPECT_EQ(search.LastShift(), 4);
    search.SetCaseSensitive(false);
    EXPECT_EQ(search.SkipOf(u'a'), 2);
    EXPECT_EQ(search.SkipOf(u'A'), 4);  // the table is indexed by folded code units
    // A shorter key leaves nothing of the longer one before it.
    search.SetPattern(QStringLiteral("x"));
    EXPECT_EQ(search.SkipOf(u'a'), 3);
    EXPECT_EQ(search.SkipOf(u'\n'), 2);
    EXPECT_EQ(search.SkipOf(u'x'), 1);
    EXPECT_EQ(search.SkipOf(u'='), 0);
    EXPECT_EQ(search.LastShift(), 3);
    search.SetPattern(QString());
    EXPECT_EQ(search.Pattern(), QString());
}

// The indexed lookup must give what a scan from the start gives, in both case modes, over texts
// with every kind of line end, repeated keys, keys that begin other keys, "=" inside values and keys
// that the index cannot answer ("=", CR, LF inside).
TEST(FileSearch, LookupAgreesWithScan)
{
    const QStringList texts = {
        QStringLiteral("başlık\r\nAd=Name\r\nAdres=Address\r\nad=lower\r\nAd=Second\r\n"),
        QStringLiteral("\nKaydet=Save\nkaydet=save2\rTamam Değil=Not OK\r\nTamam=OK"),
        QStringLiteral("x\r\na=b=c\r\na=b=d\r\n=empty key\r\nBoş=\r\nİptal=Cancel\r\niptal=cancel\r\n"),
        QStringLiteral("x\nsatır\nbir=one\r\niki\r=two\n\nİKİ=TWO\r\n"),
        QStringLiteral("no line feed at all=value"),
        QStringLiteral("\n"),
    };
    const QStringList keys = {
        QStringLiteral("Ad"),    QStringLiteral("ad"),          QStringLiteral("AD"),
        QStringLiteral("Adres"), QStringLiteral("Kaydet"),      QStringLiteral("KAYDET"),
        QStringLiteral("Tamam"), QStringLiteral("Tamam Değil"), QStringLiteral("a"),
        QStringLiteral("a=b"),   QStringLiteral("Boş"),         QStringLiteral("İptal"),
        QStringLiteral("iptal"), QStringLiteral("satır\nbir"),  QStringLiteral("iki\r"),
        QStringLiteral("iki"),   QStringLiteral("İKİ"),         QStringLiteral("no line feed at all"),
        QStringLiteral("x"),     QStringLiteral("missing"),     QString(),
    };
    for (const QString& text : texts) {
        for (const bool caseSensitive : {true, false}) {
            TBaseSearch search;
            search.SetCaseSensitive(caseSensitive);
            search.SetBuffer(text.constData(), text.size());
            for (const QString& key : keys) {
                SCOPED_TRACE(QStringLiteral("text %1, key [%2], case %3")
                                 .arg(texts.indexOf(text))
                                 .arg(key)
                                 .arg(caseSensitive)
                                 .toStdString());
                bool found = false;
                const QString expected = ScanValue(text, key, caseSensitive, &found);
                EXPECT_EQ(search.Lookup(key, false), expected);
                EXPECT_EQ(search.Lookup(key, true), expected.isEmpty() ? key : expected);
                // The scan itself (Find), started where a lookup starts it.
                search.SetPattern(key);
                search.SetScanPosition(key.isEmpty() ? -1 : key.size() + 1);
                const qsizetype at = search.Find();
                EXPECT_EQ(at >= 0, found);
                EXPECT_EQ(search.DonusDegeri(), expected);
            }
        }
    }
}

TEST(FileSearch, FindWalksEveryMatchAndStaysInsideTheText)
{
    const QString text = QStringLiteral("=\nAd=1\r\nAd=2\r\nxAd=3\r\nAd=4");
    TBaseSearch search;
    search.SetBuffer(text.constData(), text.size());
    search.SetPattern(QStringLiteral("Ad"));
    search.SetScanPosition(0);  // a scan from the very start must not read before the text
    QList<qsizetype> found;
    for (qsizetype at = search.Find(); at >= 0; at = search.Find())
        found.append(at);
    EXPECT_EQ(found, (QList<qsizetype>{1, 7, 20}));

    search.SetAyirac(QChar(0));
    EXPECT_EQ(search.Lookup(QStringLiteral("Ad"), false), QString());
    search.SetPattern(QStringLiteral("Ad"));
    search.SetScanPosition(3);
    EXPECT_EQ(search.Find(), 1);
    EXPECT_EQ(search.DonusDegeri(), QString());
}

TEST(FileSearch, LanguageFileLookups)
{
    QTemporaryDir dir;
    // UTF-8 with a byte-order mark; the entry on the first line is never found.
    const QString path =
        WriteFile(dir, QStringLiteral("english.lng"),
                  QByteArray("\xEF\xBB\xBF") + QStringLiteral("Kaydet=Save\r\nKaydet=Store\r\nTamam Değil=Not OK\r\n"
                                                              "Tamam=OK\nBoş=\rAd=Name\r\nSon=Last")
                                                   .toUtf8());
    TFileSearch table;
    table.SetFilename(path);
    EXPECT_EQ(table.Filename(), path);
    struct Case {
        const char* key;
        const char* expected;
    } const cases[] = {
        {"Kaydet", "Store"}, {"Tamam", "OK"}, {"Tamam Değil", "Not OK"}, {"Boş", "Boş"},
        {"Ad", "Name"},      {"Son", "Last"}, {"kaydet", "kaydet"},      {"Yok", "Yok"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.Lookup(QString::fromUtf8(c.key), true), QString::fromUtf8(c.expected)) << c.key;
    table.SetCaseSensitive(false);
    EXPECT_EQ(table.Lookup(QStringLiteral("kaydet"), true), QStringLiteral("Store"));

    // Customer overrides map a result to another text.
    platform::TStringList overrides;
    overrides.Add(QStringLiteral("Store=Keep"));
    table.SList_LangCust = &overrides;
    EXPECT_EQ(table.Lookup(QStringLiteral("Kaydet"), true), QStringLiteral("Keep"));
    EXPECT_EQ(table.DonusDegeri(), QStringLiteral("Keep"));
    EXPECT_EQ(table.Lookup(QStringLiteral("Tamam"), true), QStringLiteral("OK"));
}

// A text asked again is answered from memory: the answer and the search's state afterwards must be
// those of a table asked for the first time, whatever changed in between (case rule, separator,
// file, customer list).
TEST(FileSearch, TranslationsAskedAgainAnswerAsTheFirstTime)
{
    QTemporaryDir dir;
    const QByteArray first =
        "baslik\r\nKaydet=Save\r\nSatır^MSonu=Line^Mend\r\nO^Tnu=It^Ts\r\nA^Eb=x\r\n"
        "Çık=Exit\r\nBoş=\r\nkaydet=lower\r\n";
    const QString one = WriteFile(dir, QStringLiteral("one.lng"), first);
    const QString two = WriteFile(dir, QStringLiteral("two.lng"), "baslik\r\nKaydet=Speichern\r\n");
    const QStringList texts = {"Kaydet", "kaydet", "KAYDET", "Satır\r\nSonu", "O'nu", "A=b",
                               "&Çık",   "Çık",    "Boş",    "Yok",           "",     "baslik"};
    platform::TStringList overrides;
    overrides.Add(QStringLiteral("Save=Keep"));

    TFileSearch remembering;
    auto check = [&](const char* step, const QString& file, bool caseSensitive, QChar ayirac,
                     platform::TStringList* customers) {
        for (int pass = 0; pass < 2; ++pass)
            for (const QString& text : texts) {
                QString expected, got;
                TFileSearch once;  // a table that has never been asked
                once.SetFilename(file);
                once.SetCaseSensitive(caseSensitive);
                once.SetAyirac(ayirac);
                once.SList_LangCust = customers;
                const bool found = once.Cevir(text, expected);
                // An empty text asks nothing and leaves the search as it was.
                TBaseSearch& state = text.isEmpty() ? static_cast<TBaseSearch&>(remembering) : once;
                const QString pattern = state.Pattern(), result = state.DonusDegeri();
                const qsizetype position = state.ScanPosition();
                EXPECT_EQ(remembering.Cevir(text, got), found) << step << ' ' << text.toStdString();
                EXPECT_EQ(got, expected) << step << ' ' << text.toStdString();
                EXPECT_EQ(remembering.DonusDegeri(), result) << step << ' ' << text.toStdString();
                EXPECT_EQ(remembering.Pattern(), pattern) << step << ' ' << text.toStdString();
                EXPECT_EQ(remembering.ScanPosition(), position) << step << ' ' << text.toStdString();
            }
    };
    remembering.SetFilename(one);
    check("first file", one, true, QLatin1Char('='), nullptr);
    remembering.SetCaseSensitive(false);
    check("case ignored", one, false, QLatin1Char('='), nullptr);
    remembering.SetAyirac(QChar(0));
    check("no separator", one, false, QChar(0), nullptr);
    remembering.SetAyirac(QLatin1Char('='));
    remembering.SList_LangCust = &overrides;
    check("customer list", one, false, QLatin1Char('='), &overrides);
    remembering.SList_LangCust = nullptr;
    remembering.SetCaseSensitive(true);
    remembering.SetFilename(two);
    check("second file", two, true, QLatin1Char('='), nullptr);
}

TEST(FileSearch, LegacyWindows1254File)
{
    QTemporaryDir dir;
    // "Çıkış=Exit" after a header line, in Windows-1254 bytes.
    const QString path = WriteFile(dir, QStringLiteral("eski.lng"), QByteArray("baslik\r\n\xC7\xFDk\xFD\xFE=Exit\r\n"));
    TFileSearch table;
    table.SetFilename(path);
    EXPECT_EQ(table.Lookup(QStringLiteral("Çıkış"), false), QStringLiteral("Exit"));
}

// Bad files never stop the program: no table means every text stays itself.
TEST(FileSearch, BadFilesLeaveNoTable)
{
    QTemporaryDir dir;
    TFileSearch table;
    const QString good = WriteFile(dir, QStringLiteral("good.lng"), "x\nAd=Name\n");
    table.SetFilename(good);
    ASSERT_EQ(table.Lookup(QStringLiteral("Ad"), true), QStringLiteral("Name"));

    const QString cases[] = {
        dir.filePath(QStringLiteral("missing.lng")),
        QString(),
        dir.path(),  // a folder is no file
        WriteFile(dir, QStringLiteral("empty.lng"), QByteArray()),
        WriteFile(dir, QStringLiteral("noequals.lng"), "x\r\nAd Name\r\nAd\r\n"),
        WriteFile(dir, QStringLiteral("binary.lng"), QByteArray("\x00\xFF\xFE\x00\nAd\x00=1", 10)),
    };
    for (const QString& path : cases) {
        table.SetFilename(good);
        EXPECT_NO_THROW(table.SetFilename(path)) << path.toStdString();
        EXPECT_EQ(table.Filename(), path);
        EXPECT_EQ(table.Lookup(QStringLiteral("Ad"), true), QStringLiteral("Ad")) << path.toStdString();
        EXPECT_EQ(table.Lookup(QStringLiteral("Ad"), false), QString());
    }

    // A file beyond any real language file is refused with a clear error, and the old table is gone.
    const QString huge = dir.filePath(QStringLiteral("huge.lng"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(TFileSearch::MaxFileSize + 1));  // sparse: costs no disk
    }
    table.SetFilename(good);
    try {
        table.SetFilename(huge);
        ADD_FAILURE() << "no error for a huge file";
    } catch (const platform::Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("huge.lng")));
    }
    EXPECT_EQ(table.Lookup(QStringLiteral("Ad"), true), QStringLiteral("Ad"));
}

TEST(FileSearch, KeyCodingAndValueDecoding)
{
    struct Case {
        const char* text;
        const char* key;
    } const cases[] = {
        {"&Kaydet", "Kaydet"},          {"Kaydet && Çık", "Kaydet & Çık"},
        {"a\r\nb\rc\nd", "a^Mb^Mc^Md"}, {"Kullanıcı'nın adı = ?", "Kullanıcı^Tnın adı ^E ?"},
        {"düz metin", "düz metin"},     {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TFileSearch::AnahtarKodla(QString::fromUtf8(c.text)), QString::fromUtf8(c.key)) << c.text;
    }
    EXPECT_EQ(TFileSearch::DegerCoz(QStringLiteral("a^Mb^T^E^^M^")), QStringLiteral("a\nb'=^\n^"));
    EXPECT_EQ(TFileSearch::AsciiLowerFileName(QStringLiteral("/dil/TÜRKÇE.LNG")), QStringLiteral("tÜrkÇe.lng"));
}

}  // namespace
