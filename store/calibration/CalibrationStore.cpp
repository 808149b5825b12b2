/*
 * Reads and writes calibration data over the caller's connection. The points of actions, methods
 * and history rows go through the same column list and helpers, a reading's row adding its numbers
 * and verdicts to the point's columns. Point lists are replaced whole inside a transaction, while
 * writeReadings opens none and leaves that to its caller. What recorded gives back takes the
 * user's decisions from the verdict fields and works out the rule's own result again from the
 * numbers.
 */
#include "store/calibration/CalibrationStore.h"

#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/engine/Connection.h"
#include "store/schema/Schema.h"
#include "store/writing/RowWriter.h"

namespace ostrel::store {

namespace {

const TableDef& table(const char* name) {
    return *Schema::table(QString::fromLatin1(name));
}

// An absent number goes in as a null value, so that a stored 0 stays distinct from none; the
// overload below turns it back.
QVariant optional(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant();
}

std::optional<double> optional(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}

RowWriter::Values pointValues(const QString& owner, qint64 ownerId, int seq, const TestPoint& p) {
    const Tolerance& t = p.tolerance;
    const bool limits = t.kind == Tolerance::Kind::Limits;
    return {{owner, ownerId},
            {"seq", seq},
            {"point", p.name},
            {"nominal", p.nominal},
            {"unit", p.unit},
            {"tolkind", Tolerance::kindName(t.kind)},
            {"tolvalue", limits ? QVariant() : QVariant(t.amount)},
            {"span", t.kind == Tolerance::Kind::PercentOfSpan ? QVariant(t.span) : QVariant()},
            {"lower", limits ? QVariant(t.lower) : QVariant()},
            {"upper", limits ? QVariant(t.upper) : QVariant()},
            {"uncertainty", optional(p.uncertainty)},
            {"coverage", optional(p.coverage)}};
}

// The order is a contract with pointOf, which reads by position, and with recorded, whose own
// columns start at 10 after these ten; a column added here shifts both.
const QString PointColumns = QStringLiteral(
    "\"point\", \"nominal\", \"unit\", \"tolkind\", \"tolvalue\", \"span\", \"lower\", "
    "\"upper\", \"uncertainty\", \"coverage\"");

// The point in the first ten columns of a row read with PointColumns.
TestPoint pointOf(const Statement& row) {
    TestPoint p;
    p.name = row.value(0).toString();
    p.nominal = row.value(1).toDouble();
    p.unit = row.value(2).toString();
    p.tolerance.kind = Tolerance::kindNamed(row.value(3).toString());
    // Columns the kind left null come back as 0, so the kind alone tells which of these numbers
    // count.
    p.tolerance.amount = row.value(4).toDouble();
    p.tolerance.span = row.value(5).toDouble();
    p.tolerance.lower = row.value(6).toDouble();
    p.tolerance.upper = row.value(7).toDouble();
    p.uncertainty = optional(row.value(8));
    p.coverage = optional(row.value(9));
    return p;
}

std::vector<TestPoint> pointsOf(Connection& db, const char* table, const char* owner, qint64 id) {
    // Table and column names can't be bound, so they are spliced in and must be fixed names from
    // the code. The id settles the order where rows share a seq.
    auto st = db.prepare(QString("SELECT %1 FROM \"%2\" WHERE \"%3\" = ? ORDER BY \"seq\", \"id\"")
                             .arg(PointColumns, QLatin1String(table), QLatin1String(owner)));
    st->bind(1, id);
    std::vector<TestPoint> points;
    while (st->step()) points.push_back(pointOf(*st));
    return points;
}

void replacePoints(Connection& db, const char* tableName, const char* owner, qint64 id,
                   const std::vector<TestPoint>& points) {
    // Every point is checked before the delete, so a bad one throws with the old rows untouched.
    // An empty list passes and clears the owner's points.
    for (const TestPoint& p : points)
        if (const QString why = p.problem(); !why.isEmpty())
            throw EngineError(errors::InvalidNumber, why);
    db.execute(QString("DELETE FROM \"%1\" WHERE \"%2\" = ?")
                   .arg(QLatin1String(tableName), QLatin1String(owner)),
               {id});
    int seq = 0;
    for (const TestPoint& p : points)
        RowWriter::insert(db, table(tableName), pointValues(QLatin1String(owner), id, ++seq, p));
}

QVariant verdictValue(const std::optional<DecisionRule::Verdict>& v) {
    return v ? DecisionRule::verdictName(*v) : QString();
}

// The verdict of the reading the instrument was left with; the user's decision where the rule
// left it indeterminate.
QVariant finalValue(const PointReading& r, DecisionRule::Kind rule) {
    if (r.decided(rule)) return PointReading::decisionName(*r.decision);
    return verdictValue(r.finalVerdict(rule));
}

}  // namespace

std::vector<TestPoint> CalibrationStore::actionPoints(Connection& db, qint64 actionId) {
    return pointsOf(db, "testpoints", "actionid", actionId);
}

void CalibrationStore::setActionPoints(Connection& db, qint64 actionId,
                                       const std::vector<TestPoint>& points) {
    db.transaction([&] { replacePoints(db, "testpoints", "actionid", actionId, points); });
}

std::optional<qint64> CalibrationStore::methodId(Connection& db, const QString& method) {
    // Column and bound value are derived from the same table and field, so that both sides of the
    // comparison match; change them together.
    const QString column = Schema::orderColumn("methods", "method");
    auto st = db.prepare(QString("SELECT \"id\" FROM \"methods\" WHERE \"%1\" = ?").arg(column));
    st->bind(1, Schema::orderValue("methods", "method", method));
    if (!st->step()) return std::nullopt;
    return st->int64(0);
}

std::vector<TestPoint> CalibrationStore::methodPoints(Connection& db, qint64 methodId) {
    return pointsOf(db, "methodpoints", "methodid", methodId);
}

DecisionRule::Kind CalibrationStore::methodRule(Connection& db, qint64 methodId) {
    auto st =
        db.prepare(QStringLiteral("SELECT \"rule\" FROM \"methodrules\" WHERE \"methodid\" = ?"));
    st->bind(1, methodId);
    // No row stands for simple acceptance, as setMethodPoints stores none for it.
    return st->step() ? DecisionRule::named(st->value(0).toString()) : DecisionRule::Kind::Simple;
}

void CalibrationStore::setMethodPoints(Connection& db, qint64 methodId,
                                       const std::vector<TestPoint>& points,
                                       DecisionRule::Kind rule) {
    db.transaction([&] {
        replacePoints(db, "methodpoints", "methodid", methodId, points);
        // The old rule goes whatever the new one is: a method changed from guard band to simple
        // must end with no row, since that is how methodRule reads simple.
        db.execute(QStringLiteral("DELETE FROM \"methodrules\" WHERE \"methodid\" = ?"),
                   {methodId});
        if (rule != DecisionRule::Kind::Simple)
            RowWriter::insert(db, table("methodrules"),
                              {{"methodid", methodId}, {"rule", DecisionRule::name(rule)}});
    });
}

CalibrationStore::Plan CalibrationStore::plan(Connection& db, qint64 actionId,
                                              const QString& method) {
    Plan plan;
    plan.points = actionPoints(db, actionId);
    const std::optional<qint64> id = method.isEmpty() ? std::nullopt : methodId(db, method);
    // Without a known method the action's own points still serve, under the plan's default rule,
    // Simple.
    if (!id) return plan;
    plan.rule = methodRule(db, *id);
    // The template steps in only when the action has no points of its own; the method's rule
    // applies either way.
    if (plan.points.empty()) {
        plan.points = methodPoints(db, *id);
        plan.fromMethod = !plan.points.empty();
    }
    return plan;
}

// Pads to six digits at least: 42 gives CAL-000042, while 1234567 keeps all seven as CAL-1234567.
QString CalibrationStore::derivedCertificateNumber(qint64 historyId) {
    return QStringLiteral("CAL-%1").arg(historyId, 6, 10, QLatin1Char('0'));
}

CalibrationResult::Kind CalibrationStore::writeReadings(Connection& db, qint64 historyId,
                                                        DecisionRule::Kind rule,
                                                        const std::vector<PointReading>& readings,
                                                        const QString& certificateNumber) {
    // These checks and the one for a result come before the first insert, so a throw from them
    // leaves nothing written.
    for (const PointReading& r : readings)
        if (const QString why = r.problem(); !why.isEmpty())
            throw EngineError(errors::InvalidNumber, why);
    const std::optional<CalibrationResult::Kind> result = CalibrationResult::of(rule, readings);
    if (!result)
        throw EngineError(errors::FieldRequired,
                          QStringLiteral("A calibration needs a reading at one point at least."));
    std::vector<RowWriter::Values> rows;
    int seq = 0;
    for (const PointReading& r : readings) {
        RowWriter::Values values =
            pointValues(QStringLiteral("historyid"), historyId, ++seq, r.point);
        // The final verdict, with any decision, sits in leftresult for an adjusted point and in
        // foundresult otherwise; recorded picks the field by the same test. Under simple
        // acceptance of 1 ± 0.1, 1.3 as found and 1.05 as left store fail and pass, while 1.05
        // without adjustment stores pass and an empty leftresult.
        values.insert(
            values.end(),
            {{"asfound", optional(r.asFound)},
             {"asleft", optional(r.asLeft)},
             {"reason", r.reason},
             {"foundresult", r.asLeft ? verdictValue(r.asFoundVerdict(rule)) : finalValue(r, rule)},
             {"leftresult", r.asLeft ? finalValue(r, rule) : QVariant(QString())}});
        rows.push_back(std::move(values));
    }
    RowWriter::insertAll(db, table("readings"), rows);
    RowWriter::insert(
        db, table("calresults"),
        {{"historyid", historyId},
         {"result", CalibrationResult::name(*result)},
         {"rule", DecisionRule::name(rule)},
         {"certno", certificateNumber.trimmed().isEmpty() ? derivedCertificateNumber(historyId)
                                                          : certificateNumber.trimmed()}});
    return *result;
}

std::optional<CalibrationStore::Recorded> CalibrationStore::recorded(Connection& db,
                                                                     qint64 historyId) {
    auto head = db.prepare(QStringLiteral(
        "SELECT \"result\", \"rule\", \"certno\" FROM \"calresults\" WHERE \"historyid\" = ?"));
    head->bind(1, historyId);
    if (!head->step()) return std::nullopt;
    Recorded r;
    // A result name that isn't known reads as indeterminate rather than as a pass.
    r.result = CalibrationResult::named(head->value(0).toString())
                   .value_or(CalibrationResult::Kind::Indeterminate);
    r.rule = DecisionRule::named(head->value(1).toString());
    r.certificateNumber = head->value(2).toString();
    auto st = db.prepare(QString("SELECT %1, \"asfound\", \"asleft\", \"reason\", "
                                 "\"foundresult\", \"leftresult\" FROM \"readings\" "
                                 "WHERE \"historyid\" = ? ORDER BY \"seq\", \"id\"")
                             .arg(PointColumns));
    st->bind(1, historyId);
    while (st->step()) {
        PointReading reading{pointOf(*st), optional(st->value(10)), optional(st->value(11)),
                             st->value(12).toString()};
        // The decision stands only where the numbers still leave the rule undecided.
        reading.decision =
            PointReading::decisionNamed(st->value(reading.asLeft ? 14 : 13).toString());
        if (!reading.decided(r.rule)) reading.decision.reset();
        r.readings.push_back(reading);
    }
    // Worked out from the numbers, because the stored result already has the decisions in it. With
    // no reading rows there is nothing to judge and the stored result stands.
    r.byRule = CalibrationResult::byRule(r.rule, r.readings).value_or(r.result);
    return r;
}

}  // namespace ostrel::store
