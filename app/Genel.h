#pragma once
// Unit Genel: the element table compiled into the program and the application's plain routines.
#include <QString>
#include <QStringList>

// One element: sixteen text fields, shown exactly as stored (UTF-8).
struct ElementKaydi {
    const char* ElementAdi;
    const char* Sembol;
    const char* AtomikYigin;
    const char* ErimeNoktasi;
    const char* KaynamaNoktasi;
    const char* ProtonElektronSayisi;
    const char* NotronSayisi;
    const char* Sinifi;
    const char* KristalYapisi;
    const char* Yogunluk;
    const char* ElektronDizilisi;
    const char* BulunusTarihi;
    const char* BulusuYapan;
    const char* Bos1;  // spare, empty in every row
    const char* EldeEdilisSekli;
    const char* Bos2;  // spare, empty in every row
};

constexpr int ElementSayisi = 116;

// Indexed by atomic number - 1.
extern const ElementKaydi ElementTablosu[ElementSayisi];

// Information box: the text, caption "Bilgi", OK with the information icon.
void BilgiMesaji(const QString& text);
// Folder of the running executable, with a trailing path delimiter.
QString ExeDizini();
// Opens a web address in the browser (only http and https addresses are opened).
void WebSayfasiAc(const QString& address);

// Texts of the detail and group windows (GenelMetinler.cpp).
// The usage paragraph of an element (1 to 116), beginning with one blank; empty outside the range.
QString KullanimMetni(int atomNumarasi);
// The lines of the class description whose key equals the class text exactly ('' lines included);
// an empty list when no key matches.
QStringList SinifDetaySatirlari(const QString& sinif);
