// import_bench FOLDER [--actions N] [--history N] [--jet3]: writes an old Jet register (Jet 4
// unless --jet3) with 100,000 items, N scheduled actions (1,000,000) and N history rows
// (5,000,000) into FOLDER/old.mdb, times ostrel-import's import of it into FOLDER/imported, and
// times writing the same rows with plain sqlite3 prepared statements into a new register with the
// same layout, pragmas and single transaction (FOLDER/plain). FOLDER must be empty or new.

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <functional>

#include "import/RegisterImport.h"
#include "store/base/EngineError.h"
#include "store/base/FoldKey.h"
#include "store/layout/DatabaseFile.h"
#include "store/layout/RowKeys.h"
#include "store/schema/Schema.h"
#include "tests/support/registers/JetWriter.h"

using namespace ostrel;
using test::JetWriter;
using Type = JetWriter::Type;

namespace {

// Computes three tables of rows from the row number alone, so both writers get the same data
// without holding it in memory. shapes() ties each table's columns to a fill function; writeJet
// and writePlain walk those shapes, filling one reused Row per step and mapping its texts and
// dates to columns. main keeps a fixed order: the Jet file is written first because the import
// reads it, then the import and the plain writing are timed and their ratio is printed.
constexpr int Items = 100000;
const char* const actions[] = {"Calibrate", "Inspect", "Service", "Test", "Clean"};
const char* const methods[] = {"ISO 17025", "Visual", "Bench test", "Maker's manual"};
const char* const periods[] = {"Weekly", "Monthly", "Quarterly", "Yearly", "Two-yearly", "Daily"};
const char* const operatives[] = {"J. O'Neill", "A. Smith",   "Zoë K.",   "Stores",
                                  "Lab 2",      "Contractor", "M. Brown", "QA"};

// One generated row: texts as UTF-8, dates as days from 1899-12-30 (< 0 for NULL).
struct Row {
    std::vector<std::string> texts;
    std::vector<double> dates;
};

// The remainder keeps the number within the items that itemRow writes, so a number past the end
// wraps round: item(100013) gives EQ-000013, the same as item(13).
std::string item(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "EQ-%06d", n % Items);
    return buffer;
}

const double base = JetWriter::dateValue(QDate(2016, 1, 1));

// ostreltable: item, actionreqd, method, period, operative, lastdate, nextdate, results, notes,
// opertemp, comments.
void actionRow(int i, Row& r) {
    // 13 shares no factor with 100,000, so every run of 100,000 actions touches each item once;
    // the default million gives ten per item.
    r.texts = {item(i * 13),
               actions[i % 5],
               methods[i % 4],
               periods[i % 6],
               operatives[i % 8],
               i % 3 ? "Within tolerance" : "",
               "",
               operatives[(i + 3) % 8],
               ""};
    // The last date cycles through 3650 days from base: for i = 100, 3700 % 3650 = 50, so last is
    // 2016-02-20 and the next date, 30 days on, is 2016-03-21.
    const double last = base + (i * 37) % 3650;
    r.dates = {last, last + 30};
}

// historytable: item, actionreqd, date, operative, results, notes.
void historyRow(int i, Row& r) {
    r.texts = {item(i * 7919), actions[i % 5], operatives[i % 8], "Pass", i % 5 ? "" : "Adjusted"};
    r.dates = {base + (i * 11) % 3650};
}

// itemtable: item, description, group, location, serialno, department, status, user1, user2
// (and datepurchased).
void itemRow(int i, Row& r) {
    r.texts = {item(i),   "Pressure gauge", "Gauges", "Bay 1", "SN" + std::to_string(i),
               "Quality", "In use",         "",       ""};
    // Runs from 1000 to 101 days before base, so each purchase comes before the earliest date an
    // action or history row can have.
    r.dates = {base - 1000 + i % 900};
}

// Describes one table for both writers. columns and order run in parallel and must have the same
// length, and fill has to set as many texts and dates as order refers to, since neither writer
// checks the indexes.
struct TableShape {
    const char* name;
    std::vector<JetWriter::Column> columns;
    // In ostreltable, -1 stands for dates[0] (lastdate) and -2 for dates[1] (nextdate); 0 can't
    // mark a date because it is the first text.
    std::vector<int> order;  // per column: text index, or -1 - date index
    std::function<void(int, Row&)> fill;
    int rows;
};

std::vector<TableShape> shapes(int actionCount, int historyCount) {
    return {
        {"itemtable",
         {{"item", Type::Text, 30},
          {"description", Type::Text, 50},
          {"group", Type::Text, 15},
          {"location", Type::Text, 25},
          {"datepurchased", Type::DateTime},
          {"serialno", Type::Text, 30},
          {"department", Type::Text, 25},
          {"status", Type::Text, 25},
          {"user1", Type::Text, 25},
          {"user2", Type::Text, 25}},
         {0, 1, 2, 3, -1, 4, 5, 6, 7, 8},
         itemRow,
         Items},
        {"ostreltable",
         {{"item", Type::Text, 30},
          {"actionreqd", Type::Text, 50},
          {"method", Type::Text, 50},
          {"period", Type::Text, 25},
          {"operative", Type::Text, 30},
          {"lastdate", Type::DateTime},
          {"nextdate", Type::DateTime},
          {"results", Type::Text, 100},
          {"notes", Type::Text, 100},
          {"opertemp", Type::Text, 30},
          {"comments", Type::Memo}},
         {0, 1, 2, 3, 4, -1, -2, 5, 6, 7, 8},
         actionRow,
         actionCount},
        {"historytable",
         {{"item", Type::Text, 30},
          {"actionreqd", Type::Text, 50},
          {"date", Type::DateTime},
          {"operative", Type::Text, 30},
          {"results", Type::Text, 100},
          {"notes", Type::Text, 100}},
         {0, 1, -1, 2, 3, 4},
         historyRow,
         historyCount},
    };
}

double seconds(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

// Turns each row into a QVariant list in column order, with dates staying plain day numbers. Each
// fill replaces both vectors of r whole, so nothing of the previous row or table is left over.
void writeJet(const QString& path, JetWriter::Version version,
              const std::vector<TableShape>& tables) {
    JetWriter writer(path, version);
    Row r;
    for (const TableShape& t : tables) {
        const int id = writer.addTable(QString::fromLatin1(t.name), t.columns);
        QVariantList values;
        for (int i = 0; i < t.rows; ++i) {
            t.fill(i, r);
            values.clear();
            for (int o : t.order)
                values << (o >= 0 ? QVariant(QString::fromStdString(r.texts[size_t(o)]))
                                  : QVariant(r.dates[size_t(-1 - o)]));
            writer.addRow(id, values);
        }
    }
    writer.finish();
}

// Done and row count as success too, so the result of sqlite3_step can go through the same check.
// A failure ends the process here, past the catch blocks of main.
void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The same rows through the plain sqlite3 C API: one prepared insert per table, texts bound as
// UTF-8, dates as ISO text, with the order keys of the indexed text fields (the program's key of
// each text), in one transaction on a handle set up as the import's.
void writePlain(const QString& path, const std::vector<TableShape>& tables) {
    store::DatabaseFile::create(path);
    sqlite3* db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db);
    check(sqlite3_exec(db,
                       "pragma journal_mode = delete; pragma synchronous = full; pragma "
                       "cache_size = -262144; begin",
                       nullptr, nullptr, nullptr),
          db);
    Row r;
    for (const TableShape& t : tables) {
        std::string names;
        std::string marks;
        QStringList fields;
        std::vector<int> textOf;  // per field: its text's index in the generated row
        for (size_t c = 0; c < t.columns.size(); ++c) {
            const JetWriter::Column& column = t.columns[c];
            if (column.type == Type::Memo)
                continue;  // the import writes '' there; so does the default
            names += (names.empty() ? "\"" : ", \"") + column.name.toStdString() + "\"";
            marks += marks.empty() ? "?" : ", ?";
            fields << column.name;
            textOf.push_back(t.order[c]);
        }
        // The order keys the import writes with each row, beside the indexed text fields.
        const store::RowKeys keys(*store::Schema::table(QString::fromLatin1(t.name)), fields);
        std::vector<size_t> keyed;  // the texts whose keys are written, in the keys' order
        for (int k = 0; k < keys.columns().size(); ++k) {
            names += ", \"" + keys.columns()[k].toStdString() + "\"";
            marks += ", ?";
            keyed.push_back(size_t(textOf[size_t(fields.indexOf(keys.fields()[k]))]));
        }
        const std::string sql =
            "insert into \"" + std::string(t.name) + "\" (" + names + ") values (" + marks + ")";
        sqlite3_stmt* st = nullptr;
        check(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), db);
        for (int i = 0; i < t.rows; ++i) {
            t.fill(i, r);
            int p = 1;
            for (size_t c = 0; c < t.columns.size(); ++c) {
                if (t.columns[c].type == Type::Memo) continue;
                const int o = t.order[c];
                if (o >= 0) {
                    const std::string& s = r.texts[size_t(o)];
                    sqlite3_bind_text(st, p++, s.data(), int(s.size()), SQLITE_TRANSIENT);
                } else {
                    const QByteArray iso = QDate(1899, 12, 30)
                                               .addDays(qint64(r.dates[size_t(-1 - o)]))
                                               .toString(Qt::ISODate)
                                               .toLatin1();
                    sqlite3_bind_text(st, p++, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
                }
            }
            for (const size_t text : keyed) {
                const std::string& s = r.texts[text];
                const QByteArray key =
                    store::FoldKey::of(QString::fromUtf8(s.data(), qsizetype(s.size()))).toUtf8();
                sqlite3_bind_text(st, p++, key.constData(), int(key.size()), SQLITE_TRANSIENT);
            }
            check(sqlite3_step(st), db);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    check(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int actionCount = 1000000;
    int historyCount = 5000000;
    JetWriter::Version version = JetWriter::Version::Jet4;
    QString folder;
    for (int i = 0; i < args.size(); ++i) {
        // A word that is no option is taken as the folder, the last one winning. A count that is
        // no number becomes 0 through toInt, which leaves that table empty.
        if (args[i] == "--actions" && i + 1 < args.size())
            actionCount = args[++i].toInt();
        else if (args[i] == "--history" && i + 1 < args.size())
            historyCount = args[++i].toInt();
        else if (args[i] == "--jet3")
            version = JetWriter::Version::Jet3;
        else
            folder = args[i];
    }
    if (folder.isEmpty()) {
        std::fprintf(stderr, "usage: import_bench FOLDER [--actions N] [--history N] [--jet3]\n");
        return 2;
    }
    QDir().mkpath(folder + "/plain");
    const auto tables = shapes(actionCount, historyCount);
    const QString old = folder + "/old.mdb";
    const qint64 rows = qint64(Items) + actionCount + historyCount;
    try {
        QElapsedTimer t;
        t.start();
        writeJet(old, version, tables);
        std::printf("Jet %d file: %lld rows, %.0f MB, written in %.1f s\n",
                    version == JetWriter::Version::Jet3 ? 3 : 4, rows,
                    double(QFileInfo(old).size()) / 1e6, seconds(t));
        std::fflush(stdout);

        t.restart();
        const auto report = import::RegisterImport::run(old, folder + "/imported");
        const double imported = seconds(t);
        // The rate counts all source rows, refused ones included, so it has the same basis as the
        // plain writer's.
        std::printf("import:        %.1f s (%.0f rows/s), %lld rows imported, %lld refused\n",
                    imported, double(rows) / imported, report.imported, report.refusedRows);
        std::fflush(stdout);

        t.restart();
        writePlain(folder + "/plain/ostrel.mdb", tables);
        const double plain = seconds(t);
        std::printf("plain sqlite3: %.1f s (%.0f rows/s)\n", plain, double(rows) / plain);
        // Above 1 the import is the slower: 60 s against 40 s prints 1.50.
        std::printf("import / plain sqlite3: %.2f\n", imported / plain);
    } catch (const store::EngineError& e) {
        std::fprintf(stderr, "import_bench: %s\n", qUtf8Printable(e.text()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "import_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
