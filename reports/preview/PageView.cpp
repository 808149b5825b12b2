/*
 * Shows a long column of pages through a scrolling viewport. The scroll position gives the range
 * of pages in view; paintEvent has paintPages fetch those not yet held, then draws them from the
 * image map. Page size follows from the viewport's width and the zoom, so a change of either
 * alters the step between pages and the scroll ranges. Pages count from 0 inside and from 1 in the
 * public calls.
 */
#include "reports/preview/PageView.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>

#include "reports/layout/ProducedReport.h"
#include "reports/outcome/ReportFailure.h"

namespace ostrel::reports {

namespace {
constexpr int Gap = 12;
constexpr int KeptPages = 6;
}  // namespace

PageView::PageView(std::shared_ptr<const ProducedReport> report, ReportExtent counted,
                   QWidget* parent)
    : QAbstractScrollArea(parent), report_(std::move(report)), counted_(std::move(counted)) {
    setObjectName(QStringLiteral("pages"));
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Dark);
}

qreal PageView::pixelsPerPoint() const {
    const qreal sheet = report_->sheetSize().width();
    // The sheet fills the width less a gap on either side: 624 pixels and a sheet of 600 points
    // give 1.0 at zoom 1. The floor of 0.2 keeps the size positive in a very narrow window.
    return std::max<qreal>(0.2, (viewport()->width() - 2 * Gap) / sheet) * zoom_;
}

QSize PageView::pageSizePx() const {
    return (report_->sheetSize() * pixelsPerPoint()).toSize();
}

int PageView::pageStep() const {
    return pageSizePx().height() + Gap;
}

int PageView::currentPage() const {
    const QScrollBar* bar = verticalScrollBar();
    // At the very end the middle of the view may still lie on an earlier page, so the last page is
    // named outright.
    if (bar->maximum() > 0 && bar->value() == bar->maximum()) return counted_.pages;
    // With a step of 800, a view 600 high and the bar at 700, the middle is at 1000: 1000 / 800 +
    // 1 = page 2.
    return std::min(counted_.pages, (bar->value() + viewport()->height() / 2) / pageStep() + 1);
}

void PageView::zoomBy(qreal factor) {
    // Read before zoom_ changes, since the step it divides by depends on the zoom.
    const int page = currentPage();
    zoom_ = std::clamp(zoom_ * factor, 0.25, 4.0);
    // The new range must be set first, or setValue would be clamped to the old one.
    updateBars();
    verticalScrollBar()->setValue((page - 1) * pageStep());
    viewport()->update();
}

void PageView::showPage(int page) {
    page = std::clamp(page, 1, std::max(1, counted_.pages));
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(page >= counted_.pages ? bar->maximum() : (page - 1) * pageStep());
    viewport()->update();
}

void PageView::updateBars() {
    const QSize page = pageSizePx();
    // Counted in 64 bits, as many pages at a high zoom could overflow an int; the range is then
    // capped at INT_MAX.
    const qint64 height = qint64(counted_.pages) * pageStep() + Gap;
    verticalScrollBar()->setRange(
        0, int(std::clamp<qint64>(height - viewport()->height(), 0, INT_MAX)));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setRange(0, std::max(0, page.width() + 2 * Gap - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void PageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateBars();
}

void PageView::scrollContentsBy(int, int) {
    viewport()->update();
}

void PageView::paintPages(int first, int last) {
    const qreal scale = pixelsPerPoint();
    // Images painted at another scale no longer fit the page size, so a zoom or a change of width
    // drops them all.
    if (scale != imagesScale_) images_.clear();
    imagesScale_ = scale;
    // The missing pages in view are painted in one pass.
    int from = last + 1;
    // An empty range to start with: from stays above to when no page is missing. With pages 3 to 5
    // in view and only 4 held, it becomes 3 to 5 and page 4 is painted again.
    int to = first - 1;
    for (int p = first; p <= last; ++p)
        if (!images_.count(p)) {
            from = std::min(from, p);
            to = std::max(to, p);
        }
    if (from > to || failed_) return;
    try {
        std::vector<QImage> painted = report_->pageImages(from, to, scale, counted_);
        for (size_t i = 0; i < painted.size(); ++i) images_[from + int(i)] = std::move(painted[i]);
    } catch (const ReportFailure& failure) {
        // No further painting is tried after a failure, so later repaints don't raise the message
        // again; missing pages stay white.
        failed_ = true;
        emit failed(failure.text());
    }
    // Then the pages furthest from the view are let go.
    while (int(images_.size()) > std::max(KeptPages, last - first + 1)) {
        // With pages 10 to 12 in view and 5 to 13 held, page 5 is 5 away and page 13 only 1, so 5
        // goes. The limit is never below the number in view, so a visible page is not dropped.
        auto front = images_.begin();
        auto back = std::prev(images_.end());
        images_.erase(first - front->first > back->first - last ? front : back);
    }
}

void PageView::paintEvent(QPaintEvent*) {
    // Without pages the last index would be -1.
    if (counted_.pages == 0) return;
    const int step = pageStep();
    const int top = verticalScrollBar()->value();
    const int first = std::min(counted_.pages - 1, top / step);
    const int last = std::min(counted_.pages - 1, (top + viewport()->height()) / step);
    paintPages(first, last);
    QPainter painter(viewport());
    const QSize page = pageSizePx();
    // Centred while the page is narrower than the view, otherwise starting at the gap and moved by
    // the horizontal bar.
    const int x =
        std::max(Gap, (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
    for (int p = first; p <= last; ++p) {
        const QRect where(QPoint(x, Gap + p * step - top), page);
        auto it = images_.find(p);
        if (it != images_.end())
            painter.drawImage(where, it->second);
        else
            painter.fillRect(where, Qt::white);
    }
}

}  // namespace ostrel::reports
