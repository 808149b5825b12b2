// Writes a large register for the benchmark: reference lists, items, scheduled actions and
// history, with believable spreads of groups, sites, periods and dates around today.
//
//   make_register FILE [--items N] [--actions N] [--history N]
//
// The file gets the program's layout (DatabaseFile::create) and is then filled by plain sqlite3
// inserts in one transaction; the indexes of the three big tables (but the unique ones) are
// dropped while filling and built again at the end, which is much faster than keeping them up to
// date row by row.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/base/Clock.h"
#include "store/base/EngineError.h"
#include "store/base/ShortDate.h"
#include "store/engine/sqlite/OrderKeyFunction.h"
#include "store/layout/DatabaseFile.h"
#include "store/layout/RowKeys.h"
#include "store/schema/Schema.h"

namespace {

using Texts = std::vector<std::string>;

// Creates an empty register, fills it through one raw SQLite connection and puts its indexes back
// at the end. Filler owns that connection and its statements and turns each SQLite failure it
// checks into an exception, which main reports with exit code 1. The steps depend on their order:
// indexes are taken away before the transaction, rows go in, order keys are computed from the
// finished rows, and after the commit the indexes are built. The random generator has a fixed
// seed, while all dates are counted back from today.
const Texts groups = {"Micrometers", "Calipers", "Gauges",  "Lathes",     "Mills",
                      "Drills",      "Grinders", "Scales",  "Torque",     "Multimeters",
                      "Pressure",    "Thermal",  "Lifting", "Electrical", "Pneumatic"};
// Runs parallel to groups: main draws one index and uses it for both, so index 6 gives a Bench
// grinder in Grinders. Keep the two lists equal in length and order.
const Texts kinds = {"Micrometer 0-25mm", "Vernier caliper 150mm",
                     "Plug gauge",        "Centre lathe",
                     "Vertical mill",     "Pillar drill",
                     "Bench grinder",     "Platform scale",
                     "Torque wrench",     "Digital multimeter",
                     "Pressure gauge",    "Thermocouple",
                     "Chain hoist",       "PAT tester",
                     "Air compressor"};
const Texts departments = {"Production", "Quality",    "Maintenance", "Stores",
                           "Tool room",  "Laboratory", "Assembly",    "Despatch",
                           "Goods in",   "Welding",    "Paint shop",  "Office"};
// The order matters: the weights 85, 7, 3 and 5 in main belong to these four by position.
const Texts statuses = {"In service", "Under repair", "Quarantine", "Retired"};
const Texts actions = {"Calibrate",      "Inspect",       "Service",         "Clean",
                       "Lubricate",      "Safety check",  "PAT test",        "Replace filter",
                       "Check accuracy", "Load test",     "Visual check",    "Verify zero",
                       "Replace belts",  "Check guards",  "Electrical test", "Pressure test",
                       "Thorough exam",  "Replace seals", "Adjust",          "Functional test"};
const Texts operatives = {
    "Fitter",     "Electrician", "Calibration lab", "Quality engineer", "Operator",
    "Contractor", "Toolmaker",   "Supervisor",      "Stores clerk",     "Maintenance technician"};
const Texts methods = {
    "Manufacturer's procedure", "Gauge blocks",    "Master ring", "Visual",
    "Dead weight tester",       "Reference meter", "Load cell",   "Insulation test",
    "Torque analyser",          "Thermometer bath"};
struct Period {
    const char* name;
    int days;  // 0 stands for an empty days
    // Relative share of the scheduled actions. The weights add up to 100, so Yearly with 28 gets
    // about 28 in 100.
    int weight;
};
const std::vector<Period> periods = {
    {"Weekly", 7, 6},    {"Monthly", 30, 20},  {"Quarterly", 91, 18}, {"6 Monthly", 182, 22},
    {"Yearly", 365, 28}, {"2 Yearly", 730, 5}, {"As required", 0, 1}};

// Statements handed out by prepare stay owned by this object and are valid until it is destroyed;
// callers must not finalize them.
class Filler {
public:
    // Opened without the create flag, so the file has to exist already.
    explicit Filler(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            fail("open");
        // Without a journal nothing can be rolled back, so the file of a failed run is of no use.
        // SQLite doesn't let these journal and synchronous settings change inside a transaction,
        // so they come before main's BEGIN. A negative cache size counts in KiB, here about 400
        // MB.
        exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -400000;");
    }
    ~Filler() {
        for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
        sqlite3_close_v2(db_);
    }

    void exec(const std::string& sql) {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
    }
    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) fail(sql);
        statements_.push_back(s);
        return s;
    }
    // Positions count from 1. SQLite copies the bytes because callers pass temporaries, such as a
    // joined "SN" and number, that are gone before the step.
    void text(sqlite3_stmt* s, int i, const std::string& v) {
        sqlite3_bind_text(s, i, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
    }
    // Only for statements that return no rows, as a row counts as a failure. The reset keeps the
    // bound values, so callers bind every parameter again for each row, nulls included.
    void run(sqlite3_stmt* s) {
        if (sqlite3_step(s) != SQLITE_DONE) fail(sqlite3_sql(s));
        sqlite3_reset(s);
    }
    // The order keys of every row, which the program writes with each row.
    void writeKeys() {
        using namespace ostrel::store;
        // The updates below call this SQL function, so it must be known to the connection first.
        OrderKeyFunction::addTo(db_);
        for (const TableDef& t : Schema::tables()) {
            QStringList fields;
            for (const FieldDef& field : t.fields) fields << field.name;
            // Its columns and fields run in step: each key column is set from the field at the
            // same position, as item_key from item.
            const RowKeys keys(t, fields);
            QStringList sets;
            for (int k = 0; k < keys.columns().size(); ++k)
                sets << QString("\"%1\" = %2(\"%3\")")
                            .arg(keys.columns()[k], RowKeys::function(), keys.fields()[k]);
            // A table without order keys is passed over, since an UPDATE with nothing to set is a
            // syntax error. There is no WHERE, so every row gets its keys.
            if (!sets.isEmpty())
                exec(QString("UPDATE \"%1\" SET %2").arg(t.name, sets.join(", ")).toStdString());
        }
    }
    // The CREATE INDEX statements of a table, dropped now and returned for later; a unique
    // index stays, since the guard of a unique field looks the table's rows up by it on every
    // insert.
    std::vector<std::string> takeIndexes(const char* table) {
        // Names are gathered first and dropped after the reset, because SQLite refuses to drop an
        // index while a SELECT on the connection is still running. Indexes that SQLite made itself
        // for a constraint have no SQL text and can't be dropped, so the query leaves them out.
        std::vector<std::string> create, names;
        sqlite3_stmt* s = prepare(
            "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS "
            "NOT NULL AND sql NOT LIKE 'CREATE UNIQUE %'");
        sqlite3_bind_text(s, 1, table, -1, SQLITE_STATIC);
        while (sqlite3_step(s) == SQLITE_ROW) {
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
            create.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
        }
        sqlite3_reset(s);
        for (const std::string& n : names) exec("DROP INDEX \"" + n + "\"");
        return create;
    }

private:
    // Reads the connection's latest error, so call it straight after the failing call, before any
    // other use of the handle.
    [[noreturn]] void fail(const std::string& what) {
        throw std::runtime_error(what + ": " + sqlite3_errmsg(db_));
    }
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

std::string iso(const QDate& d) {
    return ostrel::store::ShortDate::toIso(d).toStdString();
}

// Pads to at least six digits: 42 gives EQ-000042, while 1000000 keeps all seven.
std::string itemRef(long i) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "EQ-%06ld", i);
    return buffer;
}

// The fallback applies when the name is absent or is the last argument. A value that isn't a
// number reads as 0, which means no rows of that kind.
long option(const QStringList& args, const QString& name, long fallback) {
    const int at = int(args.indexOf(name));
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toLong() : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args[1].startsWith("--")) {
        std::fprintf(stderr, "usage: make_register FILE [--items N] [--actions N] [--history N]\n");
        return 2;
    }
    const QString path = args[1];
    const long itemCount = option(args, "--items", 100000);
    const long actionCount = option(args, "--actions", 1000000);
    const long historyCount = option(args, "--history", 5000000);
    const QDate today = ostrel::store::Clock::today();

    try {
        QElapsedTimer timer;
        timer.start();
        // Comes before Filler, which only opens existing files.
        ostrel::store::DatabaseFile::create(path);
        Filler f(path);
        // Every draw comes from this one sequence, so adding, removing or moving a draw changes
        // all the rows after it.
        std::mt19937_64 random(20000805);
        const auto pick = [&random](const Texts& list) -> const std::string& {
            return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(random)];
        };
        // Gives 0 to n - 1 and needs n of at least 1, hence the std::max around counts that may be
        // 0.
        const auto below = [&random](long n) {
            return std::uniform_int_distribution<long>(0, n - 1)(random);
        };
        std::vector<int> weights;
        for (const Period& p : periods) weights.push_back(p.weight);
        // Yields an index into periods, so the weights must keep the order of that list.
        std::discrete_distribution<size_t> periodOf(weights.begin(), weights.end());

        std::vector<std::string> indexes;
        for (const char* table : {"itemtable", "ostreltable", "historytable"})
            for (std::string& s : f.takeIndexes(table)) indexes.push_back(std::move(s));
        f.exec("BEGIN");

        // The field is quoted because one of them, group, is an SQL keyword.
        const auto fillList = [&](const char* table, const char* field, const Texts& values) {
            sqlite3_stmt* s =
                f.prepare(std::string("INSERT INTO ") + table + " (\"" + field + "\") VALUES (?)");
            for (const std::string& v : values) {
                f.text(s, 1, v);
                f.run(s);
            }
        };
        fillList("grouptable", "group", groups);
        fillList("departmenttable", "department", departments);
        fillList("statustable", "status", statuses);
        fillList("actiontable", "action", actions);
        fillList("operativetable", "operative", operatives);
        fillList("methods", "method", methods);
        Texts locations;
        // Every third site is a lab: Site 3 Lab, then Site 4 Workshop.
        for (int i = 1; i <= 40; ++i)
            locations.push_back("Site " + std::to_string(i) + (i % 3 ? " Workshop" : " Lab"));
        fillList("locationtable", "location", locations);
        sqlite3_stmt* period = f.prepare("INSERT INTO periodtable (period, days) VALUES (?, ?)");
        for (const Period& p : periods) {
            f.text(period, 1, p.name);
            // No days is stored as null rather than 0. It has to be bound explicitly, or the
            // previous period's number would stay in place.
            if (p.days)
                sqlite3_bind_int(period, 2, p.days);
            else
                sqlite3_bind_null(period, 2);
            f.run(period);
        }

        sqlite3_stmt* item = f.prepare(
            "INSERT INTO itemtable (item, description, \"group\", location, datepurchased, "
            "serialno, "
            "department, status, supplier, user1, user2, memo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?)");
        std::discrete_distribution<size_t> statusOf({85, 7, 3, 5});
        // With 100,000 items the first two references are 14 and 7933. 7919 is prime, so each
        // number from 1 to the count comes up once unless the count is a multiple of 7919; then
        // references repeat.
        for (long i = 0; i < itemCount; ++i) {
            // References are issued in order but the register was typed in over years: the
            // stored order is not the item order.
            const long ref = (i * 7919 + 13) % std::max(itemCount, 1L) + 1;
            const size_t kind = size_t(below(long(kinds.size())));
            f.text(item, 1, itemRef(ref));
            f.text(item, 2, kinds[kind]);
            f.text(item, 3, groups[kind]);
            f.text(item, 4, pick(locations));
            // About one item in twenty has no purchase date; the others were bought within the
            // last 40 times 365 days.
            if (below(20) == 0)
                sqlite3_bind_null(item, 5);
            else
                f.text(item, 5, iso(today.addDays(-below(40 * 365))));
            f.text(item, 6, "SN" + std::to_string(100000 + below(900000)));
            f.text(item, 7, pick(departments));
            f.text(item, 8, statuses[statusOf(random)]);
            f.text(item, 9, "Supplier " + std::to_string(below(300)));
            // A draw other than 0 leaves the field empty, so about a quarter of the items get an
            // asset and, below, a tenth a cost centre.
            f.text(item, 10, below(4) ? "" : "Asset " + std::to_string(below(5000)));
            f.text(item, 11, below(10) ? "" : "Cost centre " + std::to_string(below(60)));
            f.text(item, 12, "");
            f.run(item);
        }

        sqlite3_stmt* scheduled = f.prepare(
            "INSERT INTO ostreltable (item, actionreqd, method, period, operative, lastdate, "
            "nextdate, "
            "results, notes, opertemp, comments) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (long i = 0; i < actionCount; ++i) {
            const Period& p = periods[periodOf(random)];
            // The last action lies up to a period and a bit ago, so about one row in eight is
            // overdue; periods without days have no due date.
            const int span = p.days ? p.days : 365;
            // For Weekly the span is 7, so the draw runs from 0 to 8 days ago and only 8 is
            // overdue, one in nine. For Yearly it runs to 417, and 52 of the 418 values are
            // overdue.
            const QDate last = today.addDays(-below(span + span / 7 + 1));
            // The numbers run from 1 to the item count, the same range the item loop gives out.
            f.text(scheduled, 1, itemRef(below(std::max(itemCount, 1L)) + 1));
            f.text(scheduled, 2, pick(actions));
            f.text(scheduled, 3, pick(methods));
            f.text(scheduled, 4, p.name);
            f.text(scheduled, 5, pick(operatives));
            f.text(scheduled, 6, iso(last));
            if (p.days)
                f.text(scheduled, 7, iso(last.addDays(p.days)));
            else
                sqlite3_bind_null(scheduled, 7);
            f.text(scheduled, 8, below(10) ? "Within limits" : "Adjusted");
            f.text(scheduled, 9, "");
            f.text(scheduled, 10, pick(operatives));
            f.text(scheduled, 11, "");
            f.run(scheduled);
        }

        sqlite3_stmt* history = f.prepare(
            "INSERT INTO historytable (item, actionreqd, date, operative, results, notes) VALUES "
            "(?, ?, ?, ?, ?, ?)");
        // Pass is listed three times to make it three in five, as pick gives each entry the same
        // chance.
        const Texts results = {"Pass", "Pass", "Pass", "Adjusted", "Fail - sent for repair"};
        // With 5,000,000 rows, row 0 is dated 3650 days ago, row 2,500,000 is 1825 days ago and
        // the last one yesterday. The product is taken before the division, since i divided by the
        // count alone would always be 0.
        for (long i = 0; i < historyCount; ++i) {
            // Appended over ten years, oldest first.
            const QDate done = today.addDays(-long(3650 - 3650 * i / std::max(historyCount, 1L)));
            f.text(history, 1, itemRef(below(std::max(itemCount, 1L)) + 1));
            f.text(history, 2, pick(actions));
            f.text(history, 3, iso(done));
            f.text(history, 4, pick(operatives));
            f.text(history, 5, pick(results));
            f.text(history, 6, below(5) ? "" : "See job card " + std::to_string(below(99999)));
            f.run(history);
        }
        // Needs all rows in place, and comes before the indexes return so that the updates don't
        // have to maintain them.
        f.writeKeys();
        f.exec("COMMIT");
        // Builds each dropped index in one pass over the finished table. Until this loop ends the
        // register lacks indexes its layout calls for.
        for (const std::string& s : indexes) f.exec(s);
        // The time runs from before the file is created until the last index is built.
        std::printf("%s: %ld items, %ld scheduled actions, %ld history rows in %.1f s\n",
                    qPrintable(path), itemCount, actionCount, historyCount,
                    timer.elapsed() / 1000.0);
    } catch (const ostrel::store::EngineError& e) {
        std::fprintf(stderr, "make_register: %s\n", qPrintable(e.text()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_register: %s\n", e.what());
        return 1;
    }
    return 0;
}
