// TKvGenelCmp: the operating-system helpers that tell the user, through the component's messages.
#include "general/KvGenelU.h"
#include "general/OsHelpers.h"

int TKvGenelCmp::ProgramOSControl(quint8 enYuksekKod, const QString& programAdi)
{
    return kv::ProgramOSControl(
        enYuksekKod, programAdi, [this](const QString& text) { MesajBilgi(text, 1); }, Ceviri());
}

bool TKvGenelCmp::RunCHMFile(const QString& yardimDosyasi, const QObject* nesne, const QStringList& konuHaritasi)
{
    return kv::RunCHMFile(
        yardimDosyasi, nesne, konuHaritasi, [this](const QString& text) { MesajBilgi(text, 1); }, Ceviri());
}
