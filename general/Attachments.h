#pragma once
// Documents and pictures in blob fields, without the service component: storing a file, reading it
// back into a picture control or a temporary file opened in its program (stored back when it
// changed), saving it as a file, the picture viewer windows and JPEG conversion. What it needs of the
// program is given to it: the translation, the way to tell the user, and the temporary folder.
#include <QString>

#include <functional>

class QWidget;
class TField;
class TImage;
class TImage32;
class TJPEGImage;

namespace kv {

class Attachments {
public:
    struct Seams {
        std::function<QString(const QString&)> translate;  // a Turkish text in the user's language
        std::function<void(const QString&)> tell;          // an information message for the user
        std::function<QString()> tempFolder;               // the per-user temporary folder, ending in "/"
    };

    explicit Attachments(Seams seams);

    // Stores the file into the blob field, under the name of `name` (the file itself may have another).
    // False when the user was told why it is not stored.
    bool Store(const QString& dosyaAdi, const QString& name, const QString& bagKodu, TField* blobField, bool yeniKayit,
               int limitKB, bool sikistir) const;
    void Load(const QString& dosyaAdi, QWidget* resim, TField* blobField, bool geriYaz, bool ac,
              const QString& verb) const;
    void SaveAs(const QString& dosyaAdi, TField* blobField, const QString& hedef) const;
    static void FotoGoster(TImage* resim);
    static void FotoGoster32(TImage32* resim);
    void ConvertToJPG(const QString& dosyaAdi, TJPEGImage& jpeg) const;
    void ConvertToJPG2(const QString& kaynak, const QString& hedef) const;

private:
    Seams seams_;
};

}  // namespace kv
