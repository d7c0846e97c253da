/*
 * Each command forwards to the free function or dialog unit that does the work, so the default
 * object adds no behaviour; a test seam overrides the virtuals instead.
 */
#include "components/KvGridCommands.h"

#include <QDialog>

#include "components/DBGCustomize.h"
#include "components/KVDG_FindDialogU.h"
#include "components/KVRXDBGridExport.h"
#include "components/KVRXDBGridLayout.h"
#include "components/Kv_SecCiktiU.h"

void TKvGridCommands::ShowFindDialog(TKVRXDBGrid* grid) { TKVDG_FindDialogF::Execute(grid); }

void TKvGridCommands::GridDestroyed(TKVRXDBGrid* grid) { TKVDG_FindDialogF::GridDestroyed(grid); }

int TKvGridCommands::ShowCustomizeDialog(TKVRXDBGrid* grid) { return ExecuteCustomizeDialog(grid); }

void TKvGridCommands::ShowSelectedOutput(TKVRXDBGrid* grid) { ExecuteSelectedOutput(grid); }

// The global-scope qualifier is needed here, since an unqualified name would find this member and
// call itself; the same holds for the other forwarding calls.
void TKvGridCommands::SaveGridLayout(TKVRXDBGrid* grid, const QString& fileName) { ::SaveGridLayout(grid, fileName); }

void TKvGridCommands::LoadGridLayout(TKVRXDBGrid* grid, const QString& fileName) { ::LoadGridLayout(grid, fileName); }

void TKvGridCommands::ExportGridText(TKVRXDBGrid* grid, const QString& baseName, int mode, const QString& password)
{
    ::ExportGridText(grid, baseName, mode, password);
}

void TKvGridCommands::ExportGridHTML(TKVRXDBGrid* grid, const QString& baseName) { ::ExportGridHTML(grid, baseName); }

TKvGridCommands& TKvGridCommands::Default()
{
    // A function-local static, built on the first call; every call returns that one instance.
    static TKvGridCommands commands;
    return commands;
}
