/*
 * Tells whether an open SQLite file holds a given layout, and words the first mismatch as a
 * sentence. Both sides become lists of entries: the layout's statements are taken apart by
 * patterns, the file's come from sqlite_master, and the two are matched by type and name, then by
 * statement text. Tables are looked at first, then indexes, triggers, the code the file carries,
 * and last its unique indexes; the first mismatch ends the check. A table whose text differs is
 * taken further, by building the wanted one in memory and comparing fields. An empty optional
 * means that no difference was found.
 */
#include "store/schema/LayoutCheck.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <vector>

#include "store/schema/Schema.h"

namespace ostrel::store {

namespace {

// One object of a schema, in the columns of sqlite_master, so that parsed and stored entries
// compare directly. A table's entry repeats its name in table; sql is null for an index the engine
// made by itself.
struct Entry {
    QString type;  // table, index, trigger or view
    QString name;
    QString table;
    QString sql;
};

// Folds each run of white space into one space and trims the ends, so that line breaks and indents
// don't count as a difference. Letter case still does.
QString normal(const QString& sql) {
    return sql.simplified();
}

// SQLite looks names up without regard to case, so a file that spells a table's name in other
// letters still holds that table.
bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The layout's own entries, read from its statements.
std::vector<Entry> layoutEntries(const QStringList& layout) {
    // Names are only recognised in double quotes. For CREATE UNIQUE INDEX "itemtable_itemindex" ON
    // "itemtable" the captures are INDEX, itemtable_itemindex and itemtable; for a table the third
    // capture stays empty.
    static const QRegularExpression head(
        QStringLiteral(
            R"re(^CREATE\s+(?:UNIQUE\s+)?(TABLE|INDEX)\s+"([^"]+)"(?:\s+ON\s+"([^"]+)")?)re"),
        QRegularExpression::CaseInsensitiveOption);
    // The dot has to match line breaks too, as a trigger's text may span lines. The lazy part
    // stops at the first ON before a quoted name, which skips a field list such as UPDATE OF
    // "item".
    static const QRegularExpression trigger(
        QStringLiteral(R"re(^CREATE\s+TRIGGER\s+"([^"]+)".*?\sON\s+"([^"]+)")re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression view(
        QStringLiteral(R"re(^CREATE\s+(VIEW|VIRTUAL\s+TABLE)\s+"([^"]+)")re"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<Entry> entries;
    for (const QString& statement : layout) {
        if (const auto t = trigger.match(statement); t.hasMatch()) {
            entries.push_back({QStringLiteral("trigger"), t.captured(1), t.captured(2), statement});
            continue;
        }
        if (const auto v = view.match(statement); v.hasMatch()) {
            const QString type = v.captured(1).startsWith(u'V', Qt::CaseInsensitive)
                                     ? QStringLiteral("view")
                                     : QStringLiteral("table");
            entries.push_back({type, v.captured(2), v.captured(2), statement});
            continue;
        }
        const auto m = head.match(statement);
        // A statement that fits none of the patterns gives no entry and so takes no part in the
        // comparison.
        if (!m.hasMatch()) continue;
        const QString type = m.captured(1).toLower();
        entries.push_back({type, m.captured(2),
                           type == QLatin1String("table") ? m.captured(2) : m.captured(3),
                           statement});
    }
    return entries;
}

// A statement's rows as text, or nothing once the file can't be read (the caller's open or its
// later reads report that in the engine's words).
std::optional<std::vector<QStringList>> rows(sqlite3* db, const char* sql,
                                             const QString& value = QString()) {
    sqlite3_stmt* statement = nullptr;
    // A failed prepare leaves the statement null, and finalizing null does nothing.
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return std::nullopt;
    }
    // SQLITE_STATIC tells SQLite not to copy the text, so these bytes must outlive every step of
    // the statement; a temporary in the bind call would be gone too early.
    const QByteArray bound = value.toUtf8();
    if (!value.isNull())
        sqlite3_bind_text(statement, 1, bound.constData(), int(bound.size()), SQLITE_STATIC);
    std::vector<QStringList> found;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        QStringList row;
        // The type is asked before the text, because reading a column as text may convert it. NULL
        // stays a null string, which is how difference() knows the indexes without a statement.
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            row << (sqlite3_column_type(statement, c) == SQLITE_NULL
                        ? QString()
                        : QString::fromUtf8(
                              reinterpret_cast<const char*>(sqlite3_column_text(statement, c))));
        found.push_back(row);
    }
    sqlite3_finalize(statement);
    // The loop also ends on an error. Rows read up to then are dropped, so that a partial list is
    // not mistaken for the whole.
    if (rc != SQLITE_DONE) return std::nullopt;
    return found;
}

std::vector<Entry> fileEntries(sqlite3* db) {
    std::vector<Entry> entries;
    if (const auto found = rows(db, "SELECT type, name, tbl_name, sql FROM sqlite_master"))
        for (const QStringList& r : *found) entries.push_back({r[0], r[1], r[2], r[3]});
    return entries;
}

// The type must match exactly, in the small letters sqlite_master uses. The pointer leads into the
// list given, so it holds only while that list lives unchanged.
const Entry* find(const std::vector<Entry>& entries, const QString& type, const QString& name) {
    for (const Entry& e : entries)
        if (e.type == type && sameName(e.name, name)) return &e;
    return nullptr;
}

// name, type, notnull, default, pk, hidden of each field of a table.
std::vector<QStringList> fields(sqlite3* db, const QString& table) {
    return rows(db,
                "SELECT name, type, \"notnull\", dflt_value, pk, hidden FROM "
                "pragma_table_xinfo(?1)",
                table)
        .value_or(std::vector<QStringList>{});
}

const QStringList* field(const std::vector<QStringList>& list, const QString& name) {
    for (const QStringList& f : list)
        if (sameName(f[0], name)) return &f;
    return nullptr;
}

// What differs in a table whose statement is not the layout's: a field missing, a field too many,
// a field of another kind, or else its sizes and rules.
QString tableDifference(sqlite3* db, const QString& path, const Entry& wanted) {
    sqlite3* model = nullptr;
    sqlite3_open_v2(":memory:", &model, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
    sqlite3_exec(model, wanted.sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    const auto expected = fields(model, wanted.name);
    sqlite3_close_v2(model);
    const auto present = fields(db, wanted.name);
    // Missing fields are looked for before surplus ones, so a field that was renamed is reported
    // as missing under its wanted name.
    for (const QStringList& f : expected)
        if (!field(present, f[0]))
            return QStringLiteral("The table %1 of the database file %2 has no field %3.")
                .arg(wanted.name, path, f[0]);
    for (const QStringList& f : present)
        if (!field(expected, f[0]))
            return QStringLiteral(
                       "The table %1 of the database file %2 has a field %3 that this system "
                       "does not know.")
                .arg(wanted.name, path, f[0]);
    for (const QStringList& f : expected) {
        // The loops above have shown that each expected field is present, so field() can't return
        // null here.
        const QStringList& p = *field(present, f[0]);
        // Only the declared type is compared without regard to case; notnull, default, pk and
        // hidden must agree as text.
        if (p[1].compare(f[1], Qt::CaseInsensitive) != 0 || p.mid(2) != f.mid(2))
            return QStringLiteral(
                       "The field %1 of the table %2 of the database file %3 is not of the kind "
                       "this system expects.")
                .arg(f[0], wanted.name, path);
    }
    return QStringLiteral(
               "The table %1 of the database file %2 does not hold the field sizes and rules this "
               "system expects.")
        .arg(wanted.name, path);
}

bool sameStatement(const QString& present, const QString& wanted) {
    return present == wanted || normal(present) == normal(wanted);
}

bool isVirtual(const Entry& e) {
    // sqlite_master lists a virtual table under the type table, so only its statement tells it
    // from an ordinary one.
    static const QRegularExpression virtualTable(QStringLiteral(R"re(^CREATE\s+VIRTUAL\s)re"),
                                                 QRegularExpression::CaseInsensitiveOption);
    return e.type == QLatin1String("table") && virtualTable.match(e.sql).hasMatch();
}

std::optional<QString> foreignCode(const QString& path, const std::vector<Entry>& present,
                                   const std::vector<Entry>& wanted) {
    for (const Entry& p : present) {
        const bool code =
            p.type == QLatin1String("trigger") || p.type == QLatin1String("view") || isVirtual(p);
        if (!code) continue;
        const Entry* w = find(wanted, p.type, p.name);
        // The name alone is not enough: a view under a name of the layout but with another body is
        // reported too.
        if (w && sameStatement(p.sql, w->sql)) continue;
        if (p.type == QLatin1String("trigger"))
            return QStringLiteral(
                       "The table %1 of the database file %2 has a trigger %3 that this system "
                       "does not know.")
                .arg(p.table, path, p.name);
        if (p.type == QLatin1String("view"))
            return QStringLiteral(
                       "The database file %1 has a view %2 that this system does not know.")
                .arg(path, p.name);
        return QStringLiteral(
                   "The database file %1 has a table %2 of a kind that this system does not "
                   "write.")
            .arg(path, p.name);
    }
    return std::nullopt;
}

std::optional<QString> difference(sqlite3* db, const QString& path,
                                  const std::vector<Entry>& wanted) {
    // Read once, so that all the passes below judge the same state of the file.
    const std::vector<Entry> present = fileEntries(db);
    for (const Entry& w : wanted) {
        // Tables come first, so that a missing table is named itself rather than through one of
        // its indexes.
        if (w.type != QLatin1String("table")) continue;
        const Entry* p = find(present, w.type, w.name);
        if (!p) return QStringLiteral("The database file %1 has no table %2.").arg(path, w.name);
        // Statement text decides here; tableDifference() always returns a sentence and only
        // chooses which one.
        if (!sameStatement(p->sql, w.sql)) return tableDifference(db, path, w);
    }
    // Indexes, then triggers: each of a table, named by the type ("index", "trigger").
    for (const QString& type : {QStringLiteral("index"), QStringLiteral("trigger")})
        for (const Entry& w : wanted) {
            if (w.type != type) continue;
            const Entry* p = find(present, w.type, w.name);
            if (!p)
                return QStringLiteral("The table %1 of the database file %2 has no %3 %4.")
                    .arg(w.table, path, type, w.name);
            if (!sameStatement(p->sql, w.sql))
                return QStringLiteral(
                           "The %1 %2 of the table %3 of the database file %4 is not the one "
                           "this system expects.")
                    .arg(type, w.name, w.table, path);
        }
    // The file's own SQL runs only where the layout wrote it: a trigger, a view or a virtual
    // table that is not one of the layout's statements is refused, named.
    if (const auto foreign = foreignCode(path, present, wanted)) return foreign;
    // A unique index is a rule: one on the layout's tables that the layout does not name is not
    // this system's (indexes the engine makes for itself have no statement). Other indexes and
    // tables the layout does not name are let be.
    static const QRegularExpression unique(QStringLiteral(R"re(^CREATE\s+UNIQUE\s)re"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const Entry& p : present) {
        if (p.type != QLatin1String("index") || p.sql.isNull() || find(wanted, p.type, p.name) ||
            !unique.match(p.sql).hasMatch())
            continue;
        // A unique index on itemtable that the layout lacks is named, while one on a table the
        // layout doesn't name passes.
        for (const Entry& w : wanted)
            if (w.type == QLatin1String("table") && sameName(w.name, p.table))
                return QStringLiteral(
                           "The table %1 of the database file %2 has a unique index %3 that this "
                           "system does not know.")
                    .arg(w.name, path, p.name);
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> LayoutCheck::firstDifference(sqlite3* db, const QString& path,
                                                    const QStringList& layout) {
    return difference(db, path, layoutEntries(layout));
}

// Compares type and name only, so a table of the right name but with other fields counts as held,
// and one such table is enough for false.
bool LayoutCheck::holdsNoTable(sqlite3* db, const QStringList& layout) {
    const std::vector<Entry> present = fileEntries(db);
    for (const Entry& w : layoutEntries(layout))
        if (w.type == QLatin1String("table") && find(present, w.type, w.name)) return false;
    return true;
}

std::optional<QString> firstLayoutDifference(sqlite3* db, const QString& path) {
    // Parsed at the first call and kept, as the layout of the running program doesn't change;
    // later calls only read the file.
    static const std::vector<Entry> current = layoutEntries(Schema::createStatements());
    return difference(db, path, current);
}

}  // namespace ostrel::store
