#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QSizeF>
#include <memory>
#include <vector>

#include "reports/output/PageSink.h"
#include "reports/output/PainterSink.h"

namespace ostrel::reports {

// Paints a run of a report's pages, each on an image of its own (the whole sheet, white, the
// printable area at its margins), and lets the pages before them go by unpainted. When the last
// wanted page is done, the next page throws Done, so that the rows after it are not read.
class PageRangeSink : public PageSink {
public:
    struct Done {};

    // Pages `first` to `last`, counted from 0; `sheet` and `margin` in points.
    PageRangeSink(int first, int last, const QSizeF& sheet, const QPointF& margin,
                  qreal pixelsPerPoint);
    ~PageRangeSink() override;

    void beginPage() override;
    void text(const QRectF& box, const QString& text, Style style,
              Qt::Alignment alignment) override;
    void rule(const QLineF& line) override;
    void writingSpace(const QRectF& box, const QString& caption, int lines) override;
    void finish() override;

    // The pages painted, `first` onwards.
    std::vector<QImage> takeImages();

private:
    void endImage();

    int first_;
    int last_;
    QSizeF sheet_;
    QPointF margin_;
    qreal pixelsPerPoint_;
    int page_ = -1;
    std::vector<QImage> images_;
    QPainter painter_;
    std::unique_ptr<PainterSink> sink_;
};

}  // namespace ostrel::reports
