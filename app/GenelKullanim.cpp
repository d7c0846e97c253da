// Usage box and class box of the detail window.
#include <QLabel>

#include "app/BilgiFormU.h"
#include "app/Genel.h"
#include "platform/core/Tag.h"
#include "platform/ui/TsRichEdit.h"
#include "ui_BilgiFormU.h"

namespace {

// Writes one usage paragraph into the usage box of the detail window, picked by the sender's tag.
// Text is added only when the tag lies between ilk and son inclusive, and temizle decides whether
// the box is emptied first.
void KullanimEkle(QObject* sender, int ilk, int son, bool temizle)
{
    if (!BilgiFormF)
        return;
    TsRichEdit* kutu = BilgiFormF->ui->sRichEdit3;
    if (temizle)
        kutu->Clear();
    const int tag = platform::Tag(sender);
    if (tag >= ilk && tag <= son) {
        kutu->Add(KullanimMetni(tag));
        kutu->moveCursor(QTextCursor::Start);
    }
}

}  // namespace

// Tags 1 to 55 clear the box first, so a tag outside that range leaves it empty.
void KullanimAlaniYaz1(QObject* sender) { KullanimEkle(sender, 1, 55, true); }

// Tags from 56 up are appended without clearing the box.
void KullanimAlaniYaz2(QObject* sender) { KullanimEkle(sender, 56, ElementSayisi, false); }

void SinifDetayYaz()
{
    if (!BilgiFormF)
        return;
    static const char* const anahtarlar[] = {
        "Alkali Metaller", "Geçiş Elementleri", "Halojenler", "Soygazlar", "Toprak Alkali Metaller",
        "Aktinitler", "Lantanitler (Nadir bulunuyor.)", "Diğer Metaller", "Ametaller",
    };
    const QString sinif = BilgiFormF->ui->Label9->text();
    TsRichEdit* kutu = BilgiFormF->ui->sRichEdit2;
    // A class without a description shows an empty box, never the previous element's text.
    kutu->Clear();
    // Only the nine listed names fetch lines.
    for (const char* anahtar : anahtarlar)
        if (sinif == QString::fromUtf8(anahtar))
            kutu->AddLines(SinifDetaySatirlari(sinif));
    kutu->moveCursor(QTextCursor::Start);
}
