#pragma once

#include <memory>

namespace ostrel::reports {

class ProducedReport;

// The one seam through which a produced report reaches the user. The real one opens a print
// preview window; tests install a double that keeps the reports to read them.
class ReportViewer {
public:
    virtual ~ReportViewer() = default;
    virtual void present(std::shared_ptr<const ProducedReport> report) = 0;

    static ReportViewer& current();
    static void install(ReportViewer* viewer);  // nullptr goes back to the print preview
};

}  // namespace ostrel::reports
