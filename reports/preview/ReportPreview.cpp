#include "reports/preview/ReportPreview.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

#include "reports/layout/ProducedReport.h"
#include "reports/outcome/ReportFailure.h"
#include "reports/output/CountingSink.h"
#include "reports/preview/PageView.h"
#include "widgets/seams/Dialogs.h"

namespace ostrel::reports {

namespace {
ReportExtent counted(const ProducedReport& report) {
    try {
        CountingSink counter;
        return report.produce(counter, report.pageSize());
    } catch (const ReportFailure& failure) {
        widgets::Dialogs::inform(failure.text());
        return {};
    }
}
}  // namespace

ReportPreview::ReportPreview(std::shared_ptr<const ProducedReport> report)
    : report_(std::move(report)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setWindowTitle(report_->definition().title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);
    pages_ = new PageView(report_, counted(*report_), this);
    layout->addWidget(pages_, 1);
    auto add = [&](const char* name, const QString& text, auto slot) {
        QAction* action = bar->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add("print", QStringLiteral("Print..."), &ReportPreview::print);
    bar->addSeparator();
    add("zoomout", QStringLiteral("Zoom Out"), [this] { pages_->zoomBy(1 / 1.25); });
    add("zoomin", QStringLiteral("Zoom In"), [this] { pages_->zoomBy(1.25); });
    bar->addSeparator();
    pageLabel_ = new QLabel(bar);
    pageLabel_->setObjectName(QStringLiteral("pagelabel"));
    bar->addWidget(pageLabel_);
    bar->addSeparator();
    add("saveaspdf", QStringLiteral("Save as PDF..."), &ReportPreview::saveAsPdf);
    connect(pages_->verticalScrollBar(), &QScrollBar::valueChanged, this, &ReportPreview::showPage);
    connect(
        pages_, &PageView::failed, this,
        [](const QString& text) { widgets::Dialogs::inform(text); }, Qt::QueuedConnection);
    showPage();
    resize(900, 700);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::showPage() {
    pageLabel_->setText(QStringLiteral("  Page %1 of %2  ")
                            .arg(pages_->pageCount() ? pages_->currentPage() : 0)
                            .arg(pages_->pageCount()));
}

void ReportPreview::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report_->pageLayout());
    printer.setDocName(report_->definition().title);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    try {
        report_->paint(printer, printer.pageLayout().paintRect(QPageLayout::Point).size());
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
    if (path.isEmpty()) return;
    try {
        report_->savePdf(path);
    } catch (const ReportFailure& failure) {
        widgets::Dialogs::inform(failure.text());
    }
}

}  // namespace ostrel::reports
