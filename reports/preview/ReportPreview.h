#pragma once

#include <QDialog>
#include <memory>

class QLabel;

namespace ostrel::reports {

class PageView;
class ProducedReport;

// The print preview window of one report: its pages as they will print (PageView), with zoom,
// Print and "Save as PDF". It deletes itself when closed.
class ReportPreview : public QDialog {
    Q_OBJECT

public:
    explicit ReportPreview(std::shared_ptr<const ProducedReport> report);
    ~ReportPreview() override;

    PageView* pages() const { return pages_; }

private:
    void print();
    void saveAsPdf();
    void showPage();

    std::shared_ptr<const ProducedReport> report_;
    PageView* pages_ = nullptr;
    QLabel* pageLabel_ = nullptr;
};

}  // namespace ostrel::reports
