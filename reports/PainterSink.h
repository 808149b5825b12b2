#pragma once

#include "reports/CellFitter.h"
#include "reports/PageSink.h"

class QPainter;
class QPagedPaintDevice;

namespace ostrel::reports {

// Paints the pages on a printer, the print preview or a PDF writer. The painter is active on
// the device; the first page is the device's current page, every further one a new page. Each
// text is one line, fitted to its box (CellFitter).
class PainterSink : public PageSink {
public:
    PainterSink(QPainter& painter, QPagedPaintDevice& device);

    void beginPage() override;
    void text(const QRectF& box, const QString& text, Style style,
              Qt::Alignment alignment) override;
    void rule(const QLineF& line) override;
    void writingSpace(const QRectF& box, const QString& caption, int lines) override;
    void finish() override {}

private:
    QRectF scaled(const QRectF& box) const;

    QPainter& painter_;
    QPagedPaintDevice& device_;
    qreal scale_ = 1;  // device pixels per point
    CellFitter fitter_;
    bool started_ = false;
};

}  // namespace ostrel::reports
