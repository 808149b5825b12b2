#pragma once

#include <functional>

#include "reports/output/PageSink.h"

namespace ostrel::reports {

// A sink that passes everything on to another and tells, as each page begins, how far the
// drawing is; the one told may stop it, which throws Stopped out of the drawing pass.
class ProgressSink : public PageSink {
public:
    // The page begun (from 1) and the pages the report has; false stops the drawing.
    using Progress = std::function<bool(int page, int pages)>;
    struct Stopped {};

    ProgressSink(PageSink& inner, int pages, Progress progress)
        : inner_(inner), pages_(pages), progress_(std::move(progress)) {}

    void beginPage() override {
        if (progress_ && !progress_(++page_, pages_)) throw Stopped{};
        inner_.beginPage();
    }
    void text(const QRectF& box, const QString& text, Style style,
              Qt::Alignment alignment) override {
        inner_.text(box, text, style, alignment);
    }
    void rule(const QLineF& line) override { inner_.rule(line); }
    void writingSpace(const QRectF& box, const QString& caption, int lines) override {
        inner_.writingSpace(box, caption, lines);
    }
    void finish() override { inner_.finish(); }

private:
    PageSink& inner_;
    int pages_;
    Progress progress_;
    int page_ = 0;
};

}  // namespace ostrel::reports
