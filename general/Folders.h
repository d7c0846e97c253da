#pragma once
// The folder tree below the program folder and "Error.Log", without the component. TKvGenelCmp's
// methods of the same names forward to them, giving the program folder and the user name.
#include <QString>

#include <functional>

namespace kv {

// The program folder set for the whole process (tests, hosts that keep their files elsewhere);
// empty goes back to the executable's folder.
void SetProgramDizini(const QString& folder);
// The folder set, else the executable's folder; always ends with "/".
QString ProgramDizini();
// Creates the folder with every missing parent and gives it back; raises when that is not possible.
QString ForcedFolder(const QString& folder);
// programDizini + "Settings/"; created.
QString DataDizini(const QString& programDizini);
// dataDizini + "Ini/" [+ the user name as one safe folder level + "/"]; created.
QString IniDizini(const QString& dataDizini, const QString& kullaniciAdi);
// programDizini + "TEMP/" + (the user name or "ADMIN") + "/"; created.
QString TempDizini(const QString& programDizini, const QString& kullaniciAdi);
// The program folder's parent + "Utils/"; not created.
QString UtilsDizini(const QString& programDizini);
// Appends "dd.mm.yyyy hh:nn : " + text + CR LF to iniDizini() + "Error.Log". The folder is asked
// for inside the guard, since making it can fail too; never raises.
void AddError(const std::function<QString()>& iniDizini, const QString& text);

}  // namespace kv
