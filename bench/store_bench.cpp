// Times the data control on registers made by make_register, beside the very same SQL run
// through the plain sqlite3 C API on one open handle in the same run, and prints the query plan
// of every statement, flagging a SCAN of a big table.
//
//   store_bench FILE [FILE ...]        (e.g. a 10k-action and a 1M-action register)
#include <sqlite3.h>
#include "bench/BenchHelp.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "bench/BenchSupport.h"
#include "store/base/Clock.h"
#include "store/base/EngineError.h"
#include "store/base/FoldKey.h"
#include "store/base/ShortDate.h"
#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"
#include "store/reading/KeysetQuery.h"
#include "store/reading/SqlText.h"
#include "store/records/DataControl.h"
#include "store/records/RowSource.h"
#include "store/rules/OverdueQuery.h"
#include "store/schema/Schema.h"
#include "store/writing/RowWriter.h"

using namespace ostrel::store;
using Read = RowSource::WindowRead;

namespace {

using Native = std::variant<std::monostate, qint64, double, std::string>;

// Turns the values the engine would bind into plain C++ ones, so the raw side binds the same
// things without touching QVariant while it is timed. Null is tested first because a typed
// QVariant can be null too. Int and LongLong both become qint64, and whatever is neither a number
// nor null goes in as its string form in UTF-8.
std::vector<Native> native(const QVariantList& values) {
    std::vector<Native> out;
    for (const QVariant& v : values) {
        if (v.isNull())
            out.emplace_back(std::monostate{});
        else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            out.emplace_back(v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            out.emplace_back(v.toDouble());
        else
            out.emplace_back(v.toString().toStdString());
    }
    return out;
}

// The plain C API side: one handle, opened as a program opens the register (its pragmas, the
// page cache the program gives its handles among them, and without the library's mutex, as the
// program's handles of one thread), statements prepared once, every column read as the data
// control reads it (into owned values).
class Raw {
public:
    explicit Raw(const QString& path)
        : db_(ostrel::bench::openAsAProgram(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX)) {}
    ~Raw() {
        for (auto* s : cache_) sqlite3_finalize(s);
        sqlite3_close_v2(db_);
    }
    sqlite3* db() const { return db_; }
    sqlite3_stmt* prepare(const QString& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "prepare failed: %s\n  %s\n", sqlite3_errmsg(db_),
                         qPrintable(sql));
        cache_.push_back(s);
        return s;
    }
    static void bind(sqlite3_stmt* s, const std::vector<Native>& values) {
        for (int i = 0; i < int(values.size()); ++i) {
            const Native& v = values[i];
            if (auto* n = std::get_if<qint64>(&v))
                sqlite3_bind_int64(s, i + 1, *n);
            else if (auto* d = std::get_if<double>(&v))
                sqlite3_bind_double(s, i + 1, *d);
            else if (auto* t = std::get_if<std::string>(&v))
                sqlite3_bind_text(s, i + 1, t->c_str(), int(t->size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(s, i + 1);
        }
    }
    // Steps through the rows, reading every column as its kind (a number as a number, a text
    // copied into an owned string, as the data control reads into owned values); returns the rows
    // read. The last row's columns as text, when asked for.
    static int run(sqlite3_stmt* s, std::vector<std::string>* lastRow = nullptr) {
        int rows = 0;
        const int n = sqlite3_column_count(s);
        std::vector<std::string> texts(static_cast<size_t>(n));
        std::vector<sqlite3_int64> numbers(static_cast<size_t>(n));
        std::vector<int> kinds(static_cast<size_t>(n));
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < n; ++c) {
                kinds[size_t(c)] = sqlite3_column_type(s, c);
                if (kinds[size_t(c)] == SQLITE_INTEGER)
                    numbers[size_t(c)] = sqlite3_column_int64(s, c);
                else if (const unsigned char* t = sqlite3_column_text(s, c))
                    texts[size_t(c)].assign(reinterpret_cast<const char*>(t),
                                            size_t(sqlite3_column_bytes(s, c)));
                else
                    texts[size_t(c)].clear();
            }
        }
        sqlite3_reset(s);
        if (lastRow && rows) {
            lastRow->assign(size_t(n), std::string());
            for (int c = 0; c < n; ++c)
                (*lastRow)[size_t(c)] = kinds[size_t(c)] == SQLITE_INTEGER
                                            ? std::to_string(numbers[size_t(c)])
                                            : texts[size_t(c)];
        }
        return rows;
    }

private:
    sqlite3* db_ = nullptr;
    // Every statement prepared here, kept until the destructor finalizes it.
    std::vector<sqlite3_stmt*> cache_;
};

// What a grid that follows its control's refresh reads: the first rows as the refresh read them,
// every cell looked at (the grid tells the control how many it shows: setFirstRowsShown). The
// control copies each cell as it reads, as raw copies each column into a string.
std::size_t shownRows(const DataControl& c, int rows) {
    std::size_t bytes = 0;
    for (const ResultRow& row : c.rowSource().firstRowsOfRefresh(rows))
        for (qsizetype i = 0; i < row.values.size(); ++i)
            bytes += size_t(row.values.bytes(i).size());
    return bytes;
}

// Two pieces of work in turn (control and raw, then raw and control...), so that a slow spell of
// the machine falls on both alike and neither always finds the rows the other just read in the
// processor's caches: the mean microseconds of each.
std::pair<double, double> inTurn(const std::function<void()>& control,
                                 const std::function<void()>& raw, int times) {
    qint64 spent[2] = {0, 0};
    QElapsedTimer t;
    for (int i = 0; i < times; ++i)
        for (int turn = 0; turn < 2; ++turn) {
            const int side = (i + turn) % 2;
            t.start();
            (side == 0 ? control : raw)();
            spent[side] += t.nsecsElapsed();
        }
    return {double(spent[0]) / 1000.0 / times, double(spent[1]) / 1000.0 / times};
}

// Gives the mean time of one call, unlike a median, so a slow first call counts in it. For
// example, 20 calls in 4,000,000 ns are 4,000 us in all and 200 us each. times must be above zero.
double microseconds(const std::function<void()>& fn, int times) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < times; ++i) fn();
    return double(t.nsecsElapsed()) / 1000.0 / times;
}

// One line of the results table: mean microseconds per operation through the data control and
// through the plain C API.
struct Figure {
    std::string what;
    double control;
    double raw;
};

// A statement noted while it is timed, with values to bind to it, so that its plan can be asked
// for after all the timing is done.
struct Plan {
    std::string what;
    QString sql;
    std::vector<Native> values;
};

// Looks only at the start of the plan line: "SCAN ostreltable USING INDEX itemindex" counts, while
// "SEARCH ostreltable ..." does not, because rfind with position 0 matches at the beginning or not
// at all.
bool isBig(const std::string& detail) {
    for (const char* t : {"itemtable", "ostreltable", "historytable"})
        if (detail.rfind(std::string("SCAN ") + t, 0) == 0) return true;
    return false;
}

// Returns the number of plan lines flagged, not of statements: one statement that scans in two
// branches adds two.
int printPlans(Raw& raw, const std::vector<Plan>& plans) {
    int scans = 0;
    for (const Plan& p : plans) {
        std::printf("\n  %s\n    %s\n", p.what.c_str(), qPrintable(p.sql));
        // With this prefix sqlite returns the plan's lines and does not run the query. The
        // parameters keep their numbers, so the values of the real statement bind unchanged.
        sqlite3_stmt* s = raw.prepare("EXPLAIN QUERY PLAN " + p.sql);
        Raw::bind(s, p.values);
        while (sqlite3_step(s) == SQLITE_ROW) {
            // The columns of a plan row are id, parent, an unused one and the detail text, hence
            // column 3.
            const std::string detail = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
            const bool big = isBig(detail);
            scans += big;
            // An ordered walk is still flagged and counted; this only adds the note that explains
            // it. A covering index reads "USING COVERING INDEX" in the plan and so gets no note.
            const bool walk = detail.find("USING INDEX") != std::string::npos;
            std::printf("    %s %s%s\n", big ? "!! SCAN OF A BIG TABLE:" : "  ", detail.c_str(),
                        big && walk ? "  (an ordered walk of the index, ended by the LIMIT)" : "");
        }
        sqlite3_reset(s);
    }
    return scans;
}

// The source for walking a whole table: every field in the schema's order, no condition and no
// sorting of matches. An empty orderField gives no order fields. The table must be one the schema
// knows, as the pointer is used unchecked.
KeysetQuery::Source tableSource(const QString& table, const QString& orderField) {
    QStringList fields;
    for (const FieldDef& f : Schema::table(table)->fields) fields << f.name;
    return {table, fields, orderField.isEmpty() ? QStringList() : QStringList{orderField},
            {},    {},     false};
}

// The source a query-mode data control makes of an SQL text, with the same choice between
// walking the order's index and sorting the rows found by the condition's index.
KeysetQuery::Source querySource(Connection& db, const QString& text,
                                const QVariantList& parameters) {
    const SqlQuery q = SqlText::parse(text);
    KeysetQuery::Source s{q.table, q.resultFields(), q.orderBy, {}, {}, false};
    if (q.where) {
        s.condition = q.conditionText();
        s.conditionValues = q.boundValues(parameters);
        // A list without an order by is put in the order of its condition's field, so "where
        // item=?" is ordered by item. This also guarantees that front() below has a field to
        // return.
        if (s.orderFields.isEmpty()) s.orderFields << q.where->field;
        // Only an "on or before" condition ordered by another field has to choose. With any other
        // source the condition and the order do not compete in this way, and sortMatches stays
        // false.
        if (q.where->compare == SqlQuery::Compare::OnOrBefore &&
            s.orderFields.front().compare(q.where->field, Qt::CaseInsensitive) != 0) {
            KeysetQuery probe(db, s);
            // Few matches are cheaper to find by the condition's index and sort; with many, a walk
            // of the order's index soon fills a page. The limit grows with the square root of the
            // last rowid: 16 * 100 = 1,600 at 10,000 rows, 16 * 1,000 = 16,000 at 1,000,000, and
            // never below 256.
            const qint64 breakEven =
                std::max<qint64>(256, qint64(16 * std::sqrt(double(probe.lastRowid()))));
            // hasAtLeast answers whether the limit is reached, which is all the choice needs;
            // fewer matches than that means sorting.
            s.sortMatches = !probe.hasAtLeast(breakEven);
        }
    }
    return s;
}

void benchFile(const QString& path) {
    Raw raw(path);
    Connection plain = RegisterOpener::open(path);  // only for the statement texts
    std::vector<Figure> figures;
    std::vector<Plan> plans;
    std::mt19937 random(42);

    qint64 actionRows = 0;
    {
        sqlite3_stmt* s = raw.prepare("SELECT max(rowid) FROM ostreltable");
        sqlite3_step(s);
        actionRows = sqlite3_column_int64(s, 0);
        sqlite3_reset(s);
    }
    qint64 itemRows = 0;
    {
        sqlite3_stmt* s = raw.prepare("SELECT max(rowid) FROM itemtable");
        sqlite3_step(s);
        itemRows = sqlite3_column_int64(s, 0);
        sqlite3_reset(s);
    }
    std::printf("\n=== %s: %lld scheduled actions, %lld items ===\n", qPrintable(path), actionRows,
                itemRows);
    // The walks start so that they stay inside the table, around its middle.
    const int moves = int(std::min<qint64>(10000, actionRows * 8 / 10));
    const auto keyAt = [&](const char* field, qint64 offset) {
        sqlite3_stmt* s =
            raw.prepare(QString("SELECT \"%1\" FROM ostreltable ORDER BY \"%1\", rowid LIMIT 1 "
                                "OFFSET %2")
                            .arg(field)
                            .arg(offset));
        sqlite3_step(s);
        const QString key =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_reset(s);
        return key;
    };

    // Table-mode walks: 10,000 MoveNext from the middle of an index.
    for (const auto& [index, field] :
         {std::pair{"itemindex", "item"}, std::pair{"actionindex", "actionreqd"}}) {
        DataControl c("Data1");
        c.setDatabaseName(path);
        c.setRecordSource("ostreltable");
        c.refresh();
        c.setIndex(index);
        const QString start = keyAt(field, (actionRows - moves) / 2);
        c.seek(">=", start);
        const double control = microseconds([&] { c.moveNext(); }, moves);

        KeysetQuery k(plain, tableSource("ostreltable", field));
        const QString sql = k.sql(KeysetQuery::Kind::After, true);
        sqlite3_stmt* next = raw.prepare(sql);
        sqlite3_stmt* seek = raw.prepare(k.sql(KeysetQuery::Kind::SeekAtLeast, true));
        Raw::bind(seek, native({start}));
        std::vector<std::string> row;
        Raw::run(seek, &row);
        const int keyColumn = int(row.size()) - 1;
        std::string key = row[size_t(keyColumn)];
        qint64 rowid = std::stoll(row[0]);
        const double rawTime = microseconds(
            [&] {
                sqlite3_bind_text(next, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int64(next, 2, rowid);
                sqlite3_bind_int(next, 3, 1);
                if (Raw::run(next, &row) == 1) {
                    key = row[size_t(keyColumn)];
                    rowid = std::stoll(row[0]);
                }
            },
            moves);
        figures.push_back({std::string("MoveNext on ") + index, control, rawTime});
        ResultRow from{rowid, {}, QVariantList{QString::fromStdString(key)}};
        plans.push_back({std::string("MoveNext on ") + index, sql,
                         native(k.bindings(KeysetQuery::Kind::After, &from, {}, 1))});
    }

    // Seeks ">=" and "=" on the item index, over keys spread across the table (some misses).
    {
        DataControl c("Data1");
        c.setDatabaseName(path);
        c.setRecordSource("ostreltable");
        c.refresh();
        c.setIndex("itemindex");
        std::vector<QString> keys;
        for (int i = 0; i < 1000; ++i)
            keys.push_back(QString("EQ-%1").arg(
                std::uniform_int_distribution<qint64>(0, itemRows + itemRows / 10)(random), 6, 10,
                QChar('0')));
        KeysetQuery k(plain, tableSource("ostreltable", "item"));
        for (bool equal : {false, true}) {
            size_t i = 0;
            const double control = microseconds(
                [&] { c.seek(equal ? "=" : ">=", keys[i++ % keys.size()]); }, int(keys.size()));
            const auto kind = equal ? KeysetQuery::Kind::SeekEqual : KeysetQuery::Kind::SeekAtLeast;
            sqlite3_stmt* s = raw.prepare(k.sql(kind, true));
            std::vector<std::string> nativeKeys;
            for (const QString& key : keys)
                nativeKeys.push_back(k.keyOf("item", key).toString().toStdString());
            i = 0;
            const double rawTime = microseconds(
                [&] {
                    const std::string& key = nativeKeys[i++ % nativeKeys.size()];
                    sqlite3_bind_text(s, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
                    Raw::run(s);
                },
                int(keys.size()));
            const std::string what =
                std::string("Seek \"") + (equal ? "=" : ">=") + "\" on itemindex";
            figures.push_back({what, control, rawTime});
            plans.push_back({what, k.sql(kind, true), native({keys.front()})});
        }
    }

    // The overdue query (open and read the first page, in both endings) and the schedules'
    // lists; the same in a register where nothing is due, where the sorted lists can't find
    // their rows by walking the order's index.
    const QDate today = Clock::today();
    const QString schedule = "select * from ostreltable where [nextdate]<=datevalue(\"";
    const std::vector<std::pair<std::string, QString>> lists = {
        {"overdue \");\"", OverdueQuery::text(today, OverdueQuery::Ending::Plain)},
        {"overdue \")order by item\"",
         OverdueQuery::text(today, OverdueQuery::Ending::OrderByItem)},
        {"due in a week, by action",
         schedule + ShortDate::format(today.addDays(7)) + "\")order by actionreqd"},
        {"nothing due: overdue \")order by item\"",
         OverdueQuery::text(QDate(1990, 1, 1), OverdueQuery::Ending::OrderByItem)},
        {"nothing due: by action",
         schedule + ShortDate::format(QDate(1990, 1, 8)) + "\")order by actionreqd"},
    };
    for (const auto& [name, text] : lists) {
        DataControl c("Data10");
        c.setMode(DataControl::Mode::Query);
        c.setDatabaseName(path);
        c.setRecordSource(text);
        // Its first page is read as a grid that shows it reads it (see shownRows).
        c.rowSource().setFirstRowsShown(256);
        // A list is refreshed on every move of its form: the figure is a refresh of a list that
        // is open already, as the raw statement is prepared already (opening is timed below).
        c.refresh();
        const int times = 20;
        KeysetQuery k(plain, querySource(plain, text, {}));
        const QString sql = k.sql(KeysetQuery::Kind::First, true);
        const auto values = native(k.bindings(KeysetQuery::Kind::First, nullptr, {}, 256));
        sqlite3_stmt* s = raw.prepare(sql);
        const auto [control, rawTime] = inTurn(
            [&] {
                c.refresh();
                shownRows(c, 256);
            },
            [&] {
                Raw::bind(s, values);
                Raw::run(s);
            },
            times);
        const std::string what = name + " (open + first page)";
        figures.push_back({what, control, rawTime});
        plans.push_back({what, sql, values});
        // And the page after the first, by its anchor.
        std::vector<std::string> last;
        Raw::bind(s, values);
        if (Raw::run(s, &last) == 0) continue;
        QVariantList key;
        const int keys = int(k.source().orderFields.size());
        for (int i = 0; i < keys; ++i) key << QString::fromStdString(last[last.size() - keys + i]);
        ResultRow from{std::stoll(last[0]), {}, key};
        const QString nextSql = k.sql(KeysetQuery::Kind::After, true);
        const auto nextValues = native(k.bindings(KeysetQuery::Kind::After, &from, {}, 256));
        sqlite3_stmt* n = raw.prepare(nextSql);
        const double rawNext = microseconds(
            [&] {
                Raw::bind(n, nextValues);
                Raw::run(n);
            },
            times);
        qint64 nanoseconds = 0;
        for (int t = 0; t < times; ++t) {
            c.refresh();
            const auto first = c.rowSource().windowRows(Read::First, nullptr, 0, 256);
            QElapsedTimer timer;
            timer.start();
            if (!first.empty()) c.rowSource().windowRows(Read::After, &first.back(), 0, 256);
            nanoseconds += timer.nsecsElapsed();
        }
        figures.push_back({name + " (second page)", double(nanoseconds) / 1000.0 / times, rawNext});
        plans.push_back({name + " (next page)", nextSql, nextValues});
    }

    // The per-item lists the action form rebuilds when its current row changes.
    const std::vector<std::pair<std::string, QString>> perItem = {
        {"item details (Data6)",
         "select "
         "item,description,[group],location,datepurchased,serialno,department,status,supplier "
         "from itemtable where item=?"},
        {"history (Data7)", "select * from historytable where item=? order by item,actionreqd"},
        {"actions of the item (Data9)", "select * from ostreltable where item=?"},
    };
    for (const auto& [what, text] : perItem) {
        std::vector<QString> items;
        for (int i = 0; i < 200; ++i)
            items.push_back(QString("EQ-%1").arg(
                std::uniform_int_distribution<qint64>(1, itemRows)(random), 6, 10, QChar('0')));
        DataControl c("DataN");
        c.setMode(DataControl::Mode::Query);
        c.setDatabaseName(path);
        c.rowSource().setFirstRowsShown(256);
        // The form's lists are open when a move rebuilds them, as the raw statement is prepared
        // on a handle open already: the handle's opening is timed below, not in the first row.
        c.setRecordSource(text, {items.back()});
        c.refresh();
        KeysetQuery k(plain, querySource(plain, text, {items.front()}));
        const QString sql = k.sql(KeysetQuery::Kind::First, true);
        sqlite3_stmt* s = raw.prepare(sql);
        // The raw statement is given the value as the engine compares it: the item's key, which a
        // program that has the item's text makes (FoldKey), as the control makes it.
        size_t i = 0, j = 0;
        const auto [control, rawTime] = inTurn(
            [&] {
                c.setRecordSource(text, {items[i++ % items.size()]});
                c.refresh();
                shownRows(c, 256);
            },
            [&] {
                const QByteArray item = FoldKey::of(items[j++ % items.size()]).toUtf8();
                sqlite3_bind_text(s, 1, item.constData(), int(item.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int(s, 2, 256);
                Raw::run(s);
            },
            int(items.size()));
        figures.push_back({what + " (refresh + rows)", control, rawTime});
        plans.push_back(
            {what, sql, native(k.bindings(KeysetQuery::Kind::First, nullptr, {}, 256))});
    }

    // What opening a register costs: a handle opened through the opener, its layout checked,
    // beside a plain program's opening, which runs the same pragmas and reads the layout for its
    // first statement. (The data controls of a thread share one handle per file.)
    {
        const double control =
            microseconds([&] { Connection c = RegisterOpener::open(path); }, 200);
        const double rawTime =
            microseconds([&] { sqlite3_close_v2(ostrel::bench::openAsAProgram(path)); }, 200);
        figures.push_back(
            {"open a handle (Connection vs a plain program's open)", control, rawTime});
    }

    // One write of a new scheduled action, committed, and its removal (so the file is left with
    // the rows it had): the layer's writer, with the order keys, against a plain INSERT.
    {
        Connection c = RegisterOpener::open(path);
        const TableDef& table = *Schema::table("ostreltable");
        const RowWriter::Values values = {{"item", "EQ-000001"},
                                          {"actionreqd", "Überprüfung"},
                                          {"period", "Monthly"},
                                          {"operative", "Ωmega Services"},
                                          {"nextdate", "2030-01-01"}};
        const double control = microseconds(
            [&] { RowWriter::remove(c, table, RowWriter::insert(c, table, values)); }, 100);
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* insert = nullptr;
        // The same values and the order keys the writer writes beside the indexed fields, bound
        // once.
        sqlite3_prepare_v2(db,
                           "INSERT INTO ostreltable (item, actionreqd, period, operative, "
                           "nextdate, item_key, actionreqd_key, operative_key) VALUES (?, ?, ?, "
                           "?, ?, ?, ?, ?)",
                           -1, &insert, nullptr);
        const QStringList texts = {"EQ-000001",
                                   "Überprüfung",
                                   "Monthly",
                                   "Ωmega Services",
                                   "2030-01-01",
                                   FoldKey::of("EQ-000001"),
                                   FoldKey::of("Überprüfung"),
                                   FoldKey::of("Ωmega Services")};
        for (int i = 0; i < texts.size(); ++i) {
            const QByteArray text = texts[i].toUtf8();
            sqlite3_bind_text(insert, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        sqlite3_stmt* remove = nullptr;
        sqlite3_prepare_v2(db, "DELETE FROM ostreltable WHERE rowid = ?", -1, &remove, nullptr);
        const double rawTime = microseconds(
            [&] {
                sqlite3_step(insert);
                sqlite3_reset(insert);
                sqlite3_bind_int64(remove, 1, sqlite3_last_insert_rowid(db));
                sqlite3_step(remove);
                sqlite3_reset(remove);
            },
            100);
        sqlite3_finalize(insert);
        sqlite3_finalize(remove);
        sqlite3_close_v2(db);
        figures.push_back({"insert + delete an action (RowWriter vs plain)", control, rawTime});
    }

    std::printf("\n  %-52s %12s %12s %8s\n", "operation", "control us", "raw us", "ratio");
    for (const Figure& f : figures)
        std::printf("  %-52s %12.2f %12.2f %8.2f\n", f.what.c_str(), f.control, f.raw,
                    f.control / f.raw);
    std::printf("\n  Query plans:");
    const int scans = printPlans(raw, plans);
    std::printf("\n  %d scan(s) of a big table\n", scans);
}

}  // namespace

int main(int argc, char** argv) {
    if (ostrel::bench::answersHelp(argc, argv, "store_bench FILE [FILE ...]")) return 0;
    QCoreApplication app(argc, argv);
    const QStringList files = app.arguments().mid(1);
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: store_bench FILE [FILE ...]\n");
        return 2;
    }
    try {
        for (const QString& f : files) benchFile(f);
    } catch (const EngineError& e) {
        std::fprintf(stderr, "store_bench: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
