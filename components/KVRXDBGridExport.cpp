#include "components/KVRXDBGridExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QSaveFile>
#include <QStatusBar>

#include <vector>

#include "components/IKvGenel.h"
#include "components/KVProgress.h"
#include "components/KVRXDBGrid.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Shell.h"
#include "platform/ui/TColor.h"

using namespace platform;

namespace {

QString Translate(const IKvGenel* service, const QString& text) { return service ? service->_(text) : text; }

bool IsOpen(const TKVRXDBGrid* grid) { return grid && grid->DataSet() && grid->DataSet()->Active(); }

// ---- columns and cells ----

struct ExportColumn {
    const TField* field;  // nullptr when the dataset has no field of the column's name
    QString title;
    TAlignment alignment;
    bool timeStamp;  // written as two fields, date and time
    bool text;       // kept as text by the spreadsheet
};

std::vector<ExportColumn> ExportColumns(const TKVRXDBGrid* grid)
{
    std::vector<ExportColumn> columns;
    const TDBGridColumns& all = grid->Columns();
    for (int c = 0; c < all.Count(); ++c) {
        const TColumn* column = all[c];
        if (!column->Visible())
            continue;
        const TField* field = column->Field();
        const TFieldType type = field ? field->DataType() : ftUnknown;
        const bool number = db::IsIntegerType(type) || db::IsFloatType(type) || db::IsDateTimeType(type);
        columns.push_back({field, column->Title.Caption(), column->Alignment(), type == ftTimeStamp, !number});
    }
    return columns;
}

// Encrypts cells with the password through a service component.
struct Cipher {
    const IKvGenel* service = nullptr;
    QByteArray password;

    QString Encrypt(const QString& text) const
    {
        return QString::fromLatin1(service->MadSifrele(EncodeAnsi(text), password));
    }
};

bool IsSpecialInText(QChar c) { return c == u'\r' || c == u'\n' || c == u'"' || c == u'\t'; }

// A field of the text file: line breaks become one blank each (CR LF one blank); the field is
// enclosed in double quotes, its own doubled, when asked to or when it holds a quote or a TAB.
void AppendTextField(QString& out, QStringView value, bool quote)
{
    qsizetype special = 0;
    while (special < value.size() && !IsSpecialInText(value[special]))
        ++special;
    if (special == value.size() && !quote) {
        out += value;
        return;
    }
    if (!quote)
        for (qsizetype i = special; i < value.size() && !quote; ++i)
            quote = value[i] == u'"' || value[i] == u'\t';
    if (quote)
        out += u'"';
    qsizetype runStart = 0;
    for (qsizetype i = special; i < value.size(); ++i) {
        const QChar c = value[i];
        if (!IsSpecialInText(c) || c == u'\t')
            continue;
        out += value.mid(runStart, i - runStart);
        runStart = i + 1;
        if (c == u'"') {
            out += QLatin1String("\"\"");
        } else {
            out += u' ';
            if (c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n')
                runStart = ++i + 1;
        }
    }
    out += value.mid(runStart);
    if (quote)
        out += u'"';
}

bool IsSpecialInHtml(QChar c)
{
    return c == u' ' || c == u'&' || c == u'<' || c == u'>' || c == u'"' || c == u'\r' || c == u'\n';
}

// Text of an HTML cell: escaped, blanks kept as no-break spaces, line breaks as <BR>.
void AppendHtmlText(QString& out, QStringView value)
{
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (!IsSpecialInHtml(c))
            continue;
        out += value.mid(runStart, i - runStart);
        runStart = i + 1;
        switch (c.unicode()) {
        case u' ':
            out += QLatin1String("&nbsp;");
            break;
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        default:  // a line break; CR LF is one
            out += QLatin1String("<BR>");
            if (c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n')
                runStart = ++i + 1;
        }
    }
    out += value.mid(runStart);
}

// ---- the file ----

// Text gathered in memory and written in UTF-8 in large pieces; the file is replaced only when the
// whole of it is written.
class ExportFile {
public:
    explicit ExportFile(const QString& fileName) : file_(fileName)
    {
        // Unbuffered: the pieces are large already, and a short write (a full disk) is seen at once.
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            Fail();
        text_.reserve(kChunk + kChunk / 4);
    }
    QString& Text() { return text_; }
    void EndLine()
    {
        text_ += QLatin1String("\r\n");
        if (text_.size() >= kChunk)
            Flush();
    }
    void Commit()
    {
        Flush();
        if (!file_.commit())
            Fail();
    }

private:
    static constexpr qsizetype kChunk = 256 * 1024;
    void Flush()
    {
        const QByteArray bytes = text_.toUtf8();
        if (file_.write(bytes) != bytes.size())
            Fail();
        text_.resize(0);
    }
    [[noreturn]] void Fail()
    {
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(file_.fileName(), file_.errorString()));
    }

    QSaveFile file_;
    QString text_;
};

// ---- walking the rows ----

// Runs writeRow once for every row of the grid's dataset, the fields reading that row, fetching the
// rows not fetched yet as it goes; the cursor does not move. Now and then the progress bar (when
// given) shows the rows done and the event loop gets a turn; when the grid or its dataset goes away or
// the dataset closes meanwhile, the export stops silently.
template <typename WriteRow>
void WalkRows(TKVRXDBGrid* grid, TKVProgress* progress, WriteRow&& writeRow)
{
    QPointer<TKVRXDBGrid> alive(grid);
    QPointer<TDataSet> dataSet(grid->DataSet());
    QPointer<TKVProgress> bar(progress);
    bool reopened = false;
    const QMetaObject::Connection watch =
        QObject::connect(dataSet, &TDataSet::ActiveChanged, [&reopened] { reopened = true; });
    struct Disconnect {
        const QMetaObject::Connection& c;
        ~Disconnect() { QObject::disconnect(c); }
    } disconnect{watch};

    QElapsedTimer sinceTurn;
    sinceTurn.start();
    int row = 0;
    for (;; ++row) {
        if (row >= dataSet->RowCount() && (!dataSet->CanFetchMore() || dataSet->FetchMore(1000) == 0 ||
                                           row >= dataSet->RowCount()))
            break;
        dataSet->AtRow(row, writeRow);
        if ((row & 31) == 31 && sinceTurn.elapsed() >= 50) {
            if (bar)
                bar->SetPosition(row + 1);
            QCoreApplication::processEvents();
            if (!alive || !dataSet || reopened || !dataSet->Active())
                Abort();
            sinceTurn.restart();
        }
    }
    if (bar)
        bar->SetPosition(row);
}

// The grid's sub-total detail grids that can be walked.
std::vector<TKVRXDBGrid*> SubTotalGrids(const TKVRXDBGrid* grid)
{
    std::vector<TKVRXDBGrid*> grids;
    const TDetailGrids& items = grid->KV_DetailGrid();
    for (int i = 0; i < items.Count(); ++i)
        if (items[i]->GridType == dgtSubTotal && IsOpen(items[i]->Grid()))
            grids.push_back(items[i]->Grid());
    return grids;
}

// The progress bar of an export, removed however the export ends, and the status bar drawn again.
class ExportProgress {
public:
    ExportProgress(TKVRXDBGrid* grid, const QString& statement)
        : bar_(CreateExportProgress(grid, statement)), statusBar_(grid->StatusBar())
    {}
    ~ExportProgress()
    {
        delete bar_.data();
        if (statusBar_)
            statusBar_->repaint();
    }
    TKVProgress* Bar() const { return bar_; }

private:
    QPointer<TKVProgress> bar_;
    QPointer<QStatusBar> statusBar_;
};

void MakeFolderOf(const QString& baseName) { QDir().mkpath(QFileInfo(baseName).absolutePath()); }

void NoProgramFound(IKvGenel* service, const QString& fileName)
{
    if (service)
        service->MesajBilgi(Translate(service, QStringLiteral("Dosyayı açacak bir program bulunamadı. Dosya: ")) +
                            QDir::toNativeSeparators(fileName));
}

// ---- text ----

class TextTable {
public:
    TextTable(ExportFile& file, bool quoteTexts) : file_(file), quoteTexts_(quoteTexts) {}

    void Header(const TKVRXDBGrid* grid, const std::vector<ExportColumn>& columns, const Cipher* marker)
    {
        const IKvGenel* service = grid->KvGenel;
        const QString tarihi = Translate(service, QStringLiteral("Tarihi"));
        const QString saati = Translate(service, QStringLiteral("Saati"));
        QString& out = file_.Text();
        bool first = true;
        auto title = [&](const QString& text) {
            if (!first)
                out += u'\t';
            first = false;
            AppendTextField(out, text, quoteTexts_);
        };
        for (const ExportColumn& column : columns) {
            title(column.title);
            if (column.timeStamp) {
                QString time = column.title;
                const qsizetype at = tarihi.isEmpty() ? -1 : time.indexOf(tarihi);
                if (at >= 0)
                    time.replace(at, tarihi.size(), saati);
                title(time);
            }
        }
        if (marker) {
            out += u'\t';
            AppendTextField(out, marker->Encrypt(QStringLiteral("KORVANTA")), false);
            out += QLatin1String("\tSAWED!!125");
        }
        file_.EndLine();
    }

    void Rows(TKVRXDBGrid* grid, const std::vector<ExportColumn>& columns, const Cipher* cipher, TKVProgress* progress)
    {
        const TFormatSettings& formats = FormatSettings();
        QString& out = file_.Text();
        QString stamp;
        WalkRows(grid, progress, [&] {
            for (size_t c = 0; c < columns.size(); ++c) {
                if (c)
                    out += u'\t';
                const ExportColumn& column = columns[c];
                if (column.timeStamp) {
                    const TDateTime value = column.field->IsNull() ? 0 : column.field->AsDateTime();
                    stamp = value > 0 ? FormatDateTime(formats.ShortDateFormat, value) + u'\t' +
                                            FormatDateTime(formats.ShortTimeFormat, value)
                                      : QStringLiteral("\t");
                    // Encrypted, date and time are one field.
                    if (cipher)
                        AppendTextField(out, cipher->Encrypt(stamp), false);
                    else
                        out += stamp;
                    continue;
                }
                const QString value = column.field ? column.field->DisplayText() : QString();
                if (cipher)
                    AppendTextField(out, cipher->Encrypt(value), false);
                else
                    AppendTextField(out, value, quoteTexts_ && column.text);
            }
            file_.EndLine();
        });
    }

private:
    ExportFile& file_;
    bool quoteTexts_;
};

// ---- HTML ----

void HtmlTable(ExportFile& file, TKVRXDBGrid* grid, TKVProgress* progress)
{
    const std::vector<ExportColumn> columns = ExportColumns(grid);
    QString& out = file.Text();
    out += QLatin1String("<TABLE BORDER= \"0\" CELLSPACING=\"0\" CELLPADDING=\"3\" "
                         "style=\"BORDER-LEFT:#000000 1px Solid;BORDER-TOP:#000000 1px Solid\">");
    file.EndLine();
    out += QLatin1String("<TR style=\"BACKGROUND=silver; color:black\">");
    for (const ExportColumn& column : columns) {
        out += QLatin1String("<TD><strong>");
        AppendHtmlText(out, column.title);
        out += QLatin1String("</strong></TD>");
    }
    out += QLatin1String("</TR>");
    file.EndLine();
    WalkRows(grid, progress, [&] {
        out += QLatin1String("<TR>");
        for (const ExportColumn& column : columns) {
            const QString value = column.field ? column.field->DisplayText() : QString();
            if (value.isEmpty() || value == QLatin1String(" ")) {
                out += QLatin1String("<TD>&nbsp;</TD>");
                continue;
            }
            out += column.alignment == taRightJustify ? QLatin1String("<TD class=ALIGNRIGHT>")
                   : column.alignment == taCenter     ? QLatin1String("<TD class=ALIGNCENTER>")
                                                      : QLatin1String("<TD>");
            AppendHtmlText(out, value);
            out += QLatin1String("</TD>");
        }
        out += QLatin1String("</TR>");
        file.EndLine();
    });
    out += QLatin1String("</TABLE>");
    file.EndLine();
}

}  // namespace

QString CalcTextImportFilter()
{
    // TAB (9), double quote (34), UTF-8 (76), from line 1, standard column types, Turkish (1055),
    // quoted fields as text, special numbers (dates, times) detected.
    return QStringLiteral("Text - txt - csv (StarCalc):9,34,76,1,,1055,true,true");
}

QString FreeExportFileName(const QString& baseName, const QString& extension, int maxTries)
{
    for (int n = 1; n <= maxTries; ++n) {
        const QString name = baseName + QString::number(n) + extension;
        const QFileInfo info(name);
        if (QFileInfo::exists(info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + u'#'))
            continue;  // open in LibreOffice
        const bool existed = info.exists();
        QFile probe(name);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
            continue;
        probe.close();
        if (!existed)
            probe.remove();
        return name;
    }
    throw Exception(QStringLiteral("No export file can be created as \"%1<n>%2\" (n = 1 to %3)")
                        .arg(baseName, extension)
                        .arg(maxTries));
}

TKVProgress* CreateExportProgress(TKVRXDBGrid* grid, const QString& statement)
{
    QStatusBar* statusBar = grid ? grid->StatusBar() : nullptr;
    if (!statusBar)
        return nullptr;
    const QList<QLabel*> panels = statusBar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    auto* bar = new TKVProgress(statusBar);
    bar->SetMax(panels.size() > 1 ? StrToIntDef(panels[1]->text(), 0) : 0);
    bar->setGeometry(230, 2, statusBar->width() - 232, statusBar->height() - 2);
    bar->SetForeColor(ColorFromTColor(0xFF0000));
    bar->SetPosition(0);
    bar->SetStatement(statement);
    bar->show();
    bar->raise();
    return bar;
}

void ExportGridText(TKVRXDBGrid* grid, const QString& baseName, int /*mode: every mode opens Calc here*/,
                    const QString& password)
{
    if (!IsOpen(grid))
        return;
    IKvGenel* service = grid->KvGenel;
    ExportProgress progress(grid, Translate(service, QStringLiteral("Excel e Aktarılıyor... ")));
    MakeFolderOf(baseName);
    const bool encrypted = !password.trimmed().isEmpty();
    if (encrypted && !service)
        throw Exception(QStringLiteral("The export cannot be encrypted without the service component"));
    const QString fileName = FreeExportFileName(baseName, QStringLiteral(".txt"));
    ExportFile file(fileName);
    const Cipher cipher{service, EncodeAnsi(password)};
    TextTable table(file, !encrypted);
    const std::vector<ExportColumn> columns = ExportColumns(grid);
    table.Header(grid, columns, encrypted ? &cipher : nullptr);
    table.Rows(grid, columns, encrypted ? &cipher : nullptr, progress.Bar());
    for (TKVRXDBGrid* sub : SubTotalGrids(grid)) {
        file.EndLine();
        const std::vector<ExportColumn> subColumns = ExportColumns(sub);
        table.Header(sub, subColumns, nullptr);
        // A sub-total grid encrypts through its own service component, else through the grid's.
        const Cipher subCipher{sub->KvGenel ? sub->KvGenel : service, cipher.password};
        table.Rows(sub, subColumns, encrypted ? &subCipher : nullptr, nullptr);
    }
    file.Commit();

    Shell& shell = Shell::Current();
    const QStringList arguments{QStringLiteral("--calc"), QStringLiteral("--infilter=") + CalcTextImportFilter(),
                                fileName};
    for (const char* program : {"libreoffice", "soffice", "localc"}) {
        const QString path = shell.FindProgram(QString::fromLatin1(program));
        if (!path.isEmpty() && shell.StartProgram(path, arguments))
            return;
    }
    if (!shell.OpenFile(fileName))
        NoProgramFound(service, fileName);
}

void ExportGridHTML(TKVRXDBGrid* grid, const QString& baseName)
{
    if (!IsOpen(grid))
        return;
    IKvGenel* service = grid->KvGenel;
    MakeFolderOf(baseName);
    ExportProgress progress(grid, Translate(service, QStringLiteral("HTML e Aktarılıyor...")));
    const QString fileName = baseName + QStringLiteral(".html");
    ExportFile file(fileName);
    for (const char* line :
         {"<HTML>", "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">",
          "<STYLE TYPE=\"TEXT/CSS\"> TD {HEIGHT:12PX;FONT-FAMILY:TAHOMA;FONT-SIZE:12PX;BORDER-RIGHT:#000000 1px "
          "Solid;BORDER-BOTTOM:#000000 1px Solid}  .ALIGNRIGHT {TEXT-ALIGN : RIGHT} .ALIGNCENTER {TEXT-ALIGN:CENTER} "
          "</STYLE>",
          "<title>Rapor</title>", "<BODY>"}) {
        file.Text() += QLatin1String(line);
        file.EndLine();
    }
    HtmlTable(file, grid, progress.Bar());
    for (TKVRXDBGrid* sub : SubTotalGrids(grid)) {
        file.Text() += QLatin1String("<BR>");
        file.EndLine();
        HtmlTable(file, sub, nullptr);
    }
    file.Text() += QLatin1String("</BODY> </HTML>");
    file.EndLine();
    file.Commit();
    if (!Shell::Current().OpenFile(fileName))
        NoProgramFound(service, fileName);
}
