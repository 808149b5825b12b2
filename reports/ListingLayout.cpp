/*
 * Turns a sorted stream of rows into drawing calls on a PageSink, top to bottom, with y_ as the
 * running position. add() compares the row's group values with the previous row's, starts a page
 * if headings and row do not fit together, then draws them; finish() comes last, once. Definition
 * and sink are held by reference and must outlive the layout.
 */
#include "reports/ListingLayout.h"

#include "reports/PageHeader.h"
#include "reports/PageSink.h"

namespace ostrel::reports {

namespace {
constexpr qreal CaptionHeight = 14;
constexpr qreal RowHeight = 13;
constexpr qreal HeadingIndent = 10;
constexpr qreal CellGap = 4;
}  // namespace

ListingLayout::ListingLayout(const ReportDefinition& definition, const QSizeF& page, PageSink& sink,
                             const QString& printed, int pageCount)
    : def_(definition), page_(page), sink_(sink), printed_(printed), pageCount_(pageCount) {
    // Column widths are shares, not points: 1, 1 and 2 on a page 400 wide give the edges 0, 100,
    // 200 and 400. The closing edge lets the last column take its width like the others.
    int shares = 0;
    for (const auto& c : def_.columns) shares += c.width;
    qreal x = 0;
    for (const auto& c : def_.columns) {
        columnX_.push_back(x);
        x += page_.width() * c.width / shares;
    }
    columnX_.push_back(page_.width());
    keys_.resize(def_.groups.size());
    shown_.resize(def_.groups.size(), false);
}

qreal ListingLayout::headingHeight(size_t level) const {
    return level == 0 ? 20 : 16;
}

QString ListingLayout::headingText(size_t level, const ReportRow& main) const {
    const auto& group = def_.groups[level];
    QString text = group.heading;
    for (const QString& f : ReportDefinition::headingFields(group.heading)) {
        // Only the group's own field gets "(none)" when empty; other fields of the heading stay
        // blank.
        QString value = main.text(f);
        if (value.isEmpty() && f.compare(group.field, Qt::CaseInsensitive) == 0)
            value = QStringLiteral("(none)");
        text.replace(QLatin1Char('{') + f + QLatin1Char('}'), value);
    }
    return text;
}

void ListingLayout::newPage() {
    ++pageNumber_;
    sink_.beginPage();
    y_ = PageHeader::draw(sink_, page_.width(), def_.title, printed_, pageNumber_, pageCount_);
    for (size_t i = 0; i < def_.columns.size(); ++i)
        sink_.text(QRectF(columnX_[i], y_, columnX_[i + 1] - columnX_[i] - CellGap, CaptionHeight),
                   def_.columns[i].caption, PageSink::Style::Caption, Qt::AlignLeft);
    y_ += CaptionHeight + 1;
    sink_.rule(QLineF(0, y_, page_.width(), y_));
    y_ += 4;
    std::fill(shown_.begin(), shown_.end(), false);
}

void ListingLayout::add(const ReportRow& main, const ReportRow& line) {
    const size_t levels = def_.groups.size();
    std::vector<QString> keys(levels);
    // The outermost level whose value changed; levels inside it count as new even with the same
    // value. From (A, X) to (B, X) firstNew is 0 and both headings are drawn.
    size_t firstNew = levels;
    for (size_t i = 0; i < levels; ++i) {
        // Rows come sorted without regard to case; a group is a value in any case.
        keys[i] = main.text(def_.groups[i].field).toCaseFolded();
        if (firstNew == levels && (!started_ || keys[i] != keys_[i])) firstNew = i;
    }
    // Headings are kept with the row below them: two new levels need 13 + 20 + 16 = 49.
    auto needed = [&] {
        qreal h = RowHeight;
        for (size_t i = 0; i < levels; ++i)
            if (i >= firstNew || !shown_[i]) h += headingHeight(i);
        return h;
    };
    if (pageNumber_ == 0 || y_ + needed() > page_.height()) newPage();
    for (size_t i = 0; i < levels; ++i) {
        // Levels outside firstNew go on unchanged and are drawn only if newPage() has cleared
        // shown_, then as continued.
        if (i < firstNew && shown_[i]) continue;
        QString text = headingText(i, main);
        if (i < firstNew) text += QStringLiteral(" (continued)");
        const qreal h = headingHeight(i);
        // The text sits at the foot of its heading: a first level, 20 high, leaves 4 above it, an
        // inner one, 16 high, none.
        sink_.text(QRectF(HeadingIndent * i, y_ + h - 16, page_.width() - HeadingIndent * i, 15),
                   text, i == 0 ? PageSink::Style::Heading : PageSink::Style::SubHeading,
                   Qt::AlignLeft);
        y_ += h;
        shown_[i] = true;
    }
    keys_ = std::move(keys);
    started_ = true;
    for (size_t i = 0; i < def_.columns.size(); ++i)
        sink_.text(QRectF(columnX_[i], y_, columnX_[i + 1] - columnX_[i] - CellGap, RowHeight),
                   line.text(def_.columns[i].field), PageSink::Style::Body, Qt::AlignLeft);
    y_ += RowHeight;
}

int ListingLayout::finish() {
    if (pageNumber_ == 0) {
        newPage();
        sink_.text(QRectF(0, y_ + 6, page_.width(), 16),
                   QStringLiteral("There is nothing to report."), PageSink::Style::Note,
                   Qt::AlignLeft);
    }
    sink_.finish();
    return pageNumber_;
}

}  // namespace ostrel::reports
