#include "components/KvGridCommands.h"

#include <QDialog>

#include "components/KVRXDBGridExport.h"
#include "components/KVRXDBGridLayout.h"

// The units behind these commands fill them in as they come; until then a command does nothing.

void TKvGridCommands::ShowFindDialog(TKVRXDBGrid*) {}

void TKvGridCommands::GridDestroyed(TKVRXDBGrid*) {}

int TKvGridCommands::ShowCustomizeDialog(TKVRXDBGrid*) { return QDialog::Rejected; }

void TKvGridCommands::ShowSelectedOutput(TKVRXDBGrid*) {}

void TKvGridCommands::SaveGridLayout(TKVRXDBGrid* grid, const QString& fileName) { ::SaveGridLayout(grid, fileName); }

void TKvGridCommands::LoadGridLayout(TKVRXDBGrid* grid, const QString& fileName) { ::LoadGridLayout(grid, fileName); }

void TKvGridCommands::ExportGridText(TKVRXDBGrid* grid, const QString& baseName, int mode, const QString& password)
{
    ::ExportGridText(grid, baseName, mode, password);
}

void TKvGridCommands::ExportGridHTML(TKVRXDBGrid* grid, const QString& baseName) { ::ExportGridHTML(grid, baseName); }

TKvGridCommands& TKvGridCommands::Default()
{
    static TKvGridCommands commands;
    return commands;
}
