// Translating a form: every kind of control shows its translated texts; what has no entry stays.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "components/KVFormHeader.h"
#include "general/FileSearch.h"
#include "platform/core/StringList.h"
#include "platform/ui/TsBitBtn.h"
#include "platform/ui/TsDBNavigator.h"

namespace {

// The first line is only a header, since a key is matched after a line feed and an entry on the
// first line is never found. Keys write a line break as ^M, an apostrophe as ^T and "=" as ^E, so
// the memo's "Birinci satır\nKullanıcı'nın = notu" is looked up as "Birinci satır^MKullanıcı^Tnın
// ^E notu" and its value decodes to "First line\nUser's = note".
const char* const kLanguageFile =
    "Tabulix language file\r\n"
    "Pencere=Window\r\n"
    "Ad=Name\r\n"
    "Tamam=&OK\r\n"
    "İpucu=Tip\r\n"
    "Seçenek=Option\r\n"
    "Grup=Group\r\n"
    "Dosya=File\r\n"
    "Yeni=New\r\n"
    "Yeni kayıt=New record\r\n"
    "Bir=One\r\n"
    "İki=Two\r\n"
    "Üç=Three\r\n"
    "Sütun=Column\r\n"
    "Kök=Root\r\n"
    "Yaprak=Leaf\r\n"
    "Birinci satır^MKullanıcı^Tnın ^E notu=First line^MUser^Ts ^E note\r\n"
    "Hazır=Ready\r\n"
    "Sekme=Tab\r\n"
    "İlk Kayıt=First record\r\n"
    "Başlık=Title\r\n"
    "Yarı ^MMetal=Semi-^Mmetal\r\n"
    "Yarı Metal=Semi-metal\r\n";

// Writes the table under the given name inside dir and returns its path; the name matters, since a
// Turkish file name with an empty customer list makes the loader translate only list items.
QString WriteLanguageFile(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
    // returning void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kLanguageFile);
    return path;
}

// A main window with one control of each kind, nested the way real forms nest them.
struct Form {
    // The window owns every widget below through its layouts, menu bar and status bar, so the raw
    // pointers only view them and die with it.
    QMainWindow window;
    QLabel* label;
    // A caption and a hint that have no entry in the table, to show both stay exactly as they are.
    QPushButton* untranslated;
    QPushButton* ok;
    QCheckBox* check;
    QGroupBox* group;
    QMenu* menu;
    QAction* action;
    // Its current item, index 2, must survive the item texts being rewritten.
    QComboBox* combo2;
    // Has no current item (-1), which must still be -1 after the items change.
    QComboBox* comboNone;
    QTableWidget* table;
    QTreeWidget* tree;
    QPlainTextEdit* memo;
    QTabWidget* tabs;
    TsDBNavigator* navigator;
    TKVFormHeader* header;
    // A library button that keeps caption and hint as properties of its own, apart from the
    // widget's text and tooltip.
    TsBitBtn* legend;

    Form()
    {
        window.setWindowTitle(QStringLiteral("Pencere"));
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        window.setCentralWidget(central);
        header = new TKVFormHeader;
        header->SetTitle(QStringLiteral("Başlık"));
        layout->addWidget(header);
        group = new QGroupBox(QStringLiteral("Grup"));
        auto* inner = new QVBoxLayout(group);
        label = new QLabel(QStringLiteral("Ad"));
        label->setToolTip(QStringLiteral("İpucu"));
        inner->addWidget(label);
        // The accelerator is not part of the key: "&Seçenek" is looked up as "Seçenek" and becomes
        // "Option", the value's own text.
        check = new QCheckBox(QStringLiteral("&Seçenek"));
        inner->addWidget(check);
        layout->addWidget(group);
        untranslated = new QPushButton(QStringLiteral("&Kaydet"));
        untranslated->setToolTip(QStringLiteral("Çevirisi yok"));
        layout->addWidget(untranslated);
        // "Tamam" maps to "&OK", so here the accelerator comes from the translation.
        ok = new QPushButton(QStringLiteral("Tamam"));
        layout->addWidget(ok);
        combo2 = new QComboBox;
        // "Yok" has no entry, so item 1 keeps it while items 0 and 2 change.
        combo2->addItems({QStringLiteral("Bir"), QStringLiteral("Yok"), QStringLiteral("Üç")});
        combo2->setCurrentIndex(2);
        layout->addWidget(combo2);
        comboNone = new QComboBox;
        comboNone->addItems({QStringLiteral("Bir"), QStringLiteral("İki")});
        comboNone->setCurrentIndex(-1);
        layout->addWidget(comboNone);
        table = new QTableWidget(1, 2);
        // "Başka" has no entry, so only the first header changes.
        table->setHorizontalHeaderLabels({QStringLiteral("Sütun"), QStringLiteral("Başka")});
        // "Ad" is a key in the table, yet the cell must keep it.
        table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Ad")));  // cells are data, not captions
        layout->addWidget(table);
        tree = new QTreeWidget;
        tree->setHeaderLabels({QStringLiteral("Sütun")});
        auto* root = new QTreeWidgetItem(tree, {QStringLiteral("Kök")});
        new QTreeWidgetItem(root, {QStringLiteral("Yaprak")});
        layout->addWidget(tree);
        memo = new QPlainTextEdit(QStringLiteral("Birinci satır\nKullanıcı'nın = notu"));
        layout->addWidget(memo);
        tabs = new QTabWidget;
        tabs->addTab(new QWidget, QStringLiteral("Sekme"));
        tabs->setTabToolTip(0, QStringLiteral("İpucu"));
        layout->addWidget(tabs);
        navigator = new TsDBNavigator;
        // Only the first navigator button gets a hint, which is looked up as "İlk Kayıt".
        navigator->Button(0)->setToolTip(QStringLiteral("İlk Kayıt"));
        layout->addWidget(navigator);
        legend = new TsBitBtn;
        // The "\r\n" pair codes as a single ^M, so the caption's key is "Yarı ^MMetal"; the hint,
        // with no break, uses the separate entry "Yarı Metal".
        legend->SetCaption(QStringLiteral("Yarı \r\nMetal"));
        legend->SetHint(QStringLiteral("Yarı Metal"));
        layout->addWidget(legend);

        // The menu and its action sit outside the central widget, so the loader must also reach
        // the menu bar, its menus and their actions.
        menu = window.menuBar()->addMenu(QStringLiteral("&Dosya"));
        action = menu->addAction(QStringLiteral("&Yeni"));
        action->setToolTip(QStringLiteral("Yeni kayıt"));
        window.statusBar()->showMessage(QStringLiteral("Hazır"));
    }
};

TEST(FileSearchForm, TranslatesEveryKindOfControl)
{
    QTemporaryDir dir;
    TFileSearch table;
    table.SetFilename(WriteLanguageFile(dir, QStringLiteral("english.lng")));
    Form f;
    // One call walks the whole window, from its title down to nested items and the status bar.
    table.DilDosyasiYukle(&f.window);

    EXPECT_EQ(f.window.windowTitle(), QStringLiteral("Window"));
    EXPECT_EQ(f.header->Title(), QStringLiteral("Title"));
    EXPECT_EQ(f.label->text(), QStringLiteral("Name"));
    EXPECT_EQ(f.label->toolTip(), QStringLiteral("Tip"));
    EXPECT_EQ(f.check->text(), QStringLiteral("Option"));
    EXPECT_EQ(f.group->title(), QStringLiteral("Group"));
    EXPECT_EQ(f.ok->text(), QStringLiteral("&OK"));  // the translator's accelerator
    // No entry: the caption keeps its accelerator, the hint stays.
    EXPECT_EQ(f.untranslated->text(), QStringLiteral("&Kaydet"));
    EXPECT_EQ(f.untranslated->toolTip(), QStringLiteral("Çevirisi yok"));
    EXPECT_EQ(f.menu->title(), QStringLiteral("File"));
    EXPECT_EQ(f.action->text(), QStringLiteral("New"));
    EXPECT_EQ(f.action->toolTip(), QStringLiteral("New record"));

    EXPECT_EQ(f.combo2->itemText(0), QStringLiteral("One"));
    EXPECT_EQ(f.combo2->itemText(1), QStringLiteral("Yok"));
    EXPECT_EQ(f.combo2->itemText(2), QStringLiteral("Three"));
    // The rewritten items keep the selection at index 2.
    EXPECT_EQ(f.combo2->currentIndex(), 2);
    EXPECT_EQ(f.comboNone->itemText(1), QStringLiteral("Two"));
    EXPECT_EQ(f.comboNone->currentIndex(), -1);

    EXPECT_EQ(f.table->horizontalHeaderItem(0)->text(), QStringLiteral("Column"));
    EXPECT_EQ(f.table->horizontalHeaderItem(1)->text(), QStringLiteral("Başka"));
    EXPECT_EQ(f.table->item(0, 0)->text(), QStringLiteral("Ad"));
    EXPECT_EQ(f.tree->headerItem()->text(0), QStringLiteral("Column"));
    EXPECT_EQ(f.tree->topLevelItem(0)->text(0), QStringLiteral("Root"));
    EXPECT_EQ(f.tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Leaf"));

    // "\n" in the memo was coded as ^M for the lookup and decoded back from the value's ^M.
    EXPECT_EQ(f.memo->toPlainText(), QStringLiteral("First line\nUser's = note"));
    EXPECT_EQ(f.tabs->tabText(0), QStringLiteral("Tab"));
    EXPECT_EQ(f.tabs->tabToolTip(0), QStringLiteral("Tip"));
    EXPECT_EQ(f.navigator->Button(0)->toolTip(), QStringLiteral("First record"));
    EXPECT_EQ(f.window.statusBar()->currentMessage(), QStringLiteral("Ready"));
    // The library's buttons keep caption and hint as properties of their own.
    EXPECT_EQ(f.legend->Caption(), QStringLiteral("Semi-\nmetal"));
    // The widget's own text follows the translated Caption().
    EXPECT_EQ(f.legend->text(), QStringLiteral("Semi-\nmetal"));
    EXPECT_EQ(f.legend->Hint(), QStringLiteral("Semi-metal"));

    // Translating again changes nothing: English texts are no keys.
    table.DilDosyasiYukle(&f.window);
    // On the second pass "Name" and "&OK" are looked up as keys, find no entry and stay.
    EXPECT_EQ(f.label->text(), QStringLiteral("Name"));
    EXPECT_EQ(f.ok->text(), QStringLiteral("&OK"));
}

// The kinds real forms use less: a tool box's pages, a tab bar of its own, a rich memo and a dock's
// title.
TEST(FileSearchForm, TranslatesToolBoxesTabBarsRichMemosAndDocks)
{
    QTemporaryDir dir;
    TFileSearch table;
    table.SetFilename(WriteLanguageFile(dir, QStringLiteral("english.lng")));
    QMainWindow window;
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    window.setCentralWidget(central);
    auto* box = new QToolBox;
    box->addItem(new QWidget, QStringLiteral("Grup"));
    box->addItem(new QWidget, QStringLiteral("Yok"));
    layout->addWidget(box);
    auto* bar = new QTabBar;
    bar->addTab(QStringLiteral("Sekme"));
    bar->setToolTip(QStringLiteral("İpucu"));
    layout->addWidget(bar);
    auto* rich = new QTextEdit;
    rich->setPlainText(QStringLiteral("Ad"));
    layout->addWidget(rich);
    auto* dock = new QDockWidget(QStringLiteral("Pencere"));
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);

    table.DilDosyasiYukle(&window);
    EXPECT_EQ(box->itemText(0), QStringLiteral("Group"));
    // No entry for "Yok", so the second page keeps its title.
    EXPECT_EQ(box->itemText(1), QStringLiteral("Yok"));
    EXPECT_EQ(bar->tabText(0), QStringLiteral("Tab"));
    EXPECT_EQ(bar->toolTip(), QStringLiteral("Tip"));
    EXPECT_EQ(rich->toPlainText(), QStringLiteral("Name"));
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Window"));
}

TEST(FileSearchForm, FontNameFollowsTheLanguage)
{
    QTemporaryDir dir;
    TFileSearch table;
    table.SetFilename(WriteLanguageFile(dir, QStringLiteral("english.lng")));
    Form f;
    table.DilDosyasiYukle(&f.window);
    // Without a font name the loader leaves the label's family alone.
    EXPECT_NE(f.label->font().family(), QStringLiteral("DejaVu Serif"));

    // The spaces around the name are trimmed before the family is set.
    table.SetLngFontName(QStringLiteral(" DejaVu Serif "));
    table.DilDosyasiYukle(&f.window);
    EXPECT_EQ(f.label->font().family(), QStringLiteral("DejaVu Serif"));
    // The font also reaches actions inside menus, not only widgets.
    EXPECT_EQ(f.action->font().family(), QStringLiteral("DejaVu Serif"));
}

// The Turkish file with an empty customer list translates only list items.
TEST(FileSearchForm, TurkishFileTranslatesOnlyComboItems)
{
    QTemporaryDir dir;
    TFileSearch table;
    table.SetFilename(WriteLanguageFile(dir, QStringLiteral("türkçe.lng")));
    platform::TStringList overrides;
    // The table holds only a pointer, so the list must outlive every lookup made through it.
    table.SList_LangCust = &overrides;
    Form f;
    // With this file name and an empty customer list only the combo items change; captions and the
    // title stay Turkish.
    table.DilDosyasiYukle(&f.window);
    EXPECT_EQ(f.combo2->itemText(0), QStringLiteral("One"));
    EXPECT_EQ(f.label->text(), QStringLiteral("Ad"));
    EXPECT_EQ(f.window.windowTitle(), QStringLiteral("Pencere"));

    // A customer line makes it a full translation again, with the override applied.
    overrides.Add(QStringLiteral("Name=Full name"));
    table.DilDosyasiYukle(&f.window);
    EXPECT_EQ(f.label->text(), QStringLiteral("Full name"));
}

}  // namespace
