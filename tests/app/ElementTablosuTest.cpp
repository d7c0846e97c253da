// The element table: the names, the forms of every field, and facts that must agree with each other.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <optional>

#include "app/Genel.h"

namespace {

// Checks the static table ElementTablosu, indexed z - 1, so atomic number 1 is row 0, for Z from 1
// to ElementSayisi. Alan turns any char-pointer field, chosen by a pointer to member, into a
// QString read as UTF-8. Kutle and ElektronSayisi parse a mass and an electron configuration, so
// rows can be checked against each other and against Z. Most tests walk every row and name their
// exceptions by atomic number, so a change to any listed exception makes its test fail.
QString Alan(int z, const char* ElementKaydi::*alan) { return QString::fromUtf8(ElementTablosu[z - 1].*alan); }

// "1.00794 amu" or "(98.0) amu": the mass; "Bilinmiyor": none.
std::optional<double> Kutle(int z)
{
    // Matches a decimal with optional parentheses followed by " amu". "(98.0) amu" gives 98.0, and
    // "Bilinmiyor" gives nullopt.
    static const QRegularExpression re(QStringLiteral(R"(^\(?(\d+\.\d+)\)? amu$)"));
    const auto m = re.match(Alan(z, &ElementKaydi::AtomikYigin));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

// Electrons of a configuration written shell by shell: "1s22s2p63s2p6d104s2". Each shell number
// stands right before its "s", so the last digit before an "s" belongs to the next shell.
int ElektronSayisi(const QString& dizilis)
{
    // Each match is a subshell letter and the digits after it. Digits are greedy, so "s22" takes
    // "22" before the chop below.
    static const QRegularExpression re(QStringLiteral(R"(([spdfSPDF])(\d+))"));
    int toplam = 0;
    for (auto it = re.globalMatch(dizilis); it.hasNext();) {
        const auto m = it.next();
        QString sayi = m.captured(2);
        const int sonra = m.capturedEnd(2);
        // "1s22s2p6": "s22" is followed by 's' and chops to 2, "s2" gives 2, "p6" gives 6, so the
        // total is 10.
        if (sonra < dizilis.size() && dizilis.at(sonra).toLower() == QLatin1Char('s'))
            sayi.chop(1);
        toplam += sayi.toInt();
    }
    return toplam;
}

}  // namespace

TEST(ElementTablosu, NamesInAtomicNumberOrder)
{
    const QStringList adlar =
        QStringLiteral(
            "Hidrojen Helyum Lityum Berilyum Bor Karbon Azot Oksijen Flor Neon Sodyum Magnezyum Alüminyum Silisyum "
            "Fosfor Kükürt Klor Argon Potasyum Kalsiyum Skandiyum Titanyum Vanadyum Krom Mangan Demir Kobalt Nikel "
            "Bakır Çinko Galyum Germanyum Arsenik Selenyum Brom Kripton Rubidyum Stronsiyum İtriyum Zirkonyum "
            "Niyobyum Molibden Teknesyum Rutenyum Rodyum Palladyum Gümüş Kadmiyum İndiyum Kalay Antimon Tellür İyot "
            "Ksenon Sezyum Baryum Lantan Seryum Praseodmiyum Neodinyum Prometyum Samaryum Europyum Gadalinyum "
            "Terbiyum Disprosyum Holmiyum Erbiyum Tulyum Yiterbiyum Lutesyum Hafniyum Tantal Tungsten Renyum Osmiyum "
            "İridyum Platin Altın Civa Talyum Kurşun Bizmut Polonyum Astanin Radon Fransiyum Radyum Aktinyum Toryum "
            "Protoaktinyum Uranyum Neptünyum Plütonyum Amerikiyum Küriyum Berkelyum Kaliforniyum Einsteinyum "
            "Fermiyum Mendeleviyum Nobelyum Lawrensiyum Rutherfordiyum Dubniyum Seaborgiyum Bohriyum Hassiyum "
            "Meitneriyum Ununnilyum Unununyum Ununbiyum Ununtriyum Ununquadiyum Ununpentiyum Ununheksiyum")
            .split(QLatin1Char(' '));
    // The name list must have exactly one name per row, or the index loop below would read past
    // it.
    ASSERT_EQ(adlar.size(), ElementSayisi);
    QSet<QString> semboller;
    for (int z = 1; z <= ElementSayisi; ++z) {
        EXPECT_EQ(Alan(z, &ElementKaydi::ElementAdi), adlar[z - 1]) << z;
        semboller.insert(Alan(z, &ElementKaydi::Sembol));
    }
    // A set drops duplicates, so its size equals the row count only if no two rows share a symbol.
    EXPECT_EQ(semboller.size(), ElementSayisi) << "every element has its own symbol";
    EXPECT_EQ(Alan(81, &ElementKaydi::Sembol), "Tl");
    EXPECT_EQ(Alan(115, &ElementKaydi::Sembol), "Uup");
    EXPECT_EQ(Alan(114, &ElementKaydi::Sembol), "Uuq");
}

TEST(ElementTablosu, TellingRowsAsShown)
{
    struct Satir {
        int z;
        // 13 fields, in the same order as the member pointers in alanlar below.
        QStringList alanlar;  // every field but the discoverer and the two spare ones
    };
    // clang-format off
    const Satir satirlar[] = {
        {1,
         {"Hidrojen", "H", "1.00794 amu", "-259.14 °C (14.009985 °K, -434.45203 °F)",
          "-252.87 °C (20.280005 °K, -423.166 °F)", "1", "0", "Halojenler", "Hekzogonal", "0.08988 g/cm3", "1S1",
          "1766", "Maden, petrol ve gaz yataklarıından."}},
        // Promethium's configuration counts its 61 electrons.
        {61,
         {"Prometyum", "Pm", "(145.0) amu", "Bilinmiyor", "Bilinmiyor", "61", "84", "Lantanitler (Nadir bulunuyor.)",
          "Hekzagonal", "6.475 g/cm3", "1s22s2p63s2p6d104s2p6d10f55s2p66s2", "1945", ""}},
        {97,
         {"Berkelyum", "Bk", "(247.0) amu", "986 °C", "Bilinmiyor", "97", "150", "Aktinitler", "Bilinmiyor",
          "13,5 g/cc", "1s22s2p63s2p6d104s2p6d10f145s2p6d10f86s2p6d17s2", "1949", ""}},
        {113,
         {"Ununtriyum", "Uut", "Bilinmiyor", "Bilinmiyor", "Bilinmiyor", "113", "", "", "", "", "", "", ""}},
        {115,
         {"Ununpentiyum", "Uup", "Bilinmiyor", "Bilinmiyor", "Bilinmiyor", "115", "", "", "", "", "", "", ""}},
    };
    // clang-format on
    const char* ElementKaydi::*alanlar[] = {
        &ElementKaydi::ElementAdi,      &ElementKaydi::Sembol,           &ElementKaydi::AtomikYigin,
        &ElementKaydi::ErimeNoktasi,    &ElementKaydi::KaynamaNoktasi,   &ElementKaydi::ProtonElektronSayisi,
        &ElementKaydi::NotronSayisi,    &ElementKaydi::Sinifi,           &ElementKaydi::KristalYapisi,
        &ElementKaydi::Yogunluk,        &ElementKaydi::ElektronDizilisi, &ElementKaydi::BulunusTarihi,
        &ElementKaydi::EldeEdilisSekli,
    };
    // Field i of each row is read through the i-th member pointer and compared with the i-th
    // expected text.
    for (const Satir& s : satirlar)
        for (int i = 0; i < s.alanlar.size(); ++i)
            EXPECT_EQ(Alan(s.z, alanlar[i]), s.alanlar[i]) << "Z " << s.z << ", field " << i;
    EXPECT_EQ(Alan(113, &ElementKaydi::BulusuYapan), "Henüz Keşfedilmedi");
    EXPECT_EQ(Alan(115, &ElementKaydi::BulusuYapan), "Henüz Keşfedilmedi");
}

TEST(ElementTablosu, ElectronsAgreeWithAtomicNumber)
{
    for (int z = 1; z <= ElementSayisi; ++z) {
        // ProtonElektronSayisi is stored as text and must be exactly Z written in decimal.
        EXPECT_EQ(Alan(z, &ElementKaydi::ProtonElektronSayisi), QString::number(z));
        const QString dizilis = Alan(z, &ElementKaydi::ElektronDizilisi);
        // Ytterbium and every row from 110 on store no configuration. For every other row, the
        // electrons summed by ElektronSayisi must equal Z.
        if (z == 70 || z >= 110)
            EXPECT_EQ(dizilis, "") << z;
        else
            EXPECT_EQ(ElektronSayisi(dizilis), z) << z << " " << dizilis.toStdString();
    }
    // Technetium fills 4d5 5s2, not 4d6 5s1.
    EXPECT_TRUE(Alan(43, &ElementKaydi::ElektronDizilisi).endsWith("d55s2"));
}

// The neutrons are those of the most abundant natural isotope; an element without a natural isotopic
// composition counts those of the mass number its row shows, and 114 and 116, which show none, those
// of their best-known isotopes (289 and 293). A rounded atomic weight is no mass number: nickel-59 and
// copper-64 do not occur in nature.
TEST(ElementTablosu, NeutronsOfTheMostAbundantIsotope)
{
    // Mass number of the most abundant natural isotope, by Z; 0 where the row shows a mass number.
    // clang-format off
    const int enBol[] = {
        1,   4,   7,   9,   11,  12,  14,  16,  19,  20,  23,  24,  27,  28,  31,  32,  35,  40,  39,  40,   // 1-20
        45,  48,  51,  52,  55,  56,  59,  58,  63,  64,  69,  74,  75,  80,  79,  84,  85,  88,  89,  90,   // 21-40
        93,  98,  0,   102, 103, 106, 107, 114, 115, 120, 121, 130, 127, 132, 133, 138, 139, 140, 141, 142,  // 41-60
        0,   152, 153, 158, 159, 164, 165, 166, 169, 174, 175, 180, 181, 184, 187, 192, 193, 195, 197, 202,  // 61-80
        205, 208, 209, 0,   0,   0,   0,   0,   0,   232, 231, 238,                                          // 81-92
    };
    // clang-format on
    static const QRegularExpression kutleNumarasi(QStringLiteral(R"(^\((\d+)\.0\) amu$)"));
    for (int z = 1; z <= ElementSayisi; ++z) {
        const QString notron = Alan(z, &ElementKaydi::NotronSayisi);
        int a = 0;
        // The table covers Z 1 to 92. A zero entry, or a Z above 92, falls through to the mass
        // number shown in the row.
        if (z <= 92 && enBol[z - 1] != 0)
            a = enBol[z - 1];
        else if (const auto m = kutleNumarasi.match(Alan(z, &ElementKaydi::AtomikYigin)); m.hasMatch())
            a = m.captured(1).toInt();
        else if (z == 114 || z == 116)
            a = z == 114 ? 289 : 293;
        // a is still 0 only if no source above gave a mass number; such rows must store no neutron
        // count.
        if (a == 0)
            EXPECT_EQ(notron, "") << z;  // 113 and 115
        else
            EXPECT_EQ(notron, QString::number(a - z)) << z;
    }
}

TEST(ElementTablosu, MassesInTheirFormsAndRisingWithZ)
{
    // Rows whose mass is a mass number in parentheses: 43, 61, 84 to 89 and 93 to 112. Every other
    // row up to 112 shows a measured decimal.
    QSet<int> kutleNumarasi = {43, 61};
    for (int z = 84; z <= 89; ++z)
        kutleNumarasi.insert(z);
    for (int z = 93; z <= 112; ++z)
        kutleNumarasi.insert(z);
    static const QRegularExpression olcum(QStringLiteral(R"(^\d+\.\d+ amu$)"));
    static const QRegularExpression numara(QStringLiteral(R"(^\(\d+\.0\) amu$)"));
    for (int z = 1; z <= ElementSayisi; ++z) {
        const QString kutle = Alan(z, &ElementKaydi::AtomikYigin);
        if (z >= 113)
            EXPECT_EQ(kutle, "Bilinmiyor") << z;
        else if (kutleNumarasi.contains(z))
            EXPECT_TRUE(numara.match(kutle).hasMatch()) << z << " " << kutle.toStdString();
        else
            EXPECT_TRUE(olcum.match(kutle).hasMatch()) << z << " " << kutle.toStdString();
    }
    // Where a heavier element comes first: the inversions of the periodic table.
    QList<int> terslikler;
    // Only neighbours up to Z 112 are compared; the rows after it have no mass.
    for (int z = 1; z < 112; ++z)
        if (*Kutle(z + 1) < *Kutle(z))
            terslikler.append(z);
    // An entry z means that Z + 1 is lighter than z. For example, 18 means element 19's mass is
    // below element 18's.
    EXPECT_EQ(terslikler, (QList<int>{18, 27, 52, 90, 92, 94, 107}));
}

TEST(ElementTablosu, TemperaturesAgreeAcrossScales)
{
    // A full temperature reads "°C (°K, °F)". Kelvin has no sign; Celsius and Fahrenheit may be
    // negative.
    static const QRegularExpression tam(
        QStringLiteral(R"(^(-?\d+(?:\.\d+)?) °C \((\d+(?:\.\d+)?) °K, (-?\d+(?:\.\d+)?) °F\)$)"));
    for (int z = 1; z <= ElementSayisi; ++z) {
        std::optional<double> erime, kaynama;
        for (auto [alan, hedef] :
             {std::pair{&ElementKaydi::ErimeNoktasi, &erime}, std::pair{&ElementKaydi::KaynamaNoktasi, &kaynama}}) {
            const QString metin = Alan(z, alan);
            // Unknown values are skipped, and so is berkelium's Celsius-only melting point;
            // neither is checked across scales.
            if (metin == "Bilinmiyor" || (z == 97 && metin == "986 °C"))
                continue;
            const auto m = tam.match(metin);
            ASSERT_TRUE(m.hasMatch()) << z << " " << metin.toStdString();
            const double c = m.captured(1).toDouble();
            // The 0.006 tolerance covers two-decimal rounding. Hydrogen: -259.14 + 273.15 = 14.01
            // against 14.009985, and -259.14 × 1.8 + 32 = -434.452 against -434.45203.
            EXPECT_NEAR(m.captured(2).toDouble(), c + 273.15, 0.006) << z;
            EXPECT_NEAR(m.captured(3).toDouble(), c * 1.8 + 32, 0.006) << z;
            *hedef = c;
        }
        // Carbon and arsenic sublime at 1 atm: their melting points are triple points under pressure.
        if (erime && kaynama && z != 6 && z != 33)
            EXPECT_LT(*erime, *kaynama) << z;
        // Rows from 113 on must have both temperatures unknown, not just fail to parse.
        if (z >= 113) {
            EXPECT_EQ(Alan(z, &ElementKaydi::ErimeNoktasi), "Bilinmiyor");
            EXPECT_EQ(Alan(z, &ElementKaydi::KaynamaNoktasi), "Bilinmiyor");
        }
    }
    // Mercury and bromine are liquid at room temperature, gallium melts in the hand.
    for (int z : {35, 80}) {
        // The first space-separated word is the Celsius number.
        const double erime = Alan(z, &ElementKaydi::ErimeNoktasi).section(' ', 0, 0).toDouble();
        const double kaynama = Alan(z, &ElementKaydi::KaynamaNoktasi).section(' ', 0, 0).toDouble();
        // A value of 20 °C is used as room temperature: melting below it and boiling above it
        // means liquid.
        EXPECT_TRUE(erime < 20 && kaynama > 20) << z;
    }
}

TEST(ElementTablosu, DensitiesCrystalsAndClassesInTheirForms)
{
    static const QRegularExpression yogunluk(QStringLiteral(R"(^\d+(?:\.\d+)? g/cm3$)"));
    const QSet<QString> kristaller = {"Hekzagonal", "Kübik",      "Rhombohedral", "Orthorhombic",
                                      "Monoclinic", "Tetragonal", "Bilinmiyor"};
    const QSet<QString> siniflar = {
        "Alkali Metaller", "Toprak Alkali Metaller", "Geçiş Elementleri", "Diğer Metaller", "Ametaller", "Halojenler",
        "Soygazlar"};
    for (int z = 1; z <= ElementSayisi; ++z) {
        const QString d = Alan(z, &ElementKaydi::Yogunluk);
        const QString k = Alan(z, &ElementKaydi::KristalYapisi);
        if (z >= 113) {
            EXPECT_EQ(d, "") << z;
            EXPECT_EQ(k, "") << z;
        } else {
            // A density is the unknown text, a number in g/cm3, or berkelium's own form, which is
            // allowed only for Z 97.
            EXPECT_TRUE(d == "Bilinmiyor" || yogunluk.match(d).hasMatch() || (z == 97 && d == "13,5 g/cc"))
                << z << " " << d.toStdString();
            // Hydrogen's crystal text is accepted as the table spells it, and only for Z 1.
            EXPECT_TRUE(kristaller.contains(k) || (z == 1 && k == "Hekzogonal")) << z;
        }
        const QString s = Alan(z, &ElementKaydi::Sinifi);
        // Lanthanides 57 to 71 and actinides 90 to 103 carry their series text instead of a group
        // class.
        if (z >= 57 && z <= 71)
            EXPECT_EQ(s, "Lantanitler (Nadir bulunuyor.)") << z;
        else if (z >= 90 && z <= 103)
            EXPECT_EQ(s, "Aktinitler") << z;
        else if (z == 89)
            EXPECT_EQ(s, "Nadir bulunuyor");
        else if (z == 111)
            EXPECT_EQ(s, "Geçiş Metalleri");
        else if (z == 113 || z == 115)
            EXPECT_EQ(s, "") << z;
        else
            EXPECT_TRUE(siniflar.contains(s)) << z << " " << s.toStdString();
    }
    // Gases at 0 °C are far lighter than water; osmium is the densest element of the table.
    for (int z : {2, 7, 8, 9, 10, 17, 18, 36, 54, 86})
        EXPECT_LT(Alan(z, &ElementKaydi::Yogunluk).section(' ', 0, 0).toDouble(), 0.01) << z;
    EXPECT_EQ(Alan(76, &ElementKaydi::Yogunluk), "22.57 g/cm3");
}

TEST(ElementTablosu, DiscoveryAndSpareFields)
{
    // Counts rows whose discoverer is unknown; exactly 13 are expected.
    int bilinmiyor = 0;
    for (int z = 1; z <= ElementSayisi; ++z) {
        const ElementKaydi& e = ElementTablosu[z - 1];
        const QString kim = QString::fromUtf8(e.BulusuYapan);
        const QString ne = QString::fromUtf8(e.BulunusTarihi);
        EXPECT_FALSE(kim.isEmpty()) << z;
        if (kim == "Bilinmiyor")
            ++bilinmiyor;
        // The not-yet-discovered text and an empty discovery date belong to 113 and 115 and to no
        // other row.
        EXPECT_EQ(kim == "Henüz Keşfedilmedi", z == 113 || z == 115) << z;
        EXPECT_EQ(ne.isEmpty(), z == 113 || z == 115) << z;
        bool yil = false;
        // toInt sets yil only for a whole number. A year must fall in 1600 to 2000; otherwise the
        // text must be empty or one of the fixed phrases.
        const int y = ne.toInt(&yil);
        EXPECT_TRUE((yil && y >= 1600 && y <= 2000) || ne.isEmpty() || ne == "Antik Çağ" || ne == "Bilinmiyor" ||
                    ne == "Çok eski zamanlardan beri biliniyor.")
            << z << " " << ne.toStdString();
        EXPECT_STREQ(e.Bos1, "");
        EXPECT_STREQ(e.Bos2, "");
        // Only hydrogen has a text in EldeEdilisSekli.
        EXPECT_EQ(QString::fromUtf8(e.EldeEdilisSekli).isEmpty(), z != 1) << z;
    }
    EXPECT_EQ(bilinmiyor, 13);
}

// Values where the older Blue Obelisk data differ from today's handbooks, so that a table
// regenerated from those data shows up here.
TEST(ElementTablosu, HandbookValuesWhereOlderDataDiffer)
{
    struct Deger {
        int z;
        const char* ElementKaydi::*alan;
        // A prefix match leaves out the rest of the field, such as a temperature's other scales.
        const char* baslangic;  // the text starts with this
    };
    // clang-format off
    const Deger degerler[] = {
        {14, &ElementKaydi::KaynamaNoktasi, "3265 °C"},  {6, &ElementKaydi::KaynamaNoktasi, "3825 °C"},
        {93, &ElementKaydi::KaynamaNoktasi, "4174 °C"},  {30, &ElementKaydi::AtomikYigin, "65.38 amu"},
        {2, &ElementKaydi::BulunusTarihi, "1868"},       {86, &ElementKaydi::BulunusTarihi, "1900"},
        {86, &ElementKaydi::BulusuYapan, "F. E. Dorn"},  {95, &ElementKaydi::BulunusTarihi, "1944"},
        {100, &ElementKaydi::BulunusTarihi, "1952"},     {104, &ElementKaydi::BulunusTarihi, "1964"},
    };
    // clang-format on
    for (const Deger& d : degerler)
        EXPECT_TRUE(Alan(d.z, d.alan).startsWith(QString::fromUtf8(d.baslangic)))
            << d.z << " " << Alan(d.z, d.alan).toStdString();
}
