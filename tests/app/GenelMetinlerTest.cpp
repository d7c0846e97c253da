// Texts of the detail and group windows: usage paragraphs, class descriptions, group texts.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "app/Genel.h"
#include "app/GrupFormU.h"

namespace {

// Checks the text functions the detail and group windows use. KullanimMetni gives an element's
// usage paragraph, SinifDetaySatirlari gives the lines of a class description for an exact key,
// and GrupSatirlari and GrupBasligi give a group window's lines and heading. OkunurMetin holds
// each text to a readable form. SatirlarUyar compares line lists with patterns, so structure can
// be fixed without quoting every paragraph. BilinenKullanimYok and Kullanim101Sonrasi are the two
// shared paragraphs, each with its leading blank, and PaylasilanMetinli names the atomic numbers
// that show one of them.
const QString BilinenKullanimYok = QStringLiteral(" Bilinen bir kullanımı bulunmamaktadır.");
const QString Kullanim101Sonrasi = QStringLiteral(
    " Periyodik tabloda yer alan 101 numaradan sonraki diğer elementlerin, henüz bilinen bir kullanım alanı "
    "bulunmamaktadır.");

// 85, 87, 91, 99 and 100 show the no-known-use paragraph, and 102 upwards the post-101 one. That
// is 20 rows in all.
bool PaylasilanMetinli(int z) { return z == 85 || z == 87 || z == 91 || z == 99 || z == 100 || z >= 102; }

// A text that looks as a person would read it: no mis-decoded bytes, no line breaks, no doubled or stray blanks.
void OkunurMetin(const QString& t, const QString& nerede)
{
    SCOPED_TRACE(nerede.toStdString());
    // U+FFFD and the letters Ã, Ä and Å are what UTF-8 Turkish letters turn into when their bytes
    // are read as Latin-1.
    EXPECT_FALSE(t.contains(QChar(0xFFFD)) || t.contains(u'Ã') || t.contains(u'Ä') || t.contains(u'Å'))
        << t.toStdString();
    EXPECT_FALSE(t.contains(u'\n') || t.contains(u'\r') || t.contains(u'\t'));
    EXPECT_FALSE(t.contains(QStringLiteral("  ")));
    // A blank before a comma or a period counts as a stray blank.
    EXPECT_FALSE(t.contains(QStringLiteral(" ,")) || t.contains(QStringLiteral(" .")));
}

// Line patterns: "*" any non-empty paragraph, "X*" a paragraph beginning with X, anything else the exact line.
void SatirlarUyar(const QStringList& satirlar, const QStringList& desen)
{
    // ASSERT stops the test here, so the index loop never reads past the shorter list.
    ASSERT_EQ(satirlar.size(), desen.size()) << satirlar.join(u'|').toStdString();
    for (qsizetype i = 0; i < desen.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        const QString& d = desen[i];
        const QString& s = satirlar[i];
        // A bare "*" chops to an empty prefix, which every line starts with, so only the length
        // and blank checks apply.
        if (d.endsWith(u'*')) {
            EXPECT_TRUE(s.startsWith(d.chopped(1))) << s.toStdString();
            // The line must be over ten characters longer than its pattern. For "*" that means at
            // least 12 characters; for "1- *", at least 15.
            EXPECT_GT(s.size(), d.size() + 10) << s.toStdString();
            // Only pattern lines are checked for edge blanks. An exact line such as "Halojenler
            // (7A) " may keep its trailing blank.
            EXPECT_NE(s.front(), u' ');
            EXPECT_NE(s.back(), u' ');
        } else {
            EXPECT_EQ(s, d);
        }
        OkunurMetin(s, "line " + QString::number(i));
    }
}

}  // namespace

TEST(GenelMetinlerKullanim, SharedAndQuotedParagraphsAreExact)
{
    for (int z : {85, 87, 91, 99, 100})
        EXPECT_EQ(KullanimMetni(z), BilinenKullanimYok) << z;
    for (int z = 102; z <= 116; ++z)
        EXPECT_EQ(KullanimMetni(z), Kullanim101Sonrasi) << z;

    const struct {
        int z;
        const char16_t* metin;
    } alintilar[] = {
        {43, u" Tıp ve eczacılık araştırmalarında, radyasyon kaynağı olarak kullanılır."},
        {67, u" Nötron soğurma özelliği nedeniyle, nükleer santrallerde kontrol çubuklarının yapısına katılır."},
        {89, u" Nötron kaynağı olarak ve termoelektrik enerji üretiminde kullanılır."},
        {93, u" Nötron belirleyici aygıtlarda kullanılır."},
        {95, u" Amerikyum-241 izotopu, duman belirleyicilerinde kullanılmaktadır."},
    };
    for (const auto& a : alintilar)
        EXPECT_EQ(KullanimMetni(a.z), QString::fromUtf16(a.metin)) << a.z;
}

TEST(GenelMetinlerKullanim, ElementSpecificParagraphsAreDistinctAndWithinBounds)
{
    QSet<QString> gorulen;
    int ozel = 0;
    int enKisa = 100000, enUzun = 0;
    for (int z = 1; z <= ElementSayisi; ++z) {
        const QString t = KullanimMetni(z);
        SCOPED_TRACE("element " + std::to_string(z));
        // ASSERT guarantees that t[1] exists before it is read.
        ASSERT_GE(t.size(), 2);
        // Each paragraph starts with exactly one blank and ends with a period, like both shared
        // texts.
        EXPECT_EQ(t[0], u' ');
        EXPECT_NE(t[1], u' ');
        EXPECT_TRUE(t.endsWith(u'.'));
        OkunurMetin(t, QString::number(z));
        // Shared paragraphs are skipped, so their expected repeats do not count as duplicates.
        if (PaylasilanMetinli(z))
            continue;
        ++ozel;
        EXPECT_GE(t.size(), 42);
        EXPECT_LE(t.size(), 1303);
        EXPECT_FALSE(gorulen.contains(t)) << "paragraph repeated";
        gorulen.insert(t);
        enKisa = std::min<int>(enKisa, t.size());
        enUzun = std::max<int>(enUzun, t.size());
    }
    // 116 rows minus the 20 with a shared paragraph leaves 96 paragraphs of their own.
    EXPECT_EQ(ozel, 96);
    // Common elements get long paragraphs, rare ones short: the lengths spread over the range.
    EXPECT_EQ(enKisa, 42);
    EXPECT_GT(enUzun, 1000);
    // Iron's paragraph must be over three times as long as berkelium's.
    EXPECT_GT(KullanimMetni(26).size(), 3 * KullanimMetni(97).size());
}

TEST(GenelMetinlerKullanim, ParagraphsSitAtTheirElements)
{
    // A paragraph in the wrong row would speak of another element's uses.
    const struct {
        int z;
        const char16_t* parca;
        // clang-format off
    } satirlar[] = {
        {1, u"amonyak"},        {2, u"MR"},           {3, u"lityum iyon pil"}, {3, u"bipolar"},
        {3, u"Seramik"},        {6, u"elmas"},        {8, u"solunum"},         {13, u"folyo"},
        {14, u"yarı iletken"},  {26, u"çelik"},       {29, u"kablo"},          {47, u"fotoğraf"},
        {53, u"tiroit"},        {74, u"flaman"},      {74, u"tungsten karbür"}, {79, u"takı"},
        {80, u"sıvı olan tek metal"}, {82, u"akümülatör"}, {92, u"nükleer santral"}, {94, u"Plütonyum-238"},
        {98, u"nötron kaynağı"}, {101, u"araştırma"},
    };
    // clang-format on
    for (const auto& s : satirlar)
        EXPECT_TRUE(KullanimMetni(s.z).contains(QString::fromUtf16(s.parca))) << s.z;
}

TEST(GenelMetinlerKullanim, OutsideTheTableIsEmpty)
{
    // Out-of-range numbers give an empty text here, while DetayDoldur throws for the same values.
    for (int z : {0, -1, 117, 1000})
        EXPECT_TRUE(KullanimMetni(z).isEmpty()) << z;
}

TEST(GenelMetinlerSinif, EachKeyHasItsLineStructure)
{
    // clang-format off
    const QString digerVeAmetal[] = {
        "", "METALLER ve AMETALLER", "", "DİĞER METALLER", "",
        "Periyodik tabloda 3A, 4A, 5A ve 6A grubunda yer alan elementlerin bazıları, bu sınıfa girer.",
        "Metaller, kural olarak ısı ve elektriği çok iyi iletirler.",
        "Elektronegatiflikleri düşüktür ve çözeltilerde pozitif yüklü iyon (katyon) oluşturma eğilimindedirler.",
        "", "AMETALLER", "", "*", "*", "*", "Halojenler ve soygazlar da ametal doğadadır."};
    // clang-format on
    const struct {
        QString anahtar;
        QStringList desen;
    } siniflar[] = {
        {"Alkali Metaller",
         {"", "Alkali Metaller", "", "*", "Alkali Metallerin Genel Özellikleri", "1- *", "2- *", "3- *", "4- *", "5- *",
          "6- *", "7- *", "*"}},
        {"Geçiş Elementleri",
         {"", "Geçiş Elementleri", "",
          "Periyodik tabloda, II A ve III A grupları arasında kalan elementler geçiş metalleri(elementleri) olarak "
          "isimlendirilir.",
          "*", "*", "*", "*", "*"}},
        {"Halojenler",
         {"", "Halojenler (7A) ", "", "Periyodik tablonun 7A grubunda bulunan, tepkimeye eğilimli ametallerdir.", "*",
          "*", "*", "*", "*", "Zehirli ve tehlikeli elementler olarak bilinirler."}},
        {"Soygazlar",
         {"", "Soygazlar", "",
          "Periyodik tablonun en son grubunu oluşturan, tümü tek atomlu ve renksiz gaz halinde bulunan elementlerdir.",
          "*", "*", "*", "*", "*", "*", "*"}},
        {"Toprak Alkali Metaller", {"TOPRAK ALKALİ METALLER (2A)", "", "*", "*", "*", "*", "*"}},
        {"Aktinitler",
         {"", "Aktinitler", "",
          "Aktinyum elementiyle başlayan ve periyodik tablonun en alt yatay sırasını oluşturan elementlerdir.",
          "Bu elementlerin en önemli ortak özelliği, elektron katılımının 5f orbitalinde gerçekleşmesidir.",
          "Geçiş metallerinin bir alt serisi konumundadırlar ve doğada çok ender bulunabilirler."}},
        {"Lantanitler (Nadir bulunuyor.)", {"", "Lantanitler (Nadir bulunuyor.)", "", "*", "*", "*", "*", "*"}},
        {"Diğer Metaller", QStringList(std::begin(digerVeAmetal), std::end(digerVeAmetal))},
        {"Ametaller", QStringList(std::begin(digerVeAmetal), std::end(digerVeAmetal))},
    };
    // Paragraphs over 40 characters must not repeat across classes. Ametaller is skipped because
    // it repeats Diğer Metaller on purpose.
    QSet<QString> paragraflar;
    for (const auto& s : siniflar) {
        SCOPED_TRACE(s.anahtar.toStdString());
        const QStringList satirlar = SinifDetaySatirlari(s.anahtar);
        SatirlarUyar(satirlar, s.desen);
        if (s.anahtar != QStringLiteral("Ametaller"))
            for (const QString& p : satirlar)
                if (p.size() > 40) {
                    EXPECT_FALSE(paragraflar.contains(p)) << "paragraph repeated: " << p.toStdString();
                    paragraflar.insert(p);
                }
    }
    EXPECT_EQ(SinifDetaySatirlari("Diğer Metaller"), SinifDetaySatirlari("Ametaller"));
}

TEST(GenelMetinlerSinif, OnlyTheExactKeyMatches)
{
    // Near misses: case, edge blanks, a missing period, a trailing newline, partial words, and
    // class texts that appear in the table but have no description.
    for (const QString& sinif :
         {QString(), QString("alkali metaller"), QString("Alkali Metaller "), QString(" Halojenler"),
          QString("HALOJENLER"), QString("Halojen"), QString("Diğer metaller"), QString("Ametal"),
          QString("Lantanitler (Nadir bulunuyor)"), QString("Nadir bulunuyor"), QString("Geçiş Metalleri"),
          QString("Gecis Elementleri"), QString("Aktinitler\n")})
        EXPECT_TRUE(SinifDetaySatirlari(sinif).isEmpty()) << sinif.toStdString();
}

TEST(GenelMetinlerGrup, HeadingsOfTheSixTexts)
{
    using G = TGrupFormF::TGrup;
    EXPECT_EQ(GrupBasligi(G::Grup1A), "Alkali Metaller");
    EXPECT_EQ(GrupBasligi(G::Grup2A), "TOPRAK ALKALİ METALLER (2A)");
    EXPECT_EQ(GrupBasligi(G::GrupB), "Geçiş Elementleri");
    EXPECT_EQ(GrupBasligi(G::Grup3A6A), "METALLER ve AMETALLER (3A-4A-5A-6A)");
    EXPECT_EQ(GrupBasligi(G::Grup7A), "HALOJENLER (7A) ");
    EXPECT_EQ(GrupBasligi(G::Grup8A), "SOYGAZLAR - 8A (İNERT GAZLAR)");
}

TEST(GenelMetinlerGrup, AGroupTextsRepeatTheClassParagraphs)
{
    using G = TGrupFormF::TGrup;
    // Group 1A drops the class's blank, heading and blank lines, then puts back one blank line. 13
    // class lines give 13 - 3 + 1 = 11.
    EXPECT_EQ(GrupSatirlari(G::Grup1A), QStringList{""} + SinifDetaySatirlari("Alkali Metaller").mid(3));
    // Group 2A keeps its heading line and drops the class's first two lines. 7 class lines give 1
    // + 5 = 6.
    EXPECT_EQ(GrupSatirlari(G::Grup2A),
              QStringList{"TOPRAK ALKALİ METALLER (2A)"} + SinifDetaySatirlari("Toprak Alkali Metaller").mid(2));
    // Group 7A starts with two blank lines: 10 halogen lines give 2 + 7 = 9.
    EXPECT_EQ(GrupSatirlari(G::Grup7A), (QStringList{"", ""} + SinifDetaySatirlari("Halojenler").mid(3)));
    EXPECT_EQ(GrupSatirlari(G::Grup8A), QStringList{""} + SinifDetaySatirlari("Soygazlar").mid(3));

    // Empty lines before the first paragraph: 7A two, 1A and 8A one, 2A none.
    EXPECT_EQ(GrupSatirlari(G::Grup1A).size(), 11);
    EXPECT_EQ(GrupSatirlari(G::Grup2A).size(), 6);
    EXPECT_EQ(GrupSatirlari(G::Grup7A).size(), 9);
    EXPECT_EQ(GrupSatirlari(G::Grup8A).size(), 9);
    // These indices are the first paragraph after the leading blank lines, so the counts in the
    // comment above are exact.
    EXPECT_FALSE(GrupSatirlari(G::Grup7A)[2].isEmpty());
    EXPECT_FALSE(GrupSatirlari(G::Grup8A)[1].isEmpty());
}

TEST(GenelMetinlerGrup, MetalsAndNonMetalsJoinTwoPairs)
{
    const QStringList c = SinifDetaySatirlari("Diğer Metaller");
    const QStringList beklenen{c[2], c[3],  c[4],  c[5],  c[6] + ' ' + c[7],  c[8],
                               c[9], c[10], c[11], c[12], c[13] + ' ' + c[14]};
    EXPECT_EQ(GrupSatirlari(TGrupFormF::TGrup::Grup3A6A), beklenen);
    EXPECT_EQ(beklenen[4],
              "Metaller, kural olarak ısı ve elektriği çok iyi iletirler. Elektronegatiflikleri "
              "düşüktür ve çözeltilerde pozitif yüklü iyon (katyon) oluşturma eğilimindedirler.");
    EXPECT_TRUE(beklenen[10].endsWith(". Halojenler ve soygazlar da ametal doğadadır."));
}

TEST(GenelMetinlerGrup, BGroupTextHasThirteenParagraphs)
{
    const QStringList satirlar = GrupSatirlari(TGrupFormF::TGrup::GrupB);
    // Sixteen lines. The fourth equals the class description's fourth; the others are fixed lines
    // or "*" paragraphs.
    SatirlarUyar(satirlar, {"", "Geçiş Elementleri", "", SinifDetaySatirlari("Geçiş Elementleri")[3],
                            "Bu grup, lantanidler ve aktinidlere ek olarak, tüm B grubu elementlerini kapsar", "*", "*",
                            "*", "Tepkimelere giren elektronlar da, d orbitalindeki elektronlardır.", "*", "*",
                            "İyonları renkli olduğu için, analizlerde kolay ayırt edilirler.", "*",
                            "Transaktinidler: ktinidleri takip eden elementlere bu ad verilir.", "*", "*"});
    // Its own paragraphs are not the class description's other paragraphs.
    const QStringList sinif = SinifDetaySatirlari("Geçiş Elementleri");
    // From index 4 on, no class paragraph may appear in the group text.
    for (qsizetype i = 4; i < sinif.size(); ++i)
        EXPECT_FALSE(satirlar.contains(sinif[i]));
}

// Spelling after the Turkish Language Association (TDK): "hâl" keeps its circumflex, "yer kabuğu" is two
// words, "elektrot" and "zehir" change before a vowel. Only the noble-gas sentence the program has always
// shown keeps its "halinde".
TEST(GenelMetinler, SpellingFollowsTdk)
{
    // Collects every usage paragraph, the class lines (Diğer Metaller left out as a repeat of
    // Ametaller), and the B and 3A-6A group lines.
    QStringList metinler;
    for (int z = 1; z <= ElementSayisi; ++z)
        metinler << KullanimMetni(z);
    for (const char* sinif : {"Alkali Metaller", "Geçiş Elementleri", "Halojenler", "Soygazlar",
                              "Toprak Alkali Metaller", "Aktinitler", "Lantanitler (Nadir bulunuyor.)", "Ametaller"})
        metinler << SinifDetaySatirlari(QString::fromUtf8(sinif));
    for (auto g : {TGrupFormF::TGrup::GrupB, TGrupFormF::TGrup::Grup3A6A})
        metinler << GrupSatirlari(g);
    // This noble-gas sentence is removed from a text before matching, so its "halinde" is the only
    // one allowed.
    const QString alinti = QStringLiteral("tümü tek atomlu ve renksiz gaz halinde bulunan elementlerdir.");
    static const QRegularExpression yanlis(QStringLiteral(
        R"(\bhal(de|inde|indeki|ine|ini|e)\b|[Yy]erkabu|elektrot[uıiü]|zehir[iıuü]\b|\bgüneşin\b|James Webb uzay)"));
    int alintiSayisi = 0;
    for (QString m : metinler) {
        if (m.contains(alinti)) {
            ++alintiSayisi;
            m.remove(alinti);
        }
        const auto eslesme = yanlis.match(m);
        EXPECT_FALSE(eslesme.hasMatch()) << eslesme.captured().toStdString() << " in: " << m.toStdString();
    }
    // The sentence must be found at least once, so the exception above has something to remove.
    EXPECT_GT(alintiSayisi, 0);
}
