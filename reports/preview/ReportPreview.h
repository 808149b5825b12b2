#pragma once

#include <QDialog>
#include <memory>

class QLabel;

namespace ostrel::reports {

class PageView;
class ProducedReport;

// The print preview window of one report: its pages as they will print (PageView), with zoom,
// Print and "Save as PDF". Every command has a key and a tool button that takes the focus:
// Print Ctrl+P, Save as PDF Ctrl+S, Zoom In Ctrl++ and Zoom Out Ctrl+-, the first and last page
// Home and End (with Ctrl too), Go to Page Ctrl+G, Close Esc. It deletes itself when closed.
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
    void goToPage();

    std::shared_ptr<const ProducedReport> report_;
    PageView* pages_ = nullptr;
    QLabel* pageLabel_ = nullptr;
};

}  // namespace ostrel::reports
