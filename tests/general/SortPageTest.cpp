// The sort page: its frame, the ORDER BY line, the combos and the sort settings file.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "components/KvAdQuery.h"
#include "components/KvIBQuery.h"
#include "components/KvLangComboBox.h"
#include "general/FR_FiltreSiralama.h"
#include "general/KvGenelU.h"
#include "general/SortPage.h"
#include "platform/core/CodePage.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryData.h"
#include "platform/ui/DataSourceModel.h"
#include "platform/ui/TJvDBGrid.h"
#include "tests/support/FirebirdTestDatabase.h"
#include "tests/support/ProgramFolder.h"

namespace {

// Q_OBJECT gives the class a meta-object, and its class name is what the sort file stores after
// the caller's key: the bytes checked in WrittenAndReadBackPerForm begin with "Sira" followed by
// "TMusteriListesiF".
class TMusteriListesiF : public QWidget {
    Q_OBJECT
};
class TStokListesiF : public QWidget {
    Q_OBJECT
};

// A form with the sort page, its combos holding Yok and the given fields.
struct SortForm {
    // The tab widget owns the sort page that CreateFilterSortPage adds, and with it the frame, so
    // both live exactly as long as the form.
    QTabWidget pages;
    TFR_FiltreSiralama* frame;

    // Each combo gets "Yok" at index 0 with an empty field, then one entry per field. Item texts
    // and FieldList are filled in step, so the caption at index i stands for FieldList entry i.
    // That is how SelectField finds a field and SelectedField gives "" for "Yok".
    explicit SortForm(const QStringList& fields = {"T.ADI", "T.SOYADI", "T.SEHIR"})
    {
        TKvGenelCmp kv;
        kv.CreateFilterSortPage(&pages, -1, {});
        frame = pages.findChild<TFR_FiltreSiralama*>("FR_FilterSort1");
        for (TKvLangComboBox* combo : frame->Combos()) {
            combo->addItem("Yok");
            combo->FieldList().Add("");
            for (const QString& f : fields) {
                combo->addItem(f);
                combo->FieldList().Add(f);
            }
        }
    }
    QList<TKvLangComboBox*> Combos() const { return frame->Combos(); }
    QList<QCheckBox*> Checks() const { return frame->Checks(); }
    // Sets the combo and the descending box of one row together. A field the combo does not list
    // leaves that row without a choice.
    void Choose(int row, const QString& field, bool descending = false)
    {
        frame->Combos()[row]->SelectField(field);
        frame->Checks()[row]->setChecked(descending);
    }
    void Save(const QString& path, const QObject* host, const QString& key) const
    {
        kv::FFormSiralamaKaydet(path, host, Combos(), Checks(), key);
    }
    void Load(const QString& path, const QObject* host, const QString& key) const
    {
        kv::FFormSiralamaYukle(path, host, Combos(), Checks(), key);
    }
    // What a fresh form shows after loading the key's record.
    static QStringList Loaded(const QString& path, const QObject* host, const QString& key,
                              const QStringList& fields = {"T.ADI", "T.SOYADI", "T.SEHIR"})
    {
        SortForm f(fields);
        f.Load(path, host, key);
        return f.Chosen();
    }
    QStringList Chosen() const
    {
        QStringList chosen;
        // Reads all five rows and gives the field, followed by " DESC" when the row's box is
        // checked. A row showing "Yok" gives "" because its FieldList entry is empty.
        for (int i = 0; i < 5; ++i)
            chosen << frame->Combos()[i]->SelectedField() + (frame->Checks()[i]->isChecked() ? " DESC" : "");
        return chosen;
    }
};

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so size checks on a missing file fail instead
    // of crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT_TRUE in a void helper returns only from the helper, and the calling test then goes on
    // with the file unwritten.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A record as the Windows program wrote it: Windows-1254 text, garbage after each string.
QByteArray OldRecord(const QByteArray& key, const QList<QByteArray>& fields, const QList<bool>& descending)
{
    // The record is 541 bytes: the key takes 1+30 bytes at 0, the five fields 1+100 bytes each
    // from 31, so the field for row i sits at 31 + i*101. The five descending flags follow at 536
    // to 540. Every byte that no string covers keeps the fill value.
    QByteArray r(541, '\xCC');
    // Writes a length byte, then the text. The bytes after the text up to the slot's end stay as
    // filled.
    const auto put = [&](int offset, const QByteArray& text) {
        r[offset] = char(text.size());
        r.replace(offset + 1, text.size(), text);
    };
    put(0, key);
    for (int i = 0; i < 5; ++i) {
        // Rows past the given lists get an empty string, which is a zero length byte, and a zero
        // flag.
        put(31 + i * 101, i < fields.size() ? fields[i] : QByteArray());
        r[536 + i] = i < descending.size() && descending[i] ? 1 : 0;
    }
    return r;
}

}  // namespace

TEST(SortFile, WrittenAndReadBackPerForm)
{
    QTemporaryDir dir;
    // This is the same file name the program writes into IniDizini, as
    // PageHoldsTheFrameAndHandsKeysToTheHandler checks.
    const QString path = dir.filePath("FilterSort.Ini");
    TMusteriListesiF musteri;
    TStokListesiF stok;
    {
        SortForm a;
        a.Choose(0, "T.SOYADI", true);
        a.Choose(1, "T.ADI");
        a.Choose(2, "Yok");  // not in the list: no choice
        a.Save(path, &musteri, "Sira");
        SortForm b;
        b.Choose(0, "T.SEHIR");
        b.Save(path, &stok, "Sira");
        // Saved again: the record is rewritten in place.
        a.Choose(3, "T.SEHIR", true);
        // The host and key are the same as in the first save, so the file keeps one record for
        // this form instead of gaining a third.
        a.Save(path, &musteri, "Sira");
    }
    const QByteArray bytes = ReadAll(path);
    // There are two records, one per host class, even though both were saved under the key "Sira".
    ASSERT_EQ(bytes.size(), 2 * 541);
    // The stored key is "Sira" plus the host's class name. That is 4 + 16 = 20 characters, hence
    // the length byte 0x14.
    EXPECT_EQ(bytes.mid(0, 21), QByteArray("\x14SiraTMusteriListesiF"));
    EXPECT_EQ(bytes.mid(31, 9), QByteArray("\x08T.SOYADI"));
    // The flags are for rows 0 to 4. Rows 0 and 3 were saved descending by the second save of form
    // a.
    EXPECT_EQ(bytes.mid(536, 5), QByteArray("\x01\x00\x00\x01\x00", 5));

    SortForm a, b;
    a.Load(path, &musteri, "Sira");
    b.Load(path, &stok, "Sira");
    EXPECT_EQ(a.Chosen(), QStringList({"T.SOYADI DESC", "T.ADI", "", "T.SEHIR DESC", ""}));
    EXPECT_EQ(b.Chosen(), QStringList({"T.SEHIR", "", "", "", ""}));
    // Another key: no record, "Yok" everywhere.
    SortForm c;
    c.Choose(0, "T.ADI", true);
    // Loading a key with no record resets every row, even the choice made just before on row 0.
    c.Load(path, &stok, "Baska");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(c.frame->Combos()[i]->currentIndex(), 0);
        EXPECT_FALSE(c.frame->Checks()[i]->isChecked());
    }
}

TEST(SortFile, TruncatedCopyReadsItsWholeRecords)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("FilterSort.Ini");
    // The file is 2*541 + 300 bytes. The third record is cut inside its first field.
    WriteAll(path, OldRecord("ATMusteriListesiF", {"T.ADI"}, {true}) + OldRecord("ATStokListesiF", {"T.SEHIR"}, {}) +
                       OldRecord("ATUcuncuF", {"T.SOYADI"}, {}).left(300));
    TMusteriListesiF musteri;
    TStokListesiF stok;
    // The records that are whole are still found after a cut one.
    EXPECT_EQ(SortForm::Loaded(path, &stok, "A")[0], "T.SEHIR");
    // Saving writes whole records only: the cut tail is gone, the others stay.
    SortForm a;
    a.Choose(0, "T.SEHIR");
    a.Save(path, &musteri, "A");
    // After the save the cut 300 bytes are dropped. The first record is rewritten for the musteri
    // form, and the stok record is kept.
    EXPECT_EQ(ReadAll(path).size(), 2 * 541);
    EXPECT_EQ(SortForm::Loaded(path, &musteri, "A")[0], "T.SEHIR");
}

TEST(SortFile, OldFilesOfTheWindowsProgramRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("FilterSort.Ini");
    // Windows-1254: "Ş" is 0xDE, "İ" 0xDD. The second key was cut to 30 characters.
    const QString longKey = "SiralamaAnahtariUzunTMusteriListesiF";
    const QByteArray sehirKey = QByteArray("\xDE") + "ehirTMusteriListesiF";   // ŞehirTMusteriListesiF
    const QByteArray sehirField = QByteArray("T.\xDE") + "EH" + "\xDD" + "R";  // T.ŞEHİR
    // clang-format off
    WriteAll(path, OldRecord(sehirKey, {sehirField, "T.ADI"}, {false, true}) +
                   OldRecord(longKey.left(30).toLatin1(), {"T.SOYADI"}, {true}));
    // clang-format on
    TMusteriListesiF musteri;
    // The combo lists T.ŞEHİR, so the field decoded from Windows-1254 matches an entry. The key
    // "Şehir" plus the class name is matched against the decoded stored key.
    EXPECT_EQ(SortForm::Loaded(path, &musteri, "Şehir", {"T.ADI", "T.ŞEHİR"}),
              QStringList({"T.ŞEHİR", "T.ADI DESC", "", "", ""}));
    // The key asked for, plus the class name, is 36 characters. The old record holds only its
    // first 30, and it is still found.
    EXPECT_EQ(SortForm::Loaded(path, &musteri, "SiralamaAnahtariUzun")[0], "T.SOYADI DESC");
    // Saving keeps the old record (other forms may share its cut key) and adds the form's own.
    SortForm b;
    b.Choose(0, "T.ADI");
    b.Save(path, &musteri, "SiralamaAnahtariUzun");
    // The old cut record stays, and the form's own record is appended as a third.
    EXPECT_EQ(ReadAll(path).size(), 3 * 541);
    // Once the form has a record of its own, that record wins over the old cut one.
    EXPECT_EQ(SortForm::Loaded(path, &musteri, "SiralamaAnahtariUzun")[0], "T.ADI");
}

TEST(SortFile, LongKeysKeepRecordsOfTheirOwn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("FilterSort.Ini");
    TMusteriListesiF musteri;
    const QString common = "BuAnahtarOtuzKarakterdenDahaUzun";  // 32 characters
    SortForm a, b;
    a.Choose(0, "T.ADI");
    b.Choose(0, "T.SEHIR", true);
    // Each key plus the class name is over 30 characters. The two stored keys differ, so the
    // second save adds a record instead of overwriting the first.
    a.Save(path, &musteri, common + "1");
    b.Save(path, &musteri, common + "2");
    SortForm ra, rb;
    ra.Load(path, &musteri, common + "1");
    rb.Load(path, &musteri, common + "2");
    EXPECT_EQ(ra.Chosen()[0], "T.ADI");
    EXPECT_EQ(rb.Chosen()[0], "T.SEHIR DESC");
    // Stored keys fit their 30 bytes whole, Turkish letters included.
    for (const QString& key : {common + "1", QString(20, u'ş'), QString("a") + QString(20, u'ğ')}) {
        const QByteArray stored = platform::EncodeAnsi(kv::StoredSortKey(key));
        EXPECT_LE(stored.size(), 30) << key.toStdString();
        EXPECT_TRUE(platform::IsValidUtf8(stored));
    }
    EXPECT_NE(kv::StoredSortKey(common + "1"), kv::StoredSortKey(common + "2"));
    // A key that already fits is stored as given.
    EXPECT_EQ(kv::StoredSortKey("KisaAnahtar"), "KisaAnahtar");
}

TEST(SortFile, FieldsAreCutAtWholeLetters)
{
    kv::SortRecord record;
    record.key = QString(29, u'a') + u'ş';        // 31 bytes: the key is stored hashed
    record.fields[0] = QString(99, u'x') + u'ş';  // 101 bytes: the ş does not fit
    record.fields[1] = QString(98, u'x') + u'ş';  // exactly 100 bytes
    // This is an encode and decode round trip with no file. Only what fits in each slot survives.
    const kv::SortRecord back = kv::DecodeSortRecord(kv::EncodeSortRecord(record));
    EXPECT_EQ(back.fields[0], QString(99, u'x'));
    EXPECT_EQ(back.fields[1], record.fields[1]);
    EXPECT_EQ(back.key, QString(29, u'a'));  // cut whole, never half a letter read as Windows-1254
}

TEST(SortFile, UnreadableFileRaises)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("FilterSort.Ini");
    ASSERT_TRUE(QDir().mkpath(folder));  // a folder where the file should be
    SortForm a;
    TMusteriListesiF musteri;
    // A save that cannot write raises platform::Exception rather than returning quietly.
    EXPECT_THROW(kv::FFormSiralamaKaydet(folder, &musteri, a.Combos(), a.Checks(), "A"), platform::Exception);
}

TEST(SortPage, OrderByLine)
{
    struct Case {
        QList<kv::SortChoice> choices;
        QString line;
    };
    // Empty fields are skipped. A repeated field keeps its first direction, so "A, A DESC, B"
    // gives "ORDER BY  A, B". "ORDER BY" is always followed by two spaces.
    const Case cases[] = {
        {{}, ""},
        {{{"", false}, {"", true}}, ""},
        {{{"A", true}, {"B", false}}, "ORDER BY  A DESC, B"},
        {{{"A", false}, {"A", true}, {"B", false}}, "ORDER BY  A, B"},
        // A field that is the tail of an earlier one is a field of its own.
        {{{"SOYADI", false}, {"ADI", false}}, "ORDER BY  SOYADI, ADI"},
        {{{"T.ADI", false}, {"ADI", true}}, "ORDER BY  T.ADI, ADI DESC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::SiralamaSQL(c.choices), c.line) << c.line.toStdString();
}

TEST(SortPage, OrderByGoesToTheFormsQuery)
{
    SortForm f;
    f.Choose(0, "T.SOYADI", true);
    f.Choose(1, "Yok");
    f.Choose(2, "T.ADI");
    TKvAdQuery ad;
    TKvIBQuery ib;
    TADQuery plain;
    // The empty prefix selects the frame's own combos and boxes. The query's SQL gains one line,
    // ending in CRLF.
    kv::FFormSiralamaSQLAktar(&f.pages, &ad, "");
    kv::FFormSiralamaSQLAktar(&f.pages, &ib, "");
    kv::FFormSiralamaSQLAktar(&f.pages, &plain, "");
    EXPECT_EQ(ad.SQL.Text(), "ORDER BY  T.SOYADI DESC, T.ADI\r\n");
    EXPECT_EQ(ib.SQL.Text(), "ORDER BY  T.SOYADI DESC, T.ADI\r\n");
    // A plain TADQuery is left untouched. Only the two Kv query types take the line.
    EXPECT_EQ(plain.SQL.Count(), 0);

    // Rows without a box sort ascending; a missing row is skipped, the rows after it count.
    delete f.frame->CheckTERS1;
    delete f.frame->ComboSIRA2;
    f.Choose(3, "T.SEHIR");
    TKvAdQuery q;
    kv::FFormSiralamaSQLAktar(&f.pages, &q, "");
    EXPECT_EQ(q.SQL.Text(), "ORDER BY  T.SOYADI, T.ADI, T.SEHIR\r\n");
    // Without the first combo, or with another prefix, nothing.
    TKvAdQuery none;
    // With prefix "X", no row is found, so nothing is added to the query.
    kv::FFormSiralamaSQLAktar(&f.pages, &none, "X");
    delete f.frame->ComboSIRA1;
    kv::FFormSiralamaSQLAktar(&f.pages, &none, "");
    EXPECT_EQ(none.SQL.Count(), 0);
}

TEST(SortPage, MissingComboOrBoxNeitherSavesNorLoadsACrash)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("FilterSort.Ini");
    TMusteriListesiF musteri;
    SortForm f;
    f.Choose(0, "T.ADI", true);
    QList<TKvLangComboBox*> combos = f.Combos();
    QList<QCheckBox*> checks = f.Checks();
    // Rows whose combo or box pointer is null, and lists shorter than five, must neither crash nor
    // stop the other rows.
    combos[1] = nullptr;
    checks[0] = nullptr;
    kv::FFormSiralamaKaydet(path, &musteri, combos, checks, "K");
    kv::FFormSiralamaKaydet(path, &musteri, combos.mid(0, 2), {}, "K");
    kv::FFormSiralamaYukle(path, &musteri, combos, checks, "K");
    kv::FFormSiralamaYukle(path, &musteri, {}, {}, "K");
    // Combo 0 was real and its box list entry was null. It still comes back as T.ADI after the
    // last save and load.
    EXPECT_EQ(f.frame->Combos()[0]->SelectedField(), "T.ADI");
}

TEST(SortPage, CombosListTheDatasetFieldsSorted)
{
    TJvMemoryData data;
    data.AddFieldDef("ADI", ftString, 20);
    data.AddFieldDef("SEHIR", ftString, 20);
    // NOT1 and RESIM have origins but are memo and blob fields, and neither appears in the
    // expected items.
    data.AddFieldDef("NOT1", ftMemo);
    data.AddFieldDef("RESIM", ftBlob);
    data.AddFieldDef("HESAP", ftFloat);
    data.AddFieldDef("CARI_OZEL", ftString, 20);
    data.CreateDataSet();
    // A quoted origin is listed unquoted, as M.ADI.
    data.FieldByName("ADI")->Origin = "\"M\".\"ADI\"";
    data.FieldByName("SEHIR")->Origin = "S.ŞEHİR";
    data.FieldByName("NOT1")->Origin = "M.NOT1";
    data.FieldByName("RESIM")->Origin = "M.RESIM";
    // This field's caption comes from the titles table, "Cari Özel Alan", instead of its origin.
    data.FieldByName("CARI_OZEL")->Origin = "M.OZELALANTANIM_7";
    // HESAP has no origin: not listed.

    TJvMemoryData titles;
    titles.AddFieldDef("BLKODU", ftString, 10);
    titles.AddFieldDef("BASLIK", ftString, 30);
    titles.CreateDataSet();
    titles.Append();
    titles.FieldByName("BLKODU")->SetAsString("OZEL");
    titles.FieldByName("BASLIK")->SetAsString("Cari Özel Alan");
    titles.Post();

    QList<TKvLangComboBox*> combos;
    QWidget form;
    for (int i = 0; i < 3; ++i)
        combos.append(new TKvLangComboBox(&form));
    // Each combo is cleared and filled with the same list, led by "Yok" with an empty field.
    kv::FFormSiralamaComboAktar(&data, combos, {}, &titles);
    for (TKvLangComboBox* combo : combos) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i) + "=" + combo->FieldList()[i];
        // Two tables: every caption names its table. Sorted as Turkish words.
        EXPECT_EQ(items,
                  QStringList({"Yok=", "Cari Özel Alan=M.OZELALANTANIM_7", "M.ADI (M)=M.ADI", "S.ŞEHİR (S)=S.ŞEHİR"}));
        // After filling, no item is current, so nothing has been chosen yet.
        EXPECT_EQ(combo->currentIndex(), -1);
    }
}

TEST(SortPage, ComboSortIsTurkishAndKeepsFieldsParallel)
{
    TKvLangComboBox combo;
    const QStringList captions = {"şehir", "Çarşı", "ılık", "İl", "cadde", "Ürün", "ulus"};
    for (const QString& c : captions) {
        combo.addItem(c);
        combo.FieldList().Add("F_" + c);
    }
    // Captions are ordered by the Turkish alphabet: c before Ç, dotless ı before İ, u before Ü.
    // Each field moves with its caption.
    kv::FFormSiraComboSirala(&combo);
    const QStringList sorted = {"cadde", "Çarşı", "ılık", "İl", "şehir", "ulus", "Ürün"};
    for (int i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(combo.itemText(i), sorted[i]);
        EXPECT_EQ(combo.FieldList()[i], "F_" + sorted[i]);
    }
}

TEST(SortPage, GridTitleClickChoosesTheFirstSortField)
{
    TJvMemoryData data;
    data.AddFieldDef("ADI", ftString, 20);
    data.AddFieldDef("GRUP", ftInteger);
    data.AddFieldDef("GRUP_C", ftString, 20);
    data.AddFieldDef("HESAP", ftFloat);
    data.AddFieldDef("KOD_C", ftString, 20);
    data.CreateDataSet();
    data.FieldByName("ADI")->Origin = "T.ADI";
    data.FieldByName("GRUP")->Origin = "\"T\".\"GRUP\"";
    data.FieldByName("HESAP")->Origin = "T.HESAP";  // not in the combo

    // This combo lists only T.ADI and T.GRUP.
    SortForm f({"T.ADI", "T.GRUP"});
    TKvLangComboBox* combo = f.frame->ComboSIRA1;
    combo->SelectField("T.ADI");
    f.frame->CheckTERS1->setChecked(true);
    QAction refresh;
    int runs = 0;
    // The counter shows how many times GridTitleClick triggered the refresh action.
    QObject::connect(&refresh, &QAction::triggered, [&] { ++runs; });

    struct Step {
        const char* field;
        QString chosen;
        int runs;
    };
    const Step steps[] = {
        {"ADI", "T.ADI", 0},      // already chosen: nothing to refresh
        {"GRUP_C", "T.GRUP", 1},  // the code column of GRUP sorts by GRUP
        {"HESAP", "", 1},         // not listed: no choice, nothing listed again
        {"KOD_C", "", 2},         // no origin, no field it stands for: "Yok", listed again
        {"KOD_C", "", 2},         // already "Yok"
        {"ADI", "T.ADI", 3},
    };
    for (const Step& s : steps) {
        // The field's origin decides the choice. A click that changes nothing triggers no refresh,
        // and HESAP's origin T.HESAP is not in the combo, so the combo is left with no current
        // item and nothing runs.
        kv::GridTitleClick(&data, combo, data.FieldByName(s.field), &refresh);
        EXPECT_EQ(combo->SelectedField(), s.chosen) << s.field;
        // Only the HESAP click leaves the combo with no current item. Every other step ends on a
        // listed entry, "Yok" included.
        EXPECT_EQ(combo->currentIndex() == -1, QByteArray(s.field) == "HESAP") << s.field;
        EXPECT_EQ(runs, s.runs) << s.field;
    }
    // Title clicks change only the field of the first row, never its descending box.
    EXPECT_TRUE(f.frame->CheckTERS1->isChecked());
}

TEST(SortPage, PageHoldsTheFrameAndHandsKeysToTheHandler)
{
    testsupport::TemporaryProgramFolder folder;
    TKvGenelCmp kv;
    TMusteriListesiF form;
    auto* pages = new QTabWidget(&form);
    pages->addTab(new QWidget, "Filtre");
    pages->addTab(new QWidget, "Liste");
    QString keys;
    // Index 1 places the page between the two tabs already there. The handler gets each key
    // pressed in the frame's combos and boxes, with its sender. It may change the key, and here it
    // clears 'x'.
    QWidget* sheet = kv.CreateFilterSortPage(pages, 1, [&](QObject* sender, QChar& key) {
        keys += sender->objectName() + ":" + key + " ";
        if (key == u'x')
            key = QChar();
    });
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->objectName(), "TabSIRA");
    // The sort page is inserted at index 1, which pushes "Liste" to index 2.
    EXPECT_EQ(pages->indexOf(sheet), 1);
    EXPECT_EQ(pages->tabText(1), "Sıralama");
    auto* frame = form.findChild<TFR_FiltreSiralama*>("FR_FilterSort1");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->CheckTERS3->text(), "Ters");
    QTest::keyClick(frame->ComboSIRA2, Qt::Key_A);
    QTest::keyClick(frame->CheckTERS5, Qt::Key_X);
    // Unshifted key clicks arrive as lowercase letters. The 'x' reaches the handler before the
    // handler clears it.
    EXPECT_EQ(keys, "ComboSIRA2:a CheckTERS5:x ");

    // A frame's record belongs to the window that holds it; the file is kept in IniDizini.
    EXPECT_EQ(kv::SortFormName(frame), "TMusteriListesiF");
    frame->ComboSIRA1->addItems({"Yok", "Adı"});
    frame->ComboSIRA1->SetFieldList(platform::TStringList({"", "T.ADI"}));
    frame->ComboSIRA1->setCurrentIndex(1);
    const QList<TKvLangComboBox*> combos = frame->Combos();
    const QList<QCheckBox*> checks = frame->Checks();
    kv.FFormSiralamaKaydet(frame, combos, checks, "S");
    EXPECT_TRUE(QFile::exists(kv.IniDizini() + "FilterSort.Ini"));
    frame->ComboSIRA1->setCurrentIndex(0);
    // Loading through the form finds the same record as saving through the frame, since both
    // resolve to TMusteriListesiF.
    kv.FFormSiralamaYukle(&form, combos, checks, "S");
    EXPECT_EQ(frame->ComboSIRA1->SelectedField(), "T.ADI");
}

// A list form's grid over a Firebird query: a click on a column title chooses the first sort field
// on the page, and the form's list action opens the query again with the page's ORDER BY.
TEST(SortPageFirebird, ClickingAGridTitleSortsTheListThroughThePage)
{
    TADConnection connection;
    testsupport::OpenTestFirebird(connection);
    const QString table = testsupport::UniqueTestTableName("T_SRT_");
    // The rows are ordered so that sorting by ADI, by SEHIR or by ADI descending each puts a
    // different row first.
    connection.ExecSQL(QStringLiteral("CREATE TABLE %1 (ID INTEGER, ADI VARCHAR(20), SEHIR VARCHAR(20))").arg(table));
    for (const char* row : {"1, 'Zeynep', 'Adana'", "2, 'Ali', 'Van'", "3, 'Cem', 'Bursa'"})
        connection.ExecSQL(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, row));

    TKvGenelCmp kv;
    TMusteriListesiF form;
    auto* pages = new QTabWidget(&form);
    kv.CreateFilterSortPage(pages, -1, {});
    auto* frame = form.findChild<TFR_FiltreSiralama*>("FR_FilterSort1");
    TKvAdQuery query;
    query.SetConnection(&connection);
    // ID * 2 has no origin: its column cannot be sorted by.
    const QString select = QStringLiteral("SELECT ID, ADI, SEHIR, ID * 2 AS IKI FROM %1").arg(table);
    query.SQL.SetText(select);
    query.Open();
    // The combos are filled from the open query's fields. An origin names the table, so entries
    // read as table + ".ADI".
    kv.FFormSiralamaComboAktar(&query, frame->Combos());
    QAction listele;
    // The SQL is reset to the bare select before every run, so ORDER BY lines never pile up over
    // repeated clicks.
    QObject::connect(&listele, &QAction::triggered, [&] {
        query.Close();
        query.SQL.SetText(select);
        kv.FFormSiralamaSQLAktar(&form, &query, "");
        query.Open();
    });

    TDataSource source;
    source.SetDataSet(&query);
    TJvDBGrid grid;
    grid.SetDataSource(&source);
    grid.resize(500, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.OnTitleClick = [&](TColumn* column) {
        kv.GridTitleClick(&query, frame->ComboSIRA1, column->Field(), &listele);
    };
    const auto clickTitle = [&](int column) {
        QHeaderView* header = grid.horizontalHeader();
        // Clicks 5 pixels inside the column's header section, halfway down.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    // Columns 1 and 2 of the first grid row are ADI and SEHIR. Column 0 is ID and column 3 is IKI.
    const auto firstRow = [&] {
        return grid.Model()->data(grid.Model()->index(0, 1)).toString() + " " +
               grid.Model()->data(grid.Model()->index(0, 2)).toString();
    };

    clickTitle(1);
    EXPECT_EQ(frame->ComboSIRA1->SelectedField(), table + ".ADI");
    EXPECT_EQ(query.SQL.Text(), select + "\r\nORDER BY  " + table + ".ADI\r\n");
    // Ali comes first by ADI ascending.
    EXPECT_EQ(firstRow(), "Ali Van");
    clickTitle(2);
    // Adana comes first by SEHIR ascending.
    EXPECT_EQ(firstRow(), "Zeynep Adana");
    frame->CheckTERS1->setChecked(true);  // descending stays as the user set it
    clickTitle(1);
    // With the box checked, ADI descending puts Zeynep first.
    EXPECT_EQ(firstRow(), "Zeynep Adana");
    EXPECT_TRUE(query.SQL.Text().endsWith(".ADI DESC\r\n"));
    clickTitle(3);  // no sort field: row 1 says "Yok" and the list comes unsorted
    EXPECT_EQ(frame->ComboSIRA1->currentIndex(), 0);
    EXPECT_EQ(frame->ComboSIRA1->currentText(), "Yok");
    // With the first combo on "Yok", no ORDER BY line is added, but the query is still reopened.
    EXPECT_EQ(query.SQL.Text(), select + "\r\n");
    EXPECT_TRUE(query.Active());
    testsupport::DropTestTable(connection, table);
}

#include "SortPageTest.moc"
