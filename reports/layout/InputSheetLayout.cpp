/*
 * Draws a sheet for each row handed to add(): the definition's fields as captioned values on a
 * rule, then its boxes as spaces to write in, sized to the room left. Every add() opens its own
 * page, so the page number is also the number of rows so far. finish() comes last, closes the sink
 * and gives the number of pages.
 */
#include "reports/layout/InputSheetLayout.h"

#include <algorithm>

#include "reports/layout/PageHeader.h"
#include "reports/output/PageSink.h"

namespace ostrel::reports {

namespace {
constexpr qreal LabelWidth = 130;
constexpr qreal FieldHeight = 24;
constexpr qreal SpaceGap = 10;
constexpr qreal SpaceCaption = 14;
constexpr qreal LineHeight = 24;  // room for one line of handwriting
constexpr qreal SmallestLine = 14;
}  // namespace

// Keeps references to the definition and the sink, which both have to live as long as the layout.
InputSheetLayout::InputSheetLayout(const ReportDefinition& definition, const QSizeF& page,
                                   PageSink& sink, const QString& printed, int pageCount)
    : def_(definition), page_(page), sink_(sink), printed_(printed), pageCount_(pageCount) {}

qreal InputSheetLayout::newPage() {
    ++pageNumber_;
    sink_.beginPage();
    return PageHeader::draw(sink_, page_.width(), def_.title, printed_, pageNumber_, pageCount_);
}

void InputSheetLayout::add(const ReportRow& row) {
    qreal y = newPage() + 6;
    const qreal valueX = LabelWidth + 6;
    for (const auto& f : def_.fields) {
        sink_.text(QRectF(0, y, LabelWidth, FieldHeight - 4), f.caption + QLatin1Char(':'),
                   PageSink::Style::Label, Qt::AlignLeft);
        sink_.text(QRectF(valueX, y, page_.width() - valueX, FieldHeight - 4), row.text(f.field),
                   PageSink::Style::Value, Qt::AlignLeft);
        // The rule is 3 above the next field and starts where the value does, leaving the caption
        // without a line.
        sink_.rule(QLineF(valueX, y + FieldHeight - 3, page_.width(), y + FieldHeight - 3));
        y += FieldHeight;
    }
    y += SpaceGap;

    // The spaces fill what is left of the page; lines shrink rather than run off it.
    int lines = 0;
    for (const auto& b : def_.boxes) lines += b.lines;
    // Guards the division below; with no lines to write on, no box is drawn at all.
    if (lines == 0) return;
    // What each box takes besides its lines: 14 + 6 + 10 = 30. It has to agree with the height and
    // gap used in the loop below.
    const qreal fixed = def_.boxes.size() * (SpaceCaption + 6 + SpaceGap);
    // With 780 of page, y at 300 and two boxes of 20 lines together, (780 - 300 - 60) / 20 gives
    // 21 a line. Ten lines would give 42, which is held to 24.
    const qreal lineHeight =
        std::clamp((page_.height() - y - fixed) / lines, SmallestLine, LineHeight);
    for (const auto& b : def_.boxes) {
        const qreal h = SpaceCaption + 6 + lineHeight * b.lines;
        sink_.writingSpace(QRectF(0, y, page_.width(), h), b.caption, b.lines);
        y += h + SpaceGap;
    }
}

int InputSheetLayout::finish() {
    // No row came, so a page is opened here to carry the message.
    if (pageNumber_ == 0) {
        const qreal y = newPage();
        sink_.text(QRectF(0, y + 6, page_.width(), 16),
                   QStringLiteral("There is nothing to report."), PageSink::Style::Note,
                   Qt::AlignLeft);
    }
    sink_.finish();
    return pageNumber_;
}

}  // namespace ostrel::reports
