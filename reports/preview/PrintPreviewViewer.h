#pragma once

#include "reports/preview/ReportViewer.h"

namespace ostrel::reports {

// Shows each produced report in its own print preview window (ReportPreview), beside the form
// and without blocking it.
class PrintPreviewViewer : public ReportViewer {
public:
    void present(std::shared_ptr<const ProducedReport> report) override;
};

}  // namespace ostrel::reports
