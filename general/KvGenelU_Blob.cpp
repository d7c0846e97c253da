// Attachments of the component: each member hands its work to kv::Attachments with the component's
// translation, messages and temporary folder.
#include "general/Attachments.h"
#include "general/KvGenelU.h"

namespace {

// Builds the helper from three callbacks that capture the component by reference: translation
// through _, an information message of type 1, and the component's temporary folder. The result
// must not outlive the component, so each member below builds a fresh one for its single call.
kv::Attachments AttachmentsOf(TKvGenelCmp& cmp)
{
    return kv::Attachments({[&cmp](const QString& text) { return cmp._(text); },
                            [&cmp](const QString& text) { cmp.MesajBilgi(text, 1); },
                            [&cmp] { return cmp.TempDizini(); }});
}

}  // namespace

void TKvGenelCmp::GDBAddEditFile(const QString& dosyaAdi, const QString& bagKodu, TField* blobField, bool yeniKayit,
                                 int limitKB, bool sikistir, const QString&)
{
    // The file name is given as both of the first two arguments of Store.
    AttachmentsOf(*this).Store(dosyaAdi, dosyaAdi, bagKodu, blobField, yeniKayit, limitKB, sikistir);
}

void TKvGenelCmp::GDBFileLoad(const QString& dosyaAdi, QWidget* resim, TField* blobField, bool geriYaz, bool ac,
                              const QString& verb)
{
    AttachmentsOf(*this).Load(dosyaAdi, resim, blobField, geriYaz, ac, verb);
}

void TKvGenelCmp::GDBFileSaveAs(const QString& dosyaAdi, TField* blobField, const QString& hedef)
{
    AttachmentsOf(*this).SaveAs(dosyaAdi, blobField, hedef);
}

// The photo display is static in the helper, so no callbacks are built for it.
void TKvGenelCmp::FotoGoster(TImage* resim) { kv::Attachments::FotoGoster(resim); }

void TKvGenelCmp::FotoGoster32(TImage32* resim) { kv::Attachments::FotoGoster32(resim); }

void TKvGenelCmp::ConvertToJPG(const QString& dosyaAdi, TJPEGImage& jpeg)
{
    AttachmentsOf(*this).ConvertToJPG(dosyaAdi, jpeg);
}

void TKvGenelCmp::ConvertToJPG2(const QString& kaynak, const QString& hedef)
{
    AttachmentsOf(*this).ConvertToJPG2(kaynak, hedef);
}
