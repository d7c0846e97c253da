// Grid exports on a memory table holding Turkish letters, TABs, quotes, CR, LF, leading zeros,
// numbers, dates and timestamps: the text file read back by LibreOffice Calc itself and compared
// cell by cell, the file as written (quoting, line breaks, sub-totals), encrypted cells and the
// header marker, the numbered files and their bound, failures that leave no file and the record where
// it was, the HTML file read back by libxml2's HTML parser, and what happens where no spreadsheet
// or browser is installed.
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>

#include "components/KVProgress.h"
#include "components/KVRXDBGrid.h"
#include "components/KVRXDBGridExport.h"
#include "platform/core/Bcd.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/MemoryData.h"
#include "tests/support/FileFaults.h"
#include "tests/support/GridDoubles.h"
#include "tests/support/UiDoubles.h"

using namespace platform;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using testsupport::ReadAll;

// A reversible stand-in for the cipher: Base64 of "<tag>:<password>:<text>".
class CipherKvGenel : public testsupport::FakeKvGenel {
public:
    CipherKvGenel(const QString& folder, const QByteArray& tag) : FakeKvGenel(folder), tag_(tag) {}
    QByteArray MadSifrele(const QByteArray& text, const QByteArray& password) const override
    {
        return text.isEmpty() ? QByteArray() : (tag_ + ':' + password + ':' + text).toBase64();
    }
    static QString Decrypt(const QString& cell) { return QString::fromUtf8(QByteArray::fromBase64(cell.toLatin1())); }

private:
    QByteArray tag_;
};

// A value as the text file carries it: every line break (CR LF, CR, LF) one blank.
QString Flat(QString value)
{
    return value.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
}

// Rows of a tab-separated file with double quotes around fields that need them.
QList<QStringList> ParseDelimited(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += text[++i];
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = any = true;
        } else if (c == u'\t') {
            row << field;
            field.clear();
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            row << field;
            rows << row;
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !row.isEmpty())
        rows << (row << field);
    return rows;
}

// The cells of an exported text file as LibreOffice Calc reads them, with the options the export
// opens it with (Calc writes what it read as text, in its own number and date forms).
QList<QStringList> ReadBackByCalc(const QString& file)
{
    QTemporaryDir out;
    QProcess soffice;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "en_US.UTF-8");
    environment.insert("LANG", "en_US.UTF-8");
    soffice.setProcessEnvironment(environment);
    soffice.start("soffice", {"-env:UserInstallation=file://" + out.path() + "/profile", "--headless",
                              "--infilter=" + CalcTextImportFilter(), "--convert-to",
                              "csv:Text - txt - csv (StarCalc):9,34,76,1", "--outdir", out.path(), file});
    EXPECT_TRUE(soffice.waitForFinished(180000)) << "soffice did not end";
    const QString csv =
        QString::fromUtf8(ReadAll(out.path() + u'/' + QFileInfo(file).completeBaseName() + QStringLiteral(".csv")));
    EXPECT_FALSE(csv.isEmpty()) << soffice.readAllStandardError().toStdString();
    return ParseDelimited(csv);
}

enum { cKOD, cAD, cTUTAR, cADET, cTARIH, cZAMAN, cNOT };

struct RowData {
    const char* kod;
    const char* ad;
    const char* tutar;  // nullptr: NULL
    int adet;
    int year, month, day;  // year 0: NULL
    double stamp;          // days and time; -1: NULL
    const char* note;
};

const RowData kRows[] = {
    {"0012", "Çağrı Işık şöyle dedi: \"İyi\"", "1234.56", 42, 2024, 3, 5, 45356 + 14.5 / 24, "satır bir\r\nsatır iki"},
    {"007", "sekme\tiçi", "-0.50", -7, 1999, 12, 31, -1, "yalnız\rCR ve\nLF"},
    {"=1+2", "", "1000000.25", 0, 0, 0, 0, 0, "  baştaki boşluklar"},
    {"ABC", "<b>&amp;</b> 'ğüşiöçĞÜŞİÖÇ'", nullptr, 1, 2000, 2, 29, 36585 + 9.25 / 24, ""},
};

struct GridExport : ::testing::Test {
    QTemporaryDir dir;
    CipherKvGenel service{dir.path(), "ana"};
    testsupport::RecordingShell shell;
    testsupport::ScopedShell installedShell{&shell};
    TJvMemoryData table;
    TDataSource source;
    QWidget window;
    QStatusBar* status = nullptr;
    TKVRXDBGrid* grid = nullptr;
    QString base;

    void SetUp() override
    {
        table.AddFieldDef("KOD", ftString, 10);
        table.AddFieldDef("AD", ftString, 60);
        table.AddFieldDef("TUTAR", ftBCD, 2);
        table.AddFieldDef("ADET", ftInteger);
        table.AddFieldDef("TARIH", ftDate);
        table.AddFieldDef("ZAMAN", ftTimeStamp);
        table.AddFieldDef("NOT", ftMemo);
        table.Open();
        for (const RowData& r : kRows) {
            table.Append();
            table.Fields(cKOD)->SetAsString(QString::fromUtf8(r.kod));
            table.Fields(cAD)->SetAsString(QString::fromUtf8(r.ad));
            if (r.tutar)
                table.Fields(cTUTAR)->SetAsString(QString::fromLatin1(r.tutar).replace('.', ','));
            table.Fields(cADET)->SetAsInteger(r.adet);
            if (r.year)
                table.Fields(cTARIH)->SetAsDateTime(EncodeDate(r.year, r.month, r.day));
            if (r.stamp >= 0)
                table.Fields(cZAMAN)->SetAsDateTime(r.stamp);
            table.Fields(cNOT)->SetAsString(QString::fromUtf8(r.note));
            table.Post();
        }
        table.SetRecNo(2);
        source.SetDataSet(&table);

        auto* layout = new QVBoxLayout(&window);
        grid = new TKVRXDBGrid(&window);
        grid->setObjectName("Liste");
        grid->KvGenel = &service;
        grid->SetDataSource(&source);
        const char* titles[] = {"Kod", "Adı", "Tutar", "Adet", "Tarih", "Kayıt Tarihi", "Not"};
        for (int c = 0; c < 7; ++c)
            grid->Columns()[c]->Title.SetCaption(QString::fromUtf8(titles[c]));
        grid->Columns()[cKOD]->SetAlignment(taCenter);
        layout->addWidget(grid);
        status = new QStatusBar(&window);
        status->addWidget(new QLabel(QStringLiteral("Kayıt Sayısı :")));
        status->addWidget(new QLabel(QStringLiteral("4")));
        layout->addWidget(status);
        grid->SetStatusBar(status);
        window.resize(800, 300);
        window.show();
        base = dir.path() + "/TEMP/Temp";
    }

    // Records what the progress bar shows while the rows are written.
    QStringList progressSeen;
    void WatchProgress()
    {
        table.Fields(cKOD)->OnGetText = [this](TField*, QString&, bool) {
            if (const auto* bar = status->findChild<TKVProgress*>())
                progressSeen << QStringLiteral("%1|%2|%3,%4,%5,%6")
                                    .arg(bar->Statement())
                                    .arg(bar->Max())
                                    .arg(bar->x())
                                    .arg(bar->y())
                                    .arg(status->width() - bar->width())
                                    .arg(status->height() - bar->height());
        };
    }

    // A second grid, on a table of its own, as a sub-total detail grid of the grid.
    TJvMemoryData totals;
    TDataSource totalsSource;
    TKVRXDBGrid* totalsGrid = nullptr;
    TKVRXDBGrid* detailGrid = nullptr;
    void AddSubTotals(IKvGenel* totalsService)
    {
        totals.AddFieldDef("ETIKET", ftString, 20);
        totals.AddFieldDef("TOPLAM", ftBCD, 2);
        totals.Open();
        totals.Append();
        totals.Fields(0)->SetAsString(QStringLiteral("Genel \"Toplam\""));
        totals.Fields(1)->SetAsString(QStringLiteral("1001234,31"));
        totals.Post();
        totalsSource.SetDataSet(&totals);
        totalsGrid = new TKVRXDBGrid(&window);
        totalsGrid->KvGenel = totalsService;
        totalsGrid->SetDataSource(&totalsSource);
        detailGrid = new TKVRXDBGrid(&window);
        detailGrid->SetDataSource(&source);
        TDetailGrid* detail = grid->KV_DetailGrid().Add();  // dgtDetail: not exported
        detail->SetGrid(detailGrid);
        TDetailGrid* sub = grid->KV_DetailGrid().Add();
        sub->SetGrid(totalsGrid);
        sub->GridType = dgtSubTotal;
        grid->KV_DetailGrid().Add()->GridType = dgtSubTotal;  // without a grid: skipped
    }
    QString Text(const QString& path) const { return QString::fromUtf8(ReadAll(path)); }
};

// ---- the text file ----------------------------------------------------------------------------------

TEST_F(GridExport, CalcReadsEveryCellBackAsTheDatasetHoldsIt)
{
    WatchProgress();
    ExportGridText(grid, base, 3, QString());
    const QString file = base + "1.txt";
    EXPECT_EQ(table.RecNo(), 2);  // the record the user was on
    ASSERT_EQ(shell.programs.size(), 1);
    EXPECT_TRUE(shell.programs[0].first.endsWith("libreoffice"));
    EXPECT_EQ(shell.programs[0].second, QStringList({"--calc", "--infilter=" + CalcTextImportFilter(), file}));
    ASSERT_FALSE(progressSeen.isEmpty());
    EXPECT_EQ(progressSeen.first(), "Excel e Aktarılıyor... |4|230,2,232,2");
    EXPECT_EQ(status->findChild<TKVProgress*>(), nullptr);

    const QList<QStringList> cells = ReadBackByCalc(file);
    ASSERT_EQ(cells.size(), 1 + std::size(kRows));
    EXPECT_EQ(cells[0], QStringList({"Kod", "Adı", "Tutar", "Adet", "Tarih", "Kayıt Tarihi", "Kayıt Saati", "Not"}));
    for (int r = 0; r < int(std::size(kRows)); ++r) {
        const RowData& expected = kRows[r];
        QStringList row = cells[r + 1];
        row.resize(8);
        SCOPED_TRACE(r);
        EXPECT_EQ(row[0], QString::fromUtf8(expected.kod));  // leading zeros, a formula: text
        EXPECT_EQ(row[1], QString::fromUtf8(expected.ad));   // quotes and TABs in the cell
        if (expected.tutar)
            EXPECT_EQ(row[2].toDouble(), QByteArray(expected.tutar).toDouble());  // a number
        else
            EXPECT_EQ(row[2], "");
        EXPECT_EQ(row[3], QString::number(expected.adet));
        EXPECT_EQ(QDate::fromString(row[4], "MM/dd/yyyy"),
                  expected.year ? QDate(expected.year, expected.month, expected.day) : QDate());
        if (expected.stamp > 0) {
            const QDateTime stamp = DateTimeToQDateTime(expected.stamp);
            EXPECT_EQ(QDate::fromString(row[5], "MM/dd/yyyy"), stamp.date());
            EXPECT_EQ(QTime::fromString(row[6], "HH:mm:ss"), stamp.time());
        } else {
            EXPECT_EQ(row[5] + row[6], "");  // NULL or zero: two empty fields
        }
        EXPECT_EQ(row[7], Flat(QString::fromUtf8(expected.note)));
    }
}

TEST_F(GridExport, TextFileAsWrittenWithSubTotals)
{
    CipherKvGenel totalsService(dir.path(), "alt");
    AddSubTotals(&totalsService);
    grid->Columns()[cADET]->SetVisible(false);
    grid->SetStatusBar(nullptr);
    ExportGridText(grid, base, 1, QStringLiteral("  "));  // blanks only: no password

    const QByteArray bytes = ReadAll(base + "1.txt");
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(bytes),
              "\"Kod\"\t\"Adı\"\t\"Tutar\"\t\"Tarih\"\t\"Kayıt Tarihi\"\t\"Kayıt Saati\"\t\"Not\"\r\n"
              "\"0012\"\t\"Çağrı Işık şöyle dedi: \"\"İyi\"\"\"\t1234,56\t05.03.2024\t05.03.2024\t14:30\t"
              "\"satır bir satır iki\"\r\n"
              "\"007\"\t\"sekme\tiçi\"\t-0,5\t31.12.1999\t\t\t\"yalnız CR ve LF\"\r\n"
              "\"=1+2\"\t\"\"\t1000000,25\t\t\t\t\"  baştaki boşluklar\"\r\n"
              "\"ABC\"\t\"<b>&amp;</b> 'ğüşiöçĞÜŞİÖÇ'\"\t\t29.02.2000\t29.02.2000\t09:15\t\"\"\r\n"
              "\r\n"
              "\"ETIKET\"\t\"TOPLAM\"\r\n"
              "\"Genel \"\"Toplam\"\"\"\t1001234,31\r\n");
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_EQ(totals.RecNo(), 1);

    // A closed dataset: nothing at all.
    table.Close();
    ExportGridText(grid, base + "Kapali", 1, QString());
    ExportGridHTML(grid, base + "Kapali");
    EXPECT_TRUE(QDir(dir.path() + "/TEMP").entryList({"TempKapali*"}).isEmpty());
    EXPECT_EQ(shell.programs.size(), 1);
}

TEST_F(GridExport, PasswordEncryptsEveryCellAndMarksTheHeader)
{
    CipherKvGenel totalsService(dir.path(), "alt");
    AddSubTotals(&totalsService);
    ExportGridText(grid, base, 1, QStringLiteral("gizli"));
    const QList<QStringList> lines = ParseDelimited(Text(base + "1.txt"));
    ASSERT_EQ(lines.size(), 1 + 4 + 1 + 2);

    // Titles as they are (no quotes in the file), then the marker.
    const QStringList header = lines[0];
    ASSERT_EQ(header.size(), 10);
    EXPECT_EQ(header.mid(0, 8),
              QStringList({"Kod", "Adı", "Tutar", "Adet", "Tarih", "Kayıt Tarihi", "Kayıt Saati", "Not"}));
    EXPECT_EQ(CipherKvGenel::Decrypt(header[8]), "ana:gizli:KORVANTA");
    EXPECT_EQ(header[9], "SAWED!!125");
    EXPECT_FALSE(Text(base + "1.txt").contains(u'"'));

    // Every cell decrypts to the text shown; a timestamp's date and time are one field.
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        const QStringList& cells = lines[r + 1];
        ASSERT_EQ(cells.size(), 7);
        for (int c = 0; c < 7; ++c) {
            if (c == cZAMAN)
                continue;
            const QString shown = table.AtRow(r, [&] { return table.Fields(c)->DisplayText(); });
            EXPECT_EQ(shown.isEmpty() ? cells[c] : CipherKvGenel::Decrypt(cells[c]),
                      shown.isEmpty() ? QString() : "ana:gizli:" + shown)
                << c;
        }
    }
    EXPECT_EQ(CipherKvGenel::Decrypt(lines[1][cZAMAN]), "ana:gizli:05.03.2024\t14:30");
    EXPECT_EQ(CipherKvGenel::Decrypt(lines[2][cZAMAN]), "ana:gizli:\t");
    // The sub-total grid: an empty line, its header without the marker, cells through its own service.
    EXPECT_EQ(lines[5], QStringList({""}));
    EXPECT_EQ(lines[6], QStringList({"ETIKET", "TOPLAM"}));
    EXPECT_EQ(CipherKvGenel::Decrypt(lines[7][0]), "alt:gizli:Genel \"Toplam\"");

    // No service component to encrypt with: no file rather than a readable one.
    grid->KvGenel = nullptr;
    EXPECT_THROW(ExportGridText(grid, base + "Yok", 1, QStringLiteral("gizli")), Exception);
    EXPECT_FALSE(QFile::exists(base + "Yok1.txt"));
}

TEST_F(GridExport, EncryptedFileTitlesAreNotFormulasInCalc)
{
    // Titles come from layout and language files: one may look like a formula.
    grid->Columns()[cKOD]->Title.SetCaption(QStringLiteral("=1+1"));
    grid->Columns()[cAD]->Title.SetCaption(QStringLiteral("=HYPERLINK(\"http://x\")"));
    ExportGridText(grid, base, 3, QStringLiteral("gizli"));
    const QList<QStringList> cells = ReadBackByCalc(base + "1.txt");
    ASSERT_FALSE(cells.isEmpty());
    EXPECT_EQ(cells[0].mid(0, 3), QStringList({"=1+1", "=HYPERLINK(\"http://x\")", "Tutar"}));
    EXPECT_EQ(CipherKvGenel::Decrypt(cells[0][8]), "ana:gizli:KORVANTA");
}

TEST_F(GridExport, NumberedFilesSkipThoseInUseAndTheSearchEnds)
{
    QDir().mkpath(dir.path() + "/TEMP");
    QFile lock(dir.path() + "/TEMP/.~lock.Temp1.txt#");  // Temp1.txt is open in Calc
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    ExportGridText(grid, base, 3, QString());
    EXPECT_FALSE(QFile::exists(base + "1.txt"));
    EXPECT_TRUE(QFile::exists(base + "2.txt"));
    EXPECT_EQ(shell.programs.value(0).second.last(), base + "2.txt");
    lock.remove();
    ExportGridText(grid, base, 3, QString());
    EXPECT_EQ(shell.programs.value(1).second.last(), base + "1.txt");

    // Names that cannot be written: a folder in the way, a file open in Calc; the search is bounded.
    QDir().mkpath(base + "X1.txt");
    QFile lock2(dir.path() + "/TEMP/.~lock.TempX2.txt#");
    ASSERT_TRUE(lock2.open(QIODevice::WriteOnly));
    EXPECT_THROW(FreeExportFileName(base + "X", ".txt", 2), Exception);
    EXPECT_EQ(FreeExportFileName(base + "X", ".txt", 3), base + "X3.txt");
    EXPECT_FALSE(QFile::exists(base + "X3.txt"));  // the probe leaves nothing behind

    // A folder that cannot be made: the error reaches the caller, the progress bar is gone.
    QFile blocker(dir.path() + "/dosya");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(ExportGridText(grid, dir.path() + "/dosya/Temp", 3, QString()), Exception);
    EXPECT_EQ(status->findChild<TKVProgress*>(), nullptr);
    EXPECT_EQ(table.RecNo(), 2);
}

TEST_F(GridExport, FailureLeavesNoFileAndTheRecordWhereItWas)
{
    table.SetRecNo(3);
    QDir().mkpath(dir.path() + "/TEMP");
    QFile old(base + ".html");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("eski");
    old.close();

    // A field whose text cannot be made, on the third row.
    int calls = 0;
    table.Fields(cAD)->OnGetText = [&](TField*, QString&, bool) {
        if (++calls == 3)
            throw Exception(QStringLiteral("okunamadı"));
    };
    EXPECT_THROW(ExportGridText(grid, base, 3, QString()), Exception);
    EXPECT_FALSE(QFile::exists(base + "1.txt"));
    calls = 0;
    EXPECT_THROW(ExportGridHTML(grid, base), Exception);
    EXPECT_EQ(ReadAll(base + ".html"), "eski");
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_EQ(status->findChild<TKVProgress*>(), nullptr);
    table.Fields(cAD)->OnGetText = nullptr;

    // A disk that fills up: the message names the cause.
    {
        testsupport::ScopedFileSizeLimit fullDisk(200);
        for (const auto& run : std::initializer_list<std::function<void()>>{
                 [&] { ExportGridText(grid, base, 3, QString()); }, [&] { ExportGridHTML(grid, base); }}) {
            try {
                run();
                ADD_FAILURE() << "an export to a full disk succeeded";
            } catch (const Exception& e) {
                EXPECT_TRUE(e.Message().contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
                    << e.Message().toStdString();
            }
        }
    }
    EXPECT_FALSE(QFile::exists(base + "1.txt"));
    EXPECT_EQ(ReadAll(base + ".html"), "eski");
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_TRUE(shell.programs.isEmpty() && shell.files.isEmpty());
}

// ---- HTML ------------------------------------------------------------------------------------------

struct HtmlCell {
    QString text, cssClass;
    QStringList elements;  // elements inside the cell other than line breaks
};

// The text of a node as shown: line breaks as "\n", no-break spaces as blanks.
void CollectCell(xmlNode* node, HtmlCell& cell)
{
    for (xmlNode* n = node->children; n; n = n->next) {
        if (n->type == XML_TEXT_NODE) {
            cell.text += QString::fromUtf8(reinterpret_cast<const char*>(n->content)).replace(QChar(0xA0), u' ');
        } else if (n->type == XML_ELEMENT_NODE) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(n->name));
            if (name == "br") {
                cell.text += u'\n';
            } else {
                cell.elements << name;
                CollectCell(n, cell);
            }
        }
    }
}

// The rows of a table, with the cells of each.
void CollectRows(xmlNode* node, QList<QList<HtmlCell>>& rows)
{
    for (xmlNode* n = node->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (QByteArray(reinterpret_cast<const char*>(n->name)) != "tr") {
            CollectRows(n, rows);
            continue;
        }
        QList<HtmlCell> cells;
        for (xmlNode* td = n->children; td; td = td->next) {
            if (td->type != XML_ELEMENT_NODE)
                continue;
            HtmlCell cell;
            if (xmlChar* cls = xmlGetProp(td, BAD_CAST "class")) {
                cell.cssClass = QString::fromUtf8(reinterpret_cast<const char*>(cls));
                xmlFree(cls);
            }
            CollectCell(td, cell);
            cells << cell;
        }
        rows << cells;
    }
}

void CollectTables(xmlNode* node, QList<QList<QList<HtmlCell>>>& tables, QString& title)
{
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        const QByteArray name(reinterpret_cast<const char*>(n->name));
        if (name == "title" && n->children)
            title = QString::fromUtf8(reinterpret_cast<const char*>(n->children->content));
        if (name == "table") {
            tables.append(QList<QList<HtmlCell>>());
            CollectRows(n, tables.last());
        } else {
            CollectTables(n->children, tables, title);
        }
    }
}

// Texts as the grid shows them, not as the rows keep them: the row being edited, a text field with
// OnGetText; the edit stays open.
TEST_F(GridExport, CellsShowTheRowBeingEditedAndTheTextOfOnGetText)
{
    table.Edit();  // record 2
    table.Fields(cAD)->SetAsString(QStringLiteral("düzeltilmiş ad"));
    table.Fields(cKOD)->OnGetText = [](TField* field, QString& text, bool) { text = "«" + field->AsString() + "»"; };
    grid->SetStatusBar(nullptr);
    ExportGridText(grid, base, 1, QString());
    ExportGridHTML(grid, base);

    const QStringList lines = Text(base + "1.txt").split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines[1].startsWith("\"«0012»\"\t\"Çağrı")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("\"«007»\"\t\"düzeltilmiş ad\"\t")) << lines[2].toStdString();
    const QString html = Text(base + ".html");
    EXPECT_TRUE(html.contains("<TD>düzeltilmiş&nbsp;ad</TD>"));
    EXPECT_TRUE(html.contains("<TD class=ALIGNCENTER>«ABC»</TD>"));
    EXPECT_FALSE(html.contains("sekme"));
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_EQ(table.Fields(cAD)->AsString(), "düzeltilmiş ad");
}

TEST_F(GridExport, HtmlReadBackByAnHtmlParser)
{
    CipherKvGenel totalsService(dir.path(), "alt");
    AddSubTotals(&totalsService);
    grid->Columns()[cNOT]->Title.SetCaption(QStringLiteral("Not <& \"açıklama\">"));
    WatchProgress();
    ExportGridHTML(grid, base);
    const QString file = base + ".html";
    EXPECT_EQ(shell.files, QStringList({file}));
    EXPECT_EQ(progressSeen.value(0), "HTML e Aktarılıyor...|4|230,2,232,2");
    EXPECT_EQ(table.RecNo(), 2);

    // Parsed as a browser would: no encoding given, the file names its own.
    htmlDocPtr doc = htmlReadFile(file.toLocal8Bit().constData(), nullptr,
                                  HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    QList<QList<QList<HtmlCell>>> tables;
    QString title;
    CollectTables(xmlDocGetRootElement(doc), tables, title);
    xmlFreeDoc(doc);
    EXPECT_EQ(title, "Rapor");
    ASSERT_EQ(tables.size(), 2);

    const QList<QList<HtmlCell>>& rows = tables[0];
    ASSERT_EQ(rows.size(), 1 + 4);
    QStringList titles;
    for (const HtmlCell& cell : rows[0]) {
        titles << cell.text;
        EXPECT_EQ(cell.elements, QStringList({"strong"}));
    }
    EXPECT_EQ(titles, QStringList({"Kod", "Adı", "Tutar", "Adet", "Tarih", "Kayıt Tarihi", "Not <& \"açıklama\">"}));
    const QString classes[] = {"ALIGNCENTER", "", "ALIGNRIGHT", "ALIGNRIGHT", "", "", ""};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        ASSERT_EQ(rows[r + 1].size(), 7);
        for (int c = 0; c < 7; ++c) {
            const HtmlCell& cell = rows[r + 1][c];
            QString shown = table.AtRow(r, [&] { return table.Fields(c)->DisplayText(); });
            shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
            EXPECT_EQ(cell.text, shown.isEmpty() ? " " : shown) << c;  // an empty cell holds a blank
            EXPECT_TRUE(cell.elements.isEmpty()) << c;                 // "<b>" stays text
            EXPECT_EQ(cell.cssClass, shown.isEmpty() ? QString() : classes[c]) << c;
        }
    }
    ASSERT_EQ(tables[1].size(), 2);
    EXPECT_EQ(tables[1][1][0].text, "Genel \"Toplam\"");
    EXPECT_EQ(tables[1][1][1].text, "1001234,31");
    EXPECT_TRUE(Text(file).contains("\r\n<BR>\r\n<TABLE"));
}

TEST_F(GridExport, WithoutSpreadsheetOrBrowserTheUserIsToldWhereTheFileIs)
{
    struct BareDesktop : testsupport::RecordingShell {
        bool opens = false;
        QString FindProgram(const QString&) const override { return QString(); }
        bool OpenFile(const QString& path) override
        {
            files << path;
            return opens;
        }
    } desktop;
    testsupport::ScopedShell installed(&desktop);
    ExportGridText(grid, base, 1, QString());
    ExportGridHTML(grid, base);
    EXPECT_TRUE(desktop.programs.isEmpty());
    EXPECT_EQ(desktop.files, QStringList({base + "1.txt", base + ".html"}));
    ASSERT_EQ(service.messages.size(), 2);
    EXPECT_EQ(service.messages[0], "Dosyayı açacak bir program bulunamadı. Dosya: " + base + "1.txt");
    EXPECT_TRUE(QFile::exists(base + ".html"));

    // The desktop's own program for the file type, where there is one.
    desktop.opens = true;
    ExportGridText(grid, base, 1, QString());
    EXPECT_EQ(service.messages.size(), 2);
}

TEST_F(GridExport, TimestampsBeforeTheDayZeroKeepTheirDateAndTime)
{
    // 1899-12-30, the day of the value 0, is the last day with two empty fields; days before it are
    // negative values, and the grid shows them like any other.
    table.First();
    table.Edit();
    table.Fields(cZAMAN)->SetAsDateTime(ComposeDateTime(EncodeDate(1869, 3, 6), EncodeTime(10, 30, 0, 0)));
    table.Post();
    ASSERT_EQ(table.Fields(cZAMAN)->DisplayText(), "06.03.1869 10:30:00");
    grid->SetStatusBar(nullptr);

    ExportGridText(grid, base, 1, QString());
    const QList<QStringList> lines = ParseDelimited(Text(base + "1.txt"));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1].mid(cZAMAN, 2), QStringList({"06.03.1869", "10:30"}));

    ExportGridText(grid, base + "Sifreli", 1, QStringLiteral("gizli"));
    const QList<QStringList> encrypted = ParseDelimited(Text(base + "Sifreli1.txt"));
    ASSERT_GE(encrypted.size(), 2);
    EXPECT_EQ(CipherKvGenel::Decrypt(encrypted[1][cZAMAN]), "ana:gizli:06.03.1869\t10:30");
}

// Calc holds a number in a double: one of more than 15 digits would lose its last ones, so it goes
// out as text, exactly as shown; so does a number column's text that Calc would take for a formula.
TEST_F(GridExport, CalcKeepsLongNumbersAndFormulaLikeTextsOfNumberColumnsAsShown)
{
    TJvMemoryData numbers;
    numbers.AddFieldDef("SAYI", ftLargeint);
    numbers.AddFieldDef("TUTAR", ftBCD, 4);
    numbers.AddFieldDef("DURUM", ftInteger);
    numbers.Open();
    const struct {
        qint64 sayi;
        const char* tutar;
    } rows[] = {{std::numeric_limits<qint64>::max(), "12345678901234,5678"},
                {std::numeric_limits<qint64>::min(), "-0,0005"},
                {123456789012345, "-99999999999,9999"}};
    for (const auto& r : rows) {
        numbers.Append();
        numbers.Fields(0)->SetAsLargeInt(r.sayi);
        numbers.Fields(1)->SetAsString(QString::fromLatin1(r.tutar));
        numbers.Fields(2)->SetAsInteger(numbers.RecordCount() + 1);
        numbers.Post();
    }
    numbers.Fields(2)->OnGetText = [](TField* field, QString& text, bool) {
        if (field->AsInteger() == 1)
            text = QStringLiteral("=1+2");
    };
    TDataSource numbersSource;
    numbersSource.SetDataSet(&numbers);
    TKVRXDBGrid numbersGrid(&window);
    numbersGrid.KvGenel = &service;
    numbersGrid.SetDataSource(&numbersSource);
    ExportGridText(&numbersGrid, base, 3, QString());

    EXPECT_EQ(Text(base + "1.txt"),
              "\"SAYI\"\t\"TUTAR\"\t\"DURUM\"\r\n"
              "\"9223372036854775807\"\t\"12345678901234,5678\"\t\"=1+2\"\r\n"
              "\"-9223372036854775808\"\t-0,0005\t2\r\n"
              "123456789012345\t-99999999999,9999\t3\r\n");
    const QList<QStringList> cells = ReadBackByCalc(base + "1.txt");
    ASSERT_EQ(cells.size(), 4);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        for (int c = 0; c < 3; ++c) {
            const QString shown = numbers.AtRow(r, [&] { return numbers.Fields(c)->DisplayText(); });
            // Calc writes numbers with a point.
            EXPECT_EQ(cells[r + 1].value(c).replace(u'.', u','), shown) << c;
        }
    }
}

}  // namespace
