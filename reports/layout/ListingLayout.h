#pragma once

#include <QSizeF>
#include <QString>
#include <vector>

#include "reports/definition/ReportDefinition.h"
#include "reports/layout/TextAdvances.h"
#include "reports/rows/ReportRow.h"

namespace ostrel::reports {

class PageSink;

// Lays out a listing as its rows arrive: column captions under every page header, a heading
// wherever a group's value changes (repeated with "(continued)" at the top of a page that goes
// on with a group), one line per row. Only the current page position and the current group
// values are kept, whatever the number of rows.
//
// Each column is as wide as its widest value (or, before the rows have been seen, its field's
// size) or its caption; room left over is shared out in the proportions of the definition's
// widths, and when the columns do not all fit, the widest give way first.
class ListingLayout {
public:
    // `widest`: the width in points of each column's widest value, as an earlier pass found it
    // (empty: the field sizes stand in).
    ListingLayout(const ReportDefinition& definition, const QSizeF& page, PageSink& sink,
                  const QString& printed, int pageCount, const std::vector<qreal>& widest = {});

    void add(const ReportRow& main, const ReportRow& line);
    // Ends the last page (an empty report gets one page saying so); gives the number of pages.
    int finish();
    // The width in points of each column's widest value so far.
    const std::vector<qreal>& widest() const { return widest_; }
    // The left edge of each column in points, and the right edge of the last one.
    const std::vector<qreal>& columnEdges() const { return columnX_; }

private:
    void newPage();
    // Where each of some fields is in the rows of one statement, found again when the rows
    // change statement.
    struct Positions {
        const QStringList* names = nullptr;
        std::vector<int> at;
    };
    static const std::vector<int>& positions(Positions& known, const ReportRow& row,
                                             const std::vector<QString>& fields);

    void placeColumns(const std::vector<qreal>& widest);
    qreal headingHeight(size_t level) const;
    QString headingText(size_t level, const ReportRow& main) const;

    const ReportDefinition& def_;
    QSizeF page_;
    PageSink& sink_;
    QString printed_;
    int pageCount_;
    std::vector<qreal> columnX_;  // left edge of each column, and the right edge last
    std::vector<qreal> widest_;
    TextAdvances advances_;
    std::vector<QString> groupFields_;
    std::vector<QString> columnFields_;
    Positions groupsAt_;
    Positions columnsAt_;
    std::vector<QString> keys_;  // the current value of each group
    std::vector<bool> shown_;    // whether each current heading is on this page yet
    bool started_ = false;
    int pageNumber_ = 0;
    qreal y_ = 0;
};

}  // namespace ostrel::reports
