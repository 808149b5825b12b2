/*
 * Turns a report's definition into pages by running its rows through a layout that draws into
 * whatever sink it is given. Counting, page images, printing, PDF and text all go through
 * produce() and differ in the sink and in the Extent they pass. The page total and the column
 * widths are known only once a pass has ended, so a drawing pass takes them from an earlier one.
 * count() and drawCounted() keep them in the mutable counted_, so even const calls write to the
 * object; paint() and pageImages() leave it alone.
 */
#include "reports/layout/ProducedReport.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "reports/layout/CertificateLayout.h"
#include "reports/layout/InputSheetLayout.h"
#include "reports/layout/ListingLayout.h"
#include "reports/outcome/ReportFailure.h"
#include "reports/outcome/ReportStatus.h"
#include "reports/output/CountingSink.h"
#include "reports/output/PageRangeSink.h"
#include "reports/output/PainterSink.h"
#include "reports/output/ProgressSink.h"
#include "reports/output/TextSink.h"
#include "reports/rows/AuditTrailRows.h"
#include "reports/rows/CalibrationRows.h"
#include "reports/rows/ReportRows.h"
#include "store/base/ShortDate.h"

namespace ostrel::reports {

namespace {
constexpr qreal MarginMm = 12;
constexpr int PdfResolution = 300;
}  // namespace

ProducedReport::ProducedReport(ReportDefinition definition, QString databasePath, QDate today,
                               ReportScope scope)
    : definition_(std::move(definition)),
      databasePath_(std::move(databasePath)),
      today_(today),
      scope_(std::move(scope)) {}

QPageLayout ProducedReport::pageLayout() const {
    return QPageLayout(QPageSize(QPageSize::A4),
                       definition_.orientation == ReportDefinition::Orientation::Landscape
                           ? QPageLayout::Landscape
                           : QPageLayout::Portrait,
                       QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter);
}

// With 12 mm, about 34 points, taken off each side, A4 portrait leaves about 527 by 774 points of
// its 595 by 842.
QSizeF ProducedReport::pageSize() const {
    return pageLayout().paintRect(QPageLayout::Point).size();
}

// Each branch puts a layout over the sink, feeds it rows and takes the page count from finish(),
// not from the sink. A default `counted` has 0 pages and no widths, which is how a first pass
// starts.
ProducedReport::Extent ProducedReport::produce(PageSink& sink, const QSizeF& page,
                                               const Extent& counted) const {
    // The date comes from today_, not from the clock, so a pass made after midnight prints the
    // same date as the one before it.
    const QString printed = store::ShortDate::format(today_);
    if (definition_.kind == ReportDefinition::Kind::Certificate ||
        definition_.kind == ReportDefinition::Kind::Calibrations)
        return produceCalibration(sink, page, counted, printed);
    if (definition_.kind == ReportDefinition::Kind::AuditTrail) {
        ListingLayout layout(definition_, page, sink, printed, counted.pages, counted.widest);
        // An audit row goes in as both arguments of add(); the walk over ReportRows further down
        // passes a separate main row and line.
        AuditTrailRows::walk(databasePath_, scope_,
                             [&](const ReportRow& row, const auto&) { layout.add(row, row); });
        const int pages = layout.finish();
        return {pages, layout.widest()};
    }
    ReportRows rows(definition_, databasePath_, today_);
    if (definition_.kind == ReportDefinition::Kind::InputSheet) {
        InputSheetLayout layout(definition_, page, sink, printed, counted.pages);
        rows.walk([&](const ReportRow&, const ReportRow& line) { layout.add(line); });
        // With no widths in the result, two passes over an input sheet compare equal as soon as
        // their page counts do.
        return {layout.finish(), {}};
    }
    ListingLayout layout(definition_, page, sink, printed, counted.pages, counted.widest);
    rows.walk([&](const ReportRow& main, const ReportRow& line) { layout.add(main, line); });
    const int pages = layout.finish();
    return {pages, layout.widest()};
}

ProducedReport::Extent ProducedReport::produceCalibration(PageSink& sink, const QSizeF& page,
                                                          const Extent& counted,
                                                          const QString& printed) const {
    if (definition_.kind == ReportDefinition::Kind::Certificate) {
        // The row is dereferenced below, so a scope without one has to end here.
        if (!scope_.historyRow)
            throw ReportFailure(status::QueryRefused,
                                QStringLiteral("A certificate is printed for one history row."));
        CertificateLayout layout(definition_, page, sink, printed, counted.pages);
        layout.draw(CalibrationRows::certificate(databasePath_, *scope_.historyRow));
        return {layout.finish(), {}};
    }
    ListingLayout layout(definition_, page, sink, printed, counted.pages, counted.widest);
    CalibrationRows::failed(databasePath_, scope_.from, scope_.to,
                            [&](const ReportRow& row) { layout.add(row, row); });
    const int pages = layout.finish();
    return {pages, layout.widest()};
}

QSizeF ProducedReport::sheetSize() const {
    return pageLayout().fullRect(QPageLayout::Point).size();
}

std::vector<QImage> ProducedReport::pageImages(int first, int last, qreal pixelsPerPoint,
                                               const Extent& counted) const {
    const QPageLayout layout = pageLayout();
    // The layouts draw from the corner of the printable area, while the image shows the whole
    // sheet, so the sink needs that corner's place to shift everything by.
    PageRangeSink sink(first, last, sheetSize(), layout.paintRect(QPageLayout::Point).topLeft(),
                       pixelsPerPoint);
    try {
        // Done is thrown when a page after `last` begins. If `last` is the report's final page, no
        // such page comes and the pass ends in the ordinary way.
        produce(sink, pageSize(), counted);
    } catch (const PageRangeSink::Done&) {
        // The wanted pages are painted; the rest of the rows are not needed.
    }
    return sink.takeImages();
}

ProducedReport::Extent ProducedReport::count() const {
    CountingSink counter;
    // Assigned only after the pass has succeeded: when produce() throws, the extent of an earlier
    // pass stays.
    counted_ = produce(counter, pageSize());
    return *counted_;
}

int ProducedReport::countPages() const {
    return count().pages;
}

// Draws once or twice. If 12 pages were known and the pass finds 13, its "of 12" is out of date
// and a second pass runs with 13. The result of that second pass is kept without another
// comparison, so rows that go on changing can't make this loop.
void ProducedReport::drawCounted(const std::function<Extent(const Extent&)>& draw) const {
    const Extent known = counted_ ? *counted_ : count();
    const Extent drawn = draw(known);
    counted_ = drawn;
    // The page count and the column widths are all a pass takes from the one before it: a pass
    // that finds the same ones has drawn what a fresh count would have led to.
    if (drawn != known) counted_ = draw(drawn);
}

void ProducedReport::paint(QPagedPaintDevice& device, const QSizeF& page) const {
    CountingSink counter;
    // Counted afresh for the given `page`, which may differ from pageSize(), so counted_ would not
    // do here. It also comes before begin(), so a report whose rows can't be read fails before
    // anything is started on the device.
    const Extent pages = produce(counter, page);
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportFailure(status::OutputFailed,
                            QStringLiteral("The pages of the report \"%1\" could not be drawn.")
                                .arg(definition_.title));
    PainterSink sink(painter, device);
    produce(sink, page, pages);
    painter.end();
}

int ProducedReport::savePdf(const QString& path, const ProgressSink::Progress& progress) const {
    int saved = 0;
    // Each pass writes a whole new file beside the old one and puts it in its place only once it
    // is complete: a failed or stopped pass leaves the file as it was.
    auto draw = [&](const Extent& known) {
        // File, writer and painter are declared in this order because they are destroyed in
        // reverse: when produce() throws, the painter ends while the writer and the file it writes
        // to still exist. The file, not committed, is then discarded.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw ReportFailure(
                status::OutputFailed,
                QStringLiteral("The report could not be saved as \"%1\".").arg(path));
        QPdfWriter writer(&file);
        writer.setTitle(definition_.title);
        writer.setCreator(QStringLiteral("Ostrel"));
        writer.setResolution(PdfResolution);
        // Set before the painter begins, so that the first page already has this size and these
        // margins.
        writer.setPageLayout(pageLayout());
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportFailure(
                status::OutputFailed,
                QStringLiteral("The report could not be saved as \"%1\".").arg(path));
        PainterSink painted(painter, writer);
        ProgressSink sink(painted, known.pages, progress);
        const Extent drawn = produce(sink, pageSize(), known);
        // Ending the painter writes the closing part of the PDF, so it must come before commit(),
        // or the file put in place would be incomplete.
        painter.end();
        if (!file.commit())
            throw ReportFailure(
                status::OutputFailed,
                QStringLiteral("The report could not be saved as \"%1\".").arg(path));
        // Reached only after a successful commit; a second pass replaces the number with its own.
        saved = drawn.pages;
        return drawn;
    };
    try {
        // Stopped passes straight through drawCounted(), so the extent of the stopped pass is not
        // stored in counted_.
        drawCounted(draw);
    } catch (const ProgressSink::Stopped&) {
        return 0;
    }
    return saved;
}

QString ProducedReport::text() const {
    QString result;
    drawCounted([&](const Extent& known) {
        TextSink sink;
        const Extent drawn = produce(sink, pageSize(), known);
        // Replaced whole by each pass, so a repeated pass does not append to the text of the
        // first.
        result = sink.result();
        return drawn;
    });
    return result;
}

}  // namespace ostrel::reports
