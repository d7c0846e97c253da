#include "components/ListReport.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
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

namespace {

constexpr qreal kCellPadding = 1;

QTextOption WrappingOption()
{
    // A long word or number wraps too, instead of running out of its column.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// The text as it wraps at width, one paragraph a line, in pieces of at most maxLines lines each: the
// first piece stays in its row, the others go on in the rows below. A paragraph a line, because a
// printed page also draws the last line above it of any paragraph that runs on from the page before
// (hidden, but there for whoever reads the printed text).
QStringList SplitIntoLines(const QString& text, const QFont& font, qreal width, int maxLines)
{
    const QFontMetricsF metrics(font);
    // Cheap test first: most values are one line.
    if (!text.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(text) <= width)
        return {text};
    QTextDocument measure;
    measure.setDefaultFont(font);
    measure.setDocumentMargin(0);
    measure.setDefaultTextOption(WrappingOption());
    measure.setTextWidth(width);
    measure.setPlainText(text);
    measure.size();  // lays it out
    QStringList lines;
    for (QTextBlock block = measure.begin(); block.isValid(); block = block.next()) {
        const QString paragraph = block.text();
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            lines << paragraph.mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
        if (layout->lineCount() == 0)
            lines << QString();
    }
    QStringList pieces;
    for (qsizetype first = 0; first < lines.size(); first += maxLines)
        pieces << lines.mid(first, maxLines).join(QLatin1Char('\n'));
    return pieces;
}

}  // namespace

qreal ListReportWidth(const TListReport& report)
{
    qreal width = 0;
    for (const TListReportColumn& column : report.columns)
        width += ListReportColumnPixels(column.width) + 2 * kCellPadding;
    return width;
}

std::unique_ptr<QTextDocument> ListReportDocument(const TListReport& report, const QSizeF& page)
{
    auto document = std::make_unique<QTextDocument>();
    const QFont font = ListReportFont();
    document->setDefaultFont(font);
    document->setDefaultTextOption(WrappingOption());
    const bool paged = page.isValid() && !page.isEmpty();
    if (paged)
        document->setPageSize(page);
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
    tableFormat.setCellPadding(kCellPadding);
    tableFormat.setCellSpacing(0);
    // On a page every column is there: wider together than the page, they are narrowed in proportion.
    qreal scale = 1;
    const int columns = int(report.columns.size());
    if (paged) {
        const qreal available = page.width() - 2 * document->documentMargin() - 2;
        const qreal natural = ListReportWidth(report);
        if (natural > available)
            scale = available / natural;
    }
    QList<QTextLength> widths;
    QList<qreal> textWidths;
    for (const TListReportColumn& column : report.columns) {
        const qreal width = (ListReportColumnPixels(column.width) + 2 * kCellPadding) * scale - 2 * kCellPadding;
        widths << QTextLength(QTextLength::FixedLength, width);
        textWidths << qMax<qreal>(width, 1);
    }
    tableFormat.setColumnWidthConstraints(widths);

    // No row taller than a page: a text that would make it so goes on in the rows below.
    QList<QStringList> rows;
    rows.reserve(report.rows.size());
    const qreal lineHeight = QFontMetricsF(font).lineSpacing();
    const int maxLines =
        paged ? qMax(1, int((page.height() - 2 * document->documentMargin() - 4 * lineHeight) / lineHeight * 0.85)) : 0;
    for (const QStringList& values : report.rows) {
        if (!paged) {
            rows << values;
            continue;
        }
        QList<QStringList> pieces;
        qsizetype count = 1;
        for (int c = 0; c < columns; ++c) {
            pieces << SplitIntoLines(values.value(c), font, textWidths[c], maxLines);
            count = qMax(count, pieces.last().size());
        }
        for (qsizetype k = 0; k < count; ++k) {
            QStringList row;
            for (int c = 0; c < columns; ++c)
                row << pieces[c].value(k);
            rows << row;
        }
    }

    cursor.movePosition(QTextCursor::End);
    QTextTable* table = cursor.insertTable(int(rows.size()) + 1, columns, tableFormat);

    QTextCharFormat headerChars;
    headerChars.setFontWeight(QFont::Bold);
    headerChars.setFontUnderline(true);
    for (int c = 0; c < report.columns.size(); ++c)
        table->cellAt(0, c).firstCursorPosition().insertText(report.columns[c].caption, headerChars);
    // Cells are filled in document order, each from the end of the one before: one pass.
    // On a page the texts come wrapped already, a line a paragraph: a space left at a line's end must
    // not make a line of its own.
    QTextBlockFormat wrapped;
    wrapped.setNonBreakableLines(true);
    QTextCursor cell = table->cellAt(1, 0).firstCursorPosition();
    for (const QStringList& values : rows) {
        for (int c = 0; c < columns; ++c) {
            if (paged)
                cell.setBlockFormat(wrapped);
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
