#pragma once
// The service component's helpers for data grids (TKvGenelCmp's methods of the same names forward to
// them): columns found, shown and hidden by field name, a grid or its parent sized to its records,
// a column's pick list opened, the point under the current cell, and a grid shown full screen.
// Field names are compared exactly (letter case counts); the columns are walked in index order.
#include <QPoint>
#include <QString>
#include <QStringList>

class QTableView;
class TColumn;
class TJvDBGrid;

namespace kv {

// The first column showing the field; nullptr when none does.
TColumn* GriddeAlanBulCol(const TJvDBGrid* grid, const QString& fieldName);
// The index of the first column showing the field (with visibleOnly the first visible one); -1.
int GriddeAlanBulIndex(const TJvDBGrid* grid, const QString& fieldName, bool visibleOnly);
// Shows or hides the first column showing the field.
void GriddeAlanSakla(TJvDBGrid* grid, const QString& fieldName, bool visible);
// Shows or hides every column showing one of the fields.
void GriddeAlanSaklaA(TJvDBGrid* grid, const QStringList& fieldNames, bool visible);
// Sets the height of the grid (or of its parent) to fit every record and the title row, plus extra
// pixels, at most maximum when maximum is above 0. A dataset that fetches on demand fetches the rest
// first, its data source disabled meanwhile (and enabled again whatever happens).
void GridParentYukseklikAyarla(TJvDBGrid* grid, bool onParent, int extra, int maximum);
// Opens the in-place editor of the grid's current cell and drops its pick list down.
void GridPickListAutoPopup(TJvDBGrid* grid);
// The point two pixels right of the current cell's left edge and one default row height (plus two)
// below its top: in screen coordinates, or else in the coordinates of the grid's parent.
void GridXY(const QTableView* grid, bool screen, QPoint& point);
// A borderless, screen-sized window with a read-only copy of the grid (same data source, columns,
// cell-colour and title-click events), shown modally until Esc.
void GridTamEkran(TJvDBGrid* grid);

}  // namespace kv
