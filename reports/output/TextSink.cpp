/*
 * Collects the pieces of a page in any order and writes them out sorted when the next page begins
 * or finish is called.
 */
#include "reports/output/TextSink.h"

#include <QStringList>
#include <algorithm>

namespace ostrel::reports {

void TextSink::beginPage() {
    // Comes before the count goes up, as the old page is written under its own number.
    flushPage();
    ++pageNumber_;
    open_ = true;
}

void TextSink::text(const QRectF& box, const QString& text, Style, Qt::Alignment) {
    page_.push_back({box.top(), box.left(), text});
}

void TextSink::writingSpace(const QRectF& box, const QString& caption, int lines) {
    page_.push_back({box.top(), box.left(),
                     QStringLiteral("[%1: %2 ruled line%3]")
                         .arg(caption)
                         .arg(lines)
                         .arg(lines == 1 ? "" : "s")});
}

void TextSink::finish() {
    flushPage();
}

void TextSink::flushPage() {
    // Nothing is written before the first page, nor twice when finish is repeated.
    if (!open_) return;
    open_ = false;
    // Stable, so that pieces at the same spot keep the order they came in.
    std::stable_sort(page_.begin(), page_.end(), [](const Piece& a, const Piece& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    out_ += QStringLiteral("--- page %1 ---\n").arg(pageNumber_);
    for (size_t i = 0; i < page_.size();) {
        QStringList line;
        const qreal y = page_[i].y;
        // Only pieces with exactly equal tops share a line.
        for (; i < page_.size() && page_[i].y == y; ++i) line << page_[i].text;
        out_ += line.join(QStringLiteral(" | ")) + QLatin1Char('\n');
    }
    page_.clear();
}

}  // namespace ostrel::reports
