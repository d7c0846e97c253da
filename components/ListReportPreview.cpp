/*
 * Shows a list report in a print preview. The constructor turns a portrait page to landscape when
 * the report is wider than the page, lays out document_ for the printer's printable area, and adds
 * the two save actions to the preview's toolbar, or to the dialog itself when no toolbar is found.
 * Every paint request goes through Print, which lays the document out again only when the page
 * size has changed. SaveAs writes the CSV or text form through QSaveFile, so a failed write leaves
 * an existing file as it was.
 */
#include "components/ListReportPreview.h"

#include <QAction>
#include <QGuiApplication>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QTextDocument>
#include <QToolBar>

#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"

namespace {

// The printable part of the printer's page in the documents' own units (pixels at the screen's
// resolution), so that an 8-point font prints at 8 points.
QSizeF DocumentPage(const QPrinter* printer)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The logical resolution is rounded to whole dots, and 96 is used without a screen. Points are
    // 1/72 inch, so a printable width of 595 points at 96 dpi gives about 793 document pixels.
    const qreal dpi = screen ? qRound(screen->logicalDotsPerInchX()) : 96;
    return QSizeF(printer->pageLayout().paintRectPoints().size()) * dpi / 72.0;
}

}  // namespace

TListReportPreview::TListReportPreview(TListReport report, QWidget* parent)
    : QPrintPreviewDialog(parent), report_(std::move(report))
{
    setWindowTitle(report_.title);
    // A report wider than the page stands across it; still wider, its columns are narrowed to fit.
    if (QPrinter* printer = this->printer(); printer->pageLayout().orientation() == QPageLayout::Portrait &&
                                             ListReportWidth(report_) > DocumentPage(printer).width())
        printer->setPageOrientation(QPageLayout::Landscape);
    // Laid out only after the orientation is settled, so its page size is the one Print later
    // compares against.
    document_ = ListReportDocument(report_, DocumentPage(this->printer()));
    // The preview draws its pages through Print too, so the previewed and the printed pages share
    // one layout.
    connect(this, &QPrintPreviewDialog::paintRequested, this, &TListReportPreview::Print);
    saveCsv_ = new QAction(QStringLiteral("CSV Olarak Kaydet"), this);
    saveText_ = new QAction(QStringLiteral("Metin Olarak Kaydet"), this);
    connect(saveCsv_, &QAction::triggered, this, [this] { SaveAs(true); });
    connect(saveText_, &QAction::triggered, this, [this] { SaveAs(false); });
    if (auto* toolBar = findChild<QToolBar*>()) {
        toolBar->addSeparator();
        toolBar->addAction(saveCsv_);
        toolBar->addAction(saveText_);
    } else {
        addAction(saveCsv_);
        addAction(saveText_);
    }
}

TListReportPreview::~TListReportPreview() = default;

void TListReportPreview::Print(QPrinter* printer)
{
    printer->setDocName(report_.title);
    // The user may have turned the page or chosen another paper.
    const QSizeF page = DocumentPage(printer);
    // Comparing the sizes keeps a repaint of the preview from rebuilding the document when the
    // page is unchanged.
    if (document_->pageSize() != page)
        document_ = ListReportDocument(report_, page);
    document_->print(printer);
}

bool TListReportPreview::SaveAs(bool csv)
{
    const QString suffix = csv ? QStringLiteral("csv") : QStringLiteral("txt");
    // The action's text titles the dialog, and the suggested name is the report title plus the
    // suffix, e.g. "Stok" gives "Stok.csv".
    const QString fileName = platform::FileDialogs::Current().SaveFileName(
        this, csv ? saveCsv_->text() : saveText_->text(), report_.title + QLatin1Char('.') + suffix, suffix);
    if (fileName.isEmpty())
        return false;
    QSaveFile file(fileName);
    const QByteArray bytes = (csv ? ListReportCsv(report_) : ListReportText(report_)).toUtf8();
    // A failed open, a short write or a failed commit all end here; without a commit QSaveFile
    // drops its temporary copy.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        platform::ApplicationMessageBox(QStringLiteral("Dosya yazılamadı: %1\r\n%2").arg(fileName, file.errorString()),
                                        QStringLiteral("Hata"), platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    return true;
}
