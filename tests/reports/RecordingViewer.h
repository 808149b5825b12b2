#pragma once

#include <memory>
#include <vector>

#include "reports/layout/ProducedReport.h"
#include "reports/preview/ReportViewer.h"

namespace ostrel::test {

// The report viewer's test double: installs itself while it lives and keeps every report it is
// given, so that a test can read the pages as text instead of opening a window.
class RecordingViewer : public reports::ReportViewer {
public:
    RecordingViewer() { reports::ReportViewer::install(this); }
    ~RecordingViewer() override { reports::ReportViewer::install(nullptr); }

    void present(std::shared_ptr<const reports::ProducedReport> report) override {
        shown.push_back(std::move(report));
    }

    std::vector<std::shared_ptr<const reports::ProducedReport>> shown;
};

}  // namespace ostrel::test
