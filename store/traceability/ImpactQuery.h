#pragma once

#include <QString>
#include <vector>

namespace ostrel::store {

class Connection;

// Which calibrations a standard may have made wrong. The calibrations made with the standard in
// a window of dates, and, following the chain, the calibrations made with each item calibrated
// that way from that calibration until the item's next calibration, to any depth (a history row
// is never followed twice along one chain). One recursive query, the same on a file and a server.
class ImpactQuery {
public:
    struct Row {
        qint64 historyId = 0;
        QString item;  // the item calibrated
        QString date;  // yyyy-MM-dd
        QString action;
        int depth = 0;   // 1 made with the standard itself, 2 with an item it calibrated...; 0
                         // the failed item's own history
        QString chain;   // the standards it came through, "STD-1 > WS-2"
        QString result;  // the calibration's result, '' when it has none
    };

    // The calibrations made with the standard from `from` to `to` (yyyy-MM-dd, both kept; ''
    // for no bound) and those following from them, each history row once (by its shortest
    // chain), ordered by depth and date.
    static std::vector<Row> whereUsed(Connection& db, qint64 standardId, const QString& from,
                                      const QString& to);

    // What a failed calibration (a history row) may have affected: the failed item's own history
    // since its last passing calibration, then whereUsed over that window up to the failure.
    struct Window {
        qint64 itemId = 0;
        QString item;
        QString since;      // the last passing calibration's date, '' when there was none
        qint64 passId = 0;  // that calibration's history row
        QString until;      // the failed calibration's date
    };
    static Window windowOf(Connection& db, qint64 failedHistoryId);
    static std::vector<Row> ofFailure(Connection& db, qint64 failedHistoryId);

    // The one statement whereUsed runs: standard, from, to (never empty) bound in that order.
    static QString whereUsedSql();
};

}  // namespace ostrel::store
