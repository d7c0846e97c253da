#pragma once
// Operating-system helpers of the service component that need no component. TKvGenelCmp's methods
// of the same names forward to them.
#include <QString>
#include <QStringList>

#include <functional>

#include "text/Ceviri.h"

class QObject;

namespace kv {

// The computer's name, safe as part of a file name.
QString GetMachine();
// Windows version code (0 unknown or no Windows, 1..9 the known versions).
quint8 GetWinVersion();
bool IsOSNT();
// Running processes of this machine whose executable file name equals the name (ASCII case ignored).
int CalisanProgramSay(const QString& exeAdi);
// Copies of this program running on the machine when it serves remote sessions; 0 otherwise.
int GetTerServExeCount();
QString GetLocalIP();
// Open a mail or web address; anything else is refused (false).
bool MailTo(const QString& adres);
bool WebTo(const QString& adres);
// Opens a document, or starts a program with its parameters split into arguments (no shell).
bool ShellExec(const QString& dosya, const QString& parametreler);
// Hands a ready print file to a printer (the default one when empty); 0 or an error code.
int SpoolFile(const QString& dosya, const QString& yaziciAdi);
// Waits while the application keeps processing its events.
void KvDelay(int ms);
// 1 when the program may run on this system (this build's own system, or a known Windows version
// up to the highest code), else 0 after telling the user through bildir.
int ProgramOSControl(quint8 enYuksekKod, const QString& programAdi, const std::function<void(const QString&)>& bildir,
                     const Ceviri& ceviri);
// The help topic of the object's class in the map's lines "ClassName=topic" (class name compared
// without case, the first line wins); empty when none.
QString ChmKonusu(const QObject* nesne, const QStringList& konuHaritasi);
// Opens the compiled HTML help file at the object's topic in a CHM viewer; tells the user through
// bildir and gives false when the system has none.
bool RunCHMFile(const QString& yardimDosyasi, const QObject* nesne, const QStringList& konuHaritasi,
                const std::function<void(const QString&)>& bildir, const Ceviri& ceviri);

}  // namespace kv

// Unit functions of the operating-system helpers.
// True when the program runs in a remote session.
bool UzakOturum();
// The product version of a file: for a shared library the version its file name carries
// (libfbclient.so.3.0.11 gives "3.0.11"); empty when the file tells none.
QString DosyaUrunSurumu(const QString& dosyaAdi);
