#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <map>
#include <memory>

#include "reports/layout/ReportExtent.h"

namespace ostrel::reports {

class ProducedReport;

// The pages of a report one under another, as wide as the window (times a zoom). Only the pages
// in view are painted, a few at a time straight from the database, and only the last few are
// kept: the memory a preview holds does not grow with the number of pages.
class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    PageView(std::shared_ptr<const ProducedReport> report, ReportExtent counted,
             QWidget* parent = nullptr);

    int pageCount() const { return counted_.pages; }
    // The page in the middle of the view (the last one when scrolled to the end), from 1.
    int currentPage() const;
    void zoomBy(qreal factor);
    void showPage(int page);  // from 1; out of range goes to the first or the last
    // The number of pages held as images (at most a few).
    int keptPages() const { return int(images_.size()); }

signals:
    // The pages could not be painted: the text says why (shown once).
    void failed(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    qreal pixelsPerPoint() const;
    QSize pageSizePx() const;
    int pageStep() const;  // a page and the gap under it, in pixels
    void updateBars();
    void paintPages(int first, int last);

    std::shared_ptr<const ProducedReport> report_;
    ReportExtent counted_;
    qreal zoom_ = 1;
    qreal imagesScale_ = 0;         // the pixels per point the kept images were painted at
    std::map<int, QImage> images_;  // kept pages, by number from 0
    bool failed_ = false;
};

}  // namespace ostrel::reports
