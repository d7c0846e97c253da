// The detail window: filling it from the element table, the class box, the usage box and its reuse.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "app/BilgiFormU.h"
#include "app/Genel.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Tag.h"
#include "platform/ui/SkinManager.h"
#include "platform/ui/TsRichEdit.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Drives one detail window through the calls an element-button click makes, then reads its labels
// and its two rich-text boxes by object name. SetUp builds a fresh window for every test and
// TearDown deletes it. The helpers Etiket and Kutu look children up with findChild and use the
// result at once, so every name a test passes must exist in the form. Tikla keeps a click's order:
// the two usage writers read the sender's tag first, then DetayDoldur fills the labels and the
// class box for the same atomic number. Expected texts come from SinifDetaySatirlari and
// KullanimMetni, so these tests and the text tests check the same sources.
class BilgiFormTest : public ::testing::Test {
protected:
    void SetUp() override { form = new TBilgiFormF; }
    // form is a QPointer. If the window was destroyed during a test, data() gives null and the
    // delete does nothing.
    void TearDown() override { delete form.data(); }

    QString Etiket(const char* ad) const { return form->findChild<QLabel*>(ad)->text(); }
    QStringList Kutu(const char* ad) const { return form->findChild<TsRichEdit*>(ad)->Lines(); }

    // What a click on an element button does before the window is shown.
    void Tikla(int z)
    {
        // The usage writers get a bare QObject whose tag holds the atomic number. It is destroyed
        // when Tikla returns.
        QObject dugme;
        platform::SetTag(&dugme, z);
        form->KullanimAlaniYaz1(&dugme);
        form->KullanimAlaniYaz2(&dugme);
        form->DetayDoldur(z);
    }

    // A guarded pointer lets the Esc test check with isNull that hiding the window did not free
    // it.
    QPointer<TBilgiFormF> form;
};

}  // namespace

TEST_F(BilgiFormTest, HydrogenFillsEveryLabelAndTheHalogenDescription)
{
    // Hydrogen is a full record: every label gets a value, and its class text is the key
    // Halojenler, exactly as the table stores it.
    Tikla(1);
    EXPECT_EQ(Etiket("LabelBaslik"), "Hidrojen");
    const std::pair<const char*, const char*> beklenen[] = {
        {"Label1", "1"},
        {"Label3", "H"},
        {"Label4", "1.00794 amu"},
        {"Label5", "-259.14 °C (14.009985 °K, -434.45203 °F)"},
        {"Label6", "-252.87 °C (20.280005 °K, -423.166 °F)"},
        {"Label7", "1"},
        {"Label8", "0"},
        {"Label9", "Halojenler"},
        {"Label10", "Hekzogonal"},
        {"Label11", "0.08988 g/cm3"},
        {"Label12", "1S1"},
        {"Label13", "1766"},
        {"Label14", "Henry Cavendish"},
        {"Label16", "Maden, petrol ve gaz yataklarıından."},
    };
    // Each label is compared with its expected UTF-8 text, and the label name goes into the
    // failure message so a mismatch points at the field.
    for (const auto& [ad, metin] : beklenen)
        EXPECT_EQ(Etiket(ad), QString::fromUtf8(metin)) << ad;
    const QStringList sinif = Kutu("sRichEdit2");
    // The class box holds exactly the class description's lines. The first three are a blank line,
    // the heading with its trailing blank, and another blank line.
    EXPECT_EQ(sinif, SinifDetaySatirlari("Halojenler"));
    ASSERT_GE(sinif.size(), 3);
    EXPECT_EQ(sinif.mid(0, 3), (QStringList{"", "Halojenler (7A) ", ""}));
    // The usage box holds one line: the element's whole paragraph, with no line breaks.
    EXPECT_EQ(Kutu("sRichEdit3"), QStringList{KullanimMetni(1)});
}

TEST_F(BilgiFormTest, UndiscoveredElementsShowUnknownAndEmptyFields)
{
    for (int z : {113, 115}) {
        Tikla(1);  // a full record first, so that every emptied field is seen to be emptied
        Tikla(z);
        // Label1 and Label7 both show the atomic number, because the proton and electron count
        // equals Z.
        EXPECT_EQ(Etiket("Label1"), QString::number(z));
        EXPECT_EQ(Etiket("Label7"), QString::number(z));
        // Mass, melting point and boiling point show the table's unknown text rather than an empty
        // field.
        for (const char* ad : {"Label4", "Label5", "Label6"})
            EXPECT_EQ(Etiket(ad), "Bilinmiyor") << z << ad;
        EXPECT_EQ(Etiket("Label14"), "Henüz Keşfedilmedi");
        // The remaining fields are empty strings in these rows, so each label must be blanked
        // rather than keep hydrogen's value.
        for (const char* ad : {"Label8", "Label9", "Label10", "Label11", "Label12", "Label13", "Label16"})
            EXPECT_EQ(Etiket(ad), "") << z << ad;
        EXPECT_TRUE(Kutu("sRichEdit2").isEmpty()) << "the halogen text must not stay behind";
    }
    // Showing 115 again after the loop checks that the name and symbol still come from the row on
    // a repeated fill.
    Tikla(115);
    EXPECT_EQ(Etiket("LabelBaslik"), "Ununpentiyum");
    EXPECT_EQ(Etiket("Label3"), "Uup");
}

TEST_F(BilgiFormTest, ClassBoxMatchesKeysExactlyAndNeverKeepsAnOldText)
{
    // Classes without a description (89, 111) show an empty box after a described one.
    for (int z : {89, 111}) {
        // Lithium's class, Alkali Metaller, has a description, so the box is known to be filled
        // before the class without one is shown.
        Tikla(3);
        ASSERT_FALSE(Kutu("sRichEdit2").isEmpty());
        Tikla(z);
        EXPECT_TRUE(Kutu("sRichEdit2").isEmpty()) << z;
    }
    // Case and blanks count.
    for (const QString sinif :
         {QStringLiteral("halojenler"), QStringLiteral("Halojenler "), QStringLiteral(" Halojenler")}) {
        // Fluorine fills the box with the halogen text first. Then only the class label is
        // changed.
        Tikla(9);
        form->findChild<QLabel*>("Label9")->setText(sinif);
        // SinifDetayYaz takes its key from Label9's current text, so each near-miss spelling
        // written there must empty the box.
        form->SinifDetayYaz();
        EXPECT_TRUE(Kutu("sRichEdit2").isEmpty()) << sinif.toStdString();
    }
    // "Diğer Metaller" (aluminium) and "Ametaller" (carbon) share one description.
    Tikla(13);
    // Aluminium's lines are kept so that carbon's can be compared with them after the second fill.
    const QStringList diger = Kutu("sRichEdit2");
    Tikla(6);
    EXPECT_FALSE(diger.isEmpty());
    EXPECT_EQ(Kutu("sRichEdit2"), diger);
    EXPECT_EQ(diger.mid(0, 5), (QStringList{"", "METALLER ve AMETALLER", "", "DİĞER METALLER", ""}));
}

TEST_F(BilgiFormTest, UsageBoxHoldsOnlyTheClickedElementsParagraph)
{
    // A mix of own paragraphs (1, 42, 55, 56), the shared no-known-use paragraph (100) and the
    // shared post-101 paragraph (116).
    for (int z : {1, 55, 56, 116, 42, 100}) {
        Tikla(z);
        EXPECT_EQ(Kutu("sRichEdit3"), QStringList{KullanimMetni(z)}) << z;
    }
    // A sender outside 1 to 116 leaves the box empty.
    QObject bos;
    form->KullanimAlaniYaz1(&bos);
    form->KullanimAlaniYaz2(&bos);
    EXPECT_TRUE(Kutu("sRichEdit3").isEmpty());
}

TEST_F(BilgiFormTest, TwoWindowsEachFillOnlyThemselves)
{
    Tikla(17);
    const QStringList halojen = Kutu("sRichEdit2");
    // A second window on the stack, next to the fixture's. Filling it with lithium must leave the
    // chlorine window's labels and boxes as they were.
    TBilgiFormF ikinci;
    QObject lityum;
    platform::SetTag(&lityum, 3);
    ikinci.KullanimAlaniYaz1(&lityum);
    ikinci.KullanimAlaniYaz2(&lityum);
    ikinci.DetayDoldur(3);
    EXPECT_EQ(ikinci.findChild<TsRichEdit*>("sRichEdit2")->Lines(), SinifDetaySatirlari("Alkali Metaller"));
    EXPECT_EQ(ikinci.findChild<TsRichEdit*>("sRichEdit3")->Lines(), QStringList{KullanimMetni(3)});
    EXPECT_EQ(Etiket("LabelBaslik"), "Klor");
    // Compared with the lines saved before the second window was filled, so any shared state would
    // show here.
    EXPECT_EQ(Kutu("sRichEdit2"), halojen);
    EXPECT_EQ(Kutu("sRichEdit3"), QStringList{KullanimMetni(17)});
}

TEST_F(BilgiFormTest, AtomicNumberOutsideTheTableRaisesAndChangesNothing)
{
    // Iron fills the window first, so the failed calls can be shown to leave its labels unchanged.
    Tikla(26);
    // 0 and 117 lie just outside 1 to 116; -1 checks negative input.
    for (int t : {0, 117, -1})
        EXPECT_THROW(form->DetayDoldur(t), platform::Exception) << t;
    EXPECT_EQ(Etiket("LabelBaslik"), "Demir");
    EXPECT_EQ(Etiket("Label1"), "26");
}

TEST_F(BilgiFormTest, ShownWithTheMainCaptionHiddenByEscAndReused)
{
    // A widget named AnaF. The form shows its title, and the second show after a title change
    // proves the title is read anew each time.
    QWidget anaF;
    anaF.setObjectName("AnaF");
    anaF.setWindowTitle("Korvanta Tabulix s3.02.01f");
    Tikla(8);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_EQ(form->windowTitle(), "Korvanta Tabulix s3.02.01f");
    // The designed size, made smaller only where the screen is: the window lies on the screen.
    const QRect area = form->screen()->availableGeometry();
    EXPECT_EQ(form->maximumSize(), QSize(863, 648));
    EXPECT_TRUE(area.contains(form->frameGeometry()));
    // The exact designed size is expected only where the available area is at least 873 by 688
    // pixels.
    if (area.width() >= 863 + 10 && area.height() >= 648 + 40)
        EXPECT_EQ(form->size(), QSize(863, 648));

    // Esc hides the window.
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    ASSERT_FALSE(form.isNull()) << "closing hides the window, it is not freed";

    anaF.setWindowTitle("başka");
    // Gold is filled into the same hidden instance before it is shown again.
    Tikla(79);
    form->show();
    EXPECT_EQ(form->windowTitle(), "başka");
    EXPECT_EQ(Etiket("LabelBaslik"), "Altın");
    // kapatExecute hides the window just as Esc does.
    form->kapatExecute();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(BilgiFormTest, BoxesAreReadOnlyWithCopyAndSelectAllMenu)
{
    Tikla(2);
    auto* menu = form->findChild<QMenu*>("PopupMenu1");
    ASSERT_NE(menu, nullptr);
    // Exactly two actions, copy and select-all, in that order, each with its standard shortcut.
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), "Kopyala");
    EXPECT_EQ(menu->actions()[0]->shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_EQ(menu->actions()[1]->text(), "Tümünü Seç");
    EXPECT_EQ(menu->actions()[1]->shortcut(), QKeySequence("Ctrl+A"));
    form->show();
    for (const char* ad : {"sRichEdit2", "sRichEdit3"}) {
        auto* kutu = form->findChild<TsRichEdit*>(ad);
        EXPECT_TRUE(kutu->isReadOnly());
        // The menu's actions work on the box it was opened over.
        QContextMenuEvent acil(QContextMenuEvent::Mouse, QPoint(5, 5), kutu->mapToGlobal(QPoint(5, 5)));
        // The event goes to the viewport, because a scroll area's content events arrive on its
        // viewport widget.
        QApplication::sendEvent(kutu->viewport(), &acil);
        EXPECT_TRUE(menu->isVisible()) << ad;
        // Select-all runs before copy; copying with no selection would leave the clipboard
        // unchanged.
        menu->actions()[1]->trigger();
        menu->actions()[0]->trigger();
        // Closing the menu lets the next box's check see it open again for that box.
        menu->close();
        // After select-all and copy, the clipboard holds every line of the box joined by newlines.
        EXPECT_EQ(QApplication::clipboard()->text(), kutu->Lines().join('\n')) << ad;
    }
}

namespace {

// The ink of a label's text as drawn with the given font.
double Murekkep(QLabel* label, const QFont& font)
{
    // A separate label with the same text, drawn alone in the given font, so only the font changes
    // the result.
    QLabel kopya(label->text());
    kopya.setFont(font);
    // Black text on white makes each pixel's darkness a measure of the ink covering it.
    kopya.setStyleSheet(QStringLiteral("QLabel { color: black; background: white; }"));
    kopya.adjustSize();
    const QImage img = kopya.grab().toImage();
    double murekkep = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            murekkep += (255 - qGray(img.pixel(x, y))) / 255.0;
    return murekkep;
}

}  // namespace

TEST_F(BilgiFormTest, CaptionAndValueLabelsAreDrawnBoldOnTheLightBluePanel)
{
    // The skin manager lives for the whole test, so the window is drawn with the internal skin
    // applied.
    TsSkinManager skin;  // the program runs skinned
    skin.SetSkinName(TsSkinManager::InternalSkin);
    for (int z : {1, 6}) {
        Tikla(z);
        // Two caption labels (sLabel1, sLabel4) and five value labels, checked for two elements.
        for (const char* ad : {"sLabel1", "sLabel4", "Label1", "Label4", "Label5", "Label9", "Label14"}) {
            QLabel* label = form->findChild<QLabel*>(ad);
            ASSERT_NE(label, nullptr) << ad;
            QFont ince = label->font();
            ince.setBold(false);
            // The window draws the label as a bold face does: clearly more ink than the regular one.
            EXPECT_GT(Murekkep(label, label->font()), Murekkep(label, ince) * 1.2) << z << " " << ad;
        }
    }
    QWidget* panel = form->findChild<QWidget*>("sPanel1");
    const QImage img = panel->grab().toImage();
    // One pixel three in from the panel's top-right corner must have exactly this color.
    EXPECT_EQ(img.pixelColor(img.width() - 3, 3), QColor(54, 184, 254));
}
