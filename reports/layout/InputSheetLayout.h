#pragma once

#include <QSizeF>
#include <QString>

#include "reports/definition/ReportDefinition.h"
#include "reports/rows/ReportRow.h"

namespace ostrel::reports {

class PageSink;

// Lays out field input sheets: one page per row, its printed values under the page header and
// below them the ruled spaces in which the one who does the work writes by hand.
class InputSheetLayout {
public:
    InputSheetLayout(const ReportDefinition& definition, const QSizeF& page, PageSink& sink,
                     const QString& printed, int pageCount);

    void add(const ReportRow& row);
    int finish();

private:
    qreal newPage();

    const ReportDefinition& def_;
    QSizeF page_;
    PageSink& sink_;
    QString printed_;
    int pageCount_;
    int pageNumber_ = 0;
};

}  // namespace ostrel::reports
