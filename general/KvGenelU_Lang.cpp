// Translation entry points: every shown text passes through _, every form through ControlDilYukle.
#include "general/FileSearch.h"
#include "general/KvGenelU.h"
#include "general/LanguageFiles.h"

// Uses no member of the component: the text goes straight to kv::AccellTemizle and its result
// comes back unchanged.
QString TKvGenelCmp::AccellTemizle(const QString& text) { return kv::AccellTemizle(text); }

// Reads no component state. The caller's token is passed through as given, so the same token has
// to reach DecodeLineBreak for the two calls to agree on the marker.
QString TKvGenelCmp::EncodeLineBreak(const QString& text, const QString& token)
{
    return kv::EncodeLineBreak(text, token);
}

QString TKvGenelCmp::DecodeLineBreak(const QString& text, const QString& token)
{
    return kv::DecodeLineBreak(text, token);
}

// Each translation is looked up through FFileSearch. A lookup therefore depends on what that
// member holds at call time, not on anything cached here.
QString TKvGenelCmp::_(const QString& text) const { return kv::Cevir(FFileSearch, text); }

// Uses the same FFileSearch as _, so a form's controls and any text passed to _ are translated
// from one source.
void TKvGenelCmp::ControlDilYukle(QWidget* form) { kv::ControlDilYukle(FFileSearch, form); }

bool TKvGenelCmp::TurkceAraYuz() const { return kv::TurkceAraYuz(FFileSearch); }

// Unlike the other language members, this one takes its folder from ProgramDizini, not from
// FFileSearch.
void TKvGenelCmp::IlkCalistirmaDilAyarla(QObject* storage) { kv::IlkCalistirmaDilAyarla(ProgramDizini(), storage); }

// The marker file and the form list (next member) are both built from TempDizini on every call, so
// they follow any change to that folder.
QString TKvGenelCmp::DilCikarmaIsaretDosyasi() const { return kv::DilCikarmaIsaretDosyasi(TempDizini()); }

QString TKvGenelCmp::DilCikarmaFormListesi() const { return kv::DilCikarmaFormListesi(TempDizini()); }

void TKvGenelCmp::VeritabaniDilDosyasiCikarTek(const QString& fileName, QObject* form)
{
    kv::VeritabaniDilDosyasiCikarTek(fileName, form, DilCikarmaIsaretDosyasi());
}

void TKvGenelCmp::VeritabaniDilDosyasiCikarToplu(const QString& fileName)
{
    // Hands over parent(), the component's own parent object, and FDilCikarma, plus the same two
    // temp-folder paths that DilCikarmaIsaretDosyasi and DilCikarmaFormListesi return.
    kv::VeritabaniDilDosyasiCikarToplu(fileName, parent(), DilCikarmaIsaretDosyasi(), DilCikarmaFormListesi(),
                                       FDilCikarma);
}
