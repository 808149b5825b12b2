#pragma once

#include <QString>
#include <vector>

#include "reports/output/PageSink.h"

namespace ostrel::reports {

// Writes the pages as plain text, as a reader would read them: a line "--- page N ---" before
// each page, then the page's lines from top to bottom, the pieces of one line left to right
// joined by " | " (an empty cell
// leaves an empty piece). A writing space reads "[Caption: N ruled lines]"; rules are left out.
class TextSink : public PageSink {
public:
    void beginPage() override;
    void text(const QRectF& box, const QString& text, Style style,
              Qt::Alignment alignment) override;
    void rule(const QLineF&) override {}
    void writingSpace(const QRectF& box, const QString& caption, int lines) override;
    void finish() override;

    const QString& result() const { return out_; }

private:
    struct Piece {
        qreal y;
        qreal x;
        QString text;
    };
    void flushPage();

    QString out_;
    std::vector<Piece> page_;
    int pageNumber_ = 0;
    bool open_ = false;
};

}  // namespace ostrel::reports
