// The group window: heading and line structure of each of the six group texts, as a person sees
// them in the window, and the window's reuse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "app/BilgiFormU.h"
#include "app/Genel.h"
#include "app/GrupFormU.h"
#include "platform/ui/TsRichEdit.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using TGrup = TGrupFormF::TGrup;

// Fixture that makes a new group window for each test. Holding it in a QPointer lets the Esc test
// see that hiding does not destroy the window. Deleting through data() is a no-op if the pointer
// has gone null.
class GrupFormTest : public ::testing::Test {
protected:
    void SetUp() override { form = new TGrupFormF; }
    void TearDown() override { delete form.data(); }

    // Both helpers find their widget by object name and read the text exactly as the window shows
    // it.
    QString Baslik() const { return form->findChild<QLabel*>("GrupBaslik")->text(); }
    // Lines() gives one entry per line, so the empty separator lines are part of what is compared.
    QStringList Satirlar() const { return form->findChild<TsRichEdit*>("sRichEdit1")->Lines(); }
    // The lines of a class description after its heading lines.
    static QStringList Paragraflar(const QString& sinif, int bas) { return SinifDetaySatirlari(sinif).mid(bas); }

    QPointer<TGrupFormF> form;
};

}  // namespace

TEST_F(GrupFormTest, EachGroupShowsItsHeadingAndTheSharedParagraphs)
{
    struct Durum {
        TGrup grup;
        QString baslik;
        QStringList onSatirlar;  // lines before the class description's paragraphs
        QString sinif;
        int sinifBasi;  // first paragraph of the class description
        int paragraf;   // paragraphs expected
    };
    // Example: Grup1A shows one empty line, then the lines of "Alkali Metaller" from index 3 on,
    // ten of them, so 11 lines in all. The 2A window puts its heading as the first line instead of
    // an empty line. The 7A heading keeps its trailing space.
    const Durum durumlar[] = {
        {TGrup::Grup1A, "Alkali Metaller", {""}, "Alkali Metaller", 3, 10},
        {TGrup::Grup2A, "TOPRAK ALKALİ METALLER (2A)", {"TOPRAK ALKALİ METALLER (2A)"}, "Toprak Alkali Metaller", 2, 5},
        {TGrup::Grup7A, "HALOJENLER (7A) ", {"", ""}, "Halojenler", 3, 7},
        {TGrup::Grup8A, "SOYGAZLAR - 8A (İNERT GAZLAR)", {""}, "Soygazlar", 3, 8},
    };
    // One window serves every row, so each pass also checks that the lines of the previous group
    // are gone.
    for (const Durum& d : durumlar) {
        form->GrupYaz(d.grup);
        EXPECT_EQ(Baslik(), d.baslik);
        const QStringList satirlar = Satirlar();
        const QStringList paragraflar = Paragraflar(d.sinif, d.sinifBasi);
        // The paragraph count pins the shared text itself. A change to that text shows up here
        // even when the window follows the change.
        EXPECT_EQ(paragraflar.size(), d.paragraf) << d.baslik.toStdString();
        // The window must show exactly the lines before the paragraphs followed by the paragraphs,
        // with none joined, dropped or added.
        EXPECT_EQ(satirlar, d.onSatirlar + paragraflar) << d.baslik.toStdString();
        for (const QString& p : paragraflar)
            EXPECT_FALSE(p.isEmpty()) << d.baslik.toStdString();
    }
    // One known sentence anchors the shared text, so the comparisons in the loop cannot pass with
    // both sides shifted in the same way.
    EXPECT_EQ(Paragraflar("Halojenler", 3).value(0),
              "Periyodik tablonun 7A grubunda bulunan, tepkimeye eğilimli ametallerdir.");
}

TEST_F(GrupFormTest, TransitionGroupTextHasThirteenParagraphs)
{
    form->GrupYaz(TGrup::GrupB);
    EXPECT_EQ(Baslik(), "Geçiş Elementleri");
    const QStringList s = Satirlar();
    // Layout: an empty line, the heading, an empty line, then 13 paragraphs, which makes 16 lines.
    ASSERT_EQ(s.size(), 16);
    EXPECT_EQ(s.mid(0, 3), (QStringList{"", "Geçiş Elementleri", ""}));
    EXPECT_EQ(s[3], SinifDetaySatirlari("Geçiş Elementleri").value(3));
    EXPECT_EQ(s[3],
              "Periyodik tabloda, II A ve III A grupları arasında kalan elementler geçiş "
              "metalleri(elementleri) olarak isimlendirilir.");
    EXPECT_EQ(s[4], "Bu grup, lantanidler ve aktinidlere ek olarak, tüm B grubu elementlerini kapsar");
    EXPECT_EQ(s[8], "Tepkimelere giren elektronlar da, d orbitalindeki elektronlardır.");
    EXPECT_EQ(s[11], "İyonları renkli olduğu için, analizlerde kolay ayırt edilirler.");
    // Only the start of this paragraph is fixed, so its rest may change without failing the test.
    EXPECT_TRUE(s[13].startsWith("Transaktinidler: ")) << s[13].toStdString();
    for (int i = 3; i < s.size(); ++i)
        EXPECT_FALSE(s[i].isEmpty()) << i;
}

TEST_F(GrupFormTest, MetalsAndNonMetalsJoinParagraphPairs)
{
    form->GrupYaz(TGrup::Grup3A6A);
    EXPECT_EQ(Baslik(), "METALLER ve AMETALLER (3A-4A-5A-6A)");
    // '', "METALLER ve AMETALLER", '', "DİĞER METALLER", '', 3 paragraphs, '', "AMETALLER", '', 4 paragraphs
    const QStringList k = SinifDetaySatirlari("Diğer Metaller");
    // The 15 lines are laid out as in the comment above. The window drops the first two of them,
    // since the overall heading goes to the label instead.
    ASSERT_EQ(k.size(), 15);
    EXPECT_EQ(k.mid(8, 3), (QStringList{"", "AMETALLER", ""}));
    // 15 source lines become 11 window lines. Each section keeps its leading paragraphs as they
    // are and joins its last two with one space: k[6] with k[7], and k[13] with k[14].
    const QStringList beklenen = {"",    "DİĞER METALLER",   "", k[5], k[6] + " " + k[7], "", "AMETALLER", "", k[11],
                                  k[12], k[13] + " " + k[14]};
    EXPECT_EQ(Satirlar(), beklenen);
    EXPECT_EQ(Satirlar().value(3),
              "Periyodik tabloda 3A, 4A, 5A ve 6A grubunda yer alan elementlerin bazıları, bu sınıfa girer.");
    EXPECT_TRUE(Satirlar().value(10).endsWith("Halojenler ve soygazlar da ametal doğadadır."));
}

TEST_F(GrupFormTest, EachCallRewritesTheWholeWindow)
{
    form->GrupYaz(TGrup::Grup7A);
    form->GrupYaz(TGrup::Grup2A);
    EXPECT_EQ(Baslik(), "TOPRAK ALKALİ METALLER (2A)");
    EXPECT_EQ(Satirlar().value(0), "TOPRAK ALKALİ METALLER (2A)");
    // "7A" appears in both the Halojenler heading and its first paragraph, so any leftover line
    // would contain it.
    EXPECT_FALSE(Satirlar().join('\n').contains("7A"));
}

TEST_F(GrupFormTest, SelectAllAndCopyTakeTheWholeTextEscHides)
{
    QWidget anaF;
    anaF.setObjectName("AnaF");
    // The group window is expected to take its title from the widget named AnaF.
    anaF.setWindowTitle("Korvanta Tabulix s3.02.01f");
    form->GrupYaz(TGrup::Grup8A);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_EQ(form->windowTitle(), "Korvanta Tabulix s3.02.01f");
    // The designed size, made smaller only where the screen is: the window lies on the screen.
    const QRect area = form->screen()->availableGeometry();
    // maximumSize is the designed size. The actual size is checked only when the screen leaves
    // room for it plus 10 by 40. Otherwise it is enough that the frame lies within the available
    // area.
    EXPECT_EQ(form->maximumSize(), QSize(833, 538));
    EXPECT_TRUE(area.contains(form->frameGeometry()));
    if (area.width() >= 833 + 10 && area.height() >= 538 + 40)
        EXPECT_EQ(form->size(), QSize(833, 538));

    auto* kutu = form->findChild<TsRichEdit*>("sRichEdit1");
    // The window must be active and the edit must have focus for the key clicks to reach the
    // edit's shortcuts.
    QApplication::setActiveWindow(form);
    kutu->setFocus();
    // Clearing the clipboard first means leftover text cannot satisfy the comparison.
    QApplication::clipboard()->clear();
    QTest::keyClick(kutu, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(kutu, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), Satirlar().join('\n'));
    EXPECT_TRUE(kutu->isReadOnly());

    // Esc hides the window and does not delete it, so the same object can be shown again.
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    ASSERT_FALSE(form.isNull());
}

TEST_F(GrupFormTest, GroupWindowLeavesTheDetailWindowAlone)
{
    TBilgiFormF bilgi;
    // Atom 17 fills the detail window with "Klor". Writing the group window afterwards must leave
    // both its heading and its rich edit as they were.
    bilgi.DetayDoldur(17);
    const QStringList sinif = bilgi.findChild<TsRichEdit*>("sRichEdit2")->Lines();
    form->GrupYaz(TGrup::GrupB);
    EXPECT_EQ(bilgi.findChild<QLabel*>("LabelBaslik")->text(), "Klor");
    EXPECT_EQ(bilgi.findChild<TsRichEdit*>("sRichEdit2")->Lines(), sinif);
}
