/*
 * Shows a produced report in Qt's print preview and adds a PDF button to the preview's toolbar.
 * The dialog asks for pages through paintRequested, and the shared report paints them on the
 * printer it is given.
 */
#include "reports/ReportPreview.h"

#include <QAction>
#include <QFileDialog>
#include <QStandardPaths>
#include <QToolBar>

#include "reports/ProducedReport.h"
#include "reports/ReportFailure.h"
#include "widgets/Dialogs.h"

namespace ostrel::reports {

namespace {
std::unique_ptr<QPrinter> makePrinter(const ProducedReport& report) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(report.pageLayout());
    printer->setDocName(report.definition().title);
    return printer;
}
}  // namespace

// The base class is initialised before the members, so the printer is made from the report before
// the pointer to it is moved into report_.
ReportPreview::ReportPreview(std::shared_ptr<const ProducedReport> report)
    : QPrintPreviewDialog(makePrinter(*report).release()), report_(std::move(report)) {
    // The dialog doesn't take ownership of a printer passed to it, so the released pointer is
    // taken back here to be deleted with the window.
    printer_.reset(printer());
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setWindowTitle(report_->definition().title);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paintPages);
    if (auto* bar = findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* save = bar->addAction(QStringLiteral("Save as PDF..."));
        save->setObjectName(QStringLiteral("saveaspdf"));
        connect(save, &QAction::triggered, this, &ReportPreview::saveAsPdf);
    }
    resize(900, 700);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::paintPages(QPrinter* printer) {
    try {
        // The size comes from the printer and not from the report, so a change in the preview's
        // page set-up takes effect.
        report_->paint(*printer, printer->pageLayout().paintRect(QPageLayout::Point).size());
    } catch (const ReportFailure& failure) {
        widgets::Dialogs::inform(failure.text());
    }
}

void ReportPreview::saveAsPdf() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save Report as PDF"),
        folder + QLatin1Char('/') + report_->definition().title + QStringLiteral(".pdf"),
        QStringLiteral("PDF files (*.pdf)"));
    // An empty path means the user cancelled.
    if (path.isEmpty()) return;
    try {
        report_->savePdf(path);
    } catch (const ReportFailure& failure) {
        widgets::Dialogs::inform(failure.text());
    }
}

}  // namespace ostrel::reports
