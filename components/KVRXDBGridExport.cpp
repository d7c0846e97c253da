#include "components/KVRXDBGridExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QSaveFile>
#include <QStatusBar>
#include <QStringEncoder>

#include <cstring>
#include <string_view>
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
    bool number;     // read as a number by the spreadsheet, which holds 15 digits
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
        const bool number = db::IsIntegerType(type) || db::IsFloatType(type);
        columns.push_back({field, column->Title.Caption(), column->Alignment(), type == ftTimeStamp,
                           !number && !db::IsDateTimeType(type), number});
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

// ---- the file ----

// Bytes gathered in memory, UTF-8, and written in large pieces; the file is replaced only when the
// whole of it is written. Texts are encoded straight into the buffer.
class ExportFile {
public:
    explicit ExportFile(const QString& fileName) : file_(fileName)
    {
        // Unbuffered: the pieces are large already, and a short write (a full disk) is seen at once.
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            Fail();
        buffer_.resize(kChunk);
    }
    void Put(std::string_view ascii)
    {
        char* at = Room(qsizetype(ascii.size()));
        std::memcpy(at, ascii.data(), ascii.size());
        used_ += qsizetype(ascii.size());
    }
    void Put(char c) { *Room(1) = c, ++used_; }
    void Put(QStringView text)
    {
        char* at = Room(utf8_.requiredSpace(text.size()));
        used_ = utf8_.appendToBuffer(at, text) - buffer_.data();
    }
    void Put(QByteArrayView utf8)
    {
        char* at = Room(utf8.size());
        std::memcpy(at, utf8.data(), size_t(utf8.size()));
        used_ += utf8.size();
    }
    void EndLine() { Put(std::string_view("\r\n")); }
    void Commit()
    {
        Flush();
        if (!file_.commit())
            Fail();
    }

private:
    static constexpr qsizetype kChunk = 1024 * 1024;
    // Room for n more bytes at the end of the buffer.
    char* Room(qsizetype n)
    {
        if (used_ + n > buffer_.size()) {
            Flush();
            if (n > buffer_.size())
                buffer_.resize(n);
        }
        return buffer_.data() + used_;
    }
    void Flush()
    {
        // A short write sets no error; the write of the rest fails and names the cause (a full disk).
        for (qsizetype done = 0; done < used_;) {
            const qint64 n = file_.write(buffer_.constData() + done, used_ - done);
            if (n <= 0)
                Fail();
            done += n;
        }
        used_ = 0;
    }
    [[noreturn]] void Fail()
    {
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(file_.fileName(), file_.errorString()));
    }

    QSaveFile file_;
    QByteArray buffer_;
    qsizetype used_ = 0;
    QStringEncoder utf8_{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};  // each text whole
};

// The code of a character of a text (UTF-16) or of a byte of UTF-8: the characters the exports look
// for are ASCII, which no byte of a longer UTF-8 sequence is.
char16_t Unit(QChar c) { return c.unicode(); }
char16_t Unit(char c) { return char16_t(uchar(c)); }

bool IsSpecialInText(char16_t c) { return c == u'\r' || c == u'\n' || c == u'"' || c == u'\t'; }

// A field of the text file: line breaks become one blank each (CR LF one blank); the field is
// enclosed in double quotes, its own doubled, when asked to or when it holds a quote or a TAB.
template <typename View>
void PutTextField(ExportFile& out, View value, bool quote)
{
    qsizetype special = 0;
    while (special < value.size() && !IsSpecialInText(Unit(value[special])))
        ++special;
    if (special == value.size() && !quote) {
        out.Put(value);
        return;
    }
    if (!quote)
        for (qsizetype i = special; i < value.size() && !quote; ++i)
            quote = Unit(value[i]) == u'"' || Unit(value[i]) == u'\t';
    if (quote)
        out.Put('"');
    qsizetype runStart = 0;
    for (qsizetype i = special; i < value.size(); ++i) {
        const char16_t c = Unit(value[i]);
        if (!IsSpecialInText(c) || c == u'\t')
            continue;
        out.Put(value.sliced(runStart, i - runStart));
        runStart = i + 1;
        if (c == u'"') {
            out.Put(std::string_view("\"\""));
        } else {
            out.Put(' ');
            if (c == u'\r' && i + 1 < value.size() && Unit(value[i + 1]) == u'\n')
                runStart = ++i + 1;
        }
    }
    out.Put(value.sliced(runStart));
    if (quote)
        out.Put('"');
}

// Whether the spreadsheet would read a bare field otherwise than shown: as a formula, or as a number
// of more digits than its double holds (the last ones lost). Such a field goes out quoted, as text.
template <typename View>
bool SpreadsheetWouldChange(View value, bool number)
{
    if (!value.isEmpty() && Unit(value[0]) == u'=')
        return true;
    if (!number)
        return false;
    int digits = 0;
    for (qsizetype i = 0; i < value.size(); ++i)
        digits += Unit(value[i]) >= u'0' && Unit(value[i]) <= u'9';
    return digits > 15;
}

bool IsSpecialInHtml(char16_t c)
{
    return c == u' ' || c == u'&' || c == u'<' || c == u'>' || c == u'"' || c == u'\r' || c == u'\n';
}

// Text of an HTML cell: escaped, blanks kept as no-break spaces, line breaks as <BR>.
template <typename View>
void PutHtmlText(ExportFile& out, View value)
{
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = Unit(value[i]);
        if (!IsSpecialInHtml(c))
            continue;
        out.Put(value.sliced(runStart, i - runStart));
        runStart = i + 1;
        switch (c) {
        case u' ':
            out.Put(std::string_view("&nbsp;"));
            break;
        case u'&':
            out.Put(std::string_view("&amp;"));
            break;
        case u'<':
            out.Put(std::string_view("&lt;"));
            break;
        case u'>':
            out.Put(std::string_view("&gt;"));
            break;
        case u'"':
            out.Put(std::string_view("&quot;"));
            break;
        default:  // a line break; CR LF is one
            out.Put(std::string_view("<BR>"));
            if (c == u'\r' && i + 1 < value.size() && Unit(value[i + 1]) == u'\n')
                runStart = ++i + 1;
        }
    }
    out.Put(value.sliced(runStart));
}

// A cell's display text, in a string reused from row to row (its room kept).
const QString& CellText(const ExportColumn& column, QString& room)
{
    room.resize(0);
    if (column.field)
        column.field->AppendDisplayText(room);
    return room;
}

// The same text as the record keeps it where it can (a text, in UTF-8), else as CellText's. The call
// gets it as a view of the one or the other.
template <typename Use>
void WithCellText(const ExportColumn& column, QString& room, Use&& use)
{
    QByteArrayView utf8;
    if (column.field && column.field->DisplayUtf8(utf8))
        use(utf8);
    else
        use(QStringView(CellText(column, room)));
}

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
        if (row >= dataSet->RowCount() &&
            (!dataSet->CanFetchMore() || dataSet->FetchMore(1000) == 0 || row >= dataSet->RowCount()))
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
        bool first = true;
        auto title = [&](const QString& text) {
            if (!first)
                file_.Put('\t');
            first = false;
            // Also in the encrypted file, whose cells are quoted otherwise: a title must not be
            // computed as a formula.
            const QStringView view(text);
            PutTextField(file_, view, quoteTexts_ || SpreadsheetWouldChange(view, false));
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
            file_.Put('\t');
            PutTextField(file_, QStringView(marker->Encrypt(QStringLiteral("KORVANTA"))), false);
            file_.Put(std::string_view("\tSAWED!!125"));
        }
        file_.EndLine();
    }

    void Rows(TKVRXDBGrid* grid, const std::vector<ExportColumn>& columns, const Cipher* cipher, TKVProgress* progress)
    {
        const TFormatSettings& formats = FormatSettings();
        QString stamp;
        std::vector<QString> cells(columns.size());  // each column's text, its room kept row to row
        WalkRows(grid, progress, [&] {
            for (size_t c = 0; c < columns.size(); ++c) {
                if (c)
                    file_.Put('\t');
                const ExportColumn& column = columns[c];
                if (column.timeStamp) {
                    // Empty and zero give two empty fields; days before the zero day are negative
                    // values and are written like any other.
                    const TDateTime value = column.field->IsNull() ? 0 : column.field->AsDateTime();
                    stamp = value != 0 ? FormatDateTime(formats.ShortDateFormat, value) + u'\t' +
                                             FormatDateTime(formats.ShortTimeFormat, value)
                                       : QStringLiteral("\t");
                    // Encrypted, date and time are one field.
                    if (cipher)
                        PutTextField(file_, QStringView(cipher->Encrypt(stamp)), false);
                    else
                        file_.Put(stamp);
                    continue;
                }
                if (cipher) {
                    PutTextField(file_, QStringView(cipher->Encrypt(CellText(column, cells[c]))), false);
                    continue;
                }
                WithCellText(column, cells[c], [&](auto value) {
                    const bool quote = quoteTexts_ && (column.text || SpreadsheetWouldChange(value, column.number));
                    PutTextField(file_, value, quote);
                });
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
    file.Put(
        std::string_view("<TABLE BORDER= \"0\" CELLSPACING=\"0\" CELLPADDING=\"3\" "
                         "style=\"BORDER-LEFT:#000000 1px Solid;BORDER-TOP:#000000 1px Solid\">"));
    file.EndLine();
    file.Put(std::string_view("<TR style=\"BACKGROUND=silver; color:black\">"));
    for (const ExportColumn& column : columns) {
        file.Put(std::string_view("<TD><strong>"));
        PutHtmlText(file, QStringView(column.title));
        file.Put(std::string_view("</strong></TD>"));
    }
    file.Put(std::string_view("</TR>"));
    file.EndLine();
    std::vector<QString> cells(columns.size());  // each column's text, its room kept row to row
    WalkRows(grid, progress, [&] {
        file.Put(std::string_view("<TR>"));
        for (size_t c = 0; c < columns.size(); ++c) {
            const ExportColumn& column = columns[c];
            WithCellText(column, cells[c], [&](auto value) {
                if (value.isEmpty() || (value.size() == 1 && Unit(value[0]) == u' ')) {
                    file.Put(std::string_view("<TD>&nbsp;</TD>"));
                    return;
                }
                file.Put(column.alignment == taRightJustify ? std::string_view("<TD class=ALIGNRIGHT>")
                         : column.alignment == taCenter     ? std::string_view("<TD class=ALIGNCENTER>")
                                                            : std::string_view("<TD>"));
                PutHtmlText(file, value);
                file.Put(std::string_view("</TD>"));
            });
        }
        file.Put(std::string_view("</TR>"));
        file.EndLine();
    });
    file.Put(std::string_view("</TABLE>"));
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
        file.Put(std::string_view(line));
        file.EndLine();
    }
    HtmlTable(file, grid, progress.Bar());
    for (TKVRXDBGrid* sub : SubTotalGrids(grid)) {
        file.Put(std::string_view("<BR>"));
        file.EndLine();
        HtmlTable(file, sub, nullptr);
    }
    file.Put(std::string_view("</BODY> </HTML>"));
    file.EndLine();
    file.Commit();
    if (!Shell::Current().OpenFile(fileName))
        NoProgramFound(service, fileName);
}
