#pragma once

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

namespace ostrel::reports {

class ProducedReport;

// The print preview window of one report: its pages as they will print, with the preview's own
// zoom, page set-up and Print, and "Save as PDF". It deletes itself when closed.
class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT

public:
    explicit ReportPreview(std::shared_ptr<const ProducedReport> report);
    ~ReportPreview() override;

private:
    void paintPages(QPrinter* printer);
    void saveAsPdf();

    std::unique_ptr<QPrinter> printer_;
    std::shared_ptr<const ProducedReport> report_;
};

}  // namespace ostrel::reports
