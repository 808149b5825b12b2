/*
 * Turns what libpq reports about a failed statement or a failed connection into an EngineError,
 * which is returned, not thrown, so the caller decides when to raise it. A failed statement is
 * judged by its SQLSTATE: loss of the connection is ruled out first, then exact codes are tried,
 * and whole classes of codes come after the exact ones they would swallow. A failed connection is
 * judged by the wording of its message instead. Where the server names a constraint, column or
 * index, the schema helps to name the table's field the user knows.
 */
#include "store/engine/postgres/PostgresErrors.h"

#include <libpq-fe.h>

#include <QRegularExpression>

#include "store/base/ErrorNumbers.h"
#include "store/schema/RuleErrors.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

namespace {

// libpq gives null for a field the server did not send, and for a null result; both become an
// empty string, so the comparisons in of() simply fail to match.
QString field(const pg_result* result, int code) {
    const char* text = PQresultErrorField(result, code);
    return text ? QString::fromUtf8(text) : QString();
}

// The field a unique index ("itemtable_itemindex") holds, as the user knows it.
QString fieldOfIndex(const QString& table, const QString& index) {
    // An unknown table, or an index that is not in the schema, falls through to the index's own
    // name, so the message still names something.
    if (const TableDef* t = Schema::table(table))
        for (const IndexDef& i : t->indexes)
            if (Schema::storedIndexName(t->name, i.name) == index) return i.field;
    return index;
}

// Takes the first name in double quotes: relation "items" does not exist gives items. A message
// without quotes comes back whole.
QString quotedName(const QString& message) {
    static const QRegularExpression name(QStringLiteral("\"([^\"]+)\""));
    const auto m = name.match(message);
    return m.hasMatch() ? m.captured(1) : message;
}

EngineError missing(const QString& name) {
    return EngineError(errors::FileNotFound,
                       QStringLiteral("The register %1 was not found on its server.").arg(name));
}

}  // namespace

// Both texts go in through one arg() call, so a % sequence inside the register's name is not taken
// for the next place marker. The trimming removes the line break libpq ends its messages with.
EngineError PostgresErrors::unreachable(const QString& name, const QString& why) {
    return EngineError(errors::IoError,
                       QStringLiteral("The server of the register %1 can't be reached (%2).")
                           .arg(name, why.trimmed()));
}

EngineError PostgresErrors::loginRefused(const QString& name, const QString& why) {
    return EngineError(errors::IoError,
                       QStringLiteral("The server of the register %1 refused the login (%2).")
                           .arg(name, why.trimmed()));
}

EngineError PostgresErrors::notReadable(const QString& name, const QString& why) {
    return EngineError(errors::ReadOnly,
                       QStringLiteral("The register %1 can't be read by you: %2. Ask its owner "
                                      "for the grants of its users.")
                           .arg(name, why.trimmed()));
}

// There is no result to take an SQLSTATE from here, so the order of the tests on the text decides:
// missing database, refused login, then everything else as unreachable. The patterns are English,
// so they match only a server that words its messages that way.
EngineError PostgresErrors::notConnected(const pg_conn* connection, const QString& name) {
    const QString why = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
    const char* database = PQdb(connection);
    if (database &&
        why.contains(
            QStringLiteral("database \"%1\" does not exist").arg(QString::fromUtf8(database))))
        return missing(name);
    // The server answered, and would not let this user in.
    static const QRegularExpression refused(QStringLiteral(
        "authentication failed|no password supplied|pg_hba\\.conf|role \"[^\"]*\" does not "
        "exist|not permitted to log in|permission denied for database"));
    if (refused.match(why).hasMatch()) return loginRefused(name, why);
    return unreachable(name, why);
}

EngineError PostgresErrors::of(const pg_result* result, const pg_conn* connection,
                               const QString& name) {
    const QString state = result ? field(result, PG_DIAG_SQLSTATE) : QString();
    // An error libpq made up itself, or no result at all, may hold no primary message; the
    // connection's last message stands in.
    const QString message = result && !field(result, PG_DIAG_MESSAGE_PRIMARY).isEmpty()
                                ? field(result, PG_DIAG_MESSAGE_PRIMARY)
                                : QString::fromUtf8(PQerrorMessage(connection)).trimmed();
    // Has to come before the tests of single codes: without a state, or with a connection that is
    // gone, the code says nothing useful about the statement. Class 08 holds the connection
    // exceptions.
    if (state.isEmpty() || state.startsWith(QLatin1String("08")) ||
        PQstatus(connection) != CONNECTION_OK)
        return unreachable(name, message);
    const QString table = field(result, PG_DIAG_TABLE_NAME);
    if (state == QLatin1String("23514"))
        return RuleErrors::ofConstraint(field(result, PG_DIAG_CONSTRAINT_NAME), message);
    // For a broken unique index the server puts the index's name in the constraint field, and
    // fieldOfIndex() leads from there back to the field.
    if (state == QLatin1String("23505")) {
        const QString index = field(result, PG_DIAG_CONSTRAINT_NAME);
        return RuleErrors::duplicate(table, fieldOfIndex(table, index));
    }
    if (state == QLatin1String("23502"))
        return RuleErrors::required(table, field(result, PG_DIAG_COLUMN_NAME));
    if (state == QLatin1String("42P01"))
        return EngineError(errors::TableNotFound,
                           QStringLiteral("The table '%1' does not exist in the register %2.")
                               .arg(quotedName(message), name));
    if (state == QLatin1String("42703")) {
        // The server names the table only in some messages: column "days" of relation "items"
        // gives both names, while other wordings leave just the column for the text below.
        static const QRegularExpression ofRelation(
            QStringLiteral("column \"([^\"]+)\" of relation \"([^\"]+)\""));
        if (const auto m = ofRelation.match(message); m.hasMatch())
            return EngineError(errors::FieldNotFound,
                               QStringLiteral("There is no field '%1' in the table '%2'.")
                                   .arg(m.captured(1), m.captured(2)));
        return EngineError(errors::FieldNotFound,
                           QStringLiteral("There is no field '%1'.").arg(quotedName(message)));
    }
    if (state == QLatin1String("42804")) {
        // "column "days" is of type double precision but expression is of type bit"
        static const QRegularExpression ofType(QStringLiteral("^column \"(\\w+)\" is of type"));
        // The message names the column but not its table, so the first schema table with such a
        // field is taken, and that field's kind picks the error number. When nothing matches,
        // control runs on to the test for class 42 and ends as a syntax error.
        if (const auto m = ofType.match(message); m.hasMatch())
            for (const TableDef& t : Schema::tables())
                if (const FieldDef* f = t.field(m.captured(1)))
                    return RuleErrors::fieldRule(f->kind == FieldKind::Number
                                                     ? errors::InvalidNumber
                                                 : f->kind == FieldKind::Date ? errors::InvalidDate
                                                                              : errors::Unknown,
                                                 t.name, f->name);
    }
    if (state == QLatin1String("22P02") || state == QLatin1String("22003"))
        return EngineError(
            errors::InvalidNumber,
            QStringLiteral("A value is not a number the field takes (%1).").arg(message));
    // 42501 (no privilege) must be tested before the class 42 below. For a read,
    // PostgresStatement::run() catches this code earlier and uses notReadable().
    if (state == QLatin1String("25006") || state == QLatin1String("42501"))
        return EngineError(
            errors::ReadOnly,
            QStringLiteral("The register %1 can't be changed: %2.").arg(name, message));
    if (state == QLatin1String("57014"))
        return EngineError(errors::IoError,
                           QStringLiteral("The server of the register %1 did not finish in time "
                                          "(%2).")
                               .arg(name, message));
    // A lock not to be had, a serialization failure and a deadlock all come from other sessions'
    // work, not from the statement itself, so they share one error.
    if (state == QLatin1String("55P03") || state == QLatin1String("40001") ||
        state == QLatin1String("40P01"))
        return EngineError(errors::Locked,
                           QStringLiteral("The register %1 is busy: another user has the record "
                                          "locked.")
                               .arg(name));
    if (state == QLatin1String("53100"))
        return EngineError(errors::DiskFull,
                           QStringLiteral("The server's disk is full: there is no room to write "
                                          "the register %1.")
                               .arg(name));
    // Takes what is left of class 42, such as 42601. Moved above 42P01, 42703, 42804 or 42501, it
    // would hide their more exact errors.
    if (state.startsWith(QLatin1String("42")))
        return EngineError(errors::SyntaxError,
                           QStringLiteral("The server refused the statement: %1.").arg(message));
    if (state == QLatin1String("3D000")) return missing(name);
    if (state.startsWith(QLatin1String("28"))) return loginRefused(name, message);
    return EngineError(errors::Unknown, QStringLiteral("Database engine error: %1.").arg(message));
}

}  // namespace ostrel::store
