/*
 * Paints a range of a report's pages, each into an image of its own. beginPage() closes the image
 * before, then skips, paints or ends the pass by throwing Done; drawing calls go on to a
 * PainterSink that exists only while a wanted page is open.
 */
#include "reports/output/PageRangeSink.h"

namespace ostrel::reports {

PageRangeSink::PageRangeSink(int first, int last, const QSizeF& sheet, const QPointF& margin,
                             qreal pixelsPerPoint)
    : first_(first), last_(last), sheet_(sheet), margin_(margin), pixelsPerPoint_(pixelsPerPoint) {}

PageRangeSink::~PageRangeSink() {
    endImage();
}

void PageRangeSink::endImage() {
    // The sink goes first, since it draws through the painter.
    sink_.reset();
    if (painter_.isActive()) painter_.end();
}

void PageRangeSink::beginPage() {
    endImage();
    ++page_;
    // Thrown after endImage(), so the last wanted image is already complete.
    if (page_ > last_) throw Done{};
    if (page_ < first_) return;
    QImage image((sheet_ * pixelsPerPoint_).toSize(), QImage::Format_RGB32);
    // At 2 pixels per point this is 144 dots per inch, or 5669 per metre, so fonts sized in points
    // grow with the image.
    const int dotsPerMeter = qRound(72 * pixelsPerPoint_ / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    // Adding an image may move the others in memory, which is why no painter may be active on one
    // here.
    images_.push_back(std::move(image));
    painter_.begin(&images_.back());
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.translate(margin_ * pixelsPerPoint_);
    sink_ = std::make_unique<PainterSink>(painter_, images_.back(), nullptr);
    sink_->beginPage();
}

void PageRangeSink::text(const QRectF& box, const QString& text, Style style,
                         Qt::Alignment alignment) {
    if (sink_) sink_->text(box, text, style, alignment);
}

void PageRangeSink::rule(const QLineF& line) {
    if (sink_) sink_->rule(line);
}

void PageRangeSink::writingSpace(const QRectF& box, const QString& caption, int lines) {
    if (sink_) sink_->writingSpace(box, caption, lines);
}

void PageRangeSink::finish() {
    endImage();
}

std::vector<QImage> PageRangeSink::takeImages() {
    endImage();
    return std::move(images_);
}

}  // namespace ostrel::reports
