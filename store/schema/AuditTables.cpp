/*
 * Builds the audit trail's table definitions and the SQL text that fills and guards the trail;
 * nothing is run here. statements() picks by engine. For a file it writes out four triggers for
 * each audited table, whose entries stay unsealed until one later update seals them. For a server
 * it gives one function shared by the tables and another that numbers, stamps and chains each
 * entry as it is inserted. Both refuse later changes to an entry, and both guard the done actions
 * while the corrections setting is on.
 */
#include "store/schema/AuditTables.h"

#include "store/schema/SchemaFields.h"
#include "store/schema/SqlDialect.h"

namespace ostrel::store {

namespace {

using namespace fields;

constexpr int WhoWidth = 255;

// The name goes in as it stands, so it must hold no double quote itself.
QString quoted(const QString& name) {
    return '"' + name + '"';
}

// Doubles each single quote, so that can't becomes 'can''t'. The text is copied first because
// replace changes it in place.
QString literal(const QString& text) {
    return '\'' + QString(text).replace('\'', QStringLiteral("''")) + '\'';
}

// The columns a trigger writes; the entry's number, digest and hash are the sealing's.
const QStringList& writtenColumns() {
    // The order is relied on: fileEntry and startStatement give their values in it, and
    // fileTrailRules takes the first six as the columns that sealing may not touch, leaving who
    // and through apart.
    static const QStringList columns = {"at",     "tablename", "rowkey", "op",
                                        "before", "after",     "who",    "through"};
    return columns;
}

QString written() {
    QStringList names;
    for (const QString& c : writtenColumns()) names << quoted(c);
    return names.join(", ");
}

// ---- A register file: triggers of plain SQL, written out for each table.

QString fileClock() {
    // UTC with milliseconds and a fixed width, so that comparing the texts compares the times. The
    // server's sealing function writes the same form.
    return QStringLiteral("strftime('%Y-%m-%dT%H:%M:%fZ', 'now')");
}

// A field's value as the trail holds it, as JSON text made with the engine's core functions only
// (a file that trusts no function of its layout refuses the JSON ones there): null, a number as
// SQLite writes it, bytes as a string of hex, a text as a string with its quotes, backslashes,
// tabs and line ends escaped (the rules keep every other control character out). A text that
// holds none of those is taken as it is, without the five replacements, and hex never does.
QString fileValue(const FieldDef& f, const QString& column) {
    // This leaves the CASE open; each of the two returns below adds its last branch and the END.
    const QString head = QString(
                             "CASE WHEN %1 IS NULL THEN 'null' WHEN typeof(%1) IN ('integer', "
                             "'real') THEN CAST(%1 AS TEXT) ")
                             .arg(column);
    if (f.kind == FieldKind::Bytes)
        return head + QString("ELSE '\"' || hex(%1) || '\"' END").arg(column);
    // The innermost replace handles backslashes and must stay first. The text a"b becomes a\"b;
    // were the quotes done first, the backslash just added would be doubled and the quote would
    // end the JSON string early.
    return head +
           QString(
               "WHEN instr(%1, '\\') = 0 AND instr(%1, '\"') = 0 AND instr(%1, char(10)) = 0 AND "
               "instr(%1, char(13)) = 0 AND instr(%1, char(9)) = 0 THEN '\"' || %1 || '\"' "
               "ELSE '\"' || replace(replace(replace(replace(replace(%1, '\\', '\\\\'), '\"', "
               "'\\\"'), char(10), '\\n'), char(13), '\\r'), char(9), '\\t') || '\"' END")
               .arg(column);
}

// A JSON object of named values ("\"name\":" || value pieces).
QString fileObject(const QStringList& pieces) {
    // Needs at least one piece, or the || operators would stand without an operand. Two pieces p
    // and q give '{' || p || ',' || q || '}'.
    return QString("'{' || %1 || '}'").arg(pieces.join(" || ',' || "));
}

// Whether a field differs, exactly (the fields compare without regard to case by their own
// collation).
QString fileChanged(const FieldDef& f) {
    // IS NOT also answers when one side is null, where <> would give null and the change would go
    // unnoticed. The collation written after one operand holds for the whole comparison.
    return QString("NEW.%1 IS NOT OLD.%1 COLLATE BINARY").arg(quoted(f.name));
}

// The terms are joined by OR without brackets, so a caller that adds an AND must put the brackets
// round them.
QString fileFieldsChanged(const TableDef& t) {
    QStringList changed;
    for (const FieldDef& f : t.fields) changed << fileChanged(f);
    return changed.join(" OR ");
}

// One entry of the trail from a trigger: `values` gives when, table, row, what, before and
// after; who is not known to the file and the change came through another program, unless the
// program that wrote it names itself as it seals its own entries.
QString fileEntry(const QString& values) {
    // The empty who together with this through is the one pair that the trail's sealing rule lets
    // be replaced.
    return QString("INSERT INTO %1 (%2) VALUES (%3, '', %4);")
        .arg(quoted(AuditTables::trail()), written(), values,
             literal(AuditTables::anotherProgram()));
}

// Gives the first six written columns in their order. before and after are SQL expressions, so a
// caller with nothing to put there passes two single quotes and not an empty string.
QString fileValues(const TableDef& t, const char* row, const char* op, const QString& before,
                   const QString& after) {
    // One arg call fills all the places together, so a percent sign inside an inserted value is
    // not read as a place of its own.
    return QString("%1, %2, %3.%4, '%5', %6, %7")
        .arg(fileClock(), literal(t.name), QLatin1String(row), quoted(Schema::rowKey()),
             QLatin1String(op), before, after);
}

// The fields an update changed, with the values they had.
QString fileChangedBefore(const TableDef& t) {
    // Which fields changed is known only when the trigger runs, so each field gets a SELECT that
    // yields its piece or no row at all. With a going from 1 to 2 and b left alone, the result is
    // {"a":1}.
    QStringList each;
    for (const FieldDef& f : t.fields)
        each << QString("SELECT %1 || %2 AS \"v\" WHERE %3")
                    .arg(literal('"' + f.name + "\":"), fileValue(f, "OLD." + quoted(f.name)),
                         fileChanged(f));
    // With no changed field group_concat gives null, and so would the whole expression. The update
    // trigger's WHEN tests the same fields, so at least one piece is there.
    return QString("(SELECT '{' || group_concat(\"v\", ',') || '}' FROM (%1))")
        .arg(each.join(" UNION ALL "));
}

// The conditions of the update and rekey triggers exclude each other, so one update is not entered
// twice over. An update that leaves the key and all fields as they were makes no entry. before
// holds just the changed fields for an update, but the whole row for a delete.
QStringList fileTriggers(const SqlDialect& d, const TableDef& t) {
    const QString on = quoted(t.name);
    const QString key = quoted(Schema::rowKey());
    const QString oldRow = AuditTables::rowState(d, t, "OLD");
    const QString newRow = AuditTables::rowState(d, t, "NEW");
    return {
        QString("CREATE TRIGGER %1 AFTER INSERT ON %2 FOR EACH ROW BEGIN %3 END")
            .arg(quoted(t.name + "_auditinsert"), on,
                 fileEntry(fileValues(t, "NEW", "insert", "''", newRow))),
        QString("CREATE TRIGGER %1 AFTER UPDATE ON %2 FOR EACH ROW WHEN NEW.%3 = OLD.%3 AND (%4) "
                "BEGIN %5 END")
            .arg(quoted(t.name + "_auditupdate"), on, key, fileFieldsChanged(t),
                 fileEntry(fileValues(t, "NEW", "update", fileChangedBefore(t), newRow))),
        // A row given another key: the trail keeps it as the old row removed and a new one added.
        QString("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 FOR EACH ROW WHEN NEW.%2 <> OLD.%2 "
                "BEGIN %4 %5 END")
            .arg(quoted(t.name + "_auditrekey"), key, on,
                 fileEntry(fileValues(t, "OLD", "delete", oldRow, "''")),
                 fileEntry(fileValues(t, "NEW", "insert", "''", newRow))),
        QString("CREATE TRIGGER %1 AFTER DELETE ON %2 FOR EACH ROW BEGIN %3 END")
            .arg(quoted(t.name + "_auditdelete"), on,
                 fileEntry(fileValues(t, "OLD", "delete", oldRow, "''"))),
    };
}

// Works only inside a trigger. ABORT undoes the statement that fired it and leaves earlier work of
// the transaction in place.
QString refusal(const char* message) {
    return QString("SELECT RAISE(ABORT, %1);").arg(literal(QLatin1String(message)));
}

// Shared by the file's triggers and the server's functions, so that both refuse in the same words.
const char* const EntryKept = "an entry of the audit trail can't be changed or removed";
const char* const DoneActionKept =
    "this register keeps every done action as it was done: use Correct... to correct it";

QStringList fileTrailRules() {
    const QString trail = quoted(AuditTables::trail());
    // Terms that must all hold for a sealing update: the key and the first six written columns
    // stay exactly as they were. IS is used so that two nulls count as the same.
    QStringList same;
    for (const QString& c : QStringList{Schema::rowKey()} + writtenColumns().mid(0, 6))
        same << QString("NEW.%1 IS OLD.%1 COLLATE BINARY").arg(quoted(c));
    // Who and through what may be named once, by the program sealing its own entries.
    same << QString(
                "((NEW.\"who\" IS OLD.\"who\" COLLATE BINARY AND NEW.\"through\" IS "
                "OLD.\"through\" COLLATE BINARY) OR (OLD.\"who\" = '' AND OLD.\"through\" = "
                "%1))")
                .arg(literal(AuditTables::anotherProgram()));
    // The new digest is not tested, so sealing may leave it empty, but the new hash must be
    // filled. Once it is, OLD."hash" = '' fails for the next update, which is refused. An entry
    // whose who already holds a name can be sealed, but not given another name.
    return {
        QString("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW WHEN NEW.\"digest\" <> '' OR "
                "NEW.\"hash\" <> '' BEGIN %3 END")
            .arg(quoted(AuditTables::trail() + "_unsealed"), trail,
                 refusal("an entry of the audit trail is sealed by the register, never written "
                         "sealed")),
        // Sealing is the one change: digest and hash written once, nothing else touched.
        QString("CREATE TRIGGER %1 BEFORE UPDATE ON %2 FOR EACH ROW WHEN NOT (OLD.\"hash\" = '' "
                "AND OLD.\"digest\" = '' AND NEW.\"hash\" <> '' AND %3) BEGIN %4 END")
            .arg(quoted(AuditTables::trail() + "_sealing"), trail, same.join(" AND "),
                 refusal(EntryKept)),
        QString("CREATE TRIGGER %1 BEFORE DELETE ON %2 FOR EACH ROW BEGIN %3 END")
            .arg(quoted(AuditTables::trail() + "_kept"), trail, refusal(EntryKept)),
    };
}

// A condition looked up each time a trigger fires, so switching the setting needs no new triggers.
// A missing row counts as off.
QString fileCorrectionsAsked() {
    return QString("EXISTS (SELECT 1 FROM %1 WHERE \"name\" = %2 AND \"value\" = 'on')")
        .arg(quoted(AuditTables::settings()), literal(AuditTables::correctionsSetting()));
}

// Inserts stay open, and so does an update that writes the same values again. Without a
// historytable in the schema there is nothing to guard.
QStringList fileHistoryRules() {
    const TableDef* history = Schema::table("historytable");
    if (!history) return {};
    const QString on = quoted(history->name);
    return {QString("CREATE TRIGGER %1 BEFORE UPDATE ON %2 FOR EACH ROW WHEN (%3) AND %4 BEGIN "
                    "%5 END")
                .arg(quoted(history->name + "_keptdone"), on, fileFieldsChanged(*history),
                     fileCorrectionsAsked(), refusal(DoneActionKept)),
            QString("CREATE TRIGGER %1 BEFORE DELETE ON %2 FOR EACH ROW WHEN %3 BEGIN %4 END")
                .arg(quoted(history->name + "_keptdonedelete"), on, fileCorrectionsAsked(),
                     refusal(DoneActionKept))};
}

// ---- A server: functions of PL/pgSQL, one for every table, sealing as the entry is written.

// The row's fields, as JSON, without its key and the order keys the server computes.
QString serverState(const QString& row, const QStringList& dropped) {
    // In jsonb, minus a text removes that key, and a key that isn't there does no harm.
    QString state = QString("to_jsonb(%1)").arg(row);
    for (const QString& d : dropped) state += " - " + literal(d);
    return state;
}

// The row key must stay first: serverStatements skips it with mid(1), because ostrel_audit_row
// removes id by itself.
QStringList serverDropped(const TableDef& t) {
    QStringList dropped{Schema::rowKey()};
    for (const FieldDef& f : t.fields)
        if (Schema::isKeyed(t.name, f.name)) dropped << Schema::keyField(f.name);
    return dropped;
}

// Who is the database role; through what, the program that names itself in application_name.
QString serverRowFunction() {
    // The trigger's arguments name the fields to leave out, which lets one function serve tables
    // of different shapes. An update under the same id collects the old values that differ; if
    // there are none, b is null and no entry is made. An update that changes the id falls through
    // to both inserts at the end, a delete and then an insert. The id 0 is replaced by
    // ostrel_audit_seal. A program calling itself abc is entered as another program (abc).
    return QString(
               "CREATE FUNCTION ostrel_audit_row() RETURNS trigger LANGUAGE plpgsql AS $body$\n"
               "DECLARE o jsonb; n jsonb; b jsonb; app text := "
               "coalesce(current_setting('application_name', true), ''); through text;\n"
               "BEGIN\n"
               "  through := CASE WHEN app LIKE 'Ostrel %' THEN app ELSE %1 || CASE WHEN app <> "
               "'' THEN ' (' || app || ')' ELSE '' END END;\n"
               "  IF TG_OP <> 'INSERT' THEN o := to_jsonb(OLD) - 'id'; END IF;\n"
               "  IF TG_OP <> 'DELETE' THEN n := to_jsonb(NEW) - 'id'; END IF;\n"
               "  FOR i IN 0 .. TG_NARGS - 1 LOOP o := o - TG_ARGV[i]; n := n - TG_ARGV[i]; END "
               "LOOP;\n"
               "  IF TG_OP = 'UPDATE' AND NEW.id = OLD.id THEN\n"
               "    SELECT jsonb_object_agg(e.key, e.value) INTO b FROM jsonb_each(o) e WHERE "
               "e.value IS DISTINCT FROM n -> e.key;\n"
               "    IF b IS NOT NULL THEN INSERT INTO %2 (id, tablename, rowkey, op, before, "
               "after, who, through) VALUES (0, TG_TABLE_NAME, NEW.id, 'update', b::text, n::text, "
               "current_user, through); END IF;\n"
               "    RETURN NULL;\n"
               "  END IF;\n"
               "  IF TG_OP <> 'INSERT' THEN INSERT INTO %2 (id, tablename, rowkey, op, before, "
               "after, who, through) VALUES (0, TG_TABLE_NAME, OLD.id, 'delete', o::text, '', "
               "current_user, "
               "through); END IF;\n"
               "  IF TG_OP <> 'DELETE' THEN INSERT INTO %2 (id, tablename, rowkey, op, before, "
               "after, who, through) VALUES (0, TG_TABLE_NAME, NEW.id, 'insert', '', n::text, "
               "current_user, "
               "through); END IF;\n"
               "  RETURN NULL;\n"
               "END $body$")
        .arg(literal(AuditTables::anotherProgram()), AuditTables::trail());
}

// Entries are numbered and chained one writer at a time (a lock held to the end of the
// writer's transaction), so that the chain follows the order of the entries' numbers.
QString serverSealFunction() {
    // The lock comes before the last entry is read, or two writers could take the same number and
    // the same previous hash. After an entry 41 the new one gets 42 and hashes 41's hash with its
    // own fields; in an empty trail it gets 1 and an empty previous hash. after enters only
    // through its digest. Whatever recomputes a hash must join the same fields in this order with
    // line feeds. The time is taken under the lock, not at the start of the transaction.
    return QString(
               "CREATE FUNCTION ostrel_audit_seal() RETURNS trigger LANGUAGE plpgsql AS $body$\n"
               "DECLARE prev text;\n"
               "BEGIN\n"
               "  IF NEW.digest <> '' OR NEW.hash <> '' THEN RAISE EXCEPTION %1; END IF;\n"
               "  PERFORM pg_advisory_xact_lock(7315025);\n"
               "  SELECT a.id + 1, a.hash INTO NEW.id, prev FROM %2 a ORDER BY a.id DESC LIMIT 1;\n"
               "  NEW.id := coalesce(NEW.id, 1); prev := coalesce(prev, '');\n"
               "  NEW.at := to_char(clock_timestamp() AT TIME ZONE 'UTC', "
               "'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"');\n"
               "  NEW.digest := CASE WHEN NEW.after = '' THEN '' ELSE "
               "encode(sha256(convert_to(NEW.after, 'UTF8')), 'hex') END;\n"
               "  NEW.hash := encode(sha256(convert_to(concat_ws(chr(10), prev, NEW.id, NEW.at, "
               "NEW.tablename, NEW.rowkey, NEW.op, NEW.before, NEW.who, NEW.through, "
               "NEW.digest), 'UTF8')), 'hex');\n"
               "  RETURN NEW;\n"
               "END $body$")
        .arg(literal("an entry of the audit trail is sealed by the register, never written "
                     "sealed"),
             AuditTables::trail());
}

// RAISE reads the message as a format, so it must hold no percent sign. The name goes in without
// quotes and has to be a plain lower-case one.
QString serverRefusal(const char* name, const char* message) {
    return QString(
               "CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN RAISE "
               "EXCEPTION %2; END $body$")
        .arg(QLatin1String(name), literal(QLatin1String(message)));
}

// The order counts, since a trigger can be created only when its function exists.
QStringList serverStatements(const SqlDialect& d) {
    const QString trail = quoted(AuditTables::trail());
    QStringList statements{serverRowFunction()};
    for (const TableDef& t : Schema::tables()) {
        if (!AuditTables::isAudited(t.name)) continue;
        QStringList keys;
        // A table without keyed fields gives an empty argument list, and the function's loop then
        // does nothing.
        for (const QString& k : serverDropped(t).mid(1)) keys << literal(k);
        statements << QString(
                          "CREATE TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE ON %2 FOR EACH "
                          "ROW EXECUTE FUNCTION ostrel_audit_row(%3)")
                          .arg(quoted(t.name + "_audit"), quoted(t.name), keys.join(", "));
    }
    // TRUNCATE fires no row triggers, so the trail needs a statement trigger of its own against
    // being emptied that way.
    statements << serverSealFunction()
               << QString(
                      "CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW EXECUTE FUNCTION "
                      "ostrel_audit_seal()")
                      .arg(quoted(AuditTables::trail() + "_sealing"), trail)
               << serverRefusal("ostrel_audit_kept", EntryKept)
               << QString(
                      "CREATE TRIGGER %1 BEFORE UPDATE OR DELETE ON %2 FOR EACH ROW EXECUTE "
                      "FUNCTION ostrel_audit_kept()")
                      .arg(quoted(AuditTables::trail() + "_kept"), trail)
               << QString(
                      "CREATE TRIGGER %1 BEFORE TRUNCATE ON %2 FOR EACH STATEMENT EXECUTE "
                      "FUNCTION ostrel_audit_kept()")
                      .arg(quoted(AuditTables::trail() + "_notruncate"), trail);
    // Compares the rows without their id and order keys, so a change in those alone passes. As a
    // BEFORE trigger it must return a row for the statement to go on; a delete has no NEW, hence
    // OLD there.
    if (const TableDef* history = Schema::table("historytable")) {
        statements << QString(
                          "CREATE FUNCTION ostrel_history_kept() RETURNS trigger LANGUAGE plpgsql "
                          "AS $body$ BEGIN\n"
                          "  IF EXISTS (SELECT 1 FROM %1 WHERE name = %2 AND value = 'on') AND "
                          "(TG_OP = 'DELETE' OR %3 IS DISTINCT FROM %4) THEN RAISE EXCEPTION %5; "
                          "END IF;\n"
                          "  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;\n"
                          "  RETURN NEW;\n"
                          "END $body$")
                          .arg(quoted(AuditTables::settings()),
                               literal(AuditTables::correctionsSetting()),
                               AuditTables::rowState(d, *history, "OLD"),
                               AuditTables::rowState(d, *history, "NEW"), literal(DoneActionKept))
                   << QString(
                          "CREATE TRIGGER %1 BEFORE UPDATE OR DELETE ON %2 FOR EACH ROW "
                          "EXECUTE FUNCTION ostrel_history_kept()")
                          .arg(quoted(history->name + "_keptdone"), quoted(history->name));
    }
    return statements;
}

}  // namespace

// The trail lists no indexes here because statements() creates them, one of them differing by
// engine. The width of 64 for digest and hash fits a SHA-256 in hex, 32 bytes at two characters
// each.
std::vector<TableDef> AuditTables::tables() {
    return {
        {trail(),
         {text("at", 30), text("tablename", 64), integer("rowkey"), text("op", 10),
          longText("before"), longText("after"), text("who", WhoWidth), text("through", WhoWidth),
          text("digest", 64), text("hash", 64)},
         {}},
        {settings(), {text("name", 40), text("value", 40)}, {}},
        {corrections(),
         {link("supersedes", "historytable"), link("correction", "historytable"),
          longText("reason")},
         {index("supersedesindex", "supersedes"), index("correctionindex", "correction")}},
        {reasons(),
         {link("entry", "audittrail"), longText("reason")},
         {index("entryindex", "entry")}},
    };
}

// The server's functions use this name without quotes, where it is folded to lower case, so it
// must stay a plain lower-case name.
QString AuditTables::trail() {
    return QStringLiteral("audittrail");
}

QString AuditTables::settings() {
    return QStringLiteral("auditsettings");
}

QString AuditTables::corrections() {
    return QStringLiteral("historycorrections");
}

QString AuditTables::reasons() {
    return QStringLiteral("auditreasons");
}

// Stored in entries and written into the file's triggers, which compare the two when an entry is
// sealed. A file whose triggers hold other words than its entries would refuse to have who and
// through named.
QString AuditTables::anotherProgram() {
    return QStringLiteral("another program");
}

QString AuditTables::correctionsSetting() {
    return QStringLiteral("corrections");
}

bool AuditTables::holdsRowState(const QString& table, const QString& field) {
    return table == trail() &&
           (field == QLatin1String("before") || field == QLatin1String("after"));
}

// The trail itself is left out, since a trigger on it would answer each entry with a further one.
bool AuditTables::isAudited(const QString& table) {
    return table.compare(trail(), Qt::CaseInsensitive) != 0;
}

QString AuditTables::rowState(const SqlDialect& dialect, const TableDef& table,
                              const QString& row) {
    // NEW and OLD stay without quotes, as a quoted upper-case name would not find the trigger's
    // records on the server. The outer brackets are needed because ::text binds tighter than minus
    // and would otherwise apply to the last key alone.
    if (dialect.engine() == SqlDialect::Engine::Postgres)
        return '(' +
               serverState(row == "NEW" || row == "OLD" ? row : quoted(row), serverDropped(table)) +
               ")::text";
    const QString prefix = row == "NEW" || row == "OLD" ? row + '.' : quoted(row) + '.';
    // A field item holding Pump gives the piece "item":"Pump". The fields follow the order of the
    // table's definition.
    QStringList pieces;
    for (const FieldDef& f : table.fields)
        pieces << literal('"' + f.name + "\":") + " || " + fileValue(f, prefix + quoted(f.name));
    return fileObject(pieces);
}

// Enters each row the table already holds as an insert, in key order; an empty table adds nothing.
// On a server the sealing trigger must be in place first, as every row is offered with id 0 and
// gets its number and hash there. On a file the entries are left unsealed, like those of the
// triggers.
QString AuditTables::startStatement(const SqlDialect& dialect, const TableDef& table) {
    const QString state = rowState(dialect, table, table.name);
    if (dialect.engine() == SqlDialect::Engine::Postgres)
        return QString(
                   "INSERT INTO %1 (id, tablename, rowkey, op, before, after, who, through) "
                   "SELECT 0, %2, %3, 'insert', '', %4, current_user, coalesce(current_setting("
                   "'application_name', true), '') FROM %5 ORDER BY %3")
            .arg(quoted(trail()), literal(table.name), quoted(Schema::rowKey()), state,
                 quoted(table.name));
    return QString(
               "INSERT INTO %1 (%2) SELECT %3, %4, %5, 'insert', '', %6, '', %7 FROM %8 ORDER "
               "BY %5")
        .arg(quoted(trail()), written(), fileClock(), literal(table.name), quoted(Schema::rowKey()),
             state, literal(anotherProgram()), quoted(table.name));
}

// The tables must exist before these statements run, and the statements keep their order.
QStringList AuditTables::statements(const SqlDialect& dialect) {
    // The server's index names id as well, so that the entries of one row can be read in order
    // from it. An index in a SQLite file ends each entry with the row number anyway.
    const QString index =
        QString("CREATE INDEX %1 ON %2 (%3, %4)")
            .arg(quoted(trail() + "_rowindex"), quoted(trail()), quoted("tablename"),
                 dialect.engine() == SqlDialect::Engine::Postgres ? "\"rowkey\", \"id\""
                                                                  : "\"rowkey\"");
    // The entries of a window of time, for the audit trail's report and its export.
    const QString atIndex = QString("CREATE INDEX %1 ON %2 (%3)")
                                .arg(quoted(trail() + "_atindex"), quoted(trail()), quoted("at"));
    QStringList all{index, atIndex};
    if (dialect.engine() == SqlDialect::Engine::Postgres) return all + serverStatements(dialect);
    for (const TableDef& t : Schema::tables())
        if (isAudited(t.name)) all << fileTriggers(dialect, t);
    return all + fileTrailRules() + fileHistoryRules();
}

}  // namespace ostrel::store
