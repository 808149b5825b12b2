#pragma once

#include <QSizeF>
#include <QString>
#include <vector>

#include "reports/ReportDefinition.h"
#include "reports/ReportRow.h"

namespace ostrel::reports {

class PageSink;

// Lays out a listing as its rows arrive: column captions under every page header, a heading
// wherever a group's value changes (repeated with "(continued)" at the top of a page that goes
// on with a group), one line per row. Only the current page position and the current group
// values are kept, whatever the number of rows.
class ListingLayout {
public:
    ListingLayout(const ReportDefinition& definition, const QSizeF& page, PageSink& sink,
                  const QString& printed, int pageCount);

    void add(const ReportRow& main, const ReportRow& line);
    // Ends the last page (an empty report gets one page saying so); gives the number of pages.
    int finish();

private:
    void newPage();
    qreal headingHeight(size_t level) const;
    QString headingText(size_t level, const ReportRow& main) const;

    const ReportDefinition& def_;
    QSizeF page_;
    PageSink& sink_;
    QString printed_;
    int pageCount_;
    std::vector<qreal> columnX_;  // left edge of each column, and the right edge last
    std::vector<QString> keys_;   // the current value of each group
    std::vector<bool> shown_;     // whether each current heading is on this page yet
    bool started_ = false;
    int pageNumber_ = 0;
    qreal y_ = 0;
};

}  // namespace ostrel::reports
