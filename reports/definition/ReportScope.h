#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace ostrel::reports {

// What a calibration report is run for, given when it is run: the history row of a
// certificate, the dates of a list of calibrations; and the audit trail's, its days with the
// table and the user it is for (empty: all). Other reports take none.
struct ReportScope {
    std::optional<qint64> historyRow;
    QDate from;
    QDate to;
    QString table;
    QString who;
};

}  // namespace ostrel::reports
