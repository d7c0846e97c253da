#pragma once
// The periodic table's layout on the main window, as plain data: the long-form table of periods and
// columns, the two lower rows, the background shapes, the state panels and legend buttons, the group
// and period labels, and the state and category colours. The window builds itself from it; the
// tests check the window against it.
#include <QColor>
#include <QRect>
#include <QString>

// State numbers of the panels and shapes.
enum Durum { KATI = 1, SIVI = 2, GAZ = 3, YAPAY = 4 };

namespace Tablo {

constexpr int IstemciGenislik = 833;
constexpr int IstemciYukseklik = 511;
constexpr int HucreAdimi = 39;  // a cell: a 35-pixel button and 4 pixels of gap
constexpr int ButonBoyu = 35;
constexpr int PeriyotSayisi = 7;
constexpr int SutunSayisi = 18;
// Top left corner of the button in period 1, column 1.
constexpr int IlkButonSol = 109;
constexpr int IlkButonUst = 103;

// The long-form table period by period, columns 1 to 18 (0: an empty cell). Lanthanum and actinium
// stand in column 3; the elements after them stand in the two lower rows.
inline constexpr int UzunTablo[PeriyotSayisi][SutunSayisi] = {
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
    {3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 6, 7, 8, 9, 10},
    {11, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13, 14, 15, 16, 17, 18},
    {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36},
    {37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54},
    {55, 56, 57, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86},
    {87, 88, 89, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 0, 0},
};

// The two lower rows, left edge 265: first and last element, top edge, the caption of their label.
struct AltSira {
    int ilk, son;
    int ust;
    const char* baslik;
};
constexpr int AltSiraSol = 265;
inline constexpr AltSira AltSiralar[] = {{58, 71, 397, "Lantanitler"}, {90, 103, 436, "Aktinitler"}};

// Buttons the design places off their cell: atomic number, left edge.
struct KaymisButon {
    int atomNo, sol;
};
inline constexpr KaymisButon KaymisButonlar[] = {{115, 653}, {116, 692}};

// Where the element's button stands (atomic number 1 to 116).
QRect ButonKonumu(int atomNo);

// The background shapes, beneath the buttons: design name, state, geometry.
struct SekilTanimi {
    const char* ad;
    int durum;
    int left, top, width, height;
};
inline constexpr SekilTanimi SekilTablosu[] = {
    {"Shape1", GAZ, 107, 101, 39, 39},    {"Shape5", KATI, 107, 140, 78, 234},  {"Shape6", KATI, 185, 218, 78, 156},
    {"Shape7", KATI, 263, 218, 78, 117},  {"Shape8", YAPAY, 263, 335, 468, 39}, {"Shape9", KATI, 341, 296, 195, 39},
    {"Shape10", SIVI, 536, 296, 39, 39},  {"Shape11", YAPAY, 341, 257, 39, 39}, {"Shape12", KATI, 575, 296, 195, 39},
    {"Shape13", KATI, 380, 257, 390, 39}, {"Shape14", KATI, 341, 218, 390, 39}, {"Shape15", SIVI, 731, 218, 39, 39},
    {"Shape16", KATI, 575, 179, 156, 39}, {"Shape17", KATI, 575, 140, 78, 39},  {"Shape18", GAZ, 653, 140, 117, 39},
    {"Shape19", GAZ, 731, 179, 39, 39},   {"Shape20", GAZ, 770, 101, 39, 234},  {"Shape2", KATI, 263, 395, 117, 39},
    {"Shape21", YAPAY, 380, 395, 39, 39}, {"Shape22", KATI, 419, 395, 390, 39}, {"Shape3", KATI, 263, 434, 195, 39},
    {"Shape4", YAPAY, 458, 434, 351, 39},
};

// The state panels (Top 140, 60 x 25): design name, Left, caption, state.
struct PanelTanimi {
    const char* ad;
    int left;
    const char* baslik;
    int durum;
};
inline constexpr PanelTanimi PanelTablosu[] = {{"Panel1", 242, "KATI", KATI},
                                               {"Panel4", 314, "YAPAY", YAPAY},
                                               {"Panel2", 388, "GAZ", GAZ},
                                               {"Panel3", 464, "SIVI", SIVI}};
inline constexpr QRect PanelKonumu(int left) { return {left, 140, 60, 25}; }

// Categories of the element buttons' font colours; the legend buttons name them.
enum class Kategori { Metal, Ametal, Soygaz, YariMetal };
Kategori KategorisiOf(int atomNo);
QColor KategoriRengi(Kategori kategori);
// Font colour of an element button, by its category.
QColor KategoriRengi(int atomNo);

// The legend buttons (Top 102, 60 wide, Tag LejantTag): design name, caption, category, Left, height.
struct LejantTanimi {
    const char* ad;
    const char* baslik;  // UTF-8
    Kategori kategori;
    int left, height;
};
inline constexpr LejantTanimi LejantTablosu[] = {{"sBitBtn3", "Metal", Kategori::Metal, 242, 32},
                                                 {"sBitBtn4", "Ametal", Kategori::Ametal, 316, 33},
                                                 {"sBitBtn5", "Soygaz", Kategori::Soygaz, 390, 33},
                                                 {"sBitBtn6", "Yarı \r\nMetal", Kategori::YariMetal, 464, 34}};
// Legend buttons carry this Tag: they are not elements.
constexpr int LejantTag = 333;

// Colour of a state number (the panels' and shapes' brushes).
QColor DurumRengi(int durum);
inline const QColor SiviKalemRengi(0, 191, 0);  // pen of the liquid shapes
inline const QColor VurguRengi(255, 255, 0);    // highlighted shapes
inline const QColor SolukRengi(63, 63, 63);     // dimmed captions
inline const QColor BaslikRengi(36, 44, 53);    // title and label text

// Group header labels above the columns (Top 61, 36 high), on three coloured boxes.
inline constexpr const char* GrupBasliklari[SutunSayisi] = {"1A", "2A", "3B", "4B", "5B", "6B", "7B", "8B", "8B",
                                                            "8B", "1B", "2B", "3A", "4A", "5A", "6A", "7A", "8A"};
struct GrupKutusu {
    int ilkSutun, sonSutun;
    QColor renk;
};
inline const GrupKutusu GrupKutulari[] = {
    {1, 2, QColor(209, 209, 163)}, {3, 12, QColor(255, 197, 166)}, {13, 18, QColor(209, 209, 163)}};
// A group header label of a column (1 to 18) and the box of columns ilk to son.
QRect GrupEtiketiKonumu(int sutun);
QRect GrupKutusuKonumu(const GrupKutusu& kutu);

// Period labels on their boxes: "1. Periyot" to "7. Periyot" at Left 16, the lower rows' names at Left 159.
inline const QColor PeriyotKutuRengi(54, 184, 254);
QRect PeriyotEtiketiKonumu(int periyot);
QRect AltSiraEtiketiKonumu(const AltSira& sira);
// The bevel between the main table and the lower rows.
inline constexpr QRect AyracKonumu{20, 384, 787, 2};

// The hint of an element button: the element's name, or the design's own spelling where it differs.
QString ButonIpucu(int atomNo);

}  // namespace Tablo
