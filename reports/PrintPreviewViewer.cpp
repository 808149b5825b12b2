/*
 * Opens a new parentless ReportPreview for the shared report and returns once it is shown.
 */
#include "reports/PrintPreviewViewer.h"

#include "reports/ReportPreview.h"

namespace ostrel::reports {

void PrintPreviewViewer::present(std::shared_ptr<const ProducedReport> report) {
    auto* preview = new ReportPreview(std::move(report));
    preview->show();
}

}  // namespace ostrel::reports
