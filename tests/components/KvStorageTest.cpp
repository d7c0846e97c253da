// The named value store and the gradient button's setters.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPaintEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include "components/KvStorage.h"
#include "components/KvWinButton.h"
#include "platform/core/Exceptions.h"

// Look-ups ignore case and take the first matching item, and WriteValue changes only that item.
TEST(KvValueStore, ReadsAndWritesTheFirstItemOfAName)
{
    TKvValueStore store;
    store.Items = {
        {"MENU_TIPI", "1", false}, {"menu_tipi", "2", false}, {"SIFRE", TStoredValue::EnDeCrypt("AB"), true}};
    EXPECT_EQ(store.ReadValue("Menu_Tipi").toString(), "1");
    store.WriteValue("menu_TIPI", 7);
    EXPECT_EQ(store.Items[0].Value, "7");
    EXPECT_EQ(store.Items[1].Value, "2");

    // Pins the held form of "AB" to two fixed characters, so any change to the scrambling fails
    // here.
    const QChar held[] = {QChar(65470), QChar(65469)};
    EXPECT_EQ(store.Items[2].Value, QString(held, 2));
    EXPECT_EQ(store.ReadValue("sifre").toString(), "AB");
    store.WriteValue("SIFRE", "xyz");
    EXPECT_EQ(store.Items[2].Value, TStoredValue::EnDeCrypt("xyz"));

    // An unknown name is appended as a new item, not scrambled.
    store.WriteValue("YENI", "değer");
    ASSERT_EQ(store.Items.size(), 4);
    EXPECT_FALSE(store.Items[3].Encode);
    EXPECT_EQ(store.ReadValue("yok").toString(), "");
    EXPECT_EQ(TStoredValue::EnDeCrypt(""), "");
    // An unnamed item shows as "Item n" for its index.
    EXPECT_EQ(TStoredValue{}.DisplayName(3), "Item 3");
}

// Items changed from outside between look-ups (renamed in place, added, removed, replaced) are
// found as they now stand.
TEST(KvValueStore, LookupsFollowItemsChangedFromOutside)
{
    // Renaming, adding, removing and replacing items directly must not leave look-ups on the old
    // state.
    TKvValueStore store;
    store.WriteValue("A", "1");
    store.WriteValue("B", "2");
    EXPECT_EQ(store.ReadValue("b").toString(), "2");
    store.Items[1].Name = "C";
    EXPECT_EQ(store.ReadValue("B").toString(), "");
    EXPECT_EQ(store.ReadValue("c").toString(), "2");
    // The prepended "c" comes first, so it shadows the renamed item.
    store.Items.prepend({"c", "0", false});
    EXPECT_EQ(store.ReadValue("C").toString(), "0");
    store.Items.removeFirst();
    // After the removal, the write finds the renamed item at index 1, so nothing is appended.
    store.WriteValue("C", "3");
    EXPECT_EQ(store.Items.size(), 2);
    EXPECT_EQ(store.Items[1].Value, "3");
    const QList<TStoredValue> copy = store.Items;
    store.Items = {{"X", "9", false}};
    EXPECT_EQ(store.ReadValue("A").toString(), "");
    EXPECT_EQ(store.ReadValue("x").toString(), "9");
    store.Items = copy;
    EXPECT_EQ(store.ReadValue("A").toString(), "1");
}

// Programs saving their values into one store file at once keep every value of each other.
TEST(KvValueStore, ProgramsSavingOneFileAtOnceLoseNoValue)
{
    // Four helper processes each save 250 values named prefix plus i, with value i, into one file
    // at the same time; 1000 items afterwards means no save wiped another's values.
    QTemporaryDir dir;
    const QString path = dir.filePath("ayar.ini");
    const char* prefixes[] = {"a", "b", "c", "d"};
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const char* prefix : prefixes) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(QStringLiteral(TABULIX_INI_WRITER), {"store", path, prefix, "250"});
    }
    for (const auto& p : writers) {
        // The timeout is 300 seconds, to leave time for all four processes.
        ASSERT_TRUE(p->waitForFinished(300000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
    }
    TKvValueStore store;
    // The store reads its file only when Active and given a FileName.
    store.Active = true;
    store.FileName = path;
    store.LoadFromFile();
    EXPECT_EQ(store.Items.size(), 1000);
    for (const char* prefix : prefixes)
        for (int i = 0; i < 250; ++i)
            ASSERT_EQ(store.ReadValue(QString::fromLatin1(prefix) + QString::number(i)).toString(), QString::number(i));
}

namespace {

QString ReadFileText(const QString& path)
{
    QFile f(path);
    // An empty string when the file cannot be opened.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Another program sets one value through its own store, loaded from the file.
void SetInAnotherProgram(const QString& path, const char* name, const char* value)
{
    QProcess other;
    // The helper's storeset mode loads the file, sets one value and saves.
    other.start(QStringLiteral(TABULIX_INI_WRITER), {"storeset", path, name, value});
    ASSERT_TRUE(other.waitForFinished(60000));
    ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().constData();
}

}  // namespace

// A store saves only what was changed through it since it loaded or saved, onto the file as it is
// now: a value another program saved meanwhile stays, unless this store changed that value itself.
TEST(KvValueStore, ASaveKeepsWhatAnotherProgramSavedSinceTheLoad)
{
    // Each row changes the store after the other program has set MENU_TIPI=2 and SIFRE=yeni, and
    // gives the values expected in the file after this store saves.
    const struct {
        const char* what;
        std::function<void(TKvValueStore&)> change;
        const char* menuTipi;  // in the file after the save
        const char* language;
    } rows[] = {
        {"another value written", [](TKvValueStore& s) { s.WriteValue("LANGUAGEFILE", "en"); }, "2", "en"},
        {"another item changed in place", [](TKvValueStore& s) { s.Items[2].Value = "en"; }, "2", "en"},
        {"a new value", [](TKvValueStore& s) { s.WriteValue("YENI", "1"); }, "2", "tr"},
        {"nothing changed", [](TKvValueStore&) {}, "2", "tr"},
        {"the same value written", [](TKvValueStore& s) { s.WriteValue("menu_tipi", "3"); }, "3", "tr"},
        {"the loaded value written again", [](TKvValueStore& s) { s.WriteValue("MENU_TIPI", "1"); }, "1", "tr"},
    };
    for (const auto& row : rows) {
        QTemporaryDir dir;
        const QString path = dir.filePath("ayar.ini");
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // A file starting with the UTF-8 byte order mark, with section KvStored and CRLF line
            // ends.
            f.write("\xEF\xBB\xBF[KvStored]\r\nMENU_TIPI=1\r\nLANGUAGEFILE=tr\r\nSIFRE=" +
                    TStoredValue::EnDeCrypt("eski").toUtf8() + "\r\n");
        }
        TKvValueStore a;
        a.Active = true;
        a.FileName = path;
        // SIFRE is declared as Encode before the load; the loaded keys follow it, which puts
        // MENU_TIPI at index 1.
        a.Items = {{"SIFRE", {}, true}};
        a.LoadFromFile();
        ASSERT_EQ(a.Items[1].Name, "MENU_TIPI");
        SetInAnotherProgram(path, "MENU_TIPI", "2");
        SetInAnotherProgram(path, "SIFRE", "yeni");
        // Writing MENU_TIPI again, even with the value it already held, counts as a change and
        // overrides the other program's 2; assigning Items[2].Value directly counts as a change
        // too.
        row.change(a);
        a.SaveToFile();

        TKvValueStore saved;
        saved.Active = true;
        saved.FileName = path;
        saved.LoadFromFile();
        EXPECT_EQ(saved.ReadValue("MENU_TIPI").toString(), row.menuTipi) << row.what;
        EXPECT_EQ(saved.ReadValue("LANGUAGEFILE").toString(), row.language) << row.what;
        // This store never changes SIFRE, so the other program's value survives in every row.
        EXPECT_EQ(saved.ReadValue("SIFRE").toString(), "yeni") << row.what;

        // A second save of this store keeps what the other program saved in between, too.
        SetInAnotherProgram(path, "LANGUAGEFILE", "de");
        a.WriteValue("IKINCI", "x");
        a.SaveToFile();
        EXPECT_TRUE(ReadFileText(path).contains("LANGUAGEFILE=de\r\n")) << row.what;
        EXPECT_TRUE(ReadFileText(path).contains("IKINCI=x\r\n")) << row.what;
    }
}

TEST(KvValueStore, SaveWritesTheSectionAndKeepsOtherKeys)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ayar.ini");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[KvStored]\r\nESKI=kalsin\r\n");
    }
    // Never made Active, so it must not create its file.
    TKvValueStore inactive;
    inactive.FileName = dir.filePath("hic.ini");
    inactive.WriteValue("A", "1");
    inactive.SaveToFile();
    EXPECT_FALSE(QFile::exists(inactive.FileName));

    TKvValueStore store;
    store.Active = true;
    store.FileName = path;
    store.Items = {{"LANGUAGEFILE", "English.lng", false}, {"SIFRE", TStoredValue::EnDeCrypt("AB"), true}};
    store.SaveToFile();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file keeps its UTF-8 byte order mark, and ESKI, a key no item names, is kept.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains("ESKI=kalsin\r\n"));
    EXPECT_TRUE(bytes.contains("LANGUAGEFILE=English.lng\r\n"));
    // The scrambled value is written as it is held.
    EXPECT_TRUE(bytes.contains("SIFRE=" + TStoredValue::EnDeCrypt("AB").toUtf8() + "\r\n"));
}

// A store switched off after it saved once (made inactive, or its file name cleared) saves nothing:
// its earlier document must not go over what another program wrote since.
TEST(KvValueStore, AStoreSwitchedOffAfterASaveSavesNothing)
{
    // Two ways of switching a store off after its first save.
    const std::function<void(TKvValueStore&)> switchOffs[] = {
        [](TKvValueStore& s) { s.Active = false; },
        [](TKvValueStore& s) { s.FileName.clear(); },
    };
    for (const auto& switchOff : switchOffs) {
        QTemporaryDir dir;
        const QString path = dir.filePath("ayar.ini");
        TKvValueStore store;
        store.Active = true;
        store.FileName = path;
        store.WriteValue("MENU_TIPI", "1");
        store.SaveToFile();

        const QByteArray other = "[KvStored]\r\nMENU_TIPI=2\r\nBASKA=program\r\n";
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(other);
        }
        switchOff(store);
        store.WriteValue("MENU_TIPI", "3");
        EXPECT_NO_THROW(store.SaveToFile());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The file is left byte for byte as the other program wrote it.
        EXPECT_EQ(f.readAll(), other);
    }
}

TEST(KvValueStore, AnItemThatCannotBeAKeyDoesNotCostTheOthersTheirSave)
{
    QTemporaryDir dir;
    TKvValueStore store;
    store.Active = true;
    store.FileName = dir.filePath("ayar.ini");
    // An unnamed item (the collection editor's "Item n") has no key and is left out quietly.
    store.Items = {{"", "adsiz", false}, {"LANGUAGEFILE", "English.lng", false}};
    EXPECT_NO_THROW(store.SaveToFile());
    auto saved = [&store] {
        QFile f(store.FileName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_TRUE(saved().contains("LANGUAGEFILE=English.lng\r\n"));
    EXPECT_FALSE(saved().contains("adsiz"));

    // A name that would read back as something else is refused, after the others are saved.
    store.Items = {{"A=B", "1", false}, {"MENU_TIPI", "2", false}};
    EXPECT_THROW(store.SaveToFile(), platform::Exception);
    EXPECT_TRUE(saved().contains("MENU_TIPI=2\r\n"));
    EXPECT_TRUE(saved().contains("LANGUAGEFILE=English.lng\r\n"));
}

TEST(KvValueStore, ScrambledValuesOfAnyCharactersSurviveSaveAndLoad)
{
    QTemporaryDir dir;
    // Values that are awkward on an ini line: a line break, a leading blank, equals signs, a
    // character outside the Basic Multilingual Plane, and others.
    const QString values[] = {
        "AB", "Şifre € 2026", "iki\nsatır", " baştaki boşluk", "=eşit=", "😀", QString(QChar(0xFFF2)), "{KvB64}taklit"};
    TKvValueStore store;
    store.Active = true;
    store.FileName = dir.filePath("store.ini");
    for (int i = 0; i < int(std::size(values)); ++i) {
        // Each value is stored twice, scrambled under E and plain under P.
        store.Items.append({QString("E%1").arg(i), {}, true});
        store.Items.append({QString("P%1").arg(i), {}, false});
        store.WriteValue(QString("E%1").arg(i), values[i]);
        store.WriteValue(QString("P%1").arg(i), values[i]);
    }
    store.SaveToFile();

    TKvValueStore loaded;
    loaded.Active = true;
    loaded.FileName = store.FileName;
    // The loader declares only the E items as Encode; the P items arrive from the file as plain
    // values.
    for (int i = 0; i < int(std::size(values)); ++i)
        loaded.Items.append({QString("E%1").arg(i), {}, true});
    loaded.LoadFromFile();
    for (int i = 0; i < int(std::size(values)); ++i) {
        EXPECT_EQ(loaded.ReadValue(QString("E%1").arg(i)).toString(), values[i]) << i;
        EXPECT_EQ(loaded.ReadValue(QString("P%1").arg(i)).toString(), values[i]) << i;
    }
}

// Names are compared as the file compares keys (outer blanks dropped, ASCII case ignored), so two
// items that would share a key are one name: the first, as read, is the one saved.
TEST(KvValueStore, NamesDifferingInOuterBlanksAreOneName)
{
    QTemporaryDir dir;
    TKvValueStore store;
    store.Active = true;
    store.FileName = dir.filePath("store.ini");
    // DIL and " dil " become one key; İL and il stay two, because İ is outside ASCII and not
    // case-folded.
    store.Items = {{"DIL", "1", false}, {" dil ", "2", false}, {"İL", "x", false}, {"il", "y", false}};
    EXPECT_EQ(store.ReadValue(" DIL").toString(), "1");
    // The trailing tab is trimmed, so the write reaches the first matching item, DIL.
    store.WriteValue("Dil\t", "3");
    EXPECT_EQ(store.Items[0].Value, "3");
    EXPECT_EQ(store.Items[1].Value, "2");
    EXPECT_EQ(store.ReadValue("il").toString(), "y");  // İ is no ASCII letter: another key
    store.SaveToFile();

    TKvValueStore loaded;
    loaded.Active = true;
    loaded.FileName = store.FileName;
    loaded.Items = {{" dil", "", false}};
    loaded.LoadFromFile();
    // Three items: the pre-declared " dil" filled from the file, then İL and il; the second "dil"
    // item, value 2, was not saved.
    ASSERT_EQ(loaded.Items.size(), 3);
    EXPECT_EQ(loaded.ReadValue("DIL").toString(), "3");
    EXPECT_EQ(loaded.ReadValue("İL").toString(), "x");
    EXPECT_EQ(loaded.ReadValue("il").toString(), "y");
}

TEST(KvValueStore, LoadsFilesWrittenInTheRawForm)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("eski.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Scrambled bytes written straight into the file; the loader must unscramble them for the
    // Encode item.
    f.write("\xEF\xBB\xBF[KvStored]\r\nSIFRE=" + TStoredValue::EnDeCrypt("Gizli").toUtf8() + "\r\nMENU_TIPI=2\r\n");
    f.close();
    TKvValueStore store;
    store.Active = true;
    store.FileName = path;
    store.Items = {{"SIFRE", {}, true}};
    store.LoadFromFile();
    EXPECT_EQ(store.ReadValue("SIFRE").toString(), "Gizli");
    EXPECT_EQ(store.ReadValue("MENU_TIPI").toString(), "2");
}

namespace {

// A button that counts its paint events.
class CountingButton : public TKvWinButton {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        ++paints;
        TKvWinButton::paintEvent(e);
    }
};

}  // namespace

TEST(KvWinButton, SettersRepaintOnlyOnChange)
{
    CountingButton button;
    button.resize(80, 24);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    // Lets the first paints settle before counting.
    QTest::qWait(20);
    const int before = button.paints;
    // Setting the current values again must not schedule a repaint; a different start colour must.
    button.SetStartColor(button.StartColor());
    button.SetEndColor(button.EndColor());
    button.SetStyleFlag(button.StyleFlag());
    QCoreApplication::processEvents();
    EXPECT_EQ(button.paints, before);
    button.SetStartColor(Qt::red);
    QCoreApplication::processEvents();
    EXPECT_GT(button.paints, before);
}
