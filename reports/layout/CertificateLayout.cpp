/*
 * Draws a calibration certificate onto a PageSink from top to bottom, with y as the running
 * position. Each drawing helper takes the y to start at and returns the y below what it drew, so
 * the returned value has to be carried on; a helper that had to open a page returns a y on that
 * new page. draw() opens a page and goes through the identity fields, the points table, the
 * decisions, the standards used and the closing statement with its signature spaces. finish()
 * closes the sink and belongs after the last draw().
 */
#include "reports/layout/CertificateLayout.h"

#include <array>

#include "reports/layout/PageHeader.h"
#include "reports/output/PageSink.h"
#include "store/base/ShortDate.h"
#include "store/calibration/CalibrationNumber.h"

namespace ostrel::reports {

namespace {

using store::CalibrationNumber;
using store::CalibrationResult;
using store::DecisionRule;
using store::PointReading;

constexpr qreal LabelWidth = 110;
constexpr qreal LineHeight = 16;
constexpr qreal RowHeight = 15;

// A table's columns: caption and share of the width.
template <std::size_t N>
using Columns = std::array<std::pair<const char*, qreal>, N>;

// The shares are percentages and add up to 100 (15 + 10 + 17 + 11 + 11 + 10 + 12 + 14), so the
// last column ends at the right edge of the page. Their order has to match the array that cells()
// returns.
constexpr Columns<8> PointColumns = {{{"Point", 15},
                                      {"Nominal", 10},
                                      {"Tolerance", 17},
                                      {"As Found", 11},
                                      {"As Left", 11},
                                      {"Error", 10},
                                      {"U (k)", 12},
                                      {"Result", 14}}};
// These shares add up to 100 as well. The order has to match the cells listed in standards(),
// where a cell too few would still compile and leave the last column blank.
constexpr Columns<7> StandardColumns = {{{"Standard", 16},
                                         {"Description", 20},
                                         {"Calibrated", 12},
                                         {"Next Due", 12},
                                         {"Result", 10},
                                         {"Certificate No.", 14},
                                         {"Reason for Use", 16}}};

// A date that is missing or can't be read gives an empty cell rather than a wrong date.
QString shownDate(const QString& iso) {
    const QDate d = store::ShortDate::fromIso(iso);
    return d.isValid() ? store::ShortDate::format(d) : QString();
}

// No verdict gives an empty text, so callers need not test for it.
QString verdict(const std::optional<DecisionRule::Verdict>& v) {
    return v ? DecisionRule::verdictName(*v) : QString();
}

QString decided(DecisionRule::Verdict decision) {
    return QStringLiteral("indeterminate; decided ") + DecisionRule::verdictName(decision);
}

// A row's cells, in the columns' order.
std::array<QString, 8> cells(const PointReading& r, DecisionRule::Kind rule) {
    const store::TestPoint& p = r.point;
    // The Error cell is worked from this value, not from the as-found reading as such, and stays
    // blank when there is none.
    const std::optional<double> left = r.final();
    QString u = CalibrationNumber::shown(p.uncertainty);
    // The coverage factor only means something beside an uncertainty, so k alone is not shown.
    if (p.uncertainty && p.coverage)
        u += QStringLiteral(" (k=%1)").arg(CalibrationNumber::shown(*p.coverage));
    // The verdict the instrument was left with names the user's decision where there is one
    // (told in full under the table: the column is narrow).
    const QString final =
        r.decided(rule) ? PointReading::decisionName(*r.decision) : verdict(r.finalVerdict(rule));
    // Without a reading the cell tells the reason. With an as-left reading it first gives the
    // as-found verdict, and the line below adds the final one after a slash, so both states of the
    // instrument can be read. With an as-found reading alone the final verdict stands by itself.
    QString result = !r.hasReading() ? r.reason
                     : r.asLeft      ? verdict(r.asFoundVerdict(rule))
                                     : final;
    if (r.asLeft) result += QStringLiteral(" / ") + final;
    return {p.name,
            CalibrationNumber::shown(p.nominal) + (p.unit.isEmpty() ? QString() : ' ' + p.unit),
            p.tolerance.shown(p.unit),
            CalibrationNumber::shown(r.asFound),
            CalibrationNumber::shown(r.asLeft),
            left ? CalibrationNumber::shownDifference(*left, p.nominal) : QString(),
            u,
            result};
}

}  // namespace

// The definition and the sink are kept by reference and have to outlive the layout; the page size
// and the printed text are copied.
CertificateLayout::CertificateLayout(const ReportDefinition& definition, const QSizeF& page,
                                     PageSink& sink, const QString& printed, int pageCount)
    : def_(definition), page_(page), sink_(sink), printed_(printed), pageCount_(pageCount) {}

// The page number is counted here, while the total in the header is whatever the constructor was
// given. Returns the first free y under the header.
qreal CertificateLayout::newPage() {
    ++pageNumber_;
    sink_.beginPage();
    return PageHeader::draw(sink_, page_.width(), def_.title, printed_, pageNumber_, pageCount_);
}

// The caption takes the first 110 of the width and the value gets the rest: a field 250 wide
// leaves 140 for its value. It does not look for the end of the page; that is up to the caller.
qreal CertificateLayout::field(qreal y, const QString& caption, const QString& value, qreal x,
                               qreal width) {
    sink_.text(QRectF(x, y, LabelWidth, LineHeight - 2), caption + QLatin1Char(':'),
               PageSink::Style::Label);
    sink_.text(QRectF(x + LabelWidth, y, width - LabelWidth, LineHeight - 2), value,
               PageSink::Style::Value);
    return y + LineHeight;
}

template <std::size_t N>
qreal CertificateLayout::tableCaptions(qreal y, const Columns<N>& columns) {
    qreal x = 0;
    for (const auto& [caption, share] : columns) {
        // A share of 15 on a page 500 wide makes a column of 75, of which the text may use 71; the
        // 4 left over keep neighbouring cells apart.
        const qreal w = page_.width() * share / 100.0;
        sink_.text(QRectF(x, y, w - 4, RowHeight), QString::fromLatin1(caption),
                   PageSink::Style::Caption);
        x += w;
    }
    sink_.rule(QLineF(0, y + RowHeight + 1, page_.width(), y + RowHeight + 1));
    return y + RowHeight + 4;
}

template <std::size_t N>
qreal CertificateLayout::tableRow(qreal y, const Columns<N>& columns,
                                  const std::array<QString, N>& texts) {
    // The test comes before anything is drawn, so a row is never split between pages. newPage()
    // runs first, as its result is where the repeated captions start.
    if (y + RowHeight > page_.height()) y = tableCaptions(newPage() + 4, columns);
    qreal x = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const qreal w = page_.width() * columns[i].second / 100.0;
        sink_.text(QRectF(x, y, w - 4, RowHeight), texts[i], PageSink::Style::Body);
        x += w;
    }
    return y + RowHeight;
}

qreal CertificateLayout::standards(qreal y,
                                   const std::vector<store::StandardsUsed::Recorded>& used) {
    if (used.empty()) return y;
    y += 10;
    // Asks for 3 * 15 + 22 = 67. The heading takes 22, the captions 19 and a row 15, 56 in all, so
    // the heading is never left at the foot of a page without its first row.
    if (y + 3 * RowHeight + 22 > page_.height()) y = newPage();
    sink_.text(QRectF(0, y, page_.width(), 18), QStringLiteral("Standards Used"),
               PageSink::Style::SubHeading);
    y = tableCaptions(y + 22, StandardColumns);
    for (const auto& s : used)
        y = tableRow(y, StandardColumns,
                     {s.standard, s.description, shownDate(s.lastDate), shownDate(s.nextDate),
                      s.lastResult, s.certNo, s.reason});
    sink_.rule(QLineF(0, y + 1, page_.width(), y + 1));
    return y;
}

// Under the points, who decided each point the guard band left indeterminate: the one who
// did the calibration.
qreal CertificateLayout::decisions(qreal y, const CalibrationRows::Certificate& c) {
    for (const PointReading& r : c.recorded.readings) {
        // Points that needed no decision get no line, so this part can be empty and then takes no
        // room.
        if (!r.decided(c.recorded.rule)) continue;
        if (y + LineHeight > page_.height()) y = newPage();
        // The three texts go into one arg() call, which fills the places in a single pass: a
        // percent sign and digit inside a point's name is not taken for a place.
        sink_.text(QRectF(0, y, page_.width(), LineHeight - 2),
                   QStringLiteral("%1: %2 by %3")
                       .arg(r.point.name, decided(*r.decision),
                            c.operative.isEmpty() ? QStringLiteral("(no one named)") : c.operative),
                   PageSink::Style::Note);
        y += LineHeight - 2;
    }
    return y;
}

void CertificateLayout::draw(const CalibrationRows::Certificate& c) {
    const auto& rec = c.recorded;
    qreal y = newPage() + 4;
    sink_.text(QRectF(0, y, page_.width(), 20),
               QStringLiteral("Certificate No. %1").arg(rec.certificateNumber),
               PageSink::Style::Heading);
    y += 26;
    const qreal half = page_.width() / 2;
    // Both columns of fields start at this y, so it is kept while y moves down the left one.
    const qreal top = y;
    y = field(y, QStringLiteral("Item Ref"), c.item, 0, half);
    y = field(y, QStringLiteral("Description"), c.description, 0, half);
    y = field(y, QStringLiteral("Serial No."), c.serial, 0, half);
    y = field(y, QStringLiteral("Location"), c.location, 0, half);
    qreal right = field(top, QStringLiteral("Action"), c.action, half, half);
    right = field(right, QStringLiteral("Date Done"), c.date, half, half);
    right = field(right, QStringLiteral("Next Due"), c.nextDate, half, half);
    right = field(right, QStringLiteral("Method"), c.method, half, half);
    // The decision rule runs across the full width and has to start below the longer of the two
    // columns. Both have four fields now, 64 high; the maximum keeps this right if one side gains
    // a field.
    y = std::max(y, right);
    y = field(y, QStringLiteral("Decision Rule"), DecisionRule::caption(rec.rule), 0,
              page_.width());
    y += 8;

    y = tableCaptions(y, PointColumns);
    const qreal bottomRoom = 150;  // the statement and the signature under the last row
    for (const PointReading& r : rec.readings) y = tableRow(y, PointColumns, cells(r, rec.rule));
    sink_.rule(QLineF(0, y + 1, page_.width(), y + 1));
    // Decisions and standards may each open a page, so y has to be taken back from both before the
    // room for the closing part is measured.
    y = decisions(y + 4, c);
    y = standards(y, c.standards);
    if (y + bottomRoom > page_.height()) y = newPage();
    y += 10;

    sink_.text(QRectF(0, y, page_.width(), 18),
               QStringLiteral("Result: %1").arg(CalibrationResult::words(rec.byRule, rec.result)),
               PageSink::Style::SubHeading);
    y += 22;
    // The statement carries its own line breaks; each line is drawn in its own box, 14 below the
    // last.
    for (const QString& line : DecisionRule::statement(rec.rule).split(QLatin1Char('\n'))) {
        sink_.text(QRectF(0, y, page_.width(), LineHeight - 2), line, PageSink::Style::Note);
        y += LineHeight - 2;
    }
    y += 6;
    // Results and notes take no room when empty, whereas "Calibrated By" is printed even with no
    // name.
    if (!c.results.isEmpty()) y = field(y, QStringLiteral("Results"), c.results, 0, page_.width());
    if (!c.notes.isEmpty()) y = field(y, QStringLiteral("Notes"), c.notes, 0, page_.width());
    y = field(y, QStringLiteral("Calibrated By"), c.operative, 0, page_.width());
    y += 8;
    // The two spaces share the line with a gap of 10: on a width of 500 they run from 0 to 250 and
    // from 260 to 500.
    sink_.writingSpace(QRectF(0, y, half, 50), QStringLiteral("Signature"), 1);
    sink_.writingSpace(QRectF(half + 10, y, half - 10, 50), QStringLiteral("Date"), 1);
}

int CertificateLayout::finish() {
    sink_.finish();
    return pageNumber_;
}

}  // namespace ostrel::reports
