/*
 * Opens each report in a parentless window that frees itself on closing; show() returns at once.
 */
#include "reports/preview/PrintPreviewViewer.h"

#include "reports/preview/ReportPreview.h"

namespace ostrel::reports {

void PrintPreviewViewer::present(std::shared_ptr<const ProducedReport> report) {
    auto* preview = new ReportPreview(std::move(report));
    preview->show();
}

}  // namespace ostrel::reports
