#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "store/calibration/CalibrationResult.h"
#include "store/calibration/DecisionRule.h"
#include "store/calibration/PointReading.h"
#include "store/calibration/TestPoint.h"

namespace ostrel::store {

class Connection;

// The calibration tables of a register (CalibrationTables.h): test points of scheduled actions
// and methods, a method's decision rule, and the readings and result of a history row. Every
// write goes through RowWriter, so the file's rules hold; the readers give what is stored.
class CalibrationStore {
public:
    static std::vector<TestPoint> actionPoints(Connection& db, qint64 actionId);
    // Replaces the action's points with these, all or nothing.
    static void setActionPoints(Connection& db, qint64 actionId,
                                const std::vector<TestPoint>& points);

    // The method of that name (without regard to case); none when there is no such method.
    static std::optional<qint64> methodId(Connection& db, const QString& method);
    static std::vector<TestPoint> methodPoints(Connection& db, qint64 methodId);
    static DecisionRule::Kind methodRule(Connection& db, qint64 methodId);
    // Replaces the method's template and rule, all or nothing.
    static void setMethodPoints(Connection& db, qint64 methodId,
                                const std::vector<TestPoint>& points, DecisionRule::Kind rule);

    // What a scheduled action of that method is calibrated by: its own points, else a copy of
    // its method's template; and the method's rule.
    struct Plan {
        std::vector<TestPoint> points;
        DecisionRule::Kind rule = DecisionRule::Kind::Simple;
        bool fromMethod = false;  // the points are the method's template
    };
    static Plan plan(Connection& db, qint64 actionId, const QString& method);

    // Writes the readings of a history row and its calresults row, inside the caller's
    // transaction; the certificate number is derived from the history row's key when none is
    // given. Throws EngineError (nothing written by it) when the readings can't be stored or no
    // point has a reading. Returns the result stored (calresults.result).
    static CalibrationResult::Kind writeReadings(Connection& db, qint64 historyId,
                                                 DecisionRule::Kind rule,
                                                 const std::vector<PointReading>& readings,
                                                 const QString& certificateNumber = {});
    static QString derivedCertificateNumber(qint64 historyId);

    struct Recorded {
        std::vector<PointReading> readings;
        CalibrationResult::Kind result = CalibrationResult::Kind::Pass;  // the user's decisions in
        CalibrationResult::Kind byRule = CalibrationResult::Kind::Pass;  // by the rule alone
        DecisionRule::Kind rule = DecisionRule::Kind::Simple;
        QString certificateNumber;
    };
    // The history row's readings and result; none when it carries no calibration's result.
    static std::optional<Recorded> recorded(Connection& db, qint64 historyId);
};

}  // namespace ostrel::store
