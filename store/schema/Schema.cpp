#include "store/schema/Schema.h"

#include "store/base/ErrorNumbers.h"
#include "store/base/FoldKey.h"

namespace ostrel::store {

namespace {

FieldDef text(const char* name, int size) {
    return {QString::fromLatin1(name), FieldKind::Text, size};
}
FieldDef longText(const char* name) {
    return {QString::fromLatin1(name), FieldKind::LongText, 0};
}
FieldDef date(const char* name) {
    return {QString::fromLatin1(name), FieldKind::Date, 0};
}
FieldDef number(const char* name) {
    return {QString::fromLatin1(name), FieldKind::Number, 0};
}
IndexDef index(const char* name, const char* field, bool unique = false) {
    return {QString::fromLatin1(name), QString::fromLatin1(field), unique};
}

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

std::vector<TableDef> makeTables() {
    return {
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
}

QString quoted(const QString& name) {
    return '"' + name + '"';
}

// Control characters other than tab, line feed and carriage return: a NUL would also end the
// text for length() and comparisons, so the other rules could not see past it. The GLOB class is
// built with char() so that the layout text itself holds no control character.
QString printableRule(const QString& q) {
    return QString(
               "instr(%1, char(0)) = 0 AND NOT %1 GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, "
               "31, 93, 42)")
        .arg(q);
}

// Blanks that leave a required name empty: space, tab, line feed, carriage return, no-break space.
QString filledRule(const QString& q) {
    return QString("trim(%1, char(32, 9, 10, 13, 160)) <> ''").arg(q);
}

QString constraint(int number, const TableDef& table, const FieldDef& field, const QString& rule) {
    return QString(" CONSTRAINT %1 CHECK(%2)")
        .arg(quoted(Schema::constraintName(number, table.name, field.name)), rule);
}

QString columnDefinition(const TableDef& table, const FieldDef& field) {
    const QString q = quoted(field.name);
    QString def = q;
    switch (field.kind) {
        case FieldKind::Text:
        case FieldKind::LongText:
            def += " TEXT NOT NULL DEFAULT '' COLLATE NOCASE";
            def += constraint(errors::ControlCharacter, table, field, printableRule(q));
            if (field.kind == FieldKind::Text)
                def += constraint(errors::TextTooLong, table, field,
                                  QString("length(%1) <= %2").arg(q).arg(field.size));
            if (Schema::isRequired(table.name, field.name))
                def += constraint(errors::FieldRequired, table, field, filledRule(q));
            break;
        case FieldKind::Date:
            def += " TEXT COLLATE BINARY" +
                   constraint(errors::InvalidDate, table, field,
                              QString("%1 IS NULL OR (%1 GLOB "
                                      "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date(%1, "
                                      "'+0 days') IS %1 AND %1 >= '0100-01-01')")
                                  .arg(q));
            break;
        case FieldKind::Number:
            // A NaN can't be stored (SQLite keeps it as NULL); an infinity is refused here.
            def += " NUMERIC" +
                   constraint(errors::InvalidNumber, table, field,
                              QString("%1 IS NULL OR (typeof(%1) IN ('integer', 'real') AND "
                                      "abs(%1) <= 1.7976931348623157e308)")
                                  .arg(q));
            break;
    }
    return def;
}

QString indexStatement(const QString& table, const QString& storedName, const QStringList& fields,
                       bool unique) {
    QStringList keys;
    const TableDef* def = Schema::table(table);
    for (const QString& f : fields) {
        const FieldDef* field = def->field(f);
        const bool isText = field->kind == FieldKind::Text || field->kind == FieldKind::LongText;
        if (Schema::isKeyed(table, field->name))
            keys << quoted(Schema::keyField(field->name)) + " ASC";
        else
            keys << quoted(field->name) + (isText ? " COLLATE NOCASE" : "") + " ASC";
    }
    return QString("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(unique ? "UNIQUE " : "", quoted(storedName), quoted(table), keys.join(", "));
}

// The indexes the layer keeps for its own queries, which forms can't select.
struct LayerIndex {
    const char* table;
    const char* name;
    QStringList fields;
};

const std::vector<LayerIndex>& layerIndexes() {
    static const std::vector<LayerIndex> all = {
        {"ostreltable", "ostreltable_nextdateindex", {"nextdate"}},
        {"historytable", "historytable_itemindex", {"item", "actionreqd"}}};
    return all;
}

}  // namespace

const FieldDef* TableDef::field(const QString& name) const {
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : &fields[i];
}

int TableDef::fieldIndex(const QString& name) const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

const IndexDef* TableDef::index(const QString& name) const {
    for (const IndexDef& i : indexes)
        if (i.name.compare(name, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

const std::vector<TableDef>& Schema::tables() {
    static const std::vector<TableDef> all = makeTables();
    return all;
}

const TableDef* Schema::table(const QString& name) {
    for (const TableDef& t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QString Schema::storedIndexName(const QString& table, const QString& index) {
    return table.toLower() + '_' + index.toLower();
}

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

bool Schema::isKeyComputedByFile(const QString& tableName, const QString& fieldName) {
    const TableDef* t = table(tableName);
    const FieldDef* f = t ? t->field(fieldName) : nullptr;
    if (!f || f->kind != FieldKind::Text) return false;
    for (const IndexDef& i : t->indexes)
        if (i.unique && i.field.compare(f->name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString Schema::orderColumn(const QString& table, const QString& field) {
    return isKeyed(table, field) ? keyField(field) : field;
}

QVariant Schema::orderValue(const QString& table, const QString& field, const QVariant& value) {
    if (!isKeyed(table, field)) return value;
    return value.isNull() ? QVariant() : QVariant(FoldKey::of(value.toString()));
}

QString Schema::keyField(const QString& field) {
    return field.toLower() + QStringLiteral("_key");
}

QString Schema::rowKey() {
    return QStringLiteral("id");
}

QString Schema::constraintName(int number, const QString& table, const QString& field) {
    return QString("%1 %2.%3").arg(number).arg(table, field);
}

QStringList Schema::createStatements() {
    QStringList statements;
    for (const TableDef& t : tables()) {
        // Every table has an integer key of its own, so that a rebuild of the file keeps each
        // row's number (the rowid that bookmarks and grids hold).
        QStringList columns{quoted(rowKey()) + " INTEGER PRIMARY KEY"};
        for (const FieldDef& f : t.fields) columns << columnDefinition(t, f);
        // The keys of the text fields that a unique index holds: computed from the field on every
        // write, never written by the program. The order keys of the other indexed text fields
        // are written by the layer with their field; a row that another program writes without
        // them gets them when a handle next opens the file.
        for (const FieldDef& f : t.fields)
            if (isKeyed(t.name, f.name) && !isKeyComputedByFile(t.name, f.name))
                columns << quoted(keyField(f.name)) + " TEXT";
        for (const FieldDef& f : t.fields)
            if (isKeyComputedByFile(t.name, f.name))
                for (const FoldKey::Column& c : FoldKey::columns(f.name, keyField(f.name)))
                    columns << QString("%1 TEXT GENERATED ALWAYS AS (%2) %3")
                                   .arg(quoted(c.name), c.expression,
                                        c.stored ? "STORED" : "VIRTUAL");
        statements
            << QString("CREATE TABLE %1 (\n  %2\n)").arg(quoted(t.name), columns.join(",\n  "));
        for (const IndexDef& i : t.indexes)
            statements << indexStatement(t.name, storedIndexName(t.name, i.name), {i.field},
                                         i.unique);
    }
    for (const LayerIndex& i : layerIndexes())
        statements << indexStatement(i.table, i.name, i.fields, false);
    return statements + staleKeyStatements();
}

QString Schema::staleKeyTable() {
    return QStringLiteral("stalekeytable");
}

QStringList Schema::staleKeyStatements() {
    const QString noted = quoted(staleKeyTable());
    QStringList statements{
        QString("CREATE TABLE %1 (\n  \"tablename\" TEXT NOT NULL,\n  %2 INTEGER NOT NULL\n)")
            .arg(noted, quoted(rowKey()))};
    for (const TableDef& t : tables()) {
        QStringList fields, changes;
        for (const FieldDef& f : t.fields) {
            if (!isKeyed(t.name, f.name) || isKeyComputedByFile(t.name, f.name)) continue;
            const QString field = quoted(f.name), key = quoted(keyField(f.name));
            fields << field;
            // The field compares by its own rule (without regard to case for A to Z, which
            // leaves the key as it was), the key exactly: a writer that wrote the key with its
            // field changed both, or the key stays right.
            changes << QString("(NEW.%1 IS NOT OLD.%1 AND NEW.%2 IS OLD.%2)").arg(field, key);
        }
        if (fields.isEmpty()) continue;
        statements << QString(
                          "CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 FOR EACH ROW WHEN %4 "
                          "BEGIN INSERT INTO %5 (\"tablename\", %6) VALUES ('%7', NEW.%6); END")
                          .arg(quoted(t.name + "_stalekeys"), fields.join(", "), quoted(t.name),
                               changes.join(" OR "), noted, quoted(rowKey()), t.name);
    }
    return statements;
}

bool Schema::isRequired(const QString& table, const QString& field) {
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
