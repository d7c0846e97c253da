// The grid exports: 200,000 rows of 20 columns (integers, decimals, Turkish texts, dates) from a
// memory dataset through the library's grid to a tab-separated text file and to an HTML file, next to
// the sqlite3 command-line shell writing the same rows from an in-memory database with ".mode tabs"
// and ".mode html" in the same run (its own ".timer" figure of the SELECT, so loading the rows into
// it is not counted), and next to a plain loop that writes the same formatted cells to the same kind of
// file, the output checked identical: the sqlite3 shell formats nothing, the loop everything. Ours and
// its references take turns; each figure is the best of five.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "bench/BenchResult.h"
#include "components/KVRXDBGrid.h"
#include "components/KVRXDBGridExport.h"
#include "platform/core/Bcd.h"
#include "platform/core/DateTime.h"
#include "platform/core/SysUtils.h"
#include "platform/db/MemoryData.h"
#include "platform/ui/Shell.h"

namespace {

constexpr int kRows = 200000;
constexpr int kRuns = 5;

const QStringList kWords = {"Çağrı", "ışık",  "Öğün",      "Ümit",  "İstanbul", "Iğdır", "Şırnak",
                            "Muğla", "Düzce", "Gümüşhane", "çiçek", "güneş",    "ağaç",  "sıfır"};

QString Text(int i, int c) { return kWords[(i + c) % kWords.size()] + QLatin1Char(' ') + QString::number(i * (c + 1)); }
qint64 Integer(int i, int c) { return qint64(i) * (c + 3) - 5000 * c; }
// A decimal with two places, as its text with a point.
QString Decimal(int i, int c)
{
    const qint64 cents = qint64(i) * (c * 37 + 11) - 250000;
    const qint64 whole = (cents < 0 ? -cents : cents);
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? "-" : "")
        .arg(whole / 100)
        .arg(whole % 100, 2, 10, QLatin1Char('0'));
}
QDate Day(int i, int c) { return QDate(1990, 1, 1).addDays((i * (c + 2)) % 15000); }

std::unique_ptr<TJvMemoryData> MakeDataSet()
{
    auto table = std::make_unique<TJvMemoryData>();
    for (int c = 0; c < 5; ++c) {
        table->AddFieldDef(QStringLiteral("SAYI%1").arg(c), ftInteger);
        table->AddFieldDef(QStringLiteral("TUTAR%1").arg(c), ftBCD, 2);
        table->AddFieldDef(QStringLiteral("METIN%1").arg(c), ftString, 40);
        table->AddFieldDef(QStringLiteral("TARIH%1").arg(c), ftDate);
    }
    table->Open();
    table->DisableControls();
    for (int i = 0; i < kRows; ++i) {
        table->Append();
        for (int c = 0; c < 5; ++c) {
            table->Fields(4 * c)->SetAsLargeInt(Integer(i, c));
            table->Fields(4 * c + 1)->SetAsBCD(platform::TBcd::Parse(Decimal(i, c)));
            table->Fields(4 * c + 2)->SetAsString(Text(i, c));
            table->Fields(4 * c + 3)->SetAsDateTime(platform::QDateToDateTime(Day(i, c)));
        }
        table->Post();
    }
    table->First();
    table->EnableControls();
    return table;
}

// The same rows as plain tab-separated text for sqlite3's ".import".
void WriteImportFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray line;
    for (int i = 0; i < kRows; ++i) {
        line.clear();
        for (int c = 0; c < 5; ++c) {
            if (c)
                line += '\t';
            line += QByteArray::number(Integer(i, c)) + '\t' + Decimal(i, c).toUtf8() + '\t' + Text(i, c).toUtf8() +
                    '\t' + Day(i, c).toString(Qt::ISODate).toUtf8();
        }
        line += '\n';
        file.write(line);
    }
}

// The sqlite3 shell with the same rows in an in-memory database, kept running, so that its runs
// take turns with ours under the same load of the machine.
class SQLiteShell {
public:
    explicit SQLiteShell(const QString& folder) : folder_(folder)
    {
        const QString importFile = folder + "/rows.tsv";
        WriteImportFile(importFile);
        QStringList columns;
        for (int c = 0; c < 5; ++c)
            columns << QStringLiteral("SAYI%1 INTEGER, TUTAR%1 REAL, METIN%1 TEXT, TARIH%1 TEXT").arg(c);
        shell_.start(QStringLiteral("sqlite3"), {QStringLiteral(":memory:")});
        if (!shell_.waitForStarted())
            qFatal("sqlite3 did not start");
        Send("CREATE TABLE T (" + columns.join(", ") + ");\n.mode tabs\n.import '" + importFile +
             "' T\n.timer on\nSELECT COUNT(*) FROM T;\n");
        Time();
    }
    ~SQLiteShell()
    {
        shell_.closeWriteChannel();
        shell_.waitForFinished(60000);
    }
    // Milliseconds of writing every row in the mode (tabs, html), by the shell's own ".timer".
    double Export(const QString& mode, const QString& file)
    {
        Send(".mode " + mode + "\n.output '" + folder_ + "/" + file + "'\nSELECT * FROM T;\n.output stdout\n");
        return Time();
    }

private:
    void Send(const QString& text) { shell_.write(text.toUtf8()); }
    // Reads the shell's output up to its next "Run Time: real <seconds>".
    double Time()
    {
        static const QRegularExpression runTime(QStringLiteral("Run Time: real ([0-9.]+)"));
        for (;;) {
            const QRegularExpressionMatch match = runTime.match(QString::fromUtf8(pending_));
            if (match.hasMatch()) {
                pending_.remove(0, match.capturedEnd());
                return match.captured(1).toDouble() * 1000.0;
            }
            if (!shell_.waitForReadyRead(600000))
                qFatal("sqlite3 gave no time: %s", shell_.readAllStandardError().constData());
            pending_ += shell_.readAllStandardOutput();
        }
    }

    QString folder_;
    QProcess shell_;
    QByteArray pending_;
};

// Opens nothing: the files are only written.
class NoDesktop : public platform::Shell {
public:
    bool OpenUrl(const QString&) override { return true; }
    bool OpenFile(const QString&) override { return true; }
    bool StartProgram(const QString&, const QStringList&) override { return true; }
};

// The lower bound of the text export: every field's display text, texts quoted, a TAB between fields
// and CR LF after each row, in UTF-8, walked through the dataset and written in large pieces.
void PlainTextLoop(TDataSet* table, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(fileName));
    QByteArray out;
    out.reserve(1 << 21);
    auto put = [&](const QString& text, bool quoted) {
        if (quoted)
            out += '"';
        out += text.toUtf8();
        if (quoted)
            out += '"';
    };
    const int n = table->FieldCount();
    for (int i = 0; i < n; ++i) {
        if (i)
            out += '\t';
        put(table->Fields(i)->GetDisplayLabel(), true);
    }
    out += "\r\n";
    table->DisableControls();
    for (table->First(); !table->Eof(); table->Next()) {
        for (int i = 0; i < n; ++i) {
            if (i)
                out += '\t';
            const TField* f = table->Fields(i);
            put(f->DisplayText(), platform::db::IsStringType(f->DataType()));
        }
        out += "\r\n";
        if (out.size() > (1 << 20)) {
            file.write(out);
            out.clear();
        }
    }
    table->EnableControls();
    file.write(out);
}

template <typename Export>
double Millis(Export&& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    NoDesktop desktop;
    platform::ScopedInstall<platform::Shell> installed(&desktop);

    auto table = MakeDataSet();
    TDataSource source;
    source.SetDataSet(table.get());
    TKVRXDBGrid grid;
    grid.SetDataSource(&source);
    const QString base = dir.path() + "/TEMP/Temp";
    SQLiteShell sqlite(dir.path());
    double tsvMs = 1e300, htmlMs = 1e300, sqliteTsvMs = 1e300, sqliteHtmlMs = 1e300, plainMs = 1e300;
    const QString plainFile = dir.path() + "/plain.txt";
    for (int run = 0; run < kRuns; ++run) {
        tsvMs = std::min(tsvMs, Millis([&] { ExportGridText(&grid, base, 3, QString()); }));
        plainMs = std::min(plainMs, Millis([&] { PlainTextLoop(table.get(), plainFile); }));
        sqliteTsvMs = std::min(sqliteTsvMs, sqlite.Export("tabs", "sqlite.tsv"));
        htmlMs = std::min(htmlMs, Millis([&] { ExportGridHTML(&grid, base); }));
        sqliteHtmlMs = std::min(sqliteHtmlMs, sqlite.Export("html", "sqlite.html"));
    }
    if (QFile(base + "1.txt").size() == 0 || QFile(base + ".html").size() == 0 ||
        QFile(dir.path() + "/sqlite.tsv").size() == 0)
        qFatal("an export wrote nothing");
    auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    if (bytes(base + "1.txt") != bytes(plainFile))
        qFatal("the plain loop wrote other bytes than the export (%s, %s)", qPrintable(base + "1.txt"),
               qPrintable(plainFile));
    bench::PrintResult(QStringLiteral("export_tsv_200k_x20_vs_sqlite3_shell"), tsvMs, sqliteTsvMs,
                       QStringLiteral("ms"));
    bench::PrintResult(QStringLiteral("export_tsv_200k_x20_vs_plain_loop"), tsvMs, plainMs, QStringLiteral("ms"));
    bench::PrintResult(QStringLiteral("export_html_200k_x20_vs_sqlite3_shell"), htmlMs, sqliteHtmlMs,
                       QStringLiteral("ms"));
    return 0;
}
