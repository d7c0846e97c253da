#pragma once
// TKvGridCommands: the grid's commands that live in units of their own (the find, column
// customisation and selected-output dialogs, the layout files, the exports). The grid and its popup
// menu reach them through TKvGridCommands::Current(), so the grid does not depend on those units and
// tests can record what the grid asks for. Default() runs the real units.
#include <QString>

#include "platform/core/Seam.h"

class TKVRXDBGrid;

class TKvGridCommands : public platform::Seam<TKvGridCommands> {
public:
    virtual ~TKvGridCommands() = default;

    // Shows the shared, modeless find dialog for the grid.
    virtual void ShowFindDialog(TKVRXDBGrid* grid);
    // The grid is going away: the find dialog, when it shows for it, closes.
    virtual void GridDestroyed(TKVRXDBGrid* grid);
    // Shows the column customisation dialog modally; its result (QDialog::Accepted for OK).
    virtual int ShowCustomizeDialog(TKVRXDBGrid* grid);
    // Shows the selected-output dialog modally.
    virtual void ShowSelectedOutput(TKVRXDBGrid* grid);
    // Layout files: the name as the popup menu builds it (".ini"); the files read and written are
    // those of the layout unit.
    virtual void SaveGridLayout(TKVRXDBGrid* grid, const QString& fileName);
    virtual void LoadGridLayout(TKVRXDBGrid* grid, const QString& fileName);
    // Exports of the grid's rows: tab-separated text for a spreadsheet (mode 1 Excel, 3 Calc), HTML.
    virtual void ExportGridText(TKVRXDBGrid* grid, const QString& baseName, int mode, const QString& password);
    virtual void ExportGridHTML(TKVRXDBGrid* grid, const QString& baseName);

    static TKvGridCommands& Default();
};
