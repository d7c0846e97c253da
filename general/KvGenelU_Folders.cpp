// TKvGenelCmp: the folder tree below the program folder, for the component's user, and "Error.Log".
#include "general/Folders.h"
#include "general/KvGenelU.h"

void TKvGenelCmp::SetProgramDizini(const QString& folder) { kv::SetProgramDizini(folder); }

QString TKvGenelCmp::ProgramDizini() const { return kv::ProgramDizini(); }

QString TKvGenelCmp::DataDizini() const { return kv::DataDizini(ProgramDizini()); }

// Depends on the data folder and on FKullaniciAdi, so the settings tree follows the component's
// user name.
QString TKvGenelCmp::IniDizini() const { return kv::IniDizini(DataDizini(), FKullaniciAdi); }

// The subfolder name is appended directly, so IniDizini must end with a separator. ForcedFolder is
// applied to the result here, unlike the report and design folders below, which are plain
// concatenations.
QString TKvGenelCmp::FormAyarDizini() const { return kv::ForcedFolder(IniDizini() + QStringLiteral("FormSetting/")); }

QString TKvGenelCmp::GridDizini() const { return kv::ForcedFolder(IniDizini() + QStringLiteral("Grid/")); }

QString TKvGenelCmp::KisayolDizini() const { return kv::ForcedFolder(IniDizini() + QStringLiteral("ShortCuts/")); }

QString TKvGenelCmp::RaporIniDizini() const { return kv::ForcedFolder(IniDizini() + QStringLiteral("Report/")); }

QString TKvGenelCmp::TempDizini() const { return kv::TempDizini(ProgramDizini(), FKullaniciAdi); }

QString TKvGenelCmp::RaporDizini() const { return ProgramDizini() + QStringLiteral("Reports/"); }

QString TKvGenelCmp::DefDizaynDizini() const { return ProgramDizini() + QStringLiteral("DefDesign/"); }

QString TKvGenelCmp::UtilsDizini() const { return kv::UtilsDizini(ProgramDizini()); }

void TKvGenelCmp::AddError(const QString& text) const
{
    // The settings folder is passed as a callback, so it is computed only if the helper asks for
    // it.
    kv::AddError([this] { return IniDizini(); }, text);
}
