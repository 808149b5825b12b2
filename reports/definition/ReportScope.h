#pragma once

#include <QDate>
#include <optional>

namespace ostrel::reports {

// What a calibration report is run for, given when it is run: the history row of a
// certificate, the dates of a list of calibrations. Other reports take none.
struct ReportScope {
    std::optional<qint64> historyRow;
    QDate from;
    QDate to;
};

}  // namespace ostrel::reports
