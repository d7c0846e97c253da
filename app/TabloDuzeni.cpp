/*
 * Turns the layout data of the periodic table into pixel rectangles, colours and hints.
 * ButonKonumu finds an element in the lower rows first, then in the long-form table, and then
 * applies the shifted-button left edges. KategorisiOf feeds KategoriRengi, which gives the font
 * colour of each button. Every rectangle comes from the same step of 39 pixels from the first
 * button's corner (109, 103).
 */
#include "app/TabloDuzeni.h"

#include <algorithm>
#include <iterator>

#include "app/Genel.h"

namespace Tablo {

namespace {

// Atomic numbers of the categories other than the metals.
constexpr int Ametaller[] = {1, 6, 7, 8, 9, 15, 16, 17, 34, 35, 53};
constexpr int Soygazlar[] = {2, 10, 18, 36, 54, 86};
constexpr int YariMetaller[] = {5, 14, 32, 33, 51, 52, 84, 85};

// Hints that the design spells differently from the element table.
struct OzelIpucu {
    int atomNo;
    const char* ipucu;
};
constexpr OzelIpucu OzelIpuclari[] = {{13, "Aliminyum"},  {54, "Xenon"},    {59, "Praseodiyum"},
                                      {64, "Gadolinyum"}, {87, "Fransium"}, {89, "Aktinium"}};

// Linear search over a fixed constant list; the array reference lets the size come from the
// argument.
template <std::size_t N>
bool Icinde(const int (&liste)[N], int atomNo)
{
    return std::find(std::begin(liste), std::end(liste), atomNo) != std::end(liste);
}

// Periods and columns count from 1. Period 4, column 8 gives left 109 + 39*7 = 382 and top 103 +
// 39*3 = 220.
QRect Hucre(int periyot, int sutun)
{
    return {IlkButonSol + HucreAdimi * (sutun - 1), IlkButonUst + HucreAdimi * (periyot - 1), ButonBoyu, ButonBoyu};
}

}  // namespace

QRect ButonKonumu(int atomNo)
{
    // The lower rows are checked first. Atomic number 60 falls in 58 to 71, so it gets left 265 +
    // 39*2 = 343 and top 397.
    for (const AltSira& sira : AltSiralar)
        if (atomNo >= sira.ilk && atomNo <= sira.son)
            return {AltSiraSol + HucreAdimi * (atomNo - sira.ilk), sira.ust, ButonBoyu, ButonBoyu};
    // Each cell is scanned, so an atomic number found nowhere, including 0, ends with an empty
    // QRect.
    for (int p = 0; p < PeriyotSayisi; ++p)
        for (int s = 0; s < SutunSayisi; ++s)
            if (UzunTablo[p][s] == atomNo) {
                QRect konum = Hucre(p + 1, s + 1);
                // Atomic number 115 sits at column 15, whose left edge is 109 + 39*14 = 655; this
                // loop moves it to 653.
                for (const KaymisButon& k : KaymisButonlar)
                    if (k.atomNo == atomNo)
                        konum.moveLeft(k.sol);
                return konum;
            }
    return {};
}

Kategori KategorisiOf(int atomNo)
{
    // The lists are checked in order, and any number found in none of them, whether in range or
    // not, counts as a metal.
    if (Icinde(Ametaller, atomNo))
        return Kategori::Ametal;
    if (Icinde(Soygazlar, atomNo))
        return Kategori::Soygaz;
    if (Icinde(YariMetaller, atomNo))
        return Kategori::YariMetal;
    return Kategori::Metal;
}

QColor KategoriRengi(Kategori kategori)
{
    switch (kategori) {
    case Kategori::Ametal:
        return QColor(0, 206, 206);
    case Kategori::Soygaz:
        return QColor(255, 0, 0);
    case Kategori::YariMetal:
        return QColor(0, 128, 0);
    case Kategori::Metal:
        // Metal breaks out of the switch so that it shares the blue returned below with any value
        // outside the enum.
        break;
    }
    return QColor(0, 0, 255);
}

QColor KategoriRengi(int atomNo) { return KategoriRengi(KategorisiOf(atomNo)); }

QColor DurumRengi(int durum)
{
    switch (durum) {
    case KATI:
        return QColor(0, 0, 160);
    case SIVI:
        return QColor(0, 128, 0);
    case GAZ:
        return QColor(255, 0, 0);
    case YAPAY:
        return QColor(255, 106, 255);
    default:
        // An unknown state number gives an invalid QColor rather than a colour.
        return {};
    }
}

QRect GrupEtiketiKonumu(int sutun) { return {IlkButonSol + HucreAdimi * (sutun - 1), 61, ButonBoyu, 36}; }

QRect GrupKutusuKonumu(const GrupKutusu& kutu)
{
    // The box starts one pixel left of its first column and is two pixels narrower than its
    // columns. Columns 3 to 12 give left 109 - 1 + 78 = 186 and width 39*10 - 2 = 388.
    return {IlkButonSol - 1 + HucreAdimi * (kutu.ilkSutun - 1), 61,
            HucreAdimi * (kutu.sonSutun - kutu.ilkSutun + 1) - 2, 36};
}

QRect PeriyotEtiketiKonumu(int periyot) { return {16, IlkButonUst + HucreAdimi * (periyot - 1), 86, ButonBoyu}; }

QRect AltSiraEtiketiKonumu(const AltSira& sira) { return {159, sira.ust, 100, ButonBoyu}; }

QString ButonIpucu(int atomNo)
{
    // The design's own spellings win over the element table.
    for (const OzelIpucu& o : OzelIpuclari)
        if (o.atomNo == atomNo)
            return QString::fromUtf8(o.ipucu);
    // Expects atomNo to start at 1, because it indexes entry atomNo - 1.
    return QString::fromUtf8(ElementTablosu[atomNo - 1].ElementAdi);
}

}  // namespace Tablo
