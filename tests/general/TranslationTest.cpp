// The translation entry points of the service component: _, the line-break coding, the Turkish test,
// the set-up's language hand-over and the developer's key extraction.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "components/KvStorage.h"
#include "general/FileSearch.h"
#include "general/KvGenelU.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "tests/support/ProgramFolder.h"

namespace {

// Returns path so the call can sit inside an expression. A failed open is only reported, and the
// test goes on.
QString WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

// An unreadable or missing file reads as empty bytes.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using testsupport::TemporaryProgramFolder;

TEST(Translation, WithoutTableTextsComeBackWithLineBreaks)
{
    TKvGenelCmp kv;
    // With no table, _ only turns ^M into a line break. Accelerators and a real CRLF stay as they
    // are, and an empty text stays empty.
    EXPECT_EQ(kv._(QStringLiteral("Satır^Mİki & &Kaydet")), QStringLiteral("Satır\nİki & &Kaydet"));
    EXPECT_EQ(kv._(QStringLiteral("a\r\nb")), QStringLiteral("a\r\nb"));
    EXPECT_EQ(kv._(QString()), QString());
    // No table set counts as a Turkish interface, and ControlDilYukle then leaves the label's text
    // alone.
    EXPECT_TRUE(kv.TurkceAraYuz());
    QLabel label(QStringLiteral("Ad"));
    kv.ControlDilYukle(&label);
    EXPECT_EQ(label.text(), QStringLiteral("Ad"));
}

TEST(Translation, LineBreakCoding)
{
    // Both CRLF and a lone CR become the token: "a\r\nb\rc" gives "a^Mb^Mc".
    EXPECT_EQ(TKvGenelCmp::EncodeLineBreak(QStringLiteral("a\r\nb\rc"), QStringLiteral("^M")),
              QStringLiteral("a^Mb^Mc"));
    // Encoding also drops accelerators, and a doubled && goes entirely rather than becoming one &:
    // "&Dosya\n&&x" gives "Dosya|x".
    EXPECT_EQ(TKvGenelCmp::EncodeLineBreak(QStringLiteral("&Dosya\n&&x"), QStringLiteral("|")),
              QStringLiteral("Dosya|x"));
    // Decoding gives plain \n, trailing token included. With an empty token the text comes back
    // unchanged.
    EXPECT_EQ(TKvGenelCmp::DecodeLineBreak(QStringLiteral("a^Mb^M"), QStringLiteral("^M")), QStringLiteral("a\nb\n"));
    EXPECT_EQ(TKvGenelCmp::DecodeLineBreak(QStringLiteral("a^Mb"), QString()), QStringLiteral("a^Mb"));
    // Every & is removed, so "&Yardım && Destek" keeps both spaces that stood around the &&.
    EXPECT_EQ(TKvGenelCmp::AccellTemizle(QStringLiteral("&Yardım && Destek")), QStringLiteral("Yardım  Destek"));
}

TEST(Translation, TranslatesThroughTheTable)
{
    QTemporaryDir dir;
    // The first line belongs to the table itself. Each following line is key=value in the coded
    // form, and "Boş" has an empty value.
    const QString path = WriteFile(dir.filePath(QStringLiteral("english.lng")),
                                   "english\r\n"
                                   "Kaydet=Save\r\n"
                                   "Kayıt bulunamadı.^MTekrar deneyin.=No record found.^MTry again.\r\n"
                                   "Kullanıcı^Tnın adı ^E ?=User^Ts name ^E ?\r\n"
                                   "Boş=\r\n");
    TFileSearch table;
    table.SetFilename(path);
    TKvGenelCmp kv;
    kv.SetFileSearch(&table);

    EXPECT_EQ(kv._(QStringLiteral("Kaydet")), QStringLiteral("Save"));
    // The accelerator is removed before lookup, so "&Kaydet" finds "Kaydet".
    EXPECT_EQ(kv._(QStringLiteral("&Kaydet")), QStringLiteral("Save"));
    // A message written with the token and the same message with a real line break share one key.
    EXPECT_EQ(kv._(QStringLiteral("Kayıt bulunamadı.^MTekrar deneyin.")),
              QStringLiteral("No record found.\nTry again."));
    // The CRLF is coded as ^M before lookup, so it finds the same entry, and the answer's ^M comes
    // back as \n.
    EXPECT_EQ(kv._(QStringLiteral("Kayıt bulunamadı.\r\nTekrar deneyin.")),
              QStringLiteral("No record found.\nTry again."));
    // _ codes keys as the form translation does, quotes and "=" included.
    EXPECT_EQ(kv._(QStringLiteral("Kullanıcı'nın adı = ?")), QStringLiteral("User's name = ?"));
    // As the expectation above shows, the quote is keyed as ^T and "=" as ^E. ControlDilYukle uses
    // the same coding on a label.
    QLabel label(QStringLiteral("Kullanıcı'nın adı = ?"));
    kv.ControlDilYukle(&label);
    EXPECT_EQ(label.text(), QStringLiteral("User's name = ?"));
    // No entry, or an empty one: the text itself, accelerator kept, tokens turned into line breaks.
    EXPECT_EQ(kv._(QStringLiteral("&Vazgeç")), QStringLiteral("&Vazgeç"));
    // An empty value counts as no translation.
    EXPECT_EQ(kv._(QStringLiteral("Boş")), QStringLiteral("Boş"));
    EXPECT_EQ(kv._(QStringLiteral("Yok^Mİki")), QStringLiteral("Yok\nİki"));
    // A table named english.lng means the interface is not Turkish.
    EXPECT_FALSE(kv.TurkceAraYuz());
}

TEST(Translation, TurkishInterfaceByFileName)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        bool turkish;
    } const cases[] = {
        {"turkce.lng", true},  {"TURKCE.LNG", true},   {"türkçe.lng", true},
        {"TÜRKÇE.LNG", false}, {"english.lng", false}, {"turkce.lng.bak", false},
    };
    TKvGenelCmp kv;
    TFileSearch table;
    kv.SetFileSearch(&table);
    for (const Case& c : cases) {
        // Each case writes its own file and points the table at it before asking.
        const QString path = WriteFile(dir.filePath(QString::fromUtf8(c.name)), "x\r\n");
        table.SetFilename(path);
        EXPECT_EQ(kv.TurkceAraYuz(), c.turkish) << c.name;
    }
}

TEST(Translation, FirstRunLanguageHandOver)
{
    TemporaryProgramFolder program;
    TKvGenelCmp kv;
    // The hand-over file is looked for in the program folder.
    const QString selected = kv.ProgramDizini() + QStringLiteral("SelectedLang.Ini");
    TKvValueStore store;
    store.Active = true;
    store.FileName = program.dir.filePath(QStringLiteral("store.ini"));

    // No file: nothing happens.
    kv.IlkCalistirmaDilAyarla(&store);
    EXPECT_EQ(store.ReadValue(QStringLiteral("LANGUAGEFILE")).toString(), QString());

    // A storage that cannot take the choice leaves the file for a later run.
    WriteFile(selected, "[x]\r\nlanguagefile=English.lng\r\n");
    // Neither a plain object nor nullptr can hold the choice, so the file is kept.
    QObject plain;
    kv.IlkCalistirmaDilAyarla(&plain);
    kv.IlkCalistirmaDilAyarla(nullptr);
    EXPECT_TRUE(QFile::exists(selected));

    // The value store takes it and saves it, and only then the file goes.
    kv.IlkCalistirmaDilAyarla(&store);
    // The lower-case key in the file arrives as LANGUAGEFILE and is saved to the store's file, and
    // only then is the hand-over file deleted.
    EXPECT_EQ(store.ReadValue(QStringLiteral("LANGUAGEFILE")).toString(), QStringLiteral("English.lng"));
    EXPECT_TRUE(ReadFile(store.FileName).contains("LANGUAGEFILE=English.lng"));
    EXPECT_FALSE(QFile::exists(selected));

    // A file without a choice holds nothing to keep.
    WriteFile(selected, "OTHER=1\r\n");
    // A file with no language entry is deleted even when the storage could not have taken one.
    kv.IlkCalistirmaDilAyarla(&plain);
    EXPECT_FALSE(QFile::exists(selected));
}

// A list form with the sort frame's second field combo, whose FieldList names database fields.
class ListForm : public QWidget {
    Q_OBJECT
public:
    // The extraction reads field names from the FieldList property of ComboSIRA2 inside the
    // FR_FilterSort1 frame.
    explicit ListForm(const QStringList& fields, const QString& name = QStringLiteral("ListeF"))
    {
        setObjectName(name);
        auto* frame = new QWidget(this);
        frame->setObjectName(QStringLiteral("FR_FilterSort1"));
        auto* combo = new QComboBox(frame);
        combo->setObjectName(QStringLiteral("ComboSIRA2"));
        combo->setProperty("FieldList", fields);
    }
};

TEST(Translation, KeyExtractionFromOneForm)
{
    TemporaryProgramFolder program;
    QTemporaryDir dir;
    TKvGenelCmp kv;
    const QString keyFile = dir.filePath(QStringLiteral("keys.lng"));
    WriteFile(keyFile, "STOK.KODU=Code\r\n");
    // The result below traces these entries. The empty name and STOK.OZELALANTANIM_1 add nothing.
    // STOK.KODU already exists, so only its table STOK is added, and CARI.ADI also brings CARI.
    // TUTAR has no table part, and " .X" is added without its blank table part.
    ListForm form({QString(), QStringLiteral("STOK.KODU"), QStringLiteral("STOK.ADI"), QStringLiteral("CARI.ADI"),
                   QStringLiteral("TUTAR"), QStringLiteral("STOK.OZELALANTANIM_1"), QStringLiteral(" .X")});

    // Without the developer marker the key file stays as it is.
    kv.VeritabaniDilDosyasiCikarTek(keyFile, &form);
    EXPECT_EQ(ReadFile(keyFile), QByteArray("STOK.KODU=Code\r\n"));

    // The marker file turns extraction on, even when it is empty.
    WriteFile(kv.DilCikarmaIsaretDosyasi(), "");
    kv.VeritabaniDilDosyasiCikarTek(keyFile, &form);
    // New keys are appended after the existing line, each with a single space as value and a CRLF.
    EXPECT_EQ(ReadFile(keyFile), QByteArray("STOK.KODU=Code\r\nSTOK= \r\nSTOK.ADI= \r\nCARI.ADI= \r\nCARI= \r\n"
                                            "TUTAR= \r\n .X= \r\n"));
    // Collecting again adds nothing.
    kv.VeritabaniDilDosyasiCikarTek(keyFile, &form);
    // A second run finds every key present, leaving seven lines.
    EXPECT_EQ(platform::SplitLines(QString::fromUtf8(ReadFile(keyFile))).size(), 7);
}

// A main window whose menu opens list forms as MDI children, plus items that must never be clicked.
class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    QMdiArea* area = new QMdiArea;
    QStringList clicked;
    // Records DilCikarma at the moment a form opens, to show that the flag is on during the run.
    bool extractingWhileOpen = false;
    // The test sets this after construction. Open reads through it, so it must be set before any
    // menu item fires.
    TKvGenelCmp* kv = nullptr;

    HostWindow()
    {
        setCentralWidget(area);
        QMenu* menu = menuBar()->addMenu(QStringLiteral("Listeler"));
        Add(menu, QStringLiteral("Stok Listesi"), [this] {
            Open(QStringLiteral("StokF"), {QString(), QStringLiteral("STOK.KODU")});
        });
        Add(menu, QStringLiteral("Cari Listesi"), [this] {
            Open(QStringLiteral("CariF"), {QString(), QStringLiteral("CARI.ADI")});
        });
        Add(menu, QStringLiteral("Hata veren"), [] { throw platform::Exception(QStringLiteral("menu failure")); });
        Add(menu, QStringLiteral("Kayıtları &Sil"), [] {});
        Add(menu, QStringLiteral("Çı&kış"), [] {});
        QAction* close = Add(menu, QStringLiteral("Pencere"), [] {});
        close->setShortcut(QKeySequence(Qt::Key_Escape));
        menu->addAction(QStringLiteral("Eylemsiz"));  // no handler: never clicked
    }

    QAction* Add(QMenu* menu, const QString& text, std::function<void()> handler)
    {
        QAction* action = menu->addAction(text);
        // The text is recorded before the handler runs, so an item whose handler throws is still
        // listed.
        connect(action, &QAction::triggered, this, [this, text, handler] {
            clicked << text;
            handler();
        });
        return action;
    }

    void Open(const QString& name, const QStringList& fields)
    {
        extractingWhileOpen = kv->DilCikarma();
        auto* form = new ListForm(fields, name);
        // Both the form and its sub-window delete themselves on close, so closed forms leave the
        // area empty.
        form->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* window = area->addSubWindow(form);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        area->setActiveSubWindow(window);
    }
};

TEST(Translation, BulkKeyExtraction)
{
    TemporaryProgramFolder program;
    QTemporaryDir dir;
    HostWindow host;
    auto* kv = new TKvGenelCmp(&host);
    host.kv = kv;
    host.show();
    const QString keyFile = WriteFile(dir.filePath(QStringLiteral("keys.lng")), "ESKI= \r\n");

    // Without the marker nothing is deleted and nothing is clicked.
    kv->VeritabaniDilDosyasiCikarToplu(keyFile);
    EXPECT_TRUE(QFile::exists(keyFile));
    // Without the marker the key file is kept and no menu item fires.
    EXPECT_TRUE(host.clicked.isEmpty());

    WriteFile(kv->DilCikarmaIsaretDosyasi(), "");
    kv->VeritabaniDilDosyasiCikarToplu(keyFile);
    // Only the two list items and the throwing one fire, and the throw does not end the run. The
    // delete, exit, Escape and handlerless items stay untouched.
    EXPECT_EQ(host.clicked, (QStringList{QStringLiteral("Stok Listesi"), QStringLiteral("Cari Listesi"),
                                         QStringLiteral("Hata veren")}));
    EXPECT_TRUE(host.extractingWhileOpen);
    EXPECT_FALSE(kv->DilCikarma());
    // The old ESKI key is gone, because the bulk run writes the key file afresh from the forms it
    // opened.
    EXPECT_EQ(ReadFile(keyFile), QByteArray("STOK.KODU= \r\nSTOK= \r\nCARI.ADI= \r\nCARI= \r\n"));
    // The forms that were opened are listed by object name, one per CRLF line.
    EXPECT_EQ(ReadFile(kv->DilCikarmaFormListesi()), QByteArray("StokF\r\nCariF\r\n"));
    EXPECT_TRUE(host.area->subWindowList().isEmpty());

    // A key file that cannot be written ends the run with the error, and the flag is cleared.
    EXPECT_THROW(kv->VeritabaniDilDosyasiCikarToplu(dir.filePath(QStringLiteral("missing/keys.lng"))),
                 platform::Exception);
    // The missing folder makes the write throw, and the flag is cleared on that way out too.
    EXPECT_FALSE(kv->DilCikarma());
}

}  // namespace

#include "TranslationTest.moc"
