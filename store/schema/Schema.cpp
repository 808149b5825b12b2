/*
 * Holds the database layout as data and derives the SQL from it. makeTables() builds one list of
 * definitions at first use; look-ups, field rules and statements all read that list, so a field
 * added there reaches the created table, its constraints and its triggers. tableStatements()
 * writes tables and indexes in the terms of a SqlDialect, and createStatements() picks SQLite and
 * adds the notes of stale keys, the row versions and the unique guards. Keyed text fields are the
 * thread through it: isKeyed() decides which column an index, an order or a comparison uses.
 */
#include "store/schema/Schema.h"

#include "store/base/ErrorNumbers.h"
#include "store/base/FoldKey.h"
#include "store/schema/AuditTables.h"
#include "store/schema/CalibrationTables.h"
#include "store/schema/ReminderTables.h"
#include "store/schema/SchemaFields.h"
#include "store/schema/SqlDialect.h"
#include "store/schema/TraceabilityTables.h"
#include "store/schema/UniqueGuards.h"

namespace ostrel::store {

namespace {

using namespace fields;

// Widths of the fields other tables refer to.
constexpr int ItemWidth = 30;
constexpr int GroupWidth = 15;
constexpr int LocationWidth = 25;
constexpr int DepartmentWidth = 25;
constexpr int StatusWidth = 25;
constexpr int ActionWidth = 50;
constexpr int MethodWidth = 50;
constexpr int PeriodWidth = 25;
constexpr int OperativeWidth = 30;

// The eleven tables listed here must stay first and stay eleven, because baseTables() cuts them
// off by count. New tables belong in the lists appended below.
std::vector<TableDef> makeTables() {
    std::vector<TableDef> all = {
        {"grouptable", {text("group", GroupWidth)}, {index("groupindex", "group")}},
        {"locationtable",
         {text("location", LocationWidth), text("locdesc", 255)},
         {index("locationindex", "location")}},
        {"departmenttable",
         {text("department", DepartmentWidth), text("depdesc", 255)},
         {index("departmentindex", "department")}},
        {"statustable", {text("status", StatusWidth)}, {}},
        {"actiontable", {text("action", ActionWidth)}, {index("actionindex", "action")}},
        {"operativetable",
         {text("operative", OperativeWidth), text("details", 255)},
         {index("operativeindex", "operative")}},
        {"methods",
         {text("method", MethodWidth), longText("description")},
         {index("methodsindex", "method", true)}},
        {"periodtable",
         {text("period", PeriodWidth), number("days")},
         {index("periodindex", "period")}},
        {"itemtable",
         {text("item", ItemWidth), text("description", 50), text("group", GroupWidth),
          text("location", LocationWidth), date("datepurchased"), text("serialno", 30),
          text("department", DepartmentWidth), text("status", StatusWidth), longText("supplier"),
          text("user1", 25), text("user2", 25), longText("memo")},
         {index("itemindex", "item", true), index("groupindex", "group"),
          index("locationindex", "location"), index("departmentindex", "department"),
          index("user1index", "user1"), index("user2index", "user2")}},
        {"ostreltable",
         {text("item", ItemWidth), text("actionreqd", ActionWidth), text("method", MethodWidth),
          text("period", PeriodWidth), text("operative", OperativeWidth), date("lastdate"),
          date("nextdate"), text("results", 100), text("notes", 100),
          text("opertemp", OperativeWidth), longText("comments")},
         {index("itemindex", "item"), index("actionindex", "actionreqd"),
          index("operativeindex", "operative")}},
        {"historytable",
         {text("item", ItemWidth), text("actionreqd", ActionWidth), date("date"),
          text("operative", OperativeWidth), text("results", 100), text("notes", 100)},
         {}},
    };
    for (TableDef& t : calibrationTables()) all.push_back(std::move(t));
    for (TableDef& t : traceabilityTables()) all.push_back(std::move(t));
    // The returned list lives until the loop ends, so its definitions can be moved out instead of
    // copied. Coming after the eleven, remindersent is created after ostreltable, which its
    // actionid links to.
    for (TableDef& t : reminderTables()) all.push_back(std::move(t));
    for (TableDef& t : AuditTables::tables()) all.push_back(std::move(t));
    return all;
}

// Quotes let a keyword such as group serve as a field's name. The name goes in as it is, so it
// must not hold a double quote itself.
QString quoted(const QString& name) {
    return '"' + name + '"';
}

// Joins name, type, link and one named constraint for each rule. The constraint's name carries the
// error number, the table and the field, from which RuleErrors::ofConstraint() makes the message
// when a write is refused.
QString columnDefinition(const SqlDialect& dialect, const TableDef& table, const FieldDef& field) {
    QString def = quoted(field.name) + ' ' + dialect.columnType(field.kind);
    if (field.kind == FieldKind::Link) def += dialect.linkClause(field.linkTo, Schema::rowKey());
    for (FieldRule rule : Schema::rules(table, field)) {
        const QString check = dialect.ruleCheck(rule, field.name, field.size);
        if (check.isEmpty()) continue;  // the engine's type holds the rule
        def += dialect.constraint(
            Schema::constraintName(Schema::ruleNumber(rule), table.name, field.name), check);
    }
    return def;
}

QStringList indexStatements(const SqlDialect& dialect, const QString& table,
                            const QString& storedName, const QStringList& fields, bool unique) {
    QStringList keys;
    // The table and each field must be known to the schema, as both pointers are used without a
    // test.
    const TableDef* def = Schema::table(table);
    for (const QString& f : fields) {
        const FieldDef* field = def->field(f);
        // A keyed field is indexed through its key column: item of itemtable goes in as item_key,
        // while nextdate, a date, goes in as itself.
        keys << dialect.indexKey(Schema::orderColumn(table, field->name), *field,
                                 Schema::isKeyed(table, field->name));
    }
    return dialect.indexStatements(storedName, table, keys, unique);
}

// The indexes the layer keeps for its own queries, which forms can't select.
struct LayerIndex {
    const char* table;
    const char* name;
    QStringList fields;
};

// These indexes also make fields keyed: historytable declares no index of its own, yet its item
// and actionreqd have key columns because of the second entry.
const std::vector<LayerIndex>& layerIndexes() {
    static const std::vector<LayerIndex> all = {
        {"ostreltable", "ostreltable_nextdateindex", {"nextdate"}},
        {"historytable", "historytable_itemindex", {"item", "actionreqd"}}};
    return all;
}

}  // namespace

// The pointer leads into this definition's own vector and holds only while that stays unchanged.
const FieldDef* TableDef::field(const QString& name) const {
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : &fields[i];
}

// Counts from 0 in the declared order; the row key is not among the fields. Comparing lengths
// first spares most of the slower comparisons.
int TableDef::fieldIndex(const QString& name) const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.size() == name.size() &&
            fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Takes the name forms use, such as itemindex, not the stored itemtable_itemindex.
const IndexDef* TableDef::index(const QString& name) const {
    for (const IndexDef& i : indexes)
        if (i.name.compare(name, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

// Built once and never changed, so pointers from table() hold for the life of the program. Nothing
// makeTables() calls may ask for tables() again, since entering a static's initialization a second
// time is undefined.
const std::vector<TableDef>& Schema::tables() {
    static const std::vector<TableDef> all = makeTables();
    return all;
}

std::span<const TableDef> Schema::baseTables() {
    // Counts grouptable to historytable in makeTables(); a table put in ahead of them would push
    // historytable out of the span.
    constexpr std::size_t BaseTables = 11;
    return std::span<const TableDef>(tables()).first(BaseTables);
}

const TableDef* Schema::table(const QString& name) {
    // Names of other lengths can't match without regard to case (each character is folded on
    // its own), so most are passed over without being compared.
    for (const TableDef& t : tables())
        if (t.name.size() == name.size() && t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Both grouptable and itemtable have a groupindex; stored as grouptable_groupindex and
// itemtable_groupindex they don't collide.
QString Schema::storedIndexName(const QString& table, const QString& index) {
    return table.toLower() + '_' + index.toLower();
}

// True for a Text field that an index of either sort holds: group of itemtable is keyed, serialno
// has no index and is not. Long texts, other kinds and unknown names give false. The answer shapes
// the indexes and the stale key triggers, so a new index on a text field changes the layout of the
// file.
bool Schema::isKeyed(const QString& tableName, const QString& fieldName) {
    const TableDef* t = table(tableName);
    const FieldDef* f = t ? t->field(fieldName) : nullptr;
    if (!f || f->kind != FieldKind::Text) return false;
    for (const IndexDef& i : t->indexes)
        if (i.field.compare(f->name, Qt::CaseInsensitive) == 0) return true;
    for (const LayerIndex& i : layerIndexes())
        if (t->name == QLatin1String(i.table) && i.fields.contains(f->name)) return true;
    return false;
}

bool Schema::isGuardedByFile(const QString& tableName, const QString& fieldName) {
    const TableDef* t = table(tableName);
    const FieldDef* f = t ? t->field(fieldName) : nullptr;
    if (!f || f->kind != FieldKind::Text) return false;
    // The layer's own indexes are not looked at, because tableStatements() always makes them
    // without the unique rule.
    for (const IndexDef& i : t->indexes)
        if (i.unique && i.field.compare(f->name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString Schema::orderColumn(const QString& table, const QString& field) {
    return isKeyed(table, field) ? keyField(field) : field;
}

QVariant Schema::orderValue(const QString& table, const QString& field, const QVariant& value) {
    if (!isKeyed(table, field)) return value;
    // Null is passed on as null; turned into text first, it would become the key of an empty
    // string.
    return value.isNull() ? QVariant() : QVariant(FoldKey::of(value.toString()));
}

QString Schema::keyField(const QString& field) {
    return field.toLower() + QStringLiteral("_key");
}

QString Schema::rowKey() {
    return QStringLiteral("id");
}

QString Schema::constraintName(int number, const QString& table, const QString& field) {
    // The number is filled in first, then table and field together. RuleErrors::ofConstraint()
    // reads this form back, so its blank and its dot must stay.
    return QString("%1 %2.%3").arg(number).arg(table, field);
}

std::vector<FieldRule> Schema::rules(const TableDef& table, const FieldDef& field) {
    switch (field.kind) {
        case FieldKind::Text:
        case FieldKind::LongText: {
            // Comes before any rule is added, so texts that hold a row's state get no constraint
            // at all, neither on characters nor on size.
            if (AuditTables::holdsRowState(table.name, field.name)) return {};
            // By this order a required text such as item of itemtable gets Printable, WithinSize
            // and Filled, serialno the first two, and the long text supplier Printable alone.
            std::vector<FieldRule> rules{FieldRule::Printable};
            if (field.kind == FieldKind::Text) rules.push_back(FieldRule::WithinSize);
            if (isRequired(table.name, field.name)) rules.push_back(FieldRule::Filled);
            return rules;
        }
        case FieldKind::Date:
            return {FieldRule::Date};
        case FieldKind::Number:
        case FieldKind::Real:
            return {FieldRule::Number};
        case FieldKind::Integer:
        case FieldKind::Link:
            return {FieldRule::WholeNumber};
        case FieldKind::Bytes:
            return {};
    }
    return {};
}

// Both number rules share one error, so a number can't be turned back into its rule. The 0 at the
// end is met only by a value outside the enum.
int Schema::ruleNumber(FieldRule rule) {
    switch (rule) {
        case FieldRule::Printable:
            return errors::ControlCharacter;
        case FieldRule::WithinSize:
            return errors::TextTooLong;
        case FieldRule::Filled:
            return errors::FieldRequired;
        case FieldRule::Date:
            return errors::InvalidDate;
        case FieldRule::Number:
        case FieldRule::WholeNumber:
            return errors::InvalidNumber;
    }
    return 0;
}

// LayoutCheck compares these texts with the ones a file stores, ignoring only white space, so for
// a file even a change of wording or of field order counts as another layout.
QStringList Schema::tableStatements(const SqlDialect& dialect) {
    QStringList statements;
    for (const TableDef& t : tables()) {
        // The row key leads, then the declared fields, then the key columns and last the version,
        // which is added only if the dialect has such a column and the table keeps versions.
        QStringList columns{dialect.rowKeyColumn()};
        for (const FieldDef& f : t.fields) columns << columnDefinition(dialect, t, f);
        columns << dialect.keyColumns(t);
        if (const QString version = dialect.rowVersionColumn();
            !version.isEmpty() && hasRowVersion(t.name))
            columns << version;
        statements
            << QString("CREATE TABLE %1 (\n  %2\n)").arg(quoted(t.name), columns.join(",\n  "));
        // An index can only be made once its table exists, so each table's indexes follow it
        // directly, and the layer's own come after all tables.
        for (const IndexDef& i : t.indexes)
            statements << indexStatements(dialect, t.name, storedIndexName(t.name, i.name),
                                          {i.field}, i.unique);
    }
    for (const LayerIndex& i : layerIndexes())
        statements << indexStatements(dialect, i.table, i.name, i.fields, false);
    statements << AuditTables::statements(dialect);
    return statements;
}

QStringList Schema::createStatements() {
    // The row versions' triggers come before the unique guards', so that a guard, fired first,
    // refuses a write before its version is counted up.
    return tableStatements(SqlDialect(SqlDialect::Engine::Sqlite)) + staleKeyStatements() +
           rowVersionStatements() + UniqueGuards::statements();
}

QString Schema::rowVersion() {
    return QStringLiteral("rowversion");
}

bool Schema::hasRowVersion(const QString& table) {
    // The audit trail's entries are never written over (only sealed, once, by the program).
    return AuditTables::isAudited(table);
}

QStringList Schema::rowVersionStatements() {
    // Every write of a row counts up its version, whoever writes it, even when it leaves every
    // value as it was: a write over the row as read can tell that it was written since.
    QStringList statements;
    const QString version = quoted(rowVersion()), key = quoted(rowKey());
    // The body's own update must not count again. A write to a row at version 4 leaves NEW and OLD
    // both 4, so the trigger sets 5; that second update has 5 against 4 and fails the WHEN, even
    // where recursive triggers are on. A write that sets another version itself isn't counted up
    // either.
    for (const TableDef& t : tables())
        if (hasRowVersion(t.name))
            statements << QString(
                              "CREATE TRIGGER %1 AFTER UPDATE ON %2 FOR EACH ROW WHEN NEW.%3 IS "
                              "OLD.%3 BEGIN UPDATE %2 SET %3 = OLD.%3 + 1 WHERE %4 = NEW.%4; END")
                              .arg(quoted(t.name + "_rowversion"), quoted(t.name), version, key);
    return statements;
}

QString Schema::staleKeyTable() {
    return QStringLiteral("stalekeytable");
}

QStringList Schema::staleKeyStatements() {
    const QString noted = quoted(staleKeyTable());
    QStringList statements{
        QString("CREATE TABLE %1 (\n  \"tablename\" TEXT NOT NULL,\n  %2 INTEGER NOT NULL\n)")
            .arg(noted, quoted(rowKey()))};
    // Each table with keyed fields gets one trigger that covers them all, with one condition for
    // each field, joined by OR.
    for (const TableDef& t : tables()) {
        QStringList fields, changes;
        for (const FieldDef& f : t.fields) {
            if (!isKeyed(t.name, f.name)) continue;
            const QString field = quoted(f.name), key = quoted(keyField(f.name));
            // Only the field is listed for UPDATE OF, not its key, so a write that sets nothing
            // but keys doesn't fire the trigger. If another program changes item from A1 to B2 and
            // leaves item_key alone, both halves of the condition hold and the row is noted. IS
            // also compares nulls, so a key that was null and stays null counts as left alone.
            fields << field;
            // The field compares by its own rule (without regard to case for A to Z, which
            // leaves the key as it was), the key exactly: a writer that wrote the key with its
            // field changed both, or the key stays right.
            changes << QString("(NEW.%1 IS NOT OLD.%1 AND NEW.%2 IS OLD.%2)").arg(field, key);
        }
        // A table without keyed fields, such as statustable, needs no trigger, and an empty UPDATE
        // OF list would not be valid SQL.
        if (fields.isEmpty()) continue;
        // Notes the row's table and key only, and nothing here is unique, so a row changed twice
        // may be noted twice.
        statements << QString(
                          "CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 FOR EACH ROW WHEN %4 "
                          "BEGIN INSERT INTO %5 (\"tablename\", %6) VALUES ('%7', NEW.%6); END")
                          .arg(quoted(t.name + "_stalekeys"), fields.join(", "), quoted(t.name),
                               changes.join(" OR "), noted, quoted(rowKey()), t.name);
    }
    return statements;
}

bool Schema::isRequired(const QString& table, const QString& field) {
    // Each entry joins table and field with a dot, the form looked up below without regard to
    // case. A field added here gains the Filled rule through rules(), and with it a new constraint
    // in its table's statement.
    static const QStringList required = {"itemtable.item",
                                         "methods.method",
                                         "grouptable.group",
                                         "locationtable.location",
                                         "departmenttable.department",
                                         "statustable.status",
                                         "operativetable.operative",
                                         "periodtable.period"};
    return required.contains(table + '.' + field, Qt::CaseInsensitive);
}

}  // namespace ostrel::store
