#pragma once
// Grid exports: a grid's rows, followed by those of its sub-total detail grids, written as
// tab-separated text and opened in the spreadsheet program (LibreOffice Calc here), or as an HTML
// table opened in the desktop's browser, with a progress bar on the grid's status bar meanwhile.
//
// Text files are UTF-8 with CR LF line ends, one TAB between fields. A field holding a TAB or a
// double quote, and every text (titles, text columns) of a file without a password, is enclosed in
// double quotes with its quotes doubled, as spreadsheets read such fields: the quotes and TABs of a
// value reach its cell, and Calc keeps such a field as text (leading zeros too). Numbers, dates and
// times stay bare, so the spreadsheet reads them as numbers and dates, but for a number of more than
// 15 digits (more than the spreadsheet's double holds) and a text beginning with "=" (a formula to
// it), which are quoted and so kept as shown. Line breaks inside a value
// become one blank each. A timestamp column gives two fields, its date and its time.
//
// With a password every cell is encrypted with the service component's MadSifrele and the header
// ends with TAB, the encrypted "KORVANTA" and TAB "SAWED!!125", the marker the decrypting side
// looks for.
//
// HTML files are UTF-8 and say so; every text is escaped (&, <, >, ").
//
// Rows are read by index: the dataset's cursor never moves, so the record the user was on stays
// current, also when an export fails. The event loop gets a turn now and then, so the window keeps
// painting; an export whose grid or dataset goes away meanwhile stops (silently) without a file.
#include <QString>

class TKVProgress;
class TKVRXDBGrid;

// Tab-separated text: mode 1 the spreadsheet (Excel in the Windows program), 3 LibreOffice Calc; on
// this system both open Calc. Written to the first free file baseName + n + ".txt" (n from 1; a file
// that cannot be written or that Calc has open is skipped, at most kMaxExportFiles tried).
// Nothing happens unless the grid's dataset is open. Raises platform::Exception when no file could
// be written or a password is given without a service component to encrypt with.
void ExportGridText(TKVRXDBGrid* grid, const QString& baseName, int mode, const QString& password);
// An HTML table, written to baseName + ".html" (replaced) and opened in the browser.
void ExportGridHTML(TKVRXDBGrid* grid, const QString& baseName);

// The progress bar of an export on the grid's status bar (nullptr without one): Max is the number
// in the status bar's second panel (its second label; 0 when there is none or it holds no number).
TKVProgress* CreateExportProgress(TKVRXDBGrid* grid, const QString& statement);

constexpr int kMaxExportFiles = 1000;
// The first name baseName + n + extension, n = 1 … maxTries, that can be written and is not open in
// LibreOffice (which keeps a lock file ".~lock.<name>#" beside it); raises platform::Exception when
// there is none.
QString FreeExportFileName(const QString& baseName, const QString& extension, int maxTries = kMaxExportFiles);

// The options of Calc's text import filter that read an exported file as written: TAB-separated,
// double quotes around text, UTF-8, Turkish number and date forms, quoted fields as text, dates and
// times detected.
QString CalcTextImportFilter();
