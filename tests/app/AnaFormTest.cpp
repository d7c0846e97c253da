// The main window: its layout tables, the close question, the Help items, the handlers' wiring and
// the hover highlighting, driven with real events on the offscreen platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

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

// The long-form table written out period by period, columns 1 to 18 (0 = empty cell).
const int Tablo[7][18] = {
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
    {3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 6, 7, 8, 9, 10},
    {11, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13, 14, 15, 16, 17, 18},
    {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36},
    {37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54},
    {55, 56, 57, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86},
    {87, 88, 89, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 0, 0},
};

// Where each element's button stands, from the table above and the two lower rows.
QMap<int, QRect> BeklenenKonumlar()
{
    QMap<int, QRect> konum;
    for (int p = 0; p < 7; ++p)
        for (int c = 0; c < 18; ++c)
            if (const int z = Tablo[p][c]) {
                EXPECT_FALSE(konum.contains(z)) << z << " placed twice";
                konum[z] = QRect(109 + 39 * c, 103 + 39 * p, 35, 35);
            }
    for (int z = 58; z <= 71; ++z)
        konum[z] = QRect(265 + 39 * (z - 58), 397, 35, 35);
    for (int z = 90; z <= 103; ++z)
        konum[z] = QRect(265 + 39 * (z - 90), 436, 35, 35);
    konum[115].moveLeft(653);
    konum[116].moveLeft(692);
    return konum;
}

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
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    void TearDown() override { delete form.data(); }

    TsBitBtn* Buton(int z) const { return form->ElementButonu(z); }
    QPoint Disari() const { return QPoint(20, 480); }  // an empty spot of the client area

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
    EXPECT_EQ(KvGenel->parent(), form.data());
    EXPECT_TRUE(KvGenel->SadeceTarih);
}

TEST_F(AnaFormTest, ElementButtonsStandWhereTheTableSaysWithTheirTexts)
{
    const QMap<int, QRect> konum = BeklenenKonumlar();
    ASSERT_EQ(konum.size(), 116);
    EXPECT_EQ(konum.firstKey(), 1);
    EXPECT_EQ(konum.lastKey(), 116);
    const QMap<int, QString> ozelIpuclari = {{13, "Aliminyum"}, {54, "Xenon"}, {59, "Praseodiyum"},
                                             {64, "Gadolinyum"}, {87, "Fransium"}, {89, "Aktinium"}};
    QSet<QRect> kullanilan;
    for (int z = 1; z <= 116; ++z) {
        TsBitBtn* b = Buton(z);
        ASSERT_NE(b, nullptr) << z;
        EXPECT_EQ(b->geometry(), konum[z]) << z;
        EXPECT_FALSE(kullanilan.contains(b->geometry())) << z;
        kullanilan.insert(b->geometry());
        EXPECT_EQ(b->Tag, z);
        EXPECT_EQ(b->metaObject(), &TsBitBtn::staticMetaObject);
        EXPECT_EQ(b->Caption(), QString::number(z) + "\r\n" + QString::fromUtf8(ElementTablosu[z - 1].Sembol));
        EXPECT_EQ(b->Hint(), ozelIpuclari.value(z, QString::fromUtf8(ElementTablosu[z - 1].ElementAdi))) << z;
        EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_TRUE(b->ShowHint);
        EXPECT_TRUE(b->CustomFont);
    }
    EXPECT_EQ(Buton(81)->Caption(), QStringLiteral("81\r\nTl"));
    EXPECT_EQ(Buton(115)->Hint(), QStringLiteral("Ununpentiyum"));
}

TEST_F(AnaFormTest, CategoryColoursOfButtonsAndLegend)
{
    const QColor metal(0, 0, 255), ametal(0, 206, 206), soygaz(255, 0, 0), yari(0, 128, 0);
    const QList<int> ametaller = {1, 6, 7, 8, 9, 15, 16, 17, 34, 35, 53};
    const QList<int> soygazlar = {2, 10, 18, 36, 54, 86};
    const QList<int> yariMetaller = {5, 14, 32, 33, 51, 52, 84, 85};
    int metaller = 0;
    for (int z = 1; z <= 116; ++z) {
        QColor beklenen = metal;
        if (ametaller.contains(z)) beklenen = ametal;
        else if (soygazlar.contains(z)) beklenen = soygaz;
        else if (yariMetaller.contains(z)) beklenen = yari;
        else ++metaller;
        EXPECT_EQ(Buton(z)->FontColor(), beklenen) << z;
        // The skin keeps each button's own colour.
        EXPECT_EQ(Buton(z)->PaintedFontColor(), beklenen) << z;
    }
    EXPECT_EQ(metaller, 91);

    struct Lejant { TsBitBtn* b; QString caption; QColor colour; QRect geometry; };
    for (const Lejant& l : {Lejant{form->sBitBtn3, "Metal", metal, QRect(242, 102, 60, 32)},
                            Lejant{form->sBitBtn4, "Ametal", ametal, QRect(316, 102, 60, 33)},
                            Lejant{form->sBitBtn5, "Soygaz", soygaz, QRect(390, 102, 60, 33)},
                            Lejant{form->sBitBtn6, QString::fromUtf8("Yarı \r\nMetal"), yari, QRect(464, 102, 60, 34)}}) {
        EXPECT_EQ(l.b->Caption(), l.caption);
        EXPECT_EQ(l.b->FontColor(), l.colour);
        EXPECT_EQ(l.b->geometry(), l.geometry);
        EXPECT_EQ(l.b->Tag, 333);
        EXPECT_EQ(l.b->SkinSection, QStringLiteral("PANEL"));
    }
}

TEST_F(AnaFormTest, StatePanelsAndShapesCoverEveryElementOnce)
{
    struct P { TPanel* panel; QString caption; int left, tag; QColor colour; };
    for (const P& p : {P{form->Panel1, "KATI", 242, 1, QColor(0, 0, 160)}, P{form->Panel4, "YAPAY", 314, 4, QColor(255, 106, 255)},
                       P{form->Panel2, "GAZ", 388, 3, QColor(255, 0, 0)}, P{form->Panel3, "SIVI", 464, 2, QColor(0, 128, 0)}}) {
        EXPECT_EQ(p.panel->Caption(), p.caption);
        EXPECT_EQ(p.panel->geometry(), QRect(p.left, 140, 60, 25));
        EXPECT_EQ(p.panel->Tag, p.tag);
        EXPECT_EQ(p.panel->Color(), p.colour);
        EXPECT_EQ(p.panel->FontColor(), QColor(Qt::white));
    }
    const QList<TShape*> shapes = form->Sekiller();
    ASSERT_EQ(shapes.size(), 22);
    EXPECT_EQ(form->Sekil("Shape8")->geometry(), QRect(263, 335, 468, 39));
    EXPECT_EQ(form->Sekil("Shape20")->geometry(), QRect(770, 101, 39, 234));
    EXPECT_EQ(form->Sekil("Shape4")->geometry(), QRect(458, 434, 351, 39));
    const QList<TPanel*> panels = {form->Panel1, form->Panel2, form->Panel3, form->Panel4};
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
        const QRect cell = Buton(z)->geometry().adjusted(-2, -2, 2, 2);
        QList<TShape*> covering;
        for (TShape* s : shapes)
            if (s->geometry().intersects(cell)) {
                EXPECT_TRUE(s->geometry().contains(cell)) << z << " half in " << s->objectName().toStdString();
                covering << s;
            }
        ASSERT_EQ(covering.size(), 1) << z;
        EXPECT_EQ(covering[0]->Tag, BeklenenDurum(z)) << z;
        EXPECT_LT(order.indexOf(covering[0]), order.indexOf(Buton(z))) << "shape above button " << z;
    }
}

TEST_F(AnaFormTest, GroupLabelsOpenTheGroupWindowOnce)
{
    struct G { QString name; TGrupFormF::TGrup grup; };
    const QList<G> groups = {{"sLabelFX9", TGrupFormF::TGrup::Grup1A}, {"sLabelFX12", TGrupFormF::TGrup::Grup2A},
                             {"sLabelFXB7", TGrupFormF::TGrup::GrupB},  {"sLabelFXA14", TGrupFormF::TGrup::Grup3A6A},
                             {"sLabelFX26", TGrupFormF::TGrup::Grup7A}, {"sLabelFX27", TGrupFormF::TGrup::Grup8A}};
    QStringList headers;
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
        EXPECT_EQ(form->GrupFormF(), first);
    }
}

TEST_F(AnaFormTest, ElementButtonOpensTheDetailWindowAndOnlyButtonsMay)
{
    TBilgiFormF* first = form->BilgiFormF();
    ASSERT_NE(first, nullptr);  // made when the window was first shown
    for (int z : {1, 26, 113, 116}) {
        bool shown = false;
        QTimer::singleShot(0, [&] { shown = form->BilgiFormF()->isVisible(); form->BilgiFormF()->reject(); });
        QTest::mouseClick(Buton(z), Qt::LeftButton);
        EXPECT_TRUE(shown) << z;
        EXPECT_EQ(form->BilgiFormF(), first);
    }
    QObject notAButton;
    EXPECT_THROW(form->DetayGoster(&notAButton), platform::Exception);
}

TEST_F(AnaFormTest, CloseQuestionOnEveryWayOut)
{
    // Cancel keeps the window: the close box, Esc and "Programdan Çık".
    const auto expectQuestion = [&](int count) {
        ASSERT_EQ(boxes.shown.size(), count);
        EXPECT_EQ(boxes.shown.last().text, QStringLiteral("Programı kapatmak istiyor musunuz?"));
        EXPECT_EQ(boxes.shown.last().caption, QStringLiteral("Soru"));
        EXPECT_EQ(boxes.shown.last().flags, 33u);
    };
    boxes.answers = {platform::IDCANCEL, platform::IDCANCEL, platform::IDCANCEL};
    form->windowHandle()->close();
    expectQuestion(1);
    EXPECT_TRUE(form && form->isVisible());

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
    const QPointer<QDialog> detail = form->BilgiFormF();
    const QPointer<QDialog> group = form->GrupFormF();
    ASSERT_TRUE(detail && group);
    boxes.answers = {platform::IDOK};
    form->ProgramdanCik1->trigger();
    expectQuestion(4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(detail.isNull());
    EXPECT_TRUE(group.isNull());
    EXPECT_EQ(KvGenel, nullptr);
}

TEST_F(AnaFormTest, EscAndCloseBoxCloseOnOk)
{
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
    const QStringList captions = [&] {
        QStringList c;
        for (QAction* a : form->Yardim1->actions())
            c << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return c;
    }();
    EXPECT_EQ(captions, QStringList({"Yardım", "İrtibat", "Hakkında", "-", WebAdresi, "-", "Program Sürümünü Kontrol Et",
                                     "Programdan Çık"}));
    EXPECT_EQ(form->ProgramdanCik1->property("ImageIndex").toInt(), 9);
    EXPECT_FALSE(form->YardimDosyasi1->icon().isNull());

    // No help files beside the program: the two information boxes.
    ASSERT_FALSE(QFile::exists(ExeDizini() + "Yardim.pdf"));
    ASSERT_FALSE(QFile::exists(ExeDizini() + "Yardim_irtibat.chm"));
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
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    form->YardimDosyasi1->trigger();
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
    for (const char* bad : {"file:///etc/passwd", "calc.exe", "javascript:alert(1)", "", "http://", "-e foo"})
        WebSayfasiAc(QString::fromLatin1(bad));
    EXPECT_TRUE(shell.urls.isEmpty());
    WebSayfasiAc("http://example.com/a?b=1");
    WebSayfasiAc("https://example.com");
    EXPECT_EQ(shell.urls, QStringList({"http://example.com/a?b=1", "https://example.com"}));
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
    const auto yellow = [&](int tag) {
        int n = 0;
        for (TShape* s : form->Sekiller())
            if (s->Tag == tag && s->BrushColor() == QColor(255, 255, 0))
                ++n;
        return n;
    };
    QTest::mouseMove(form->Panel1, QPoint(10, 10));
    QTest::mouseMove(form->Panel1, QPoint(20, 12));
    EXPECT_EQ(yellow(KATI), 12);
    EXPECT_EQ(yellow(GAZ) + yellow(SIVI) + yellow(YAPAY), 0);
    QTest::mouseMove(form->Istemci(), Disari());
    EXPECT_EQ(yellow(KATI), 0);
    EXPECT_EQ(form->Sekil("Shape5")->BrushColor(), QColor(0, 0, 160));

    // Liquids: bromine and mercury; the green border stays.
    QTest::mouseMove(form->Panel3, QPoint(10, 10));
    QTest::mouseMove(form->Panel3, QPoint(11, 10));
    EXPECT_EQ(yellow(SIVI), 2);
    EXPECT_EQ(form->Sekil("Shape10")->PenColor(), QColor(0, 191, 0));
    // Straight over to the next panel: the first one's leave runs before the second's move.
    QTest::mouseMove(form->Panel2, QPoint(10, 10));
    QTest::mouseMove(form->Panel2, QPoint(11, 10));
    EXPECT_EQ(yellow(SIVI), 0);
    EXPECT_EQ(yellow(GAZ), 4);
    QTest::mouseMove(form->Istemci(), Disari());
    EXPECT_EQ(yellow(GAZ), 0);
    EXPECT_EQ(form->Sekil("Shape15")->BrushColor(), QColor(0, 128, 0));
}

TEST_F(AnaFormTest, HoveringALegendButtonDimsItsCategory)
{
    const QColor grey(63, 63, 63);
    const auto dimmed = [&] {
        int n = 0;
        for (int z = 1; z <= 116; ++z)
            n += Buton(z)->FontColor() == grey;
        return n;
    };
    QTest::mouseMove(form->sBitBtn3, QPoint(10, 10));
    QTest::mouseMove(form->sBitBtn3, QPoint(12, 10));
    EXPECT_EQ(dimmed(), 91);
    EXPECT_EQ(form->sBitBtn3->FontColor(), QColor(0, 0, 255));  // the legend button itself stays
    QTest::mouseMove(form->Istemci(), Disari());
    EXPECT_EQ(dimmed(), 0);
    EXPECT_EQ(Buton(26)->FontColor(), QColor(0, 0, 255));

    QTest::mouseMove(form->sBitBtn4, QPoint(10, 10));
    QTest::mouseMove(form->sBitBtn4, QPoint(11, 10));
    EXPECT_EQ(dimmed(), 11);
    QTest::mouseMove(form->Istemci(), Disari());

    // A leave that never came leaves the metals dimmed; the next legend's leave gives every button
    // its own category colour back instead of its own legend's.
    form->sBitBtn3MouseMove(form->sBitBtn3, Qt::NoModifier, 5, 5);
    EXPECT_EQ(dimmed(), 91);
    QTest::mouseMove(form->sBitBtn5, QPoint(10, 10));
    QTest::mouseMove(form->sBitBtn5, QPoint(11, 10));
    EXPECT_EQ(dimmed(), 97);
    QTest::mouseMove(form->Istemci(), Disari());
    EXPECT_EQ(dimmed(), 0);
    EXPECT_EQ(Buton(26)->FontColor(), QColor(0, 0, 255));
    EXPECT_EQ(Buton(2)->FontColor(), QColor(255, 0, 0));
    // Hints and clicks go on while a category is dimmed.
    QTest::mouseMove(form->sBitBtn3, QPoint(10, 10));
    QTest::mouseMove(form->sBitBtn3, QPoint(11, 10));
    bool shown = false;
    QTimer::singleShot(0, [&] { shown = form->BilgiFormF()->isVisible(); form->BilgiFormF()->reject(); });
    form->RxSpeedButton1Click(Buton(26));
    EXPECT_TRUE(shown);
}

TEST_F(AnaFormTest, ElementHintsShowAsBalloons)
{
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), Buton(8)->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Buton(8), &help);
    EXPECT_TRUE(form->JvBalloonHint1->IsShowing());
    EXPECT_EQ(form->JvBalloonHint1->Text(), QString::fromUtf8(ElementTablosu[7].ElementAdi));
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
    auto* form = new TAnaF(nullptr, [](TAnaF*) -> TKvGenelCmp* {
        throw platform::Exception(QStringLiteral("kurulamadı"));
    });
    const std::string err = testing::internal::GetCapturedStderr();
    // Not lost: the log is not open yet, so it went to standard error.
    EXPECT_NE(err.find("kurulamadı"), std::string::npos);
    EXPECT_EQ(KvGenel, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Korvanta Tabulix s3.02.01f"));
    form->show();
    form->Hakknda1->trigger();
    form->ProgramSrmnKontrolEt1->trigger();
    form->YardimDosyasi1->trigger();
    EXPECT_EQ(boxes.shown.size(), 1);
    delete form;
}

TEST_F(AnaFormTest, UnhandledExceptionsGoToTheErrorLogAndTheAbortDoesNot)
{
    const QString path = KvGenel->IniDizini() + "Error_Stack.Ini";
    ASSERT_TRUE(QFile::exists(path));
    const qint64 before = QFileInfo(path).size();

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
    EXPECT_EQ(QFileInfo(path).size(), before);

    thrower.abort = false;
    QEvent e2(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &e2);
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    log.seek(before);
    const QString entry = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(entry.contains(QStringLiteral("Sıfıra bölme hatası"))) << entry.toStdString();
    EXPECT_TRUE(entry.contains(QStringLiteral("\r\n.\r\n"))) << entry.toStdString();
}
