#include "components/ListReportPreview.h"

#include <QAction>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>
#include <QToolBar>

#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"

TListReportPreview::TListReportPreview(TListReport report, QWidget* parent)
    : QPrintPreviewDialog(parent), report_(std::move(report)), document_(ListReportDocument(report_))
{
    setWindowTitle(report_.title);
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        printer->setDocName(report_.title);
        document_->print(printer);
    });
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

bool TListReportPreview::SaveAs(bool csv)
{
    const QString suffix = csv ? QStringLiteral("csv") : QStringLiteral("txt");
    const QString fileName = platform::FileDialogs::Current().SaveFileName(
        this, csv ? saveCsv_->text() : saveText_->text(), report_.title + QLatin1Char('.') + suffix, suffix);
    if (fileName.isEmpty())
        return false;
    QSaveFile file(fileName);
    const QByteArray bytes = (csv ? ListReportCsv(report_) : ListReportText(report_)).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        platform::ApplicationMessageBox(QStringLiteral("Dosya yazılamadı: %1\r\n%2").arg(fileName, file.errorString()),
                                        QStringLiteral("Hata"), platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    return true;
}
