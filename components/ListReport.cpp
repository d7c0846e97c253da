#include "components/ListReport.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "platform/db/DataSet.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/TJvDBGrid.h"

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

QString CsvValue(const QString& value)
{
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n')) &&
        !value.contains(QLatin1Char('\r')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString TextLine(const QList<TListReportColumn>& columns, const QStringList& values)
{
    QString line;
    for (int c = 0; c < columns.size(); ++c) {
        if (c > 0)
            line += QLatin1Char(' ');
        // A line break inside a value would break the columns.
        QString value = values.value(c);
        value.replace(QLatin1String("\r\n"), QLatin1String(" "));
        value.replace(QLatin1Char('\n'), QLatin1Char(' '));
        value.replace(QLatin1Char('\r'), QLatin1Char(' '));
        line += value.leftJustified(columns[c].width);
    }
    // Blanks at the end of a line carry nothing.
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line + kLineEnd;
}

}  // namespace

int ReportDisplayWidth(int columnPixels, int averageCharWidth, int overhang)
{
    if (averageCharWidth <= 0)
        return 1;
    return qMax(1, (columnPixels + averageCharWidth / 2 - overhang - 3) / averageCharWidth);
}

QHash<QString, int> ReportWidthsFromGrid(const TJvDBGrid& grid)
{
    QHash<QString, int> widths;
    const int average = QFontMetrics(grid.font()).averageCharWidth();
    const TDBGridColumns& columns = grid.Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        const TColumn* column = columns[i];
        if (!widths.contains(column->FieldName()))
            widths.insert(column->FieldName(), ReportDisplayWidth(column->Width(), average));
    }
    return widths;
}

TListReport BuildListReport(TDataSet& dataSet, const QString& title, const QStringList& fieldNames,
                            const QHash<QString, int>& widths)
{
    TListReport report;
    report.title = title;
    QList<TField*> fields;
    for (const QString& name : fieldNames) {
        TField* field = dataSet.FindField(name);
        if (!field)
            continue;
        fields << field;
        const int width = widths.value(field->FieldName(), field->GetDisplayWidth());
        report.columns << TListReportColumn{field->FieldName(), field->GetDisplayLabel(), qMax(1, width)};
    }
    if (!dataSet.Active())
        return report;
    dataSet.FetchAll();
    const int rows = dataSet.RowCount();
    report.rows.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        QStringList values;
        values.reserve(fields.size());
        dataSet.AtRow(row, [&] {
            for (const TField* field : fields)
                values << field->DisplayText();
        });
        report.rows << values;
    }
    return report;
}

QFont ListReportFont()
{
    QFont font = platform::WindowsFont(QStringLiteral("Tahoma"), 11);
    font.setPointSize(8);
    return font;
}

qreal ListReportColumnPixels(int characters) { return characters * QFontMetricsF(ListReportFont()).averageCharWidth(); }

std::unique_ptr<QTextDocument> ListReportDocument(const TListReport& report)
{
    auto document = std::make_unique<QTextDocument>();
    const QFont font = ListReportFont();
    document->setDefaultFont(font);
    document->setMetaInformation(QTextDocument::DocumentTitle, report.title);
    QTextCursor cursor(document.get());

    QTextBlockFormat titleBlock;
    titleBlock.setAlignment(Qt::AlignHCenter);
    titleBlock.setBottomMargin(8);
    QTextCharFormat titleChars;
    titleChars.setFontPointSize(14);
    titleChars.setFontWeight(QFont::Bold);
    cursor.setBlockFormat(titleBlock);
    cursor.insertText(report.title, titleChars);

    if (report.columns.isEmpty())
        return document;
    QTextTableFormat tableFormat;
    tableFormat.setHeaderRowCount(1);
    tableFormat.setBorder(0);
    tableFormat.setCellPadding(1);
    tableFormat.setCellSpacing(0);
    QList<QTextLength> widths;
    for (const TListReportColumn& column : report.columns)
        widths << QTextLength(QTextLength::FixedLength, ListReportColumnPixels(column.width));
    tableFormat.setColumnWidthConstraints(widths);
    cursor.movePosition(QTextCursor::End);
    QTextTable* table = cursor.insertTable(int(report.rows.size()) + 1, int(report.columns.size()), tableFormat);

    QTextCharFormat headerChars;
    headerChars.setFontWeight(QFont::Bold);
    headerChars.setFontUnderline(true);
    for (int c = 0; c < report.columns.size(); ++c)
        table->cellAt(0, c).firstCursorPosition().insertText(report.columns[c].caption, headerChars);
    // Cells are filled in document order, each from the end of the one before: one pass.
    QTextCursor cell = table->cellAt(1, 0).firstCursorPosition();
    for (int r = 0; r < report.rows.size(); ++r) {
        const QStringList& values = report.rows[r];
        for (int c = 0; c < report.columns.size(); ++c) {
            cell.insertText(values.value(c));
            cell.movePosition(QTextCursor::NextCell);
        }
    }
    return document;
}

QString ListReportCsv(const TListReport& report)
{
    QString csv;
    QStringList captions;
    for (const TListReportColumn& column : report.columns)
        captions << CsvValue(column.caption);
    csv += captions.join(QLatin1Char(',')) + kLineEnd;
    for (const QStringList& values : report.rows) {
        QStringList line;
        for (int c = 0; c < report.columns.size(); ++c)
            line << CsvValue(values.value(c));
        csv += line.join(QLatin1Char(',')) + kLineEnd;
    }
    return csv;
}

QString ListReportText(const TListReport& report)
{
    QString text = report.title + kLineEnd + kLineEnd;
    QStringList captions, rules;
    for (const TListReportColumn& column : report.columns) {
        captions << column.caption;
        rules << QString(column.width, QLatin1Char('-'));
    }
    text += TextLine(report.columns, captions);
    text += TextLine(report.columns, rules);
    for (const QStringList& values : report.rows)
        text += TextLine(report.columns, values);
    return text;
}
