/*
 * Turns page positions in points into drawing on the painter's device. Lines and frames are drawn
 * at once, while texts wait in a batch until the page ends. That happens in beginPage, finish or
 * the destructor, so these flush before the page is left. The painter is held by reference and
 * must outlive the sink.
 */
#include "reports/output/PainterSink.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace ostrel::reports {

PainterSink::PainterSink(QPainter& painter, QPagedPaintDevice& device)
    : PainterSink(painter, device, [&device] { device.newPage(); }) {}

PainterSink::PainterSink(QPainter& painter, QPaintDevice& device, std::function<void()> newPage)
    : painter_(painter),
      newPage_(std::move(newPage)),
      scale_(device.logicalDpiX() / 72.0),
      fitter_(&device) {}

// Draws what is still waiting if finish was not called; a painter already ended can't take it, so
// the texts are then dropped.
PainterSink::~PainterSink() {
    if (painter_.isActive()) drawTexts();
}

QRectF PainterSink::scaled(const QRectF& box) const {
    return QRectF(box.x() * scale_, box.y() * scale_, box.width() * scale_, box.height() * scale_);
}

void PainterSink::beginPage() {
    // The waiting texts belong to the page being left, so they are drawn before newPage_ moves the
    // device on.
    drawTexts();
    if (started_ && newPage_) newPage_();
    started_ = true;
}

void PainterSink::finish() {
    drawTexts();
}

void PainterSink::drawTexts() {
    if (texts_.isEmpty()) return;
    // A change of pen is a change of state on a PDF page: made only when a ruled line left
    // another colour.
    if (painter_.pen().color() != Qt::black) painter_.setPen(Qt::black);
    texts_.draw(painter_);
}

void PainterSink::text(const QRectF& box, const QString& text, Style style,
                       Qt::Alignment alignment) {
    if (text.isEmpty()) return;
    const QRectF r = scaled(box);
    const CellFitter::Fit& fit = fitter_.fit(text, style, r.width());
    qreal x = r.left();
    if (alignment & Qt::AlignRight)
        x = r.right() - fit.width;
    else if (alignment & Qt::AlignHCenter)
        x = r.left() + (r.width() - fit.width) / 2;
    // The text is centred vertically in its box. In a box 100 pixels wide, a text of 40 starts at
    // 60 when right-aligned and at 30 when centred.
    const QPointF origin(x, r.top() + (r.height() - fit.height) / 2);
    for (const QGlyphRun& run : fit.runs) texts_.add(origin, run);
}
void PainterSink::rule(const QLineF& line) {
    painter_.setPen(QPen(Qt::black, 0.75 * scale_));
    painter_.drawLine(QLineF(line.p1() * scale_, line.p2() * scale_));
}

std::vector<QLineF> PainterSink::writingLines(const QRectF& box, int lines) {
    // The ruled lines share the space under the caption evenly.
    constexpr qreal CaptionHeight = 14;
    std::vector<QLineF> ruled;
    // A box 74 high with 3 lines gives a step of 20: lines at 30, 50 and 70 below the top, the
    // last 4 above the bottom edge.
    const qreal step = (box.height() - CaptionHeight) / lines;
    for (int i = 1; i <= lines; ++i) {
        const qreal y = box.top() + CaptionHeight + step * i - 4;
        ruled.emplace_back(box.left() + 6, y, box.right() - 6, y);
    }
    return ruled;
}

void PainterSink::writingSpace(const QRectF& box, const QString& caption, int lines) {
    painter_.setPen(QPen(Qt::black, 1.0 * scale_));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(scaled(box));
    text(QRectF(box.left() + 4, box.top(), box.width() - 8, 14), caption, Style::Caption,
         Qt::AlignLeft);
    // This grey pen stays set afterwards, which is why drawTexts looks at the colour.
    painter_.setPen(QPen(Qt::gray, 0.5 * scale_));
    for (const QLineF& line : writingLines(box, lines))
        painter_.drawLine(QLineF(line.p1() * scale_, line.p2() * scale_));
}

}  // namespace ostrel::reports
