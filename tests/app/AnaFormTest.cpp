// The main window: its layout tables, the close question, the Help items, the handlers' wiring and
// the hover highlighting, driven with real events on the offscreen platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <iterator>
#include <utility>

#include "app/AnaFormU.h"
#include "app/BilgiFormU.h"
#include "app/Genel.h"
#include "app/GrupFormU.h"
#include "components/KVFormHeader.h"
#include "general/KvGenelU.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Shell.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TShape.h"
#include "platform/ui/TsBitBtn.h"
#include "platform/ui/TsLabelFX.h"
#include "tests/support/UiDoubles.h"

using testsupport::RecordingMessageBoxes;
using testsupport::RecordingShell;
using testsupport::ScopedMessageBoxes;
using testsupport::ScopedShell;

namespace {

// An expected state for each element number, kept apart from the form's own tables: 35 is in
// sivilar and gives SIVI, 43 gives YAPAY, 100 gives YAPAY because it is at least 95, 104 gives
// KATI because it is excluded from that range, and 26 falls through to KATI.
int BeklenenDurum(int z)
{
    static const QList<int> gazlar = {1, 2, 7, 8, 9, 10, 17, 18, 36, 54, 86};
    static const QList<int> sivilar = {35, 80};
    if (gazlar.contains(z))
        return GAZ;
    if (sivilar.contains(z))
        return SIVI;
    // Rutherfordium stands on the solid shape of its column in the design.
    if (z == 43 || z == 61 || (z >= 95 && z != 104))
        return YAPAY;
    return KATI;
}

// A window with the message boxes and the shell replaced, freed at the end unless a test closed it.
class AnaFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TAnaF;
        form->show();
        // Waits until the window is really exposed before any real mouse or key event is sent to
        // it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    // form is a QPointer that becomes null when a close has already deleted the window, and
    // deleting a null pointer does nothing.
    void TearDown() override { delete form.data(); }

    TsBitBtn* Buton(int z) const { return form->ElementButonu(z); }
    // Moving the pointer to this spot is how the hover cases send the leave events of the panels
    // and legend buttons.
    QPoint Disari() const { return QPoint(20, 480); }  // an empty spot of the client area

    // The recording message boxes and shell are members, so every question the window asks and
    // every file or address it opens can be checked.
    RecordingMessageBoxes boxes;
    ScopedMessageBoxes boxGuard{&boxes};
    RecordingShell shell;
    ScopedShell shellGuard{&shell};
    QPointer<TAnaF> form;
};

}  // namespace

TEST_F(AnaFormTest, CaptionTitleBarAndClientArea)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Korvanta Tabulix s3.02.01f"));
    // The status bar starts at 487 and is 24 tall, which ends at 511, the client area's full
    // height, while the header fills the top 51 pixels across the full width of 833.
    EXPECT_EQ(form->Istemci()->size(), QSize(833, 511));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    TKVFormHeader* h = form->KVFormHeader1;
    EXPECT_EQ(h->geometry(), QRect(0, 0, 833, 51));
    EXPECT_EQ(h->Title(), QStringLiteral("Korvanta Tabulix"));
    EXPECT_EQ(h->TitleFontColor(), QColor(36, 44, 53));
    EXPECT_EQ(h->ImageList(), form->Image3232);
    EXPECT_EQ(h->ImageIndex(), 15);
    EXPECT_EQ(h->SkinSection, QStringLiteral("TOOLBAR"));
    EXPECT_EQ(form->Image3232->Count(), 16);
    EXPECT_EQ(form->Image3232->Width(), 32);
    EXPECT_EQ(form->sStatusBar3->geometry(), QRect(0, 487, 833, 24));
    ASSERT_NE(KvGenel, nullptr);
    // The global service object is created by the window and parented to it, so it is freed
    // together with the window.
    EXPECT_EQ(KvGenel->parent(), form.data());
    EXPECT_TRUE(KvGenel->SadeceTarih());
}

// The layout itself, as the design gives it: every element once, no two in one place, the anchors
// of the long-form table and the lower rows, and the colours of states and categories.
TEST(TabloDuzeni, EveryElementHasItsOwnPlaceAndTheDesignsAnchors)
{
    // Counts each number found in the long table, where 0 marks an empty cell and is skipped, and
    // in every lower row's ilk..son range; exactly the numbers 1..116 must appear, each of them
    // once.
    QMap<int, int> seen;
    for (const auto& periyot : Tablo::UzunTablo)
        for (int z : periyot)
            if (z)
                ++seen[z];
    for (const Tablo::AltSira& sira : Tablo::AltSiralar)
        for (int z = sira.ilk; z <= sira.son; ++z)
            ++seen[z];
    ASSERT_EQ(seen.size(), 116);
    EXPECT_EQ(seen.firstKey(), 1);
    EXPECT_EQ(seen.lastKey(), 116);
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key() << " placed twice";

    // Every button rectangle is 35 by 35 and is checked against all the earlier ones, so no two
    // elements overlap.
    QSet<QRect> places;
    for (int z = 1; z <= 116; ++z) {
        const QRect r = Tablo::ButonKonumu(z);
        EXPECT_EQ(r.size(), QSize(35, 35)) << z;
        for (const QRect& other : std::as_const(places))
            EXPECT_FALSE(r.intersects(other)) << z;
        places.insert(r);
    }
    // Fixed top-left corners from the design: elements 1 and 2 both stand at y 103, at x 109 and
    // 772, which are the two ends of the first row.
    const struct {
        int z;
        QPoint at;
    } anchors[] = {{1, {109, 103}},  {2, {772, 103}},   {26, {382, 220}},  {57, {187, 298}},  {72, {226, 298}},
                   {89, {187, 337}}, {104, {226, 337}}, {113, {577, 337}}, {115, {653, 337}}, {116, {692, 337}},
                   {58, {265, 397}}, {71, {772, 397}},  {90, {265, 436}},  {103, {772, 436}}};
    for (const auto& a : anchors)
        EXPECT_EQ(Tablo::ButonKonumu(a.z).topLeft(), a.at) << a.z;

    // The four category counts, 91 + 11 + 6 + 8 = 116, cover every element, so KategorisiOf leaves
    // no element outside these four categories.
    const QMap<Tablo::Kategori, std::pair<int, QColor>> kategoriler = {
        {Tablo::Kategori::Metal, {91, QColor(0, 0, 255)}},
        {Tablo::Kategori::Ametal, {11, QColor(0, 206, 206)}},
        {Tablo::Kategori::Soygaz, {6, QColor(255, 0, 0)}},
        {Tablo::Kategori::YariMetal, {8, QColor(0, 128, 0)}}};
    QMap<Tablo::Kategori, int> counts;
    for (int z = 1; z <= 116; ++z)
        ++counts[Tablo::KategorisiOf(z)];
    for (auto it = kategoriler.cbegin(); it != kategoriler.cend(); ++it) {
        EXPECT_EQ(counts.value(it.key()), it.value().first);
        EXPECT_EQ(Tablo::KategoriRengi(it.key()), it.value().second);
    }
    EXPECT_EQ(Tablo::KategorisiOf(1), Tablo::Kategori::Ametal);
    EXPECT_EQ(Tablo::KategorisiOf(85), Tablo::Kategori::YariMetal);
    EXPECT_EQ(Tablo::KategorisiOf(86), Tablo::Kategori::Soygaz);
    EXPECT_EQ(Tablo::DurumRengi(KATI), QColor(0, 0, 160));
    EXPECT_EQ(Tablo::DurumRengi(SIVI), QColor(0, 128, 0));
    EXPECT_EQ(Tablo::DurumRengi(GAZ), QColor(255, 0, 0));
    EXPECT_EQ(Tablo::DurumRengi(YAPAY), QColor(255, 106, 255));
}

TEST_F(AnaFormTest, ElementButtonsStandWhereTheLayoutSaysWithTheirTexts)
{
    for (int z = 1; z <= 116; ++z) {
        // ASSERT stops the test at the first missing button, because the checks after it would
        // dereference null.
        TsBitBtn* b = Buton(z);
        ASSERT_NE(b, nullptr) << z;
        EXPECT_EQ(b->geometry(), Tablo::ButonKonumu(z)) << z;
        EXPECT_EQ(b->Tag, z);
        // Comparing meta-objects requires the exact TsBitBtn class, not a subclass of it.
        EXPECT_EQ(b->metaObject(), &TsBitBtn::staticMetaObject);
        // ElementTablosu is zero-based, so element z reads entry z - 1; the caption is the number,
        // then CR LF, then the symbol.
        EXPECT_EQ(b->Caption(), QString::number(z) + "\r\n" + QString::fromUtf8(ElementTablosu[z - 1].Sembol));
        EXPECT_EQ(b->Hint(), Tablo::ButonIpucu(z)) << z;
        EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_TRUE(b->ShowHint);
        EXPECT_TRUE(b->CustomFont);
    }
    EXPECT_EQ(Buton(81)->Caption(), QStringLiteral("81\r\nTl"));
    // The design's own spellings of some hints.
    EXPECT_EQ(Buton(13)->Hint(), QStringLiteral("Aliminyum"));
    EXPECT_EQ(Buton(89)->Hint(), QStringLiteral("Aktinium"));
    EXPECT_EQ(Buton(115)->Hint(), QStringLiteral("Ununpentiyum"));
}

TEST_F(AnaFormTest, CategoryColoursOfButtonsAndLegend)
{
    for (int z = 1; z <= 116; ++z) {
        const QColor beklenen = Tablo::KategoriRengi(z);
        EXPECT_EQ(Buton(z)->FontColor(), beklenen) << z;
        // The skin keeps each button's own colour.
        EXPECT_EQ(Buton(z)->PaintedFontColor(), beklenen) << z;
    }
    // The legend buttons are paired with LejantTablosu by index, so the list order must match the
    // table order.
    const QList<TsBitBtn*> fields = {form->sBitBtn3, form->sBitBtn4, form->sBitBtn5, form->sBitBtn6};
    ASSERT_EQ(fields.size(), int(std::size(Tablo::LejantTablosu)));
    for (int i = 0; i < fields.size(); ++i) {
        const Tablo::LejantTanimi& l = Tablo::LejantTablosu[i];
        TsBitBtn* b = fields[i];
        ASSERT_NE(b, nullptr) << l.ad;
        EXPECT_EQ(b->objectName(), QString::fromLatin1(l.ad));
        EXPECT_EQ(b->Caption(), QString::fromUtf8(l.baslik));
        EXPECT_EQ(b->FontColor(), Tablo::KategoriRengi(l.kategori));
        EXPECT_EQ(b->geometry(), QRect(l.left, 102, 60, l.height));
        // Tag 333 lies outside 1..116, so a legend button's tag can never be mistaken for an
        // element number.
        EXPECT_EQ(b->Tag, 333);
        EXPECT_EQ(b->SkinSection, QStringLiteral("PANEL"));
    }
    // The trailing space before CR LF is part of the expected caption.
    EXPECT_EQ(form->sBitBtn6->Caption(), QString::fromUtf8("Yarı \r\nMetal"));
}

TEST_F(AnaFormTest, StatePanelsAndShapesCoverEveryElementOnce)
{
    const QList<TPanel*> panels = {form->Panel1, form->Panel2, form->Panel3, form->Panel4};
    for (const Tablo::PanelTanimi& p : Tablo::PanelTablosu) {
        // Each panel is looked up by its table name under the client area and must be one of the
        // form's four panel members.
        auto* panel = form->Istemci()->findChild<TPanel*>(QString::fromLatin1(p.ad));
        ASSERT_NE(panel, nullptr) << p.ad;
        EXPECT_TRUE(panels.contains(panel)) << p.ad;
        EXPECT_EQ(panel->Caption(), QString::fromLatin1(p.baslik));
        EXPECT_EQ(panel->geometry(), QRect(p.left, 140, 60, 25));
        EXPECT_EQ(panel->Tag, p.durum);
        EXPECT_EQ(panel->Color(), Tablo::DurumRengi(p.durum));
        EXPECT_EQ(panel->FontColor(), QColor(Qt::white));
    }
    const QList<TShape*> shapes = form->Sekiller();
    ASSERT_EQ(shapes.size(), int(std::size(Tablo::SekilTablosu)));
    for (const Tablo::SekilTanimi& s : Tablo::SekilTablosu)
        EXPECT_EQ(form->Sekil(QString::fromLatin1(s.ad))->geometry(), QRect(s.left, s.top, s.width, s.height)) << s.ad;
    // Each shape's Tag is a state that must match a panel; the brush takes that panel's colour,
    // and the pen does too except for SIVI shapes, whose pen is (0, 191, 0).
    for (TShape* s : shapes) {
        const TPanel* same = nullptr;
        for (TPanel* p : panels)
            if (p->Tag == s->Tag)
                same = p;
        ASSERT_NE(same, nullptr) << s->objectName().toStdString();
        EXPECT_EQ(s->BrushColor(), same->Color());
        EXPECT_EQ(s->PenColor(), s->Tag == SIVI ? QColor(0, 191, 0) : same->Color());
    }
    // Every element's cell (its button grown by 2) lies in exactly one shape, of the element's state.
    const QObjectList order = form->Istemci()->children();
    for (int z = 1; z <= 116; ++z) {
        // The cell is the button grown by 2 on each side, 39 by 39; any shape touching it must
        // contain it wholly, and only one shape may touch it.
        const QRect cell = Buton(z)->geometry().adjusted(-2, -2, 2, 2);
        QList<TShape*> covering;
        for (TShape* s : shapes)
            if (s->geometry().intersects(cell)) {
                EXPECT_TRUE(s->geometry().contains(cell)) << z << " half in " << s->objectName().toStdString();
                covering << s;
            }
        ASSERT_EQ(covering.size(), 1) << z;
        EXPECT_EQ(covering[0]->Tag, BeklenenDurum(z)) << z;
        // Sibling widgets that come earlier in children() are painted underneath later ones, so a
        // shape's index must be lower than its button's.
        EXPECT_LT(order.indexOf(covering[0]), order.indexOf(Buton(z))) << "shape above button " << z;
    }
}

TEST_F(AnaFormTest, GroupLabelsOpenTheGroupWindowOnce)
{
    struct G {
        QString name;
        TGrupFormF::TGrup grup;
    };
    const QList<G> groups = {{"sLabelFX9", TGrupFormF::TGrup::Grup1A},  {"sLabelFX12", TGrupFormF::TGrup::Grup2A},
                             {"sLabelFXB7", TGrupFormF::TGrup::GrupB},  {"sLabelFXA14", TGrupFormF::TGrup::Grup3A6A},
                             {"sLabelFX26", TGrupFormF::TGrup::Grup7A}, {"sLabelFX27", TGrupFormF::TGrup::Grup8A}};
    QStringList headers;
    // Collects the group header labels in findChildren order and checks all 18 texts in that
    // order, including the three 8B headers.
    for (auto* label : form->Istemci()->findChildren<TsLabelFX*>())
        if (label->objectName().startsWith("sLabelFX"))
            headers << label->text();
    EXPECT_EQ(headers, QStringList({"1A", "2A", "3B", "4B", "5B", "6B", "7B", "8B", "8B", "8B", "1B", "2B", "3A", "4A",
                                    "5A", "6A", "7A", "8A"}));
    TGrupFormF* first = nullptr;
    for (const G& g : groups) {
        auto* label = form->Istemci()->findChild<TsLabelFX*>(g.name);
        ASSERT_NE(label, nullptr) << g.name.toStdString();
        bool shown = false;
        QString heading;
        // The click opens the group window modally, so this zero timer runs inside its loop,
        // records what is shown and rejects the window, letting mouseClick return.
        QTimer::singleShot(0, [&] {
            shown = form->GrupFormF() && form->GrupFormF()->isVisible();
            if (auto* h = form->GrupFormF()->findChild<QLabel*>("GrupBaslik"))
                heading = h->text();
            form->GrupFormF()->reject();
        });
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_TRUE(shown) << g.name.toStdString();
        EXPECT_EQ(heading, GrupBasligi(g.grup)) << g.name.toStdString();
        if (!first)
            first = form->GrupFormF();
        // Every label opens the same group window object, so the window is made once and then
        // reused.
        EXPECT_EQ(form->GrupFormF(), first);
    }
}

TEST_F(AnaFormTest, ElementButtonOpensTheDetailWindowAndOnlyButtonsMay)
{
    // Made when first needed, not with the main window (which shows neither window), then reused.
    EXPECT_EQ(form->BilgiFormF(), nullptr);
    EXPECT_EQ(form->GrupFormF(), nullptr);
    TBilgiFormF* first = nullptr;
    // Elements from several places in the layout all open one detail window, which is made on the
    // first click and reused afterwards.
    for (int z : {1, 26, 113, 116}) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            shown = form->BilgiFormF()->isVisible();
            form->BilgiFormF()->reject();
        });
        QTest::mouseClick(Buton(z), Qt::LeftButton);
        EXPECT_TRUE(shown) << z;
        if (!first)
            first = form->BilgiFormF();
        EXPECT_EQ(form->BilgiFormF(), first);
    }
    EXPECT_EQ(form->GrupFormF(), nullptr);
    QObject notAButton;
    // DetayGoster accepts only element buttons; any other sender throws platform::Exception.
    EXPECT_THROW(form->DetayGoster(&notAButton), platform::Exception);
}

TEST_F(AnaFormTest, CloseQuestionOnEveryWayOut)
{
    // Cancel keeps the window: the close box, Esc and "Programdan Çık".
    const auto expectQuestion = [&](int count) {
        // Checks that the given number of questions has been asked so far and that the last one
        // has the close text, caption and flags.
        ASSERT_EQ(boxes.shown.size(), count);
        EXPECT_EQ(boxes.shown.last().text, QStringLiteral("Programı kapatmak istiyor musunuz?"));
        EXPECT_EQ(boxes.shown.last().caption, QStringLiteral("Soru"));
        EXPECT_EQ(boxes.shown.last().flags, 33u);
    };
    // Three cancel answers, one for each of the three ways out tried below.
    boxes.answers = {platform::IDCANCEL, platform::IDCANCEL, platform::IDCANCEL};
    // Closing through the window handle sends the same close event as the close box.
    form->windowHandle()->close();
    expectQuestion(1);
    EXPECT_TRUE(form && form->isVisible());

    // Escape reaches the form only while it is the active window.
    form->activateWindow();
    QApplication::setActiveWindow(form);
    QTest::keyClick(form, Qt::Key_Escape);
    expectQuestion(2);
    EXPECT_TRUE(form && form->isVisible());

    form->ProgramdanCik1->trigger();
    expectQuestion(3);
    EXPECT_TRUE(form && form->isVisible());
    EXPECT_NE(KvGenel, nullptr);

    // OK ends it: the window, the detail and group windows it made and the service object go.
    QTimer::singleShot(0, [&] { form->BilgiFormF()->reject(); });
    form->RxSpeedButton1Click(Buton(1));
    QTimer::singleShot(0, [&] { form->GrupFormF()->reject(); });
    form->sLabelFX9Click(nullptr);
    const QPointer<QDialog> detail = form->BilgiFormF();
    const QPointer<QDialog> group = form->GrupFormF();
    ASSERT_TRUE(detail && group);
    boxes.answers = {platform::IDOK};
    form->ProgramdanCik1->trigger();
    expectQuestion(4);
    // The close goes through deferred deletion, so posted deletes are processed before the
    // QPointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(detail.isNull());
    EXPECT_TRUE(group.isNull());
    EXPECT_EQ(KvGenel, nullptr);
}

TEST_F(AnaFormTest, EscAndCloseBoxCloseOnOk)
{
    // The close box with OK frees the window after a single question; a new window is then made so
    // the same can be checked for Escape.
    boxes.answers = {platform::IDOK};
    form->windowHandle()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(boxes.shown.size(), 1);

    form = new TAnaF;
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    form->activateWindow();
    QApplication::setActiveWindow(form);
    boxes.answers = {platform::IDOK};
    QTest::keyClick(form, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(boxes.shown.size(), 2);
}

TEST_F(AnaFormTest, HelpMenuItemsAndTheirMessages)
{
    // Collects the Help menu's entries in order, with each separator written as "-".
    const QStringList captions = [&] {
        QStringList c;
        for (QAction* a : form->Yardim1->actions())
            c << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return c;
    }();
    EXPECT_EQ(captions, QStringList({"Yardım", "İrtibat", "Hakkında", "-", WebAdresi, "-",
                                     "Program Sürümünü Kontrol Et", "Programdan Çık"}));
    EXPECT_EQ(form->ProgramdanCik1->property("ImageIndex").toInt(), 9);
    EXPECT_FALSE(form->YardimDosyasi1->icon().isNull());

    // No help files beside the program: the two information boxes.
    ASSERT_FALSE(QFile::exists(ExeDizini() + "Yardim.pdf"));
    ASSERT_FALSE(QFile::exists(ExeDizini() + "Yardim_irtibat.chm"));
    // With both help files missing, each item shows one information box and nothing is passed to
    // the shell.
    form->YardimDosyasi1->trigger();
    form->Irtibat1->trigger();
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Yardım dosyası bulunamadı."));
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Bilgi"));
    EXPECT_EQ(boxes.shown[0].flags, 64u);
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("Yardim_irtibat dosyası bulunamadı."));
    EXPECT_TRUE(shell.files.isEmpty());

    // With the file there, the shell opens it and nothing is said.
    const QString pdf = ExeDizini() + "Yardim.pdf";
    {
        // An empty file is enough; the scope closes it before the item is triggered.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    form->YardimDosyasi1->trigger();
    // Removed straight away, so the checks that follow and later tests again find no help file.
    QFile::remove(pdf);
    EXPECT_EQ(shell.files, QStringList({pdf}));
    EXPECT_EQ(boxes.shown.size(), 2);

    form->WebSitesi1->trigger();
    EXPECT_EQ(shell.urls, QStringList({WebAdresi}));
}

TEST(Genel, WebSayfasiAcOpensOnlyWebAddressesAndExeDiziniEndsInADelimiter)
{
    RecordingShell shell;
    ScopedShell guard(&shell);
    // Empty text, a scheme with no host, other schemes, bare program names and option-like text
    // all reach nothing; only the two well-formed http and https addresses are passed to the
    // shell, in order.
    for (const char* bad : {"file:///etc/passwd", "calc.exe", "javascript:alert(1)", "", "http://", "-e foo"})
        WebSayfasiAc(QString::fromLatin1(bad));
    EXPECT_TRUE(shell.urls.isEmpty());
    WebSayfasiAc("http://example.com/a?b=1");
    WebSayfasiAc("https://example.com");
    EXPECT_EQ(shell.urls, QStringList({"http://example.com/a?b=1", "https://example.com"}));
    // ExeDizini is the application folder with a slash added, so file names can be appended to it
    // directly.
    EXPECT_TRUE(ExeDizini().endsWith('/'));
    EXPECT_EQ(ExeDizini(), QCoreApplication::applicationDirPath() + '/');

    RecordingMessageBoxes boxes;
    ScopedMessageBoxes boxGuard(&boxes);
    BilgiMesaji("Merhaba");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Bilgi"));
    EXPECT_EQ(boxes.shown[0].flags, 64u);
}

TEST_F(AnaFormTest, HoveringAStatePanelLightsItsShapes)
{
    // Counts the shapes of one state whose brush is yellow.
    const auto yellow = [&](int tag) {
        int n = 0;
        for (TShape* s : form->Sekiller())
            if (s->Tag == tag && s->BrushColor() == QColor(255, 255, 0))
                ++n;
        return n;
    };
    // Enter plus a second move inside the panel makes the move handler light the shapes: all 12
    // KATI shapes, and no others.
    QTest::mouseMove(form->Panel1, QPoint(10, 10));
    QTest::mouseMove(form->Panel1, QPoint(20, 12));
    EXPECT_EQ(yellow(KATI), 12);
    EXPECT_EQ(yellow(GAZ) + yellow(SIVI) + yellow(YAPAY), 0);
    QTest::mouseMove(form->Istemci(), Disari());
    EXPECT_EQ(yellow(KATI), 0);
    // Leaving restores each shape's own state colour; (0, 0, 160) is DurumRengi(KATI).
    EXPECT_EQ(form->Sekil("Shape5")->BrushColor(), QColor(0, 0, 160));

    // Liquids: bromine and mercury; the green border stays.
    QTest::mouseMove(form->Panel3, QPoint(10, 10));
    QTest::mouseMove(form->Panel3, QPoint(11, 10));
    // Only the two liquid shapes light up.
    EXPECT_EQ(yellow(SIVI), 2);
    EXPECT_EQ(form->Sekil("Shape10")->PenColor(), QColor(0, 191, 0));
    // Straight over to the next panel: the first one's leave runs before the second's move.
    QTest::mouseMove(form->Panel2, QPoint(10, 10));
    QTest::mouseMove(form->Panel2, QPoint(11, 10));
    EXPECT_EQ(yellow(SIVI), 0);
    EXPECT_EQ(yellow(GAZ), 4);
    QTest::mouseMove(form->Istemci(), Disari());
    EXPECT_EQ(yellow(GAZ), 0);
    // (0, 128, 0) is DurumRengi(SIVI), so Shape15 is a liquid shape whose colour came back when
    // the pointer crossed straight over to Panel2.
    EXPECT_EQ(form->Sekil("Shape15")->BrushColor(), QColor(0, 128, 0));
}

TEST_F(AnaFormTest, HoveringALegendButtonDimsItsCategory)
{
    // Counts the element buttons whose text is drawn in the dim grey.
    const QColor grey(63, 63, 63);
    const auto dimmed = [&] {
        int n = 0;
        for (int z = 1; z <= 116; ++z)
            n += Buton(z)->FontColor() == grey;
        return n;
    };
    QTest::mouseMove(form->sBitBtn3, QPoint(10, 10));
    QTest::mouseMove(form->sBitBtn3, QPoint(12, 10));
    // Hovering the metal legend dims the 91 metals, which is the Metal count of the layout.
    EXPECT_EQ(dimmed(), 91);
    EXPECT_EQ(form->sBitBtn3->FontColor(), QColor(0, 0, 255));  // the legend button itself stays
    QTest::mouseMove(form->Istemci(), Disari());
    EXPECT_EQ(dimmed(), 0);
    EXPECT_EQ(Buton(26)->FontColor(), QColor(0, 0, 255));

    QTest::mouseMove(form->sBitBtn4, QPoint(10, 10));
    QTest::mouseMove(form->sBitBtn4, QPoint(11, 10));
    // Hovering the nonmetal legend dims its 11 buttons.
    EXPECT_EQ(dimmed(), 11);
    QTest::mouseMove(form->Istemci(), Disari());

    // A leave that never came leaves the metals dimmed; the next legend's leave gives every button
    // its own category colour back instead of its own legend's.
    form->sBitBtn3MouseMove(form->sBitBtn3, Qt::NoModifier, 5, 5);
    EXPECT_EQ(dimmed(), 91);
    QTest::mouseMove(form->sBitBtn5, QPoint(10, 10));
    QTest::mouseMove(form->sBitBtn5, QPoint(11, 10));
    // The six noble-gas buttons are added on top of the metals: 91 + 6 = 97.
    EXPECT_EQ(dimmed(), 97);
    QTest::mouseMove(form->Istemci(), Disari());
    EXPECT_EQ(dimmed(), 0);
    EXPECT_EQ(Buton(26)->FontColor(), QColor(0, 0, 255));
    EXPECT_EQ(Buton(2)->FontColor(), QColor(255, 0, 0));
    // Hints and clicks go on while a category is dimmed.
    QTest::mouseMove(form->sBitBtn3, QPoint(10, 10));
    QTest::mouseMove(form->sBitBtn3, QPoint(11, 10));
    // Element 26 is a metal and is dimmed at this point, yet its click still opens the detail
    // window.
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = form->BilgiFormF()->isVisible();
        form->BilgiFormF()->reject();
    });
    form->RxSpeedButton1Click(Buton(26));
    EXPECT_TRUE(shown);
}

TEST_F(AnaFormTest, ElementHintsShowAsBalloons)
{
    // A tooltip help event sent straight to button 8 shows the balloon with ElementTablosu[7]'s
    // name, the zero-based entry for element 8.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), Buton(8)->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Buton(8), &help);
    EXPECT_TRUE(form->JvBalloonHint1->IsShowing());
    EXPECT_EQ(form->JvBalloonHint1->Text(), QString::fromUtf8(ElementTablosu[7].ElementAdi));
    // The balloon is cancelled so that the panel check below starts with none showing.
    form->JvBalloonHint1->CancelHint();
    // The state panels show none.
    QHelpEvent panelHelp(QEvent::ToolTip, QPoint(5, 5), form->Panel1->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form->Panel1, &panelHelp);
    EXPECT_FALSE(form->JvBalloonHint1->IsShowing());
}

TEST(AnaFormStart, FailureBeforeTheServiceObjectLeavesAWorkingWindow)
{
    RecordingMessageBoxes boxes;
    ScopedMessageBoxes guard(&boxes);
    testing::internal::CaptureStderr();
    // The second constructor argument builds the service object; here it throws, so the service
    // object is never created.
    auto* form =
        new TAnaF(nullptr, [](TAnaF*) -> TKvGenelCmp* { throw platform::Exception(QStringLiteral("kurulamadı")); });
    const std::string err = testing::internal::GetCapturedStderr();
    // Not lost: the log is not open yet, so it went to standard error.
    EXPECT_NE(err.find("kurulamadı"), std::string::npos);
    EXPECT_EQ(KvGenel, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Korvanta Tabulix s3.02.01f"));
    form->show();
    // Of the three menu items, only one shows a message box while the service object is missing.
    form->Hakknda1->trigger();
    form->ProgramSrmnKontrolEt1->trigger();
    form->YardimDosyasi1->trigger();
    EXPECT_EQ(boxes.shown.size(), 1);
    delete form;
}

TEST_F(AnaFormTest, UnhandledExceptionsGoToTheErrorLogAndTheAbortDoesNot)
{
    // The error log lies in the service object's ini folder and must already exist, and its size
    // is saved so that only what is added afterwards is read.
    const QString path = KvGenel->IniDizini() + "Error_Stack.Ini";
    ASSERT_TRUE(QFile::exists(path));
    const qint64 before = QFileInfo(path).size();

    // On QEvent::User it either aborts or throws, so sendEvent shows how the application's
    // dispatch handles each case.
    class Thrower : public QObject {
    public:
        bool abort = false;
        bool event(QEvent* e) override
        {
            if (e->type() != QEvent::User)
                return QObject::event(e);
            if (abort)
                platform::Abort();
            throw platform::Exception(QStringLiteral("Sıfıra bölme hatası"));
        }
    } thrower;
    thrower.abort = true;
    QEvent e1(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &e1);
    // The abort adds nothing to the log.
    EXPECT_EQ(QFileInfo(path).size(), before);

    thrower.abort = false;
    QEvent e2(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &e2);
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Reads only the part added after the saved size: it must hold the message and the entry's
    // closing line of CR LF, dot, CR LF.
    log.seek(before);
    const QString entry = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(entry.contains(QStringLiteral("Sıfıra bölme hatası"))) << entry.toStdString();
    EXPECT_TRUE(entry.contains(QStringLiteral("\r\n.\r\n"))) << entry.toStdString();
}

// On a screen smaller than the windows (the offscreen screen is 800 pixels wide; ctest runs these
// tests once more on an 800 x 600 screen): the main window keeps its title bar and menu on the
// screen, and the detail and group windows lie wholly on it, their content reachable by scrolling.
TEST_F(AnaFormTest, WindowsStayOnASmallScreen)
{
    const QRect area = form->screen()->availableGeometry();
    // 863 is the detail window's designed width, so a narrower screen forces that window to
    // scroll.
    ASSERT_LT(area.width(), 863) << "the test needs a screen smaller than the detail window";
    const QRect main = form->frameGeometry();
    EXPECT_TRUE(area.contains(main.topLeft())) << main.x() << "," << main.y();
    EXPECT_TRUE(area.contains(form->menuBar()->mapToGlobal(QPoint(0, 0))));
    // The right edge is checked only when the whole window can fit the screen's width.
    if (main.width() <= area.width())
        EXPECT_GE(area.right(), main.right());

    struct Opened {
        QRect frame;
        QSize reachable;  // the scrolled content's whole size
        QSize designed;
    };
    // A scroll bar's maximum is the content size minus the viewport, so viewport plus maximum
    // gives the content's full size; a viewport 780 wide with a maximum of 83 means 863.
    const auto look = [&](QDialog* d, Opened& seen) {
        seen.frame = d->frameGeometry();
        seen.designed = d->maximumSize();
        if (auto* scroll = d->findChild<QScrollArea*>())
            seen.reachable = scroll->viewport()->size() +
                             QSize(scroll->horizontalScrollBar()->maximum(), scroll->verticalScrollBar()->maximum());
        d->reject();
    };
    Opened detail, group;
    // Set before the click, because the click does not return until the window it opens has
    // closed; look runs inside that window's modal loop.
    QTimer::singleShot(0, [&] { look(form->BilgiFormF(), detail); });
    QTest::mouseClick(Buton(26), Qt::LeftButton);
    QTimer::singleShot(0, [&] { look(form->GrupFormF(), group); });
    QTest::mouseClick(form->Istemci()->findChild<TsLabelFX*>("sLabelFX9"), Qt::LeftButton);
    for (const Opened* o : {&detail, &group}) {
        EXPECT_TRUE(area.contains(o->frame))
            << o->frame.x() << "," << o->frame.y() << " " << o->frame.width() << "x" << o->frame.height();
        EXPECT_EQ(o->reachable, o->designed);
    }
    // The designed sizes, reached through scrolling, must stay what the windows are built with.
    EXPECT_EQ(detail.designed, QSize(863, 648));
    EXPECT_EQ(group.designed, QSize(833, 538));
}
