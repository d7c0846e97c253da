#pragma once
// A simple list report of chosen fields of a dataset: a title, then one column per field, in the
// order given, each as wide as the field's display width in characters. It is read from the
// dataset's rows without moving its cursor, and given as a printable document (8-point font), as
// comma-separated values and as plain text in columns.
#include <QFont>
#include <QHash>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

class QTextDocument;
class TDataSet;
class TJvDBGrid;

struct TListReportColumn {
    QString fieldName;
    QString caption;  // the field's display label
    int width = 1;    // characters, at least 1
};

struct TListReport {
    QString title;
    QList<TListReportColumn> columns;
    QList<QStringList> rows;  // display texts, one per column
};

// Characters that fit a grid column of that many pixels, as the grid's font measures them
// ((width + average/2 - overhang - 3) / average, truncated), never less than 1.
int ReportDisplayWidth(int columnPixels, int averageCharWidth, int overhang = 0);
// The report width of every field the grid shows in a column (the first column of that field name),
// measured with the grid's font; the fields themselves are not changed.
QHash<QString, int> ReportWidthsFromGrid(const TJvDBGrid& grid);
// The report of the named fields (names the dataset lacks are left out), every row of the dataset;
// a field without a width in widths keeps its own display width.
TListReport BuildListReport(TDataSet& dataSet, const QString& title, const QStringList& fieldNames,
                            const QHash<QString, int>& widths);

// The font of the report: 8 points.
QFont ListReportFont();
// The pixel width of a column of that many characters in the report's font.
qreal ListReportColumnPixels(int characters);
// The width of the report's table at its columns' own widths (document pixels).
qreal ListReportWidth(const TListReport& report);
// The printable document: the title, then a table with a header row (repeated on every page) whose
// columns have fixed widths from the report; texts wrap, long words too. Given a page (document
// pixels), it is laid out on pages of that size: columns wider together than the page are narrowed
// in proportion, and a text too long for a page goes on in the rows below, so that every field is on
// the page, no row is taller than a page and nothing is cut off.
std::unique_ptr<QTextDocument> ListReportDocument(const TListReport& report, const QSizeF& page = QSizeF());
// Comma-separated values: the captions, then the rows; a value with a comma, a quote or a line break
// is quoted (quotes doubled); lines end with CR LF.
QString ListReportCsv(const TListReport& report);
// Plain text: the title, then the captions and the rows, each column padded to its width (longer texts
// are kept whole) and one blank between columns; lines end with CR LF.
QString ListReportText(const TListReport& report);
