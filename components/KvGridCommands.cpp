#include "components/KvGridCommands.h"

#include <QDialog>

// The units behind these commands fill them in as they come; until then a command does nothing.

void TKvGridCommands::ShowFindDialog(TKVRXDBGrid*) {}

void TKvGridCommands::GridDestroyed(TKVRXDBGrid*) {}

int TKvGridCommands::ShowCustomizeDialog(TKVRXDBGrid*) { return QDialog::Rejected; }

void TKvGridCommands::ShowSelectedOutput(TKVRXDBGrid*) {}

void TKvGridCommands::SaveGridLayout(TKVRXDBGrid*, const QString&) {}

void TKvGridCommands::LoadGridLayout(TKVRXDBGrid*, const QString&) {}

void TKvGridCommands::ExportGridText(TKVRXDBGrid*, const QString&, int, const QString&) {}

void TKvGridCommands::ExportGridHTML(TKVRXDBGrid*, const QString&) {}

TKvGridCommands& TKvGridCommands::Default()
{
    static TKvGridCommands commands;
    return commands;
}
