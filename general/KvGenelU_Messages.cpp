// TKvGenelCmp: messages (Messages.h) and the explanations of error texts (ErrorTexts.h), with the
// component's balloon, translation and dialect.
#include "general/ErrorTexts.h"
#include "general/KvGenelU.h"
#include "general/Messages.h"

void TKvGenelCmp::MesajBilgi(const QString& text, quint16 mesajTipi, QWidget* control)
{
    // Every message member passes the same FBalloonHint, so messages aimed at a control all share
    // the component's one balloon.
    kv::MesajBilgi(FBalloonHint, text, mesajTipi, control);
}

void TKvGenelCmp::MesajBilgiExit(bool kosul, const QString& text, quint16 mesajTipi, QWidget* control)
{
    kv::MesajBilgiExit(FBalloonHint, kosul, text, mesajTipi, control);
}

void TKvGenelCmp::MesajBilgiExitDs(TDataSet* dataSet, bool kosul, const QString& text, quint16 mesajTipi,
                                   QWidget* control)
{
    kv::MesajBilgiExitDs(FBalloonHint, dataSet, kosul, text, mesajTipi, control);
}

// Same arguments as MesajBilgiExit, but returns the bool result from kv::MesajBilgiExitF where the
// others return nothing.
bool TKvGenelCmp::MesajBilgiExitF(bool kosul, const QString& text, quint16 mesajTipi, QWidget* control)
{
    return kv::MesajBilgiExitF(FBalloonHint, kosul, text, mesajTipi, control);
}

// The confirmation text for tip is resolved with the component's Ceviri().
int TKvGenelCmp::MesajGosterONAY(quint8 tip) { return kv::MesajGosterONAY(tip, Ceviri()); }

int TKvGenelCmp::MesajYESNO(const QString& text, unsigned flags1, unsigned flags2)
{
    // Passes no component state at all: no balloon and no translation.
    return kv::MesajYESNO(text, flags1, flags2);
}

TKvGenelCmp::HataAciklamasi TKvGenelCmp::HataMetniCoz(const QString& hataMetni) const
{
    // Returns the component's HataAciklamasi type straight from kv::HataMetniCoz, with translation
    // through Ceviri().
    return kv::HataMetniCoz(hataMetni, Ceviri());
}

QString TKvGenelCmp::UniqueKisitAdi(const QString& hataMetni) { return kv::UniqueKisitAdi(hataMetni); }

QString TKvGenelCmp::UniqueMesajMetni(const QString& tablo, const QString& alan) const
{
    return kv::UniqueMesajMetni(tablo, alan, Ceviri());
}

QString TKvGenelCmp::HataMesajBul(TADConnection* connection, QObject* context, const QString& hataMetni)
{
    // FDatabaseType is handed on with the connection and context, so the lookup follows the
    // component's configured dialect.
    return kv::HataMesajBul(connection, context, hataMetni, FDatabaseType, Ceviri());
}

QString TKvGenelCmp::UniqueSorguSQLServer(const QString& kisit) { return kv::UniqueSorguSQLServer(kisit); }

QString TKvGenelCmp::UNIQUEMesajBul(TADConnection* connection, const QString& hataMetni)
{
    // Note the argument order differs from HataMesajBul: connection, FDatabaseType, then the error
    // text.
    return kv::UNIQUEMesajBul(connection, FDatabaseType, hataMetni, Ceviri());
}
