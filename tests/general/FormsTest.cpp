// The form framework on a host window: list and card windows opened as MDI children through
// FormGoster and prepared before they show, their shortcut files, the close check, placement, sizing,
// keys, and the three window messages.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "components/KVFormHeader.h"
#include "components/KVRXDBGrid.h"
#include "components/KvAdQuery.h"
#include "components/KvFiltreEdit.h"
#include "components/KvJvTabMenu.h"
#include "components/KvLangComboBox.h"
#include "general/KvGenelU.h"
#include "platform/core/IniFile.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryData.h"
#include "platform/ui/DropDownHook.h"
#include "platform/ui/FormPlacement.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyPressHook.h"
#include "platform/ui/ShortCuts.h"
#include "platform/ui/TFrame.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TsDBEdit.h"
#include "platform/ui/TsDBNavigator.h"
#include "tests/support/FileFaults.h"
#include "tests/support/FirebirdTestDatabase.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/UiDoubles.h"

namespace {

// The program's service component, as the host's unit-level variable holds it.
TKvGenelCmp* Kv = nullptr;

// Gives the action's key in the platform's text form, so tests compare it with the same strings
// they write into the shortcut files; an action with no key gives an empty string, as the dsPost
// check expects.
QString Keys(const QAction* a) { return platform::ShortCutToText(a->shortcut()); }

// A window that notes the three messages, and whether it was an MDI child when each came.
class TNotingF : public QWidget {
    Q_OBJECT
public:
    // One entry per recognised message, in arrival order: the label followed by " child" or "
    // alone". Tests compare either the whole list or only its last entry.
    QStringList messages;

protected:
    bool event(QEvent* e) override
    {
        // Maps the three framework event types to their labels. Any other event type yields
        // nullptr and is not recorded.
        const char* what = e->type() == kv::kYeniPencereMesaji    ? "5120"
                           : e->type() == kv::kTekrarEtkinMesaji  ? "5121"
                           : e->type() == kv::kPencereHazirMesaji ? "5142"
                                                                  : nullptr;
        // Once a window is an MDI child, its parent widget is the QMdiSubWindow frame. The cast
        // therefore tells whether the window was already inside the area when the message came.
        if (what)
            messages.append(QString(what) + (qobject_cast<QMdiSubWindow*>(parentWidget()) ? " child" : " alone"));
        // Always passes the event on to QWidget, so noting a message never changes how the window
        // handles it.
        return QWidget::event(e);
    }
};

// A card window: a title bar, its own actions and the navigation actions, a record being edited,
// its placement kept once it is prepared.
class TKartF : public TNotingF {
    Q_OBJECT
    Q_PROPERTY(int FormDurumKodu MEMBER FormDurumKodu)
public:
    // The header title "Cari Kart" is what FormGoster copies into the window title and numbers as
    // "(1)", "(2)" when several cards are open. The actions live in two lists, ActionKS and
    // ActionDS, which the shortcut test fills from ShortCuts.ini and Database.ini.
    TKartF()
    {
        // "KartF" is the section the tests use in ShortCuts.ini and in the placement file, and the
        // name TKvTabMenu::FormList reports.
        setObjectName("KartF");
        resize(400, 260);
        header = new TKVFormHeader(this);
        header->setObjectName("KVFormHeader1");
        header->SetTitle("Cari Kart");
        auto* actionKS = new QObject(this);
        actionKS->setObjectName("ActionKS");
        // F2 is only the starting key. A "Kaydet" entry in the "KartF" section of ShortCuts.ini
        // replaces it when the card is opened.
        kaydet = Action(actionKS, "Kaydet", "F2");
        auto* actionDS = new QObject(this);
        actionDS->setObjectName("ActionDS");
        dsNext = Action(actionDS, "DsNext", "");
        dsPost = Action(actionDS, "dspost", "");
        // A single in-memory record "Ayşe" is posted, so the table rests in browse state. The
        // close check then asks only after a test puts it into edit.
        table.AddFieldDef("AD", ftString, 40);
        table.Open();
        table.Append();
        table.FieldByName("AD")->SetAsString("Ayşe");
        table.Post();
        // The edit shows field AD through this data source.
        source.SetDataSet(&table);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 30, 0, 0);
        edit = new TsDBEdit(this);
        edit->SetDataSource(&source);
        edit->SetDataField("AD");
        // A plain edit outside the data binding, used as the focus target for the key tests. Enter
        // from it moves focus to the next control.
        other = new QLineEdit(this);
        layout->addWidget(edit);
        layout->addWidget(other);
        // The placement gets its storage only when the 5120 message arrives (see event below). Its
        // file is written on close and read back on the next open.
        placement = new TJvFormPlacement(this);
    }

    // Reached by name through the Q_PROPERTY above. FormGoster stores the status code here (Open
    // with 5 gives 5), and FindFormClass matches windows by it. It stays -1 when a test passes no
    // code.
    int FormDurumKodu = -1;
    TKVFormHeader* header;
    QAction *kaydet, *dsNext, *dsPost;
    TJvMemoryData table;
    TDataSource source;
    TsDBEdit* edit;
    QLineEdit* other;
    TJvFormPlacement* placement;
    int saves = 0;

    // Creates an action owned by the given list, using its text as its object name. The key text
    // is parsed into the shortcut, and an empty text leaves the action without one. It is static
    // so the list window can reuse it.
    static QAction* Action(QObject* list, const char* name, const char* keys)
    {
        auto* a = new QAction(name, list);
        a->setObjectName(name);
        a->setShortcut(platform::TextToShortCut(keys));
        return a;
    }

protected:
    // On 5120 the component first attaches its storage to this card's placement, and only then
    // forwards the event. 5120 arrives before the window joins the MDI area, so the storage exists
    // before the placement is used.
    bool event(QEvent* e) override
    {
        if (e->type() == kv::kYeniPencereMesaji)
            Kv->CreateJvStorage(this, placement);
        return TNotingF::event(e);
    }
    // The component's check decides whether the card may close. A false result ignores the event,
    // so the window stays open with its record in edit, as in the Cancel and failed-save cases.
    // Otherwise the event keeps Qt's default acceptance and the window closes.
    void closeEvent(QCloseEvent* e) override
    {
        if (!Kv->FormClose_DsKontrol(&table))
            e->ignore();
    }
};

// The same card, for another document type.
class TFaturaKartF : public TKartF {
    Q_OBJECT
};

// A list window: filter edits (one on a frame), a grid, a navigator, the navigation speed buttons,
// three tab sheets, combos, a borderless panel and a status bar.
class TCariListeF : public TNotingF {
    Q_OBJECT
public:
    TCariListeF()
    {
        // The "f_" prefix, in either case, is what makes FormGoster treat the window as a list and
        // add the filter button. The card, named "KartF", gets none.
        setObjectName("f_CariListe");
        resize(600, 400);
        auto* header = new TKVFormHeader(this);
        header->setObjectName("kvformheader1");
        header->SetTitle("Cari Listesi");
        auto* actionKS = new QObject(this);
        actionKS->setObjectName("ActionKS");
        // FormGoster is expected to hide and disable this record-count action.
        kayitSayisi = TKartF::Action(actionKS, "KAYIT_SAYISI", "");
        // The four navigation buttons are created under the names FormGoster looks for. The first
        // is 90 wide and the rest 40, so with the 85-pixel rule only BtnFirst shows its caption.
        // Bold fonts are set so the test can see FormGoster reset them.
        for (int k = 0; k < 4; ++k) {
            buttons[k] = new TsSpeedButton(this);
            buttons[k]->setObjectName(QStringList{"BtnFirst", "BtnPrior", "BtnNext", "BtnLast"}[k]);
            buttons[k]->resize(k == 0 ? 90 : 40, 25);
            QFont bold = buttons[k]->font();
            bold.setBold(true);
            buttons[k]->setFont(bold);
        }
        navigator = new TsDBNavigator(this);
        navigator->resize(400, 32);
        pages = new QTabWidget(this);
        // These three captions drive the accelerator expectations: K is free for Kimlik, Kayıt
        // passes K and a to take y, and Adres skips A to take d.
        for (const char* caption : {"Kimlik", "Kayıt", "Adres"})
            pages->addTab(new QWidget, caption);
        // The name, date and time filter edits sit on the first sheet, which is also where the
        // Ctrl+Tab test puts the focus.
        auto* sheet = pages->widget(0);
        nameFilter = new TKvFiltreEdit(sheet);
        dateFilter = new TKvFiltreDateEdit(sheet);
        timeFilter = new TKvFiltreTimeEdit(sheet);
        // The number edit sits inside a frame on the second sheet, so the test shows that
        // preparation reaches edits nested in frames.
        frame = new TFrame(pages->widget(1));
        frameCalc = new TKvFiltreCalcEdit(frame);
        plainCombo = new QComboBox(this);
        ownCombo = new TKvLangComboBox(this);
        // This combo has its own drop-down handler. The test shows it still runs exactly once, so
        // preparation does not replace it with the width fitter.
        ownCombo->OnDropDown = [this](QObject*) { ++ownDropDowns; };
        flatPanel = new TsPanel(this);
        // A panel without an outer bevel is expected to get skin section "BARTITLE"; the default
        // raised panel gets "PANEL".
        flatPanel->SetBevelOuter(TPanel::TBevelCut::bvNone);
        raisedPanel = new TsPanel(this);
        group = new QGroupBox(this);
        // Set here so the test can see that preparation switches background filling off again.
        group->setAutoFillBackground(true);
        grid = new TKVRXDBGrid(this);
        statusBar = new QStatusBar(this);
        // A 600-wide bar: the filter button lands at x = 600 - 180 - 20 = 400, and follows the
        // bar's right edge when the bar is resized.
        statusBar->setGeometry(0, 370, 600, 24);
    }

    QAction* kayitSayisi;
    TsSpeedButton* buttons[4];
    TsDBNavigator* navigator;
    QTabWidget* pages;
    TKvFiltreEdit* nameFilter;
    TKvFiltreDateEdit* dateFilter;
    TKvFiltreTimeEdit* timeFilter;
    TFrame* frame;
    TKvFiltreCalcEdit* frameCalc;
    QComboBox* plainCombo;
    TKvLangComboBox* ownCombo;
    int ownDropDowns = 0;
    TsPanel *flatPanel, *raisedPanel;
    QGroupBox* group;
    TKVRXDBGrid* grid;
    QStatusBar* statusBar;
};

// A card that cannot be maximized.
class TSabitKartF : public TKartF {
    Q_OBJECT
public:
    // The flags leave out the maximize hint. HasMaximizeIcon is then false, and a double click on
    // the header does not maximize.
    TSabitKartF() { setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint); }
};

// The host: a main window with its MDI area, the service component with its navigator templates,
// a program folder of its own.
struct Host : ::testing::Test {
    // Declared first, so the temporary program folder exists before the component is set up and is
    // removed only after every other member is gone.
    testsupport::TemporaryProgramFolder folder;
    QMainWindow main;
    // Ownership passes to the main window through setCentralWidget in the constructor.
    QMdiArea* area = new QMdiArea;
    TImageList images16{16, 16}, images32{32, 32};
    // Navigation templates handed to kv.Init. The list window's buttons and navigator take their
    // pictures, first index and hints from nav32.
    TsDBNavigator nav16, nav32;
    TKvGenelCmp kv;
    // Records every message box shown and answers each with the next entry of its answers list. It
    // is declared before its installer, so it is built first and destroyed last.
    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes boxesInstalled{&boxes};
    QMenu filterMenu;

    Host()
    {
        // Sixteen blank pictures per list, so the indexes 3 to 6 the four buttons receive all
        // exist.
        for (int i = 0; i < 16; ++i) {
            images16.Add(QPixmap(16, 16));
            images32.Add(QPixmap(32, 32));
        }
        nav32.SetImages(&images32);
        nav32.SetFirstImageIndex(3);
        // Fewer hints than buttons: the last navigation button gets none.
        nav32.SetHints({"ilk", "önceki", "sonraki"});
        nav16.SetImages(&images16);
        kv.Init(nullptr, nullptr, &nav16, &nav32, nullptr, nullptr, nullptr, true);
        // Points the cards' event and closeEvent at this fixture's component. This must happen
        // before any card is opened.
        Kv = &kv;
        filterMenu.addAction("Kriteri Kaydet");
        main.setCentralWidget(area);
        main.resize(1000, 700);
        // The main window is shown, exposed and made active so MDI activation, focus and the
        // simulated keys work.
        main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
        QApplication::setActiveWindow(&main);
    }
    ~Host() override
    {
        // The destructor body runs before members are destroyed, so remaining windows are freed
        // while kv and the templates still exist. Deleting a window sends no close event, so no
        // question is asked here.
        for (QMdiSubWindow* sub : area->subWindowList())
            delete sub;
        // Clears the global so no later test reaches a destroyed component.
        Kv = nullptr;
    }

    template <class Form>
    Form* Open(QPointer<Form>& form, bool several = false, qint16 code = -1, QMenu* menu = nullptr)
    {
        // Opens inside the MDI area with no check, no header hook and no tab menu. The final false
        // keeps the lookup of an already open window. Settle then delivers the posted 5142.
        Form* f = kv.FormGoster(form, true, several, {}, {}, nullptr, false, true, menu, code, false);
        Settle();
        return f;
    }
    // Runs what was posted, and frees the windows closed meanwhile.
    static void Settle()
    {
        // processEvents does not free objects queued with deleteLater. The explicit DeferredDelete
        // send does, so QPointers to closed windows become null.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Null when the form is not inside the MDI area.
    static QMdiSubWindow* Frame(QWidget* form) { return qobject_cast<QMdiSubWindow*>(form->parentWidget()); }
    QList<QWidget*> Children() const { return kv::MDIChildren(); }
};

using FormGoster = Host;
using FormGosterFirebird = Host;

}  // namespace

// The database type is set before the window opens because preparation copies it into the filter
// edits at that time.
TEST_F(FormGoster, OpensAPreparedWindowAsAnMdiChild)
{
    QPointer<TCariListeF> liste;
    TKVFormHeader* hooked = nullptr;
    kv.SetDatabaseType(TDatabaseType::dbtSQLServer);
    // No Settle here, so the first check sees the messages as they stand when FormGoster returns.
    kv.FormGoster(
        liste, true, false, {}, [&](TKVFormHeader* h) { hooked = h; }, nullptr, true, false, nullptr, -1, false);
    ASSERT_TRUE(liste);
    // 5120 came while it was still a window of its own, prepared; 5142 once it was an MDI child.
    EXPECT_EQ(liste->messages, QStringList{"5120 alone"});
    QApplication::processEvents();
    EXPECT_EQ(liste->messages, (QStringList{"5120 alone", "5142 child"}));
    EXPECT_EQ(area->currentSubWindow(), Frame(liste));
    EXPECT_EQ(hooked, TKVFormHeader::FindOn(liste));
    EXPECT_EQ(liste->windowTitle(), "Cari Listesi");

    // Navigation buttons: the 32-pixel template's pictures, hints (bounds kept) and captions.
    for (int k = 0; k < 4; ++k) {
        const TsSpeedButton* b = liste->buttons[k];
        EXPECT_EQ(b->Images(), &images32);
        EXPECT_EQ(b->ImageIndex(), 3 + k);
        // nav32 has three hints for four buttons, so BtnLast's tooltip is empty rather than out of
        // bounds.
        EXPECT_EQ(b->toolTip(), QStringList({"ilk", "önceki", "sonraki", ""})[k]);
        // The captions come from the framework's own texts, not from the template.
        EXPECT_EQ(b->Caption(), QStringList({"İlk Kayıt", "Önceki", "Sonraki", "Son Kayıt"})[k]);
        EXPECT_EQ(b->Layout(), TsSpeedButton::blGlyphLeft);
        EXPECT_FALSE(b->font().bold());
        EXPECT_EQ(b->ShowCaption(), k == 0) << "only a button 85 wide or more shows its caption";
    }
    EXPECT_EQ(liste->navigator->Images(), &images32);
    EXPECT_FALSE(liste->kayitSayisi->isVisible());
    EXPECT_FALSE(liste->kayitSayisi->isEnabled());
    // Tab sheets get accelerators: K, then y (K is taken, a never chosen), then d (A never chosen).
    EXPECT_EQ(liste->pages->tabText(0), "&Kimlik");
    EXPECT_EQ(liste->pages->tabText(1), "Ka&yıt");
    EXPECT_EQ(liste->pages->tabText(2), "A&dres");
    // Combos without a drop-down handler get the width fitter; one with its own keeps it.
    EXPECT_TRUE(platform::HasOnDropDown(liste->plainCombo));
    // Opening and closing the popup through QComboBox fires the drop-down handler once.
    static_cast<QComboBox*>(liste->ownCombo)->showPopup();
    liste->ownCombo->hidePopup();
    EXPECT_EQ(liste->ownDropDowns, 1);
    // Filter edits speak the component's dialect; the date edit filters by day (Init's date-only).
    EXPECT_EQ(liste->dateFilter->DatabaseType, TDatabaseType::dbtSQLServer);
    EXPECT_EQ(liste->dateFilter->F_FieldType, KvFiltreEdit::dtDateOrTime);
    EXPECT_EQ(liste->timeFilter->DatabaseType, TDatabaseType::dbtSQLServer);
    EXPECT_EQ(liste->nameFilter->DatabaseType, TDatabaseType::dbtSQLServer);
    // Number edits, also on a frame, show their decimals always and format while edited.
    EXPECT_TRUE(liste->frameCalc->DecimalPlacesAlwaysShown());
    EXPECT_TRUE(liste->frameCalc->FormatOnEditing);
    EXPECT_FALSE(liste->grid->KeyVK_END);
    EXPECT_EQ(liste->grid->KvGenel, &kv);
    EXPECT_EQ(liste->flatPanel->SkinSection, "BARTITLE");
    EXPECT_EQ(liste->raisedPanel->SkinSection, "PANEL");
    EXPECT_FALSE(liste->group->autoFillBackground());
}

TEST_F(FormGoster, TabMenuFollowsTheMdiChildren)
{
    TKvTabMenu tabs;
    tabs.Active = true;
    QPointer<TCariListeF> liste;
    QPointer<TKartF> kart;
    // The seventh argument is the tab menu. Each window's object name joins FormList, and its
    // header title becomes the tab text.
    kv.FormGoster(liste, true, false, {}, {}, &tabs, false, true, nullptr, -1, false);
    kv.FormGoster(kart, true, false, {}, {}, &tabs, false, true, nullptr, -1, false);
    Settle();
    EXPECT_EQ(tabs.FormList, (QStringList{"f_CariListe", "KartF"}));
    EXPECT_EQ(tabs.tabText(0), "Cari Listesi");
    EXPECT_EQ(tabs.currentIndex(), 1);
    // A click on a tab brings its window to the front; activating a window selects its tab.
    emit tabs.tabBarClicked(0);
    EXPECT_EQ(area->currentSubWindow(), Frame(liste));
    EXPECT_EQ(tabs.currentIndex(), 0);
    area->setActiveSubWindow(Frame(kart));
    EXPECT_EQ(tabs.currentIndex(), 1);
    // The name leaves FormList only after the deferred deletion that Settle runs.
    Frame(kart)->close();
    Settle();
    EXPECT_EQ(tabs.FormList, QStringList{"f_CariListe"});
}

TEST_F(FormGoster, WithoutMdiItIsOnlyPrepared)
{
    TKvTabMenu tabs;
    tabs.Active = true;
    QPointer<TKartF> kart;
    // With the MDI flag false the window is prepared but not shown or parented. Both messages come
    // while it is alone, and neither the tab menu nor the MDI list sees it.
    kv.FormGoster(kart, false, false, {}, {}, &tabs, false, true, nullptr, -1, false);
    Settle();
    ASSERT_TRUE(kart);
    EXPECT_FALSE(kart->isVisible());
    EXPECT_EQ(kart->parentWidget(), nullptr);
    EXPECT_EQ(kart->messages, (QStringList{"5120 alone", "5142 alone"}));
    EXPECT_TRUE(tabs.FormList.isEmpty());
    EXPECT_TRUE(Children().isEmpty());
    // No frame owns the window, so the test frees it itself.
    delete kart;
}

TEST_F(FormGoster, ListWindowsGetTheFilterButtonWithItsCtrlF)
{
    QPointer<TCariListeF> liste;
    Open(liste, false, -1, &filterMenu);
    auto* button = liste->findChild<TsSpeedButton*>("Button_FiltreKaydet");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parentWidget(), liste->statusBar);
    // Worked example: x = 600 - 180 - 20 = 400, y = 3, size 180 x 17 inside the status bar.
    EXPECT_EQ(button->geometry(), QRect(600 - 180 - 20, 3, 180, 17));
    EXPECT_EQ(button->Caption(), "Filtreleme Seçenekleri");
    EXPECT_EQ(button->toolTip(), "Filtreleme Seçenekleri (Ctrl+F)");
    EXPECT_EQ(button->menu(), &filterMenu);
    // It keeps its distance from the status bar's right edge.
    liste->statusBar->resize(700, 24);
    EXPECT_EQ(button->x(), 700 - 180 - 20);

    // Ctrl+F on the window drops the menu down.
    bool dropped = false;
    // The zero timer runs at the next round of event processing. If Ctrl+F has dropped the menu,
    // the timer sees it visible and closes it, so the key click returns.
    QTimer::singleShot(0, &filterMenu, [&] {
        dropped = filterMenu.isVisible();
        filterMenu.close();
    });
    liste->nameFilter->setFocus();
    QTest::keyClick(liste->nameFilter, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(dropped);

    // No menu, or a window that is no list: no button.
    QPointer<TCariListeF> second;
    // Opened as a second instance without a menu, so no filter button is made.
    Open(second, true);
    EXPECT_EQ(second->findChild<QToolButton*>("Button_FiltreKaydet"), nullptr);
    struct TDigerF : TCariListeF {
        TDigerF() { setObjectName("F_DIGER"); }
    };
    QPointer<QWidget> upper;
    // This overload takes the class explicitly and fills a QPointer<QWidget>. "F_DIGER" shows that
    // the prefix is matched in either case.
    kv.FormGoster(kv::TFormClass::Of<TDigerF>(), upper, true, false, {}, {}, nullptr, false, true, &filterMenu, -1,
                  false);
    EXPECT_NE(upper->findChild<QToolButton*>("Button_FiltreKaydet"), nullptr) << "f_ in any case";
    QPointer<TKartF> kart;
    // A menu alone is not enough: the card's name has no "f_" prefix.
    Open(kart, false, -1, &filterMenu);
    EXPECT_EQ(kart->findChild<QToolButton*>("Button_FiltreKaydet"), nullptr);
}

TEST_F(FormGoster, AnOpenWindowIsBroughtBack)
{
    QPointer<TKartF> kart;
    TKartF* first = Open(kart);
    QPointer<TCariListeF> liste;
    Open(liste);
    Frame(first)->showMinimized();
    // A second open of an open class without "several" returns the same window. It is restored
    // from minimized, made current and sent 5121.
    EXPECT_EQ(Open(kart), first);
    EXPECT_EQ(Children().size(), 2);
    EXPECT_EQ(first->messages.last(), "5121 child");
    EXPECT_FALSE(Frame(first)->isMinimized());
    EXPECT_EQ(area->currentSubWindow(), Frame(first));

    // A check that refuses leaves everything as it was.
    QPointer<TKartF> none;
    kv.FormGoster(
        none, true, false, [](const kv::TFormClass&) { return false; }, {}, nullptr, false, true, nullptr, -1, false);
    EXPECT_FALSE(none);
    EXPECT_EQ(Children().size(), 2);
}

TEST_F(FormGoster, SeveralInstancesAndStatusCodes)
{
    QPointer<TKartF> kart;
    TKartF* one = Open(kart, true);
    TKartF* two = Open(kart, true);
    EXPECT_NE(one, two);
    // With several instances the titles are numbered in opening order. A card opened with a status
    // code keeps the plain title.
    EXPECT_EQ(one->header->Title(), "Cari Kart (1)");
    EXPECT_EQ(two->header->Title(), "Cari Kart (2)");
    EXPECT_EQ(two->windowTitle(), "Cari Kart (2)");

    // One window per status code; a descendant class counts as the class.
    QPointer<TKartF> coded;
    TKartF* five = Open(coded, true, 5);
    EXPECT_EQ(five->FormDurumKodu, 5);
    EXPECT_EQ(five->header->Title(), "Cari Kart");
    // The pointer is cleared so the second open finds the window by class and code, not through
    // the pointer. Code 5 leads back to the same window.
    coded = nullptr;
    EXPECT_EQ(Open(coded, true, 5), five);
    EXPECT_EQ(five->messages.last(), "5121 child");
    coded = nullptr;
    TKartF* six = Open(coded, true, 6);
    EXPECT_NE(six, five);
    EXPECT_EQ(kv.FindFormClass(TKartF::staticMetaObject, 6), six);
    // With several windows of the class, the oldest with a matching code is returned; here that is
    // the first card opened with -1.
    EXPECT_EQ(kv.FindFormClass(TKartF::staticMetaObject, -1), one) << "oldest first";
    // No TFaturaKartF is open yet, and a search for a descendant class does not match its base
    // class.
    EXPECT_EQ(kv.FindFormClass(TFaturaKartF::staticMetaObject, -1), nullptr);
    QPointer<TFaturaKartF> fatura;
    Open(fatura, true, 7);
    EXPECT_EQ(kv.FindFormClass(TKartF::staticMetaObject, 7), fatura.data());
    // Skipping the lookup opens another window with the same code.
    coded = nullptr;
    // The last argument skips the lookup, so a new window is made even though one with code 5 is
    // open. FindFormClass still returns the older one.
    kv.FormGoster(coded, true, true, {}, {}, nullptr, false, true, nullptr, 5, true);
    EXPECT_NE(coded.data(), five);
    EXPECT_EQ(kv.FindFormClass(TKartF::staticMetaObject, 5), five);
}

TEST_F(FormGoster, ShortcutsComeFromTheFiles)
{
    // Section "KartF" and key "Kaydet" match the card's object name and the action's text.
    const QString formFile = kv.KisayolDizini() + "ShortCuts.ini";
    platform::TIniFile(formFile).WriteString("KartF", "Kaydet", "Ctrl+K");
    {
        QFile db(kv.KisayolDizini() + "Database.ini");
        ASSERT_TRUE(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Written raw with CRLF and no section header. It binds only NEXT, so the card's DsNext
        // gets Ctrl+PgDn and dspost gets no key.
        db.write("NEXT=Ctrl+PgDn\r\n");  // POST missing: no shortcut
    }
    QPointer<TKartF> kart;
    Open(kart);
    EXPECT_EQ(Keys(kart->kaydet), "Ctrl+K");
    EXPECT_EQ(Keys(kart->dsNext), "Ctrl+PgDn");
    EXPECT_EQ(Keys(kart->dsPost), "");
    // Opening the card is expected to turn the 32-pixel template's next-button hint into the key
    // text in parentheses, with a leading space.
    EXPECT_EQ(nav32.Hints().value(TsDBNavigator::nbNext), " (Ctrl+PgDn)");

    // The shortcut works on its own window only, also with a second card open.
    QPointer<TKartF> other;
    TKartF* second = Open(other, true);
    int saved = 0, savedSecond = 0;
    // Two cards with the same key: the key pressed on the first card's widget must trigger only
    // that card's action.
    QObject::connect(kart->kaydet, &QAction::triggered, [&] { ++saved; });
    QObject::connect(second->kaydet, &QAction::triggered, [&] { ++savedSecond; });
    area->setActiveSubWindow(Frame(kart));
    kart->other->setFocus();
    QTest::keyClick(kart->other, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(savedSecond, 0);

    // Edited and saved, the file is read again by the next window.
    platform::TIniFile(formFile).WriteString("KartF", "Kaydet", platform::ShortCutToText(QKeySequence("Shift+F5")));
    Frame(kart)->close();
    Settle();
    kart = nullptr;
    Open(kart);
    EXPECT_EQ(Keys(kart->kaydet), "Shift+F5");
}

// A key the user gave to two actions of a window runs the first of them, as it did before the
// second got it.
TEST_F(FormGoster, AKeyGivenTwiceRunsTheFirstAction)
{
    // Alt+F2 is given to Kaydet, and the card's dspost action also ends up with Alt+F2 (checked
    // below).
    platform::TIniFile(kv.KisayolDizini() + "ShortCuts.ini").WriteString("KartF", "Kaydet", "Alt+F2");
    QPointer<TKartF> kart;
    Open(kart);
    ASSERT_EQ(Keys(kart->kaydet), "Alt+F2");
    ASSERT_EQ(Keys(kart->dsPost), "Alt+F2");
    int saved = 0, posted = 0;
    QObject::connect(kart->kaydet, &QAction::triggered, [&] { ++saved; });
    QObject::connect(kart->dsPost, &QAction::triggered, [&] { ++posted; });
    kart->other->setFocus();
    // Pressed twice to show the choice holds on repeated presses, not only the first.
    for (int press = 0; press < 2; ++press)
        QTest::keyClick(kart->other, Qt::Key_F2, Qt::AltModifier);
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(posted, 0);
}

TEST_F(FormGoster, ClosingACardWithUnsavedChangesAsks)
{
    QPointer<TKartF> kart;
    Open(kart);
    // At rest it closes unasked.
    kv.SetCevap(99);
    Frame(kart)->close();
    Settle();
    EXPECT_FALSE(kart);
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(kv.Cevap(), 99);

    struct Case {
        int answer;
        bool closes;
        const char* stored;
    };
    // Cancel keeps the window and its edit. No closes and cancels the edit, so "Ayşe" stays. Yes
    // posts, so "Fatma" is stored. Each answer is tried through the MDI frame and through the form
    // itself.
    for (const Case& c : {Case{platform::IDCANCEL, false, "Ayşe"}, Case{platform::IDNO, true, "Ayşe"},
                          Case{platform::IDYES, true, "Fatma"}}) {
        for (bool throughFrame : {true, false}) {
            boxes.shown.clear();
            Open(kart);
            kart->table.Edit();
            kart->table.FieldByName("AD")->SetAsString("Fatma");
            boxes.answers = {c.answer};
            // What the record holds once the edit ends (posted or cancelled).
            TJvMemoryData* table = &kart->table;
            QString stored;
            // The table is the connection's context, so the connection ends with the table. It
            // captures the field value once the edit has ended.
            QObject::connect(table, &TDataSet::StateChanged, table, [&] {
                if (table->State() == dsBrowse)
                    stored = table->FieldByName("AD")->AsString();
            });
            throughFrame ? Frame(kart)->close() : kart->close();
            Settle();
            EXPECT_EQ(boxes.shown.size(), 1) << c.answer << throughFrame;
            EXPECT_EQ(kv.Cevap(), c.answer);
            EXPECT_EQ(bool(kart), !c.closes) << c.answer << throughFrame;
            if (kart) {
                EXPECT_TRUE(Frame(kart)->isVisible());
                // The edit is cancelled first so the cleanup close asks nothing and Children() is
                // empty before the next round.
                kart->table.Cancel();
                Frame(kart)->close();
                Settle();
            } else {
                EXPECT_EQ(stored, c.stored);
            }
            EXPECT_TRUE(Children().isEmpty());
        }
    }
    EXPECT_EQ(boxes.shown.first().text, "Kart üzerindeki değişiklikleri kaydetmek ister misiniz?");
}

TEST_F(FormGoster, ACardWhoseSaveFailsStaysWithItsChanges)
{
    testsupport::CapturedExceptions errors;
    QPointer<TKartF> kart;
    Open(kart);
    kart->table.Edit();
    kart->table.FieldByName("AD")->SetAsString("Fatma");
    // The exception is raised before the post, so the record stays in edit with its new value.
    kart->table.BeforePost = [](TDataSet*) { throw EDatabaseError("lock conflict on no wait transaction"); };
    boxes.answers = {platform::IDYES};
    Frame(kart)->close();
    Settle();
    // The error is reported through the captured exceptions, and the close is refused despite the
    // Yes answer.
    ASSERT_TRUE(kart) << "the window stays when its record could not be saved";
    EXPECT_TRUE(Frame(kart)->isVisible());
    EXPECT_EQ(kart->table.State(), dsEdit);
    EXPECT_EQ(kart->table.FieldByName("AD")->AsString(), "Fatma");
    EXPECT_EQ(errors.messages, QStringList{"lock conflict on no wait transaction"});
    EXPECT_EQ(kv.Cevap(), platform::IDYES);
}

TEST_F(FormGoster, APlacementThatCannotBeWrittenStillAsksBeforeClosing)
{
    testsupport::CapturedExceptions errors;
    QPointer<TKartF> kart;
    Open(kart);
    kart->table.Edit();
    kart->table.FieldByName("AD")->SetAsString("Fatma");
    boxes.answers = {platform::IDCANCEL};
    {
        // Inside this scope, writes of any size fail, so writing the placement fails during the
        // close. Leaving the scope lifts the limit before the checks.
        testsupport::ScopedFileSizeLimit diskFull(0);
        Frame(kart)->close();
        Settle();
    }
    ASSERT_TRUE(kart) << "closed without asking";
    EXPECT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(kart->table.State(), dsEdit);
    EXPECT_EQ(kart->table.FieldByName("AD")->AsString(), "Fatma");
    EXPECT_EQ(errors.messages.size(), 1) << "the failed write is reported";
}

TEST_F(FormGoster, PlacementIsRestored)
{
    QPointer<TKartF> kart;
    Open(kart);
    Frame(kart)->setGeometry(40, 50, 380, 240);
    Frame(kart)->close();
    Settle();
    // The placement file is named after the class ("TKartF.ini"), while its section is the object
    // name "KartF".
    const QString file = kv.FormAyarDizini() + "TKartF.ini";
    EXPECT_TRUE(QFile::exists(file));

    Open(kart);
    EXPECT_EQ(Frame(kart)->geometry(), QRect(40, 50, 380, 240));
    Frame(kart)->close();
    Settle();

    // Outside the MDI area the file is not followed.
    platform::TIniFile(file).WriteInteger("KartF", "Left", 5000);
    Open(kart);
    EXPECT_NE(Frame(kart)->x(), 5000);
    EXPECT_TRUE(area->viewport()->rect().intersects(Frame(kart)->geometry()));
}

TEST_F(FormGoster, TitleBarDoubleClickMaximizesAndRestores)
{
    QPointer<TKartF> kart;
    Open(kart);
    // A double click on the header toggles maximize.
    QTest::mouseDClick(kart->header, Qt::LeftButton);
    EXPECT_TRUE(Frame(kart)->isMaximized());
    QTest::mouseDClick(kart->header, Qt::LeftButton);
    EXPECT_FALSE(Frame(kart)->isMaximized());

    // Without the maximize button it stays as it is; a maximized window does not make it open
    // maximized either.
    Frame(kart)->showMaximized();
    QPointer<TSabitKartF> sabit;
    Open(sabit);
    EXPECT_FALSE(kv::HasMaximizeIcon(sabit));
    EXPECT_FALSE(Frame(sabit)->isMaximized());
    EXPECT_FALSE(Frame(kart)->isMaximized());
    QTest::mouseDClick(sabit->header, Qt::LeftButton);
    EXPECT_FALSE(Frame(sabit)->isMaximized());
}

TEST_F(FormGoster, ChildFormCloseClosesEveryChild)
{
    QPointer<TKartF> a, b;
    QPointer<TCariListeF> c;
    Open(a);
    Open(b, true);
    Open(c);
    // Every child closes without a question because no record is in edit, so the call returns
    // true.
    EXPECT_TRUE(kv.ChildFormClose(&main));
    EXPECT_TRUE(Children().isEmpty());
    EXPECT_FALSE(a || b || c);

    // A child that will not close: false once 3000 ms have passed; the others are gone.
    testsupport::FixedClock clock(QDateTime::currentDateTime());
    clock.tickStep = 400;
    Open(a);
    Open(b, true);
    // Putting b's table in edit makes its close check ask. Three Cancel answers refuse every
    // question it gets, so b stays while a closes.
    b->table.Edit();
    boxes.answers = {platform::IDCANCEL, platform::IDCANCEL, platform::IDCANCEL};
    EXPECT_FALSE(kv.ChildFormClose(&main));
    EXPECT_EQ(Children(), QList<QWidget*>{b.data()});
    EXPECT_FALSE(a);
    // The edit is cancelled so the fixture's teardown finds b at rest.
    b->table.Cancel();
}

TEST_F(FormGoster, FormBoyutlandirFitsTheMainWindow)
{
    const QSize client = area->viewport()->size();
    const int bar = main.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    struct Case {
        quint16 mode;
        bool maximize;
        QSize size;
        bool maximizeButton;
        bool maximized;
    };
    // Mode 1: client minus 5 by 28, no maximize or close button. Mode 2: the same size when
    // restored, with the button, and maximized. Mode 3: minus scroll-bar extents, 5 and 20. Mode
    // 7: keeps 410 x 290. Example: an 800 x 600 viewport gives 795 x 572 in mode 1.
    const Case cases[] = {
        {1, false, {client.width() - 5, client.height() - 28}, false, false},
        {2, true, {client.width() - 5, client.height() - 28}, true, true},
        {3, false, {client.width() - bar - 5, client.height() - bar - 20}, false, false},
        {7, false, {410, 290}, true, false},
    };
    for (const Case& c : cases) {
        QPointer<TKartF> kart;
        Open(kart, true);
        QWidget* frame = Frame(kart);
        // The frame is moved and sized before each call, so every mode is seen moving the frame to
        // 0,0 and mode 7 keeps exactly this size.
        frame->setGeometry(30, 30, 410, 290);
        kv.FormBoyutlandir(kart, c.mode, c.maximize);
        EXPECT_EQ(frame->pos(), QPoint(0, 0)) << c.mode;
        EXPECT_EQ(kv::HasMaximizeIcon(kart), c.maximizeButton) << c.mode;
        EXPECT_EQ(frame->isMaximized(), c.maximized) << c.mode;
        // A maximized frame is restored first, so the size it would have when not maximized can be
        // checked.
        if (c.maximized)
            frame->showNormal();
        EXPECT_EQ(frame->size(), c.size) << c.mode;
        if (c.mode == 3) {
            // In mode 3 the size from before the call, 410 x 290, becomes the minimum.
            EXPECT_EQ(frame->minimumSize(), QSize(410, 290));
        }
        EXPECT_EQ(frame->windowFlags().testFlag(Qt::WindowCloseButtonHint), c.mode != 1) << c.mode;
    }
}

TEST_F(FormGoster, EnterMovesOnAndTheApostropheIsSwallowed)
{
    QPointer<TKartF> kart;
    Open(kart);
    auto* combo = new QComboBox(kart);
    combo->addItems({"bir", "iki"});
    kart->layout()->addWidget(combo);
    // The key preview passes each typed character to KeyPressKontrol by reference, so the
    // component can change it or drop it before the edit sees it.
    platform::SetKeyPreview(kart, [this](QObject* sender, QChar& key) { kv.KeyPressKontrol(sender, key); });

    kart->other->setFocus();
    QTest::keyClicks(kart->other, "O'Brien");
    EXPECT_EQ(kart->other->text(), "OBrien");
    // Return on the plain edit moves the focus to the next control, the combo added to the layout
    // after it.
    QTest::keyClick(kart->other, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(kart->focusWidget(), combo);

    // Enter in an open list chooses the item; the focus stays.
    combo->showPopup();
    QTest::keyClick(combo->view(), Qt::Key_Down);
    // While the list is open, Return chooses the item instead of moving the focus.
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(kart->focusWidget(), combo);
    EXPECT_EQ(combo->currentIndex(), 1);
}

TEST_F(FormGoster, CtrlTabTurnsPagesInsteadOfWindows)
{
    QPointer<TKartF> kart;
    Open(kart);
    QPointer<TCariListeF> liste;
    Open(liste);
    liste->nameFilter->setFocus();
    // The focus is inside the page control, so Ctrl+Tab turns to the next sheet instead of
    // activating the other MDI window.
    QTest::keyClick(liste->nameFilter, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(liste->pages->currentIndex(), 1);
    EXPECT_EQ(area->currentSubWindow(), Frame(liste));
    // The new sheet has the focus; Ctrl+Shift+Tab goes back.
    EXPECT_EQ(QApplication::focusWidget(), liste->pages->widget(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(liste->pages->currentIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(liste->pages->currentIndex(), 2) << "round from the first";

    // Outside a page control Ctrl+Tab still switches windows.
    liste->plainCombo->setFocus();
    // The plain combo is outside the page control, so Ctrl+Tab goes to the other window, the card,
    // and the sheet stays at 2.
    QTest::keyClick(liste->plainCombo, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(liste->pages->currentIndex(), 2);
    EXPECT_EQ(area->currentSubWindow(), Frame(kart));
}

// A list window on the Firebird server: the form's key preview swallows the apostrophe of a typed
// name, so the list finds the name without it.
TEST_F(FormGosterFirebird, TypedApostropheNeverReachesTheList)
{
    TADConnection connection;
    testsupport::OpenTestFirebird(connection);
    // A unique table name per run keeps runs apart on the shared server. The table is dropped at
    // the end.
    const QString table = testsupport::UniqueTestTableName("T_FRM_");
    connection.ExecSQL(QStringLiteral("CREATE TABLE %1 (ID INTEGER, ADI VARCHAR(20))").arg(table));
    // The doubled quote stores O'Brien. Together with OBrien and Brien, the filter must match
    // exactly one row.
    for (const char* row : {"1, 'O''Brien'", "2, 'OBrien'", "3, 'Brien'"})
        connection.ExecSQL(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, row));

    QPointer<TCariListeF> liste;
    Open(liste);
    platform::SetKeyPreview(liste, [this](QObject* sender, QChar& key) { kv.KeyPressKontrol(sender, key); });
    TKvFiltreEdit* filter = liste->nameFilter;
    filter->F_FieldName = "T.ADI";
    // No upper-casing, so the filter compares the typed text as it stands.
    filter->F_UpperType = KvFiltreEdit::sutYok;
    liste->pages->setCurrentIndex(0);
    filter->setFocus();
    QTest::keyClicks(filter, "O'Brien");
    QTest::keyClick(filter, Qt::Key_Return);

    TKvAdQuery query;
    query.SetConnection(&connection);
    query.SQL.SetText(QStringLiteral("SELECT T.ID, T.ADI FROM %1 T WHERE 1=1").arg(table));
    // The filter's code is appended after WHERE 1=1. Since the apostrophe never reached the edit,
    // its text is "OBrien" and only that row matches.
    query.SQL.Add(filter->GetFilterCode("", ""));
    query.Open();
    EXPECT_EQ(filter->Text(), "OBrien");
    ASSERT_FALSE(query.IsEmpty());
    EXPECT_EQ(query.FieldByName("ADI")->AsString(), "OBrien");
    query.Next();
    EXPECT_TRUE(query.Eof());
    query.Close();
    testsupport::DropTestTable(connection, table);
}

TEST(FormFramework, AcceleratorsSkipTakenAndTurkishLetters)
{
    // Blanks, A, a and the Turkish letters are never chosen; a caption of those only gets "&" at its
    // end. A letter taken in either case is passed over, unless it is the last one.
    const struct {
        QStringList captions;
        QStringList marked;
    } table[] = {
        {{"Kimlik", "Kayıt", "Adres"}, {"&Kimlik", "Ka&yıt", "A&dres"}},
        {{"Genel", "gider"}, {"&Genel", "g&ider"}},
        {{"Ab", "Bb"}, {"A&b", "B&b"}},
        {{"Çağ", "Aşı"}, {"Çağ&", "Aşı&"}},
        {{"", "X", "X"}, {"&", "&X", "&X"}},
        {{"İşçi Ücreti", "Rapor"}, {"İşç&i Ücreti", "&Rapor"}},
    };
    for (const auto& c : table) {
        // A fresh list per row, so taken letters build up only across the captions of one row.
        QStringList list;
        for (int i = 0; i < c.captions.size(); ++i)
            EXPECT_EQ(kv::AccelCaption(c.captions[i], list), c.marked[i]) << c.captions.join(',').toStdString();
    }
    QStringList list;
    // "Çağ" has no letter that may be chosen. The index returned is 4, one more than its three
    // characters, and a null character is recorded in the list.
    EXPECT_EQ(kv::GetAccelCharIndex("Çağ", list), 4);
    EXPECT_EQ(list, QStringList{QString(QChar(0))});
}

#include "FormsTest.moc"
