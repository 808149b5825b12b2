/*
 * Places the columns once, in the constructor, then draws each row as add() receives it, opening
 * pages and printing group headings as needed. The rows have to arrive sorted by their groups,
 * since a group is only compared with the one before it. While drawing, it also measures the
 * widest value of each column; widest() gives these widths, which a later layout can take in its
 * constructor for a closer fit. finish() ends the sink after the last row.
 */
#include "reports/layout/ListingLayout.h"

#include <algorithm>

#include "reports/layout/PageHeader.h"
#include "reports/output/PageSink.h"
#include "reports/output/ReportFonts.h"
#include "store/base/ShortDate.h"
#include "store/schema/Schema.h"

namespace ostrel::reports {

namespace {
constexpr qreal CaptionHeight = 14;
constexpr qreal RowHeight = 13;
constexpr qreal HeadingIndent = 10;
constexpr qreal CellGap = 4;
// A long text field has no size of its own: a column of one is sized as if it held this many.
constexpr int LongestLongText = 60;
// The outer group of the rows no main row links to: no folded field value has a control char.
const QString UnmatchedKey = QStringLiteral("\x01");
}  // namespace

// The widths passed in only serve to place the columns. widest_ starts again from zero and holds
// what this pass measures itself.
ListingLayout::ListingLayout(const ReportDefinition& definition, const QSizeF& page, PageSink& sink,
                             const QString& printed, int pageCount,
                             const std::vector<qreal>& widest)
    : def_(definition),
      page_(page),
      sink_(sink),
      printed_(printed),
      pageCount_(pageCount),
      advances_(PageSink::Style::Body) {
    placeColumns(widest);
    widest_.assign(def_.columns.size(), 0);
    for (const auto& g : def_.groups) groupFields_.push_back(g.field);
    for (const auto& c : def_.columns) columnFields_.push_back(c.field);
    keys_.resize(def_.groups.size());
    shown_.resize(def_.groups.size(), false);
}

// Looks the fields up by name only when the row's list of names is another object than last time;
// the addresses are compared, not the names. The size test covers a cache not yet filled. The
// result refers into the cache, which is why groups and columns each have their own.
const std::vector<int>& ListingLayout::positions(Positions& known, const ReportRow& row,
                                                 const std::vector<QString>& fields) {
    if (known.names != row.names() || known.at.size() != fields.size()) {
        known.names = row.names();
        known.at.clear();
        for (const QString& f : fields) known.at.push_back(row.indexOf(f));
    }
    return known.at;
}

void ListingLayout::placeColumns(const std::vector<qreal>& widest) {
    const size_t n = def_.columns.size();
    const store::TableDef* table =
        store::Schema::table(def_.detail ? def_.detail->table : def_.main.table);
    const qreal charWidth = ReportFonts::typicalCharWidth(PageSink::Style::Body);
    // One sample date gives the width for all date columns, even where a measured width was passed
    // in.
    const qreal dateWidth =
        ReportFonts::width(PageSink::Style::Body, store::ShortDate::format(QDate(2000, 12, 28)));
    std::vector<qreal> wanted(n);
    qreal total = 0;
    int shares = 0;
    for (size_t i = 0; i < n; ++i) {
        const auto& column = def_.columns[i];
        const store::FieldDef* field = table ? table->field(column.field) : nullptr;
        qreal value = 0;
        if (field && field->kind == store::FieldKind::Date) {
            value = dateWidth;
        } else if (i < widest.size()) {
            value = widest[i];
        } else {
            value = charWidth * (field && field->size > 0 ? field->size : LongestLongText);
        }
        // Text is drawn CellGap narrower than its column, so the gap is added here with 1 to
        // spare: a value of 40 under a caption of 52 wants 57.
        wanted[i] = std::max(value, ReportFonts::width(PageSink::Style::Caption, column.caption)) +
                    CellGap + 1;
        total += wanted[i];
        shares += column.width;
    }
    std::vector<qreal> widths = wanted;
    const qreal room = page_.width();
    if (total <= room) {
        // With 100 to spare, columns whose definition widths are 1 and 3 gain 25 and 75.
        for (size_t i = 0; i < n; ++i) widths[i] += (room - total) * def_.columns[i].width / shares;
    } else {
        // The widest give way first: the columns that want no more than an even share of what
        // is left keep what they want, and the others, each wanting more, share the rest evenly.
        std::vector<bool> fixed(n, false);
        qreal left = room;
        // Passes repeat because fixing a narrow column raises the even share for the others. With
        // room for 300 and columns wanting 400, 120 and 50, the first share is 100 and only the 50
        // is fixed. That leaves 250 for two, so the 120 fits under 125 in the next pass, and the
        // first column gets the last 130.
        for (bool changed = true; changed;) {
            changed = false;
            int open = 0;
            for (size_t i = 0; i < n; ++i) open += fixed[i] ? 0 : 1;
            for (size_t i = 0; i < n && open > 0; ++i) {
                if (fixed[i] || wanted[i] > left / open) continue;
                fixed[i] = true;
                left -= wanted[i];
                --open;
                changed = true;
            }
        }
        size_t open = 0;
        for (size_t i = 0; i < n; ++i) open += fixed[i] ? 0 : 1;
        for (size_t i = 0; i < n; ++i)
            if (!fixed[i]) widths[i] = left / qreal(open);
    }
    qreal x = 0;
    for (size_t i = 0; i < n; ++i) {
        columnX_.push_back(x);
        x += widths[i];
    }
    // The right edge is set to the page width itself, so rounding in the sum above can't shift it.
    columnX_.push_back(page_.width());
}

qreal ListingLayout::headingHeight(size_t level) const {
    return level == 0 ? 20 : 16;
}

QString ListingLayout::headingText(size_t level, const ReportRow& main) const {
    if (main.unmatched() && level == 0) return def_.unmatchedHeading;
    const auto& group = def_.groups[level];
    QString text = group.heading;
    for (const QString& f : ReportDefinition::headingFields(group.heading)) {
        // An empty value would leave a gap in the heading. Only the field the group is made by
        // gets "(none)"; others stay blank.
        QString value = main.text(f);
        if (value.isEmpty() && f.compare(group.field, Qt::CaseInsensitive) == 0)
            value = QStringLiteral("(none)");
        text.replace(QLatin1Char('{') + f + QLatin1Char('}'), value);
    }
    // A made-up row has the link value alone: the places of the others are left out.
    return main.unmatched() ? text.trimmed() : text;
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
    // Makes add() print the headings again on the new page, those of unchanged groups included.
    std::fill(shown_.begin(), shown_.end(), false);
}

void ListingLayout::add(const ReportRow& main, const ReportRow& line) {
    const std::vector<int>& groupsAt = positions(groupsAt_, main, groupFields_);
    const std::vector<int>& columnsAt = positions(columnsAt_, line, columnFields_);
    const size_t levels = def_.groups.size();
    // Rows come sorted without regard to case; a group is a value in any case.
    auto key = [&](size_t i) {
        return main.unmatched() && i == 0 ? UnmatchedKey : main.at(groupsAt[i]);
    };
    // The outermost level whose value changed; it equals levels when none did. All levels from
    // there inward count as new, even if their own value is the same. The first row starts at 0
    // without a comparison, as keys_ holds no real values yet.
    size_t firstNew = started_ ? levels : 0;
    for (size_t i = 0; i < levels && firstNew == levels; ++i)
        if (key(i).compare(keys_[i], Qt::CaseInsensitive) != 0) firstNew = i;
    // Counts the row together with the headings it still needs, so a heading is never left alone
    // at the foot of a page: two new levels ask for 20 + 16 + 13 = 49.
    auto needed = [&] {
        qreal h = RowHeight;
        for (size_t i = 0; i < levels; ++i)
            if (i >= firstNew || !shown_[i]) h += headingHeight(i);
        return h;
    };
    if (pageNumber_ == 0 || y_ + needed() > page_.height()) newPage();
    for (size_t i = 0; i < levels; ++i) {
        // This has to come after newPage(), which clears shown_: a group that goes on is skipped
        // on the same page but gets its heading, marked as continued, on a new one.
        if (i < firstNew && shown_[i]) continue;
        QString text = headingText(i, main);
        if (i < firstNew) text += QStringLiteral(" (continued)");
        const qreal h = headingHeight(i);
        // The text sits at the bottom of its heading's height, so the outer level, 20 high, has 4
        // of space above it and the inner ones none.
        sink_.text(QRectF(HeadingIndent * i, y_ + h - 16, page_.width() - HeadingIndent * i, 15),
                   text, i == 0 ? PageSink::Style::Heading : PageSink::Style::SubHeading,
                   Qt::AlignLeft);
        y_ += h;
        shown_[i] = true;
    }
    // Stored only after the headings are drawn. Levels before firstNew keep the spelling of their
    // first row, which differs at most in case.
    for (size_t i = firstNew; i < levels; ++i) keys_[i] = key(i);
    started_ = true;
    for (size_t i = 0; i < def_.columns.size(); ++i) {
        const QString value = line.at(columnsAt[i]);
        // Measured without the gap, which placeColumns() adds itself when it is given these
        // widths.
        widest_[i] = std::max(widest_[i], advances_.width(value));
        sink_.text(QRectF(columnX_[i], y_, columnX_[i + 1] - columnX_[i] - CellGap, RowHeight),
                   value, PageSink::Style::Body, Qt::AlignLeft);
    }
    y_ += RowHeight;
}

int ListingLayout::finish() {
    // add() was never called, so the page with the captions and the message is made here.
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
