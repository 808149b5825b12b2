#pragma once

#include <QDate>
#include <QImage>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

#include "reports/definition/ReportDefinition.h"
#include "reports/layout/ReportExtent.h"
#include "reports/output/ProgressSink.h"

class QPagedPaintDevice;

namespace ostrel::reports {

class PageSink;

// A report the engine has produced: its definition, the database it reads and the day it was
// run. Its pages are laid out afresh, straight from the database, whenever they are wanted (on
// the screen, on the printer, in a PDF file or as text): one pass counts the pages for "of M",
// the next one draws them. Every operation throws ReportFailure.
class ProducedReport {
public:
    ProducedReport(ReportDefinition definition, QString databasePath, QDate today);

    const ReportDefinition& definition() const { return definition_; }
    QDate today() const { return today_; }

    // A4 in the definition's orientation, with the margins the report is laid out in.
    QPageLayout pageLayout() const;
    QSizeF pageSize() const;  // the printable area in points

    using Extent = ReportExtent;
    // One pass over the rows into `sink`, pages of `page` points, with what an earlier pass found
    // (the pages for "of M", the widest values for the widths of the columns; nothing when there
    // was none).
    Extent produce(PageSink& sink, const QSizeF& page, const Extent& counted = {}) const;
    // A counting pass; what it finds is kept for the next PDF or text of the report.
    int countPages() const;

    // Pages `first` to `last` (from 0) as images of the whole sheet at `pixelsPerPoint`, with
    // what a counting pass found; rows after the last of them are not read.
    std::vector<QImage> pageImages(int first, int last, qreal pixelsPerPoint,
                                   const Extent& counted) const;
    QSizeF sheetSize() const;  // the whole sheet in points

    // Both passes, on a printer or the print preview (in the device's own page layout).
    void paint(QPagedPaintDevice& device, const QSizeF& page) const;
    // A PDF file or the text of the pages is drawn with what the last count found, and drawn
    // again when the rows have changed since, so that the pages or the widths come out otherwise.
    // Gives the pages saved; 0 when `progress` stopped it, which leaves the file as it was.
    int savePdf(const QString& path, const ProgressSink::Progress& progress = {}) const;
    // The pages as text (see TextSink), for reading and checking without pixels.
    QString text() const;

private:
    Extent count() const;
    // One drawing pass with what the last count found (counting first when there was none),
    // repeated with what it found itself when that differs.
    void drawCounted(const std::function<Extent(const Extent&)>& draw) const;

    ReportDefinition definition_;
    QString databasePath_;
    QDate today_;
    mutable std::optional<Extent> counted_;  // the last pass's pages and widths
};

}  // namespace ostrel::reports
