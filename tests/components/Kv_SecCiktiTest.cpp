// The selected-output dialog over a grid whose columns the user sized: the available fields in
// Turkish order, moving them, the report widths taken from the grid's columns without touching the
// fields, and the preview's "Liste" report checked on its document, its CSV and its text.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextTable>
#include <QTimer>
#include <QVBoxLayout>

#include "components/KVRXDBGrid.h"
#include "components/Kv_SecCiktiU.h"
#include "components/ListReport.h"
#include "components/ListReportPreview.h"
#include "platform/db/MemoryData.h"
#include "platform/ui/FileDialogs.h"
#include "tests/support/GridDoubles.h"
#include "tests/support/UiDoubles.h"

using testsupport::Control;

// gtest picks up this overload when a QString operand of a failed expectation must be printed, so
// the message shows the text in quotes instead of raw bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A file-dialog double: each save request is logged as "name|suffix" in suggested and answered
// with answer, so a save writes to the path the test chose and no dialog appears; choosing a
// directory always answers empty.
class SaveTo : public platform::FileDialogs {
public:
    QString SelectDirectory(QWidget*, const QString&, const QString&) override { return {}; }
    QString SaveFileName(QWidget*, const QString&, const QString& fileName, const QString& suffix) override
    {
        suggested << fileName + "|" + suffix;
        return answer;
    }
    QString answer;
    QStringList suggested;
};

QString Read(const QString& path)
{
    QFile f(path);
    // An unreadable or unwritten file yields "<missing>", so a failed comparison shows it apart
    // from a file that was written empty.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

struct SecCikti : ::testing::Test {
    QTemporaryDir dir;
    // Declared after dir because it is built from dir.path(); members are built in declaration
    // order.
    testsupport::FakeKvGenel service{dir.path()};
    SaveTo saveTo;
    // Keeps saveTo installed as the file dialogs while the test runs; the preview test depends on
    // this to find its saves in saveTo.suggested.
    platform::ScopedInstall<platform::FileDialogs> saveInstalled{&saveTo};
    QMainWindow mainWindow;
    TJvMemoryData table;
    TDataSource source;
    QWidget window;
    TKVRXDBGrid* grid = nullptr;
    // Declared after window so it is destroyed before it: the window deletes its child widgets,
    // and freeing the window first would leave this pointer holding a deleted dialog.
    std::unique_ptr<TKv_SecCiktiF> dialog;
    QListWidget *src = nullptr, *dst = nullptr;

    void SetUp() override
    {
        // The first test expects the dialog to carry this same title.
        mainWindow.setWindowTitle("Tabulix Ana");
        table.AddFieldDef("SEHIR", ftString, 20);
        table.AddFieldDef("ID", ftInteger);
        table.AddFieldDef("AD", ftString, 30);
        // ÇEŞİT checks the Turkish ordering: the source list must place it right after CINS, where
        // plain code-point order would put it last.
        table.AddFieldDef("ÇEŞİT", ftString, 10);
        table.AddFieldDef("CINS", ftString, 10);
        table.AddFieldDef("NOTU", ftString, 40);
        table.Open();
        // Only AD and SEHIR get labels. The report's captions use them ("Ad-Soyad", "Şehir"), NOTU
        // keeps its name as caption, and the dialog's lists always show field names.
        table.FieldByName("AD")->DisplayLabel = "Ad-Soyad";
        table.FieldByName("SEHIR")->DisplayLabel = "Şehir";
        // The values hold a comma, double quotes and a line break for the CSV and text checks, and
        // the last row leaves NOTU empty.
        const char* rows[][6] = {{"İzmir", "1", "Ayşe Işık", "a", "x", "virgül, var"},
                                 {"Iğdır", "2", "Ali \"Can\"", "b", "y", "iki\nsatır"},
                                 {"Sinop", "3", "Deniz", "c", "z", ""}};
        for (const auto& r : rows) {
            table.Append();
            for (int c = 0; c < 6; ++c)
                table.Fields(c)->SetAsString(QString::fromUtf8(r[c]));
            table.Post();
        }
        // The cursor is left on record 2 so the preview test can show that building the report
        // does not move it.
        table.SetRecNo(2);
        source.SetDataSet(&table);
        grid = new TKVRXDBGrid(&window);
        grid->KvGenel = &service;
        grid->SetDataSource(&source);
        grid->Columns().Clear();
        // AD has two columns, 150 then 30, so only the first may give its width. SEHIR's column
        // has width 0, and NOTU, CINS and ÇEŞİT have no column at all.
        for (auto [field, width] : {std::pair{"ID", 40}, {"AD", 150}, {"SEHIR", 0}, {"AD", 30}}) {
            TColumn* c = grid->Columns().Add();
            c->SetFieldName(field);
            c->SetWidth(width);
        }
        (new QVBoxLayout(&window))->addWidget(grid);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void Open()
    {
        dialog = std::make_unique<TKv_SecCiktiF>(&window);
        dialog->Grid = grid;
        dialog->KvGenel = &service;
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        src = Control<QListWidget>(*dialog, "SrcList");
        dst = Control<QListWidget>(*dialog, "DstList");
    }
    static QStringList Texts(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    void Choose(const QStringList& names)
    {
        for (const QString& name : names) {
            src->clearSelection();
            src->findItems(name, Qt::MatchExactly).constFirst()->setSelected(true);
            dialog->IncludeBtnClick();
        }
    }
    bool Enabled(const char* button) { return Control<QPushButton>(*dialog, button)->isEnabled(); }
    // Converts pixels to characters the same way the dialog does, with the grid font's average
    // width, so the expectations follow the test machine's font; at an average of 7, 150 pixels
    // give 21.
    int Chars(int pixels) { return ReportDisplayWidth(pixels, QFontMetrics(grid->font()).averageCharWidth()); }
};

TEST_F(SecCikti, OffersTheFieldsInTurkishOrderAndMeasuresWidthsWithoutChangingTheFields)
{
    Open();
    EXPECT_EQ(dialog->windowTitle(), "Tabulix Ana");
    EXPECT_EQ(Texts(src), (QStringList{"AD", "CINS", "ÇEŞİT", "ID", "NOTU", "SEHIR"}));
    // Include is usable while the source list has items; Exclude is not, because nothing is chosen
    // yet.
    EXPECT_TRUE(Enabled("IncludeBtn"));
    EXPECT_FALSE(Enabled("ExcludeBtn"));
    // The first column of a field gives its width; a column of no width still gives one character.
    EXPECT_EQ(dialog->ReportWidths().value("AD"), Chars(150));
    // Keeps the AD check meaningful: the measured width must differ clearly from the floor of 1
    // given to SEHIR.
    EXPECT_GT(Chars(150), 10);
    EXPECT_EQ(dialog->ReportWidths().value("SEHIR"), 1);
    // No column shows NOTU, so it gets no entry here; the report then uses the field's own size of
    // 40.
    EXPECT_FALSE(dialog->ReportWidths().contains("NOTU"));
    // Measuring must not write into the fields: every DisplayWidth stays at 0.
    for (int i = 0; i < table.FieldCount(); ++i)
        EXPECT_EQ(table.Fields(i)->DisplayWidth, 0) << table.Fields(i)->FieldName().toStdString();
}

TEST_F(SecCikti, MovesSelectedFieldsKeepingTheOrderOfChoosing)
{
    Open();
    // Two at once, in list order; the item now at the old place is selected.
    src->item(0)->setSelected(true);  // AD
    src->item(3)->setSelected(true);  // ID
    // Makes row 3 current while AD, row 0, stays selected, so both items move in one click.
    src->setCurrentRow(3, QItemSelectionModel::Select);
    dialog->IncludeBtnClick();
    EXPECT_EQ(Texts(dst), (QStringList{"AD", "ID"}));
    EXPECT_EQ(Texts(src), (QStringList{"CINS", "ÇEŞİT", "NOTU", "SEHIR"}));
    // After the move, row 3 holds SEHIR, the item now at ID's old place.
    EXPECT_EQ(src->currentRow(), 3);
    // The last one moved: the new last is selected.
    dialog->IncludeBtnClick();
    EXPECT_EQ(Texts(dst), (QStringList{"AD", "ID", "SEHIR"}));
    EXPECT_EQ(src->currentRow(), 2);
    EXPECT_TRUE(src->item(2)->isSelected());
    // Back to the left in alphabetical place.
    dst->clearSelection();
    dst->item(0)->setSelected(true);
    dst->setCurrentRow(0, QItemSelectionModel::Select);
    dialog->ExcludeBtnClick();
    // AD returns to its sorted place at the head of the list instead of being appended.
    EXPECT_EQ(Texts(src), (QStringList{"AD", "CINS", "ÇEŞİT", "NOTU"}));
    EXPECT_EQ(Texts(dst), (QStringList{"ID", "SEHIR"}));

    QTest::mouseClick(Control<QPushButton>(*dialog, "IncAllBtn"), Qt::LeftButton);
    // Include-all appends the remaining items in source order after those already chosen.
    EXPECT_EQ(Texts(dst), (QStringList{"ID", "SEHIR", "AD", "CINS", "ÇEŞİT", "NOTU"}));
    EXPECT_FALSE(Enabled("IncludeBtn"));
    EXPECT_FALSE(Enabled("IncAllBtn"));
    EXPECT_TRUE(Enabled("ExcludeBtn"));
    EXPECT_TRUE(Enabled("ExAllBtn"));
    QTest::mouseClick(Control<QPushButton>(*dialog, "ExAllBtn"), Qt::LeftButton);
    // Exclude-all puts every field back in the full Turkish order.
    EXPECT_EQ(Texts(src), (QStringList{"AD", "CINS", "ÇEŞİT", "ID", "NOTU", "SEHIR"}));
    EXPECT_FALSE(Enabled("ExAllBtn"));
}

TEST_F(SecCikti, PreviewNeedsAFieldAndShowsTheListReport)
{
    Open();
    // With no field chosen, preview only reports this message through the service and opens
    // nothing.
    dialog->BitBtn2Click();
    EXPECT_EQ(service.messages, QStringList{"Seçili çıktı için en az 1 alan seçilmelidir"});

    // Chosen in this order, which becomes the report's column order.
    Choose({"SEHIR", "NOTU", "AD"});
    saveTo.answer = dir.filePath("liste.csv");
    QString text;
    // The preview runs modally inside BitBtn2Click, so this timer fires within its event loop. It
    // inspects the preview, saves both files and ends with reject, which lets BitBtn2Click return.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<TListReportPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        const TListReport& report = preview->Report();
        EXPECT_EQ(report.title, "Liste");
        ASSERT_EQ(report.columns.size(), 3);
        EXPECT_EQ(report.columns[0].caption, "Şehir");
        // SEHIR's zero-width column gives the floor of one character.
        EXPECT_EQ(report.columns[0].width, 1);
        EXPECT_EQ(report.columns[1].width, 40) << "NOTU is in no column: its own width";
        EXPECT_EQ(report.columns[2].width, Chars(150));

        QTextDocument* doc = preview->Document();
        EXPECT_EQ(doc->defaultFont().pointSize(), 8);
        EXPECT_EQ(doc->begin().text(), "Liste");
        QTextTable* table = nullptr;
        // Keeps the first QTextTable found among the root frame's children.
        for (QTextFrame* frame : doc->rootFrame()->childFrames())
            table = table ? table : qobject_cast<QTextTable*>(frame);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->columns(), 3);
        // Four rows: one header row and the three records.
        EXPECT_EQ(table->rows(), 4);
        EXPECT_EQ(table->format().headerRowCount(), 1);
        const QList<QTextLength> widths = table->format().columnWidthConstraints();
        ASSERT_EQ(widths.size(), 3);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(widths[c].type(), QTextLength::FixedLength);
            // Each column is fixed at the pixel width derived from its character width, so the
            // sized grid columns carry over to the page.
            EXPECT_DOUBLE_EQ(widths[c].rawValue(), ListReportColumnPixels(report.columns[c].width));
        }
        // AD's 150-pixel width yields a column over ten times SEHIR's single character.
        EXPECT_GT(widths[2].rawValue(), widths[0].rawValue() * 10);
        auto cell = [&](int r, int c) {
            const QTextTableCell at = table->cellAt(r, c);
            QTextCursor cursor = at.firstCursorPosition();
            cursor.setPosition(at.lastPosition(), QTextCursor::KeepAnchor);
            return cursor.selectedText().remove(QChar::ParagraphSeparator);  // a wrapped line a paragraph
        };
        EXPECT_EQ(cell(0, 0), "Şehir");
        EXPECT_EQ(cell(0, 2), "Ad-Soyad");
        EXPECT_EQ(cell(1, 0), "İzmir");
        EXPECT_EQ(cell(2, 2), "Ali \"Can\"");
        EXPECT_EQ(cell(3, 2), "Deniz");

        // The CSV save writes to liste.csv. answer is then changed, so the text save goes to
        // liste.txt.
        preview->SaveCsvAction()->trigger();
        saveTo.answer = dir.filePath("liste.txt");
        preview->SaveTextAction()->trigger();
        text = Read(saveTo.answer);
        preview->reject();
    });
    dialog->BitBtn2Click();
    // Each save suggests the report title with its suffix, and the suffix is also passed on its
    // own.
    EXPECT_EQ(saveTo.suggested, (QStringList{"Liste.csv|csv", "Liste.txt|txt"}));
    // Rows end in CRLF. A value holding a comma, quote or line break is quoted and its quotes are
    // doubled; the line break stays inside the quotes, and an empty value is empty.
    EXPECT_EQ(Read(dir.filePath("liste.csv")),
              "Şehir,NOTU,Ad-Soyad\r\n"
              "İzmir,\"virgül, var\",Ayşe Işık\r\n"
              "Iğdır,\"iki\nsatır\",\"Ali \"\"Can\"\"\"\r\n"
              "Sinop,,Deniz\r\n");
    // lines[1] is blank and lines[3] holds the dashes under the captions, as in the ListReport
    // test below.
    const QStringList lines = text.split("\r\n");
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], "Liste");
    // Columns are padded to their widths and joined by one space: "NOTU" plus 36 spaces fills its
    // 40 characters. "Şehir" is wider than its one-character column, yet it is written whole.
    EXPECT_EQ(lines[2], "Şehir NOTU" + QString(36, ' ') + " Ad-Soyad");
    EXPECT_EQ(lines[4], "İzmir virgül, var" + QString(29, ' ') + " Ayşe Işık");
    // The line break inside the value is printed as a space: "iki satır" is 9 characters, and 31
    // spaces pad it to 40.
    EXPECT_EQ(lines[5], "Iğdır iki satır" + QString(31, ' ') + " Ali \"Can\"");
    // The report read the rows without moving the cursor or changing a field.
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_EQ(table.FieldByName("AD")->DisplayWidth, 0);
}

TEST_F(SecCikti, ThePopupMenusItemShowsItAndEscClosesIt)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TKv_SecCiktiF*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // The popup entry has to hand the dialog the grid it came from and the grid's service.
        shown = d->Grid == grid && d->KvGenel == &service;
        QTest::keyClick(d->findChild<QListWidget*>("SrcList"), Qt::Key_Escape);
    });
    ShowSelectedOutput(grid);
    EXPECT_TRUE(shown);
    // Esc closed the dialog, and no modal widget remains once the call returns.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The dialog opens centred on the screen, wherever the grid's window stands.
TEST_F(SecCikti, OpensCentredOnTheScreen)
{
    // The window is moved to a corner, so a dialog centred on it would sit far from the screen's
    // centre.
    window.setGeometry(20, 30, 300, 200);
    QRect frame, screenArea;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TKv_SecCiktiF*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        frame = d->frameGeometry();
        screenArea = d->screen()->availableGeometry();
        QTest::keyClick(d->findChild<QListWidget*>("SrcList"), Qt::Key_Escape);
    });
    ShowSelectedOutput(grid);
    ASSERT_TRUE(frame.isValid());
    // The 2-pixel tolerance allows for rounding when the frame is centred.
    EXPECT_LE((frame.center() - screenArea.center()).manhattanLength(), 2)
        << frame.x() << "," << frame.y() << " on " << screenArea.width() << "x" << screenArea.height();
}

TEST_F(SecCikti, TheGridsWindowFreedWhileTheDialogOrItsPreviewIsOpenEndsThemSafely)
{
    // The grid's window is freed either while the dialog is modal or while the preview opened from
    // it is modal.
    for (const bool inPreview : {false, true}) {
        QPointer<QWidget> form = new QWidget;
        auto* own = new TKVRXDBGrid(form);
        own->KvGenel = &service;
        own->SetDataSource(&source);
        form->show();
        // form is deleted from inside the modal loop. ShowSelectedOutput must then return without
        // touching the freed grid, and leave no modal widget.
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<TKv_SecCiktiF*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            if (!inPreview) {
                delete form;
                return;
            }
            QTimer::singleShot(0, [&] {
                ASSERT_NE(qobject_cast<TListReportPreview*>(QApplication::activeModalWidget()), nullptr);
                delete form;
            });
            // Including every field lets the preview open instead of the no-field message.
            // BitBtn2Click then blocks in the preview, where the inner timer frees the form.
            shown->IncAllBtnClick();
            shown->BitBtn2Click();
        });
        ShowSelectedOutput(own);
        EXPECT_TRUE(form.isNull());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(ListReport, WidthsCsvQuotingAndTextColumns)
{
    struct Case {
        int pixels, average, chars;
    } cases[] = {{64, 7, 9}, {150, 7, 21}, {3, 7, 1}, {0, 7, 1}, {-20, 7, 1}, {64, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(ReportDisplayWidth(c.pixels, c.average), c.chars) << c.pixels << "/" << c.average;

    // Each column lists a name, a caption and a width in characters. The CSV header shows that the
    // second string is the caption.
    TListReport report{"Liste", {{"A", "A,1", 3}, {"B", "B", 2}}, {{"x", "\"q\""}, {"uzun metin", "\r"}}};
    // A lone carriage return is quoted just like a comma or a quote.
    EXPECT_EQ(ListReportCsv(report), "\"A,1\",B\r\nx,\"\"\"q\"\"\"\r\nuzun metin,\"\r\"\r\n");
    // The text holds the title, a blank line, the unquoted captions, then dashes as wide as each
    // column (3 and 2), then the padded rows. The final column is not padded.
    EXPECT_EQ(ListReportText(report), "Liste\r\n\r\nA,1 B\r\n--- --\r\nx   \"q\"\r\nuzun metin\r\n");
}

}  // namespace

namespace {

// The rows of the document's table as the layout places them: top and bottom of each, and the text of
// each cell.
struct LaidRow {
    // Start beyond any real value, so the first block's box replaces both through qMin and qMax.
    qreal top = 1e9, bottom = -1e9;
    QStringList cells;
};

QList<LaidRow> LaidRows(QTextDocument* doc, QTextTable* table)
{
    QList<LaidRow> rows;
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    for (int r = 0; r < table->rows(); ++r) {
        LaidRow row;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
            // A cell holds its text a wrapped line a paragraph.
            row.cells << cursor.selectedText().remove(QChar::ParagraphSeparator);
            // Walks every block from the cell's first position to its last and joins their
            // laid-out boxes, giving the row's full height across all its cells.
            for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid() && b.position() <= cell.lastPosition();
                 b = b.next()) {
                const QRectF box = layout->blockBoundingRect(b);
                row.top = qMin(row.top, box.top());
                row.bottom = qMax(row.bottom, box.bottom());
            }
        }
        rows << row;
    }
    return rows;
}

}  // namespace

// Ten chosen fields and a memo of 5,000 characters: every field is on the page, the long text is
// wrapped and carried on over rows no taller than a page, and no character is lost.
TEST(SecCiktiPage, EveryChosenFieldFitsThePageAndLongTextsGoOnOverPages)
{
    QTemporaryDir dir;
    testsupport::FakeKvGenel service{dir.path()};
    TJvMemoryData table;
    for (int i = 1; i <= 9; ++i)
        table.AddFieldDef(QStringLiteral("ALAN%1").arg(i), ftString, 30);
    table.AddFieldDef("NOTLAR", ftMemo);
    table.Open();
    QString memo;
    // Numbered words make the memo varied. It is cut to 4990 characters and given a distinct
    // ending, so a lost or repeated piece changes the joined text.
    for (int i = 0; memo.size() < 5000; ++i)
        memo += QStringLiteral("kelime%1 ").arg(i);
    memo.truncate(4990);
    memo += QStringLiteral("SONUNCU..");
    ASSERT_EQ(memo.size(), 4999);
    for (int r = 0; r < 6; ++r) {
        table.Append();
        for (int i = 1; i <= 9; ++i)
            table.FieldByName(QStringLiteral("ALAN%1").arg(i))
                ->SetAsString(QStringLiteral("Satır %1 alan %2").arg(r).arg(i));
        // Only record 1 holds the long memo; every other record holds the short text.
        table.FieldByName("NOTLAR")->SetAsString(r == 1 ? memo : QStringLiteral("kısa"));
        table.Post();
    }
    TDataSource source;
    source.SetDataSet(&table);
    // A 900-by-300 grid window.
    testsupport::GridWindow view(&source, &service, QSize(900, 300));
    TKv_SecCiktiF dialog(&view.window);
    dialog.Grid = view.grid;
    dialog.KvGenel = &service;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    QTest::mouseClick(Control<QPushButton>(dialog, "IncAllBtn"), Qt::LeftButton);
    ASSERT_EQ(Control<QListWidget>(dialog, "DstList")->count(), 10);
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<TListReportPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        QTextDocument* doc = preview->Document();
        const QSizeF page = doc->pageSize();
        ASSERT_TRUE(page.isValid());
        QTextTable* grid = nullptr;
        for (QTextFrame* frame : doc->rootFrame()->childFrames())
            grid = grid ? grid : qobject_cast<QTextTable*>(frame);
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->columns(), 10);
        // All ten columns must fit within the page width.
        EXPECT_LE(doc->documentLayout()->frameBoundingRect(grid).right(), page.width());

        const QList<LaidRow> rows = LaidRows(doc, grid);
        QStringList captions = rows.value(0).cells;
        EXPECT_EQ(captions.first(), "ALAN1");
        EXPECT_EQ(captions.last(), "NOTLAR");
        QString carried;
        int rowsOfRecords = 0;
        for (int r = 1; r < rows.size(); ++r) {
            // No row, not even one carrying part of the memo, is taller than a page.
            EXPECT_LE(rows[r].bottom - rows[r].top, page.height()) << r;
            if (!rows[r].cells.first().isEmpty())
                ++rowsOfRecords;
            // Row 2 is record 1. The later rows whose first cell is empty carry its memo on, and
            // joined in order they must give the memo exactly.
            if (rows[r].cells.first() == "Satır 1 alan 1" || (r > 2 && rows[r].cells.first().isEmpty()))
                carried += rows[r].cells.last();
            else
                EXPECT_EQ(rows[r].cells.last(), "kısa") << r;
        }
        // Continuation rows leave the first cell empty, so exactly six rows start a record.
        EXPECT_EQ(rowsOfRecords, 6);
        EXPECT_EQ(carried, memo);
        EXPECT_GT(doc->pageCount(), 1);
        checked = true;
        preview->reject();
    });
    QTest::mouseClick(Control<QPushButton>(dialog, "BitBtn2"), Qt::LeftButton);
    EXPECT_TRUE(checked);
}

// The printed report holds every character once: a memo of 5,000 characters in numbered words,
// carried on over several pages, printed to PDF and read back with pdftotext. Before, the last line
// of each page was drawn again under the next page's header.
TEST(SecCiktiPage, PrintedReportHoldsEveryLineOnce)
{
    TJvMemoryData table;
    for (int i = 1; i <= 9; ++i)
        table.AddFieldDef(QStringLiteral("ALAN%1").arg(i), ftString, 30);
    table.AddFieldDef("NOTLAR", ftMemo);
    table.Open();
    QStringList words;
    // Words are k0000, k0001 and so on, until the joined text reaches 5000 characters. Each word
    // is unique and in order, so matching the whole list proves every word was printed once and in
    // sequence.
    for (int i = 0; words.join(' ').size() < 5000; ++i)
        words << QStringLiteral("k%1").arg(i, 4, 10, QLatin1Char('0'));
    for (int r = 0; r < 6; ++r) {
        table.Append();
        for (int i = 1; i <= 9; ++i)
            table.FieldByName(QStringLiteral("ALAN%1").arg(i))
                ->SetAsString(QStringLiteral("Satır %1 alan %2").arg(r).arg(i));
        table.FieldByName("NOTLAR")->SetAsString(r == 1 ? words.join(' ') : QStringLiteral("kısa"));
        table.Post();
    }
    QStringList fields;
    for (int i = 1; i <= 9; ++i)
        fields << QStringLiteral("ALAN%1").arg(i);
    fields << "NOTLAR";
    // A printer prints at its own resolution, not the screen's the report was laid out at.
    for (auto resolution : {QPrinter::ScreenResolution, QPrinter::HighResolution})
        for (int width : {40, 12, 80}) {
            for (bool all : {false, true}) {
                const std::string at = "width " + std::to_string(width) + (all ? " all" : " two") +
                                       (resolution == QPrinter::HighResolution ? " high" : " screen");
                TListReportPreview preview(BuildListReport(
                    table, "Liste", all ? fields : QStringList{"ALAN1", "NOTLAR"}, {{"NOTLAR", width}}));
                QTemporaryDir dir;
                const QString pdf = dir.filePath("liste.pdf");
                QPrinter printer(resolution);
                // The printer uses the preview's page layout, so the pages match what the preview
                // laid out.
                printer.setPageLayout(preview.printer()->pageLayout());
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                preview.Print(&printer);
                QProcess text;
                // pdftotext must be installed; with "-" as its output, the extracted text goes to
                // standard output.
                text.start("pdftotext", {pdf, "-"});
                ASSERT_TRUE(text.waitForFinished(30000));
                ASSERT_EQ(text.exitCode(), 0) << text.readAllStandardError().toStdString();
                const QString read = QString::fromUtf8(text.readAllStandardOutput());
                QStringList found;
                static const QRegularExpression word(QStringLiteral("k\\d{4}"));
                for (auto it = word.globalMatch(read); it.hasNext();)
                    found << it.next().captured();
                EXPECT_EQ(found.size(), words.size()) << at;
                EXPECT_EQ(found, words) << at;
                // pdftotext separates pages with form feeds. The narrower widths wrap the memo
                // into more lines, so they must span several pages.
                if (width < 80)
                    EXPECT_GT(read.count(QLatin1Char('\f')), 1) << at << ": more than one page";
            }
        }
}
