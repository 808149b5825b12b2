#pragma once

#include "reports/output/CellFitter.h"
#include "reports/output/GlyphBatch.h"
#include "reports/output/PageSink.h"

#include <QLineF>
#include <QRectF>
#include <functional>
#include <vector>

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;

namespace ostrel::reports {

// Paints the pages on a printer, the print preview or a PDF writer. The painter is active on
// the device; the first page is the device's current page, every further one a new page. Each
// text is one line, fitted to its box (CellFitter); the texts of a page are drawn when the page
// ends, those of one font together (GlyphBatch).
class PainterSink : public PageSink {
public:
    PainterSink(QPainter& painter, QPagedPaintDevice& device);
    // On a device of one page: `newPage` is called before each page but the first.
    PainterSink(QPainter& painter, QPaintDevice& device, std::function<void()> newPage);
    ~PainterSink() override;

    void beginPage() override;
    void text(const QRectF& box, const QString& text, Style style,
              Qt::Alignment alignment) override;
    void rule(const QLineF& line) override;
    void writingSpace(const QRectF& box, const QString& caption, int lines) override;
    void finish() override;

    // The lines ruled for writing in a writing space of `lines` lines, in the box's own units.
    static std::vector<QLineF> writingLines(const QRectF& box, int lines);

private:
    QRectF scaled(const QRectF& box) const;
    void drawTexts();

    QPainter& painter_;
    std::function<void()> newPage_;
    qreal scale_ = 1;  // device pixels per point
    CellFitter fitter_;
    GlyphBatch texts_;  // the page's texts, not drawn yet
    bool started_ = false;
};

}  // namespace ostrel::reports
