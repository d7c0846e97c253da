#pragma once
// TListReportPreview: the preview window of a list report, with printing (the preview's own print
// button) and two more buttons that save the report as comma-separated values or as plain text. The
// report is laid out on the printer's page: across it when wider than the page stands, every column
// on it, and long texts carried on over rows no taller than a page.
#include <QPrintPreviewDialog>

#include <memory>

#include "components/ListReport.h"

class QAction;
class QPrinter;
class QTextDocument;

class TListReportPreview : public QPrintPreviewDialog {
    Q_OBJECT

public:
    explicit TListReportPreview(TListReport report, QWidget* parent = nullptr);
    ~TListReportPreview() override;

    const TListReport& Report() const { return report_; }
    // The document as laid out for the printer's page now.
    QTextDocument* Document() const { return document_.get(); }
    QAction* SaveCsvAction() const { return saveCsv_; }
    QAction* SaveTextAction() const { return saveText_; }

    // Prints the report, laid out on the printer's page (the preview's print button does this).
    void Print(QPrinter* printer);
    // Asks for a file name and writes the report there, whole or not at all; false when cancelled or
    // the file could not be written (said in a message box).
    bool SaveAs(bool csv);

private:
    TListReport report_;
    std::unique_ptr<QTextDocument> document_;
    QAction* saveCsv_;
    QAction* saveText_;
};
