#pragma once

#include "reports/output/PageSink.h"

namespace ostrel::reports {

// Takes pages and keeps nothing but their number: the pass that finds "of M".
class CountingSink : public PageSink {
public:
    void beginPage() override { ++pages_; }
    void text(const QRectF&, const QString&, Style, Qt::Alignment) override {}
    void rule(const QLineF&) override {}
    void writingSpace(const QRectF&, const QString&, int) override {}
    void finish() override {}

    int pages() const { return pages_; }

private:
    int pages_ = 0;
};

}  // namespace ostrel::reports
