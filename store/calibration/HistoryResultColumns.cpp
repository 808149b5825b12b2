#include "store/calibration/HistoryResultColumns.h"

#include "store/calibration/CalibrationResult.h"
#include "store/calibration/PointReading.h"

namespace ostrel::store {

namespace {

QString literal(const QString& text) {
    return '\'' + QString(text).replace('\'', QStringLiteral("''")) + '\'';
}

}  // namespace

// Where the user decided an indeterminate point (and decided every one, and no point is out by
// the rule), the result stored is the decided one and the list says so; otherwise the stored
// result as it is. A reading's final verdict is as left where it was adjusted, else as found.
std::vector<DerivedColumn> HistoryResultColumns::columns(const QString& rowKey) {
    // The calresults row of the history row the list reads.
    const QString ofTheRow = "FROM \"calresults\" c WHERE c.\"historyid\" = " + rowKey;
    using K = CalibrationResult::Kind;
    using V = DecisionRule::Verdict;
    const QString finalVerdict = QStringLiteral(
        "CASE WHEN r.\"asleft\" IS NULL THEN r.\"foundresult\" ELSE r.\"leftresult\" END");
    const QString decided =
        QString(
            "EXISTS (SELECT 1 FROM \"readings\" r WHERE r.\"historyid\" = c.\"historyid\" AND "
            "%1 IN (%2, %3))")
            .arg(finalVerdict, literal(PointReading::decisionName(V::In)),
                 literal(PointReading::decisionName(V::Out)));
    const QString outByRule =
        QString(
            "EXISTS (SELECT 1 FROM \"readings\" r WHERE r.\"historyid\" = c.\"historyid\" AND "
            "%1 = %2)")
            .arg(finalVerdict, literal(DecisionRule::verdictName(V::Out)));
    const QString result =
        QString(
            "SELECT CASE WHEN c.\"result\" = %1 OR NOT %2 OR %3 THEN c.\"result\" "
            "WHEN c.\"result\" = %4 THEN %5 ELSE %6 || c.\"result\" END %7")
            .arg(literal(CalibrationResult::name(K::Indeterminate)), decided, outByRule,
                 literal(CalibrationResult::name(K::Adjusted)),
                 literal(CalibrationResult::shown(K::Indeterminate, K::Adjusted)),
                 literal(CalibrationResult::shown(K::Indeterminate, K::Pass)
                             .chopped(CalibrationResult::name(K::Pass).size())),
                 ofTheRow);
    // A register without calibration results is asked once a statement, not once a row.
    const auto unlessNone = [](const QString& select) {
        return QStringLiteral(
                   "CASE WHEN NOT EXISTS (SELECT 1 FROM \"calresults\") THEN NULL ELSE (") +
               select + QStringLiteral(") END");
    };
    return {{resultName(), unlessNone(result)},
            {certificateName(), unlessNone(QStringLiteral("SELECT c.\"certno\" ") + ofTheRow)}};
}

}  // namespace ostrel::store
