// The History list with its marks (each row's calibration result and certificate, its entry
// number and the corrections that name it, read with the rows), beside the same list without
// them and beside the same rows and values read raw through the sqlite3 C API. Run on a register
// made by make_register, e.g.
//
//     make_register /tmp/h1m.mdb --items 10000 --actions 100000 --history 1000000
//     history_bench /tmp/h1m.mdb
//
// It works on a copy beside the file (FILE.history.mdb, removed at the end), to which it adds a
// calibration result with two readings to every fourth history row (a decided one among them)
// and a correction to every 500th.

#include <sqlite3.h>
#include "bench/BenchHelp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "store/audit/AuditCorrections.h"
#include "store/calibration/HistoryResultColumns.h"
#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"
#include "store/reading/KeysetQuery.h"
#include "store/reading/SqlText.h"
#include "store/records/DataControl.h"
#include "store/records/RowSource.h"

using namespace ostrel;
using bench::check;
using store::DataControl;
using store::KeysetQuery;
using Read = store::RowSource::WindowRead;

namespace {

const QString ItemHistory =
    QStringLiteral("select * from historytable where item = ? order by item,actionreqd");
const QString AllHistory = QStringLiteral("select * from historytable");

std::vector<store::DerivedColumn> marks() {
    std::vector<store::DerivedColumn> all = store::AuditCorrections::columns();
    for (store::DerivedColumn& c : store::HistoryResultColumns::columns())
        all.push_back(std::move(c));
    return all;
}

// Calibration results, readings and corrections on the copy, written raw with the file's
// triggers off (a fixture, not a change the trail need tell).
void addMarks(const QString& path) {
    sqlite3* db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    check(sqlite3_exec(db, "pragma journal_mode=off; pragma synchronous=off; begin", nullptr,
                       nullptr, nullptr),
          db);
    sqlite3_stmt* result = nullptr;
    sqlite3_stmt* reading = nullptr;
    sqlite3_stmt* correction = nullptr;
    check(sqlite3_prepare_v2(db,
                             "insert into calresults (historyid, result, rule, certno) "
                             "select id, ?, 'guardband', 'CAL-' || id from historytable where "
                             "id % 4 = 0",
                             -1, &result, nullptr),
          db);
    check(sqlite3_prepare_v2(db,
                             "insert into readings (historyid, seq, point, nominal, unit, "
                             "tolkind, tolvalue, uncertainty, asfound, foundresult) select "
                             "historyid, ?, '10 V DC', 10, 'V', 'absolute', 0.1, 0.02, "
                             "case when id % 3 = 0 then 10.1 else 10.05 end, case when id % 3 = "
                             "0 then 'decided pass' else 'pass' end from calresults",
                             -1, &reading, nullptr),
          db);
    check(sqlite3_prepare_v2(db,
                             "insert into historycorrections (supersedes, correction, reason) "
                             "select id, id + 1, 'Typed against the wrong gauge' from "
                             "historytable where id % 500 = 0 and id + 1 <= (select max(id) "
                             "from historytable)",
                             -1, &correction, nullptr),
          db);
    sqlite3_bind_text(result, 1, "pass", -1, SQLITE_STATIC);
    check(sqlite3_step(result), db);
    for (int seq : {1, 2}) {
        sqlite3_bind_int(reading, 1, seq);
        check(sqlite3_step(reading), db);
        sqlite3_reset(reading);
    }
    check(sqlite3_step(correction), db);
    for (sqlite3_stmt* s : {result, reading, correction}) sqlite3_finalize(s);
    check(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// The keyset source the data control makes of the list's SQL, with or without the marks.
KeysetQuery::Source sourceOf(const QString& text, const QVariantList& parameters, bool marked) {
    const store::SqlQuery q = store::SqlText::parse(text);
    KeysetQuery::Source s{q.table, q.resultFields(), q.orderBy, {}, {}, false};
    if (q.where) {
        s.condition = q.conditionText();
        s.conditionValues = q.boundValues(parameters);
        if (s.orderFields.isEmpty()) s.orderFields << q.where->field;
    }
    if (marked)
        for (const store::DerivedColumn& c : marks()) s.derived << c.expression;
    return s;
}

// A statement prepared once on a plain handle; every column of every row copied into an owned
// string, as the data control reads into owned values. Gives the rows read and keeps the last
// row's key columns (its last `keys` columns) for the next page.
class RawRead {
public:
    RawRead(sqlite3* db, const QString& sql) : db_(db) {
        check(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st_, nullptr), db);
    }
    ~RawRead() { sqlite3_finalize(st_); }
    RawRead(const RawRead&) = delete;
    RawRead& operator=(const RawRead&) = delete;

    void bindText(int i, const std::string& v) {
        sqlite3_bind_text(st_, i, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
    }
    void bindInt(int i, qint64 v) { sqlite3_bind_int64(st_, i, v); }

    int run(int keys, std::vector<std::string>* lastKeys, qint64* lastRowid) {
        int rows = 0;
        std::vector<std::string> cells;
        while (sqlite3_step(st_) == SQLITE_ROW) {
            ++rows;
            const int n = sqlite3_column_count(st_);
            cells.assign(size_t(n), std::string());
            for (int c = 0; c < n; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st_, c));
                cells[size_t(c)].assign(text ? text : "", size_t(sqlite3_column_bytes(st_, c)));
            }
            if (lastRowid) *lastRowid = sqlite3_column_int64(st_, 0);
            if (lastKeys) lastKeys->assign(cells.end() - keys, cells.end());
        }
        sqlite3_reset(st_);
        return rows;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

struct Figure {
    std::string what;
    double marked;    // the data control with the marks
    double unmarked;  // the data control without them
    double raw;       // the marked rows read raw
};

}  // namespace

int main(int argc, char** argv) {
    if (bench::answersHelp(argc, argv,
                           "history_bench FILE [--bare]   (FILE made by make_register; --bare: "
                           "no results or corrections added)"))
        return 0;
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: history_bench REGISTER\n");
        return 2;
    }
    const QString original = QString::fromLocal8Bit(argv[1]);
    const QString path = original + QStringLiteral(".history.mdb");
    QFile::remove(path);
    if (!QFile::copy(original, path)) {
        std::fprintf(stderr, "can't copy %s\n", argv[1]);
        return 1;
    }
    if (!(argc > 2 && QByteArray(argv[2]) == "--bare")) addMarks(path);
    { store::Connection opened = store::RegisterOpener::open(path); }  // sealed, checked once
    sqlite3* raw = bench::openAsAProgram(path, SQLITE_OPEN_READONLY);
    store::Connection plain = store::RegisterOpener::open(path);
    const auto scalar = [&](const char* sql) {
        RawRead r(raw, QString::fromLatin1(sql));
        qint64 value = 0;
        r.run(0, nullptr, &value);
        return value;
    };
    const qint64 historyRows = scalar("select count(*) from historytable");
    const qint64 items = scalar("select count(*) from itemtable");
    std::printf("=== %s: %lld history rows, %lld with a result, %lld corrections ===\n",
                qPrintable(original), historyRows, scalar("select count(*) from calresults"),
                scalar("select count(*) from historycorrections"));
    constexpr int Runs = 7;
    std::vector<Figure> figures;

    // The list the action form reads on every move: an item's history, refreshed and read.
    {
        std::mt19937_64 random(7);
        std::vector<QString> chosen;
        for (int i = 0; i < 200; ++i)
            chosen.push_back(QString("EQ-%1").arg(
                std::uniform_int_distribution<qint64>(1, items)(random), 6, 10, QChar('0')));
        DataControl marked("Data7");
        DataControl unmarked("Data7");
        marked.setDerivedColumns(marks());
        for (DataControl* c : {&marked, &unmarked}) {
            c->setMode(DataControl::Mode::Query);
            c->setDatabaseName(path);
        }
        const auto readAll = [&](DataControl& c) {
            for (const QString& item : chosen) {
                c.setRecordSource(ItemHistory, {item});
                c.refresh();
                c.rowSource().forEachRow([](const QVariantList&) {});
            }
        };
        KeysetQuery k(plain, sourceOf(ItemHistory, {chosen.front()}, true));
        RawRead first(raw, k.sql(KeysetQuery::Kind::First, true));
        std::vector<std::string> bound;
        for (const QString& item : chosen)
            bound.push_back(store::SqlText::parse(ItemHistory)
                                .boundValues({item})
                                .front()
                                .toString()
                                .toStdString());
        const auto rawAll = [&] {
            for (const std::string& item : bound) {
                first.bindText(1, item);
                first.bindInt(2, 1024);
                first.run(0, nullptr, nullptr);
            }
        };
        std::vector<double> m, u, r;
        for (int i = 0; i < Runs; ++i) {
            m.push_back(bench::medianMs(1, [&] { readAll(marked); }));
            u.push_back(bench::medianMs(1, [&] { readAll(unmarked); }));
            r.push_back(bench::medianMs(1, rawAll));
        }
        for (auto* v : {&m, &u, &r}) std::sort(v->begin(), v->end());
        const auto per = [&](const std::vector<double>& v) {
            return v[v.size() / 2] * 1000.0 / double(chosen.size());
        };
        figures.push_back({"an item's history (refresh + rows), us", per(m), per(u), per(r)});
        std::printf(
            "spread of %d runs (ms for 200 items): marked %.1f-%.1f, unmarked %.1f-%.1f, "
            "raw %.1f-%.1f\n",
            Runs, m.front(), m.back(), u.front(), u.back(), r.front(), r.back());
    }

    // The whole history in pages of 256, as a grid over it reads ahead, end to end.
    {
        DataControl marked("Data7");
        DataControl unmarked("Data7");
        marked.setDerivedColumns(marks());
        for (DataControl* c : {&marked, &unmarked}) {
            c->setMode(DataControl::Mode::Query);
            c->setDatabaseName(path);
            c->setRecordSource(AllHistory);
            c->refresh();
        }
        const auto walk = [](DataControl& c) {
            const store::RowSource& s = c.rowSource();
            std::vector<store::ResultRow> rows = s.windowRows(Read::First, nullptr, 0, 256);
            while (rows.size() == 256) rows = s.windowRows(Read::After, &rows.back(), 0, 256);
        };
        KeysetQuery k(plain, sourceOf(AllHistory, {}, true));
        RawRead first(raw, k.sql(KeysetQuery::Kind::First, true));
        RawRead after(raw, k.sql(KeysetQuery::Kind::After, true));
        const auto rawWalk = [&] {
            qint64 last = 0;
            first.bindInt(1, 256);
            int rows = first.run(0, nullptr, &last);
            while (rows == 256) {
                after.bindInt(1, last);
                after.bindInt(2, 256);
                rows = after.run(0, nullptr, &last);
            }
        };
        std::vector<double> m, u, r;
        for (int i = 0; i < 5; ++i) {
            m.push_back(bench::medianMs(1, [&] { walk(marked); }));
            u.push_back(bench::medianMs(1, [&] { walk(unmarked); }));
            r.push_back(bench::medianMs(1, rawWalk));
        }
        for (auto* v : {&m, &u, &r}) std::sort(v->begin(), v->end());
        figures.push_back({"the whole history, pages of 256, ms", m[2], u[2], r[2]});
        std::printf("spread of 5 walks (ms): marked %.0f-%.0f, unmarked %.0f-%.0f, raw %.0f-%.0f\n",
                    m.front(), m.back(), u.front(), u.back(), r.front(), r.back());
    }

    std::printf("\n%-46s %10s %10s %10s %8s %8s\n", "list", "marked", "unmarked", "raw", "m/u",
                "m/raw");
    for (const Figure& f : figures)
        std::printf("%-46s %10.1f %10.1f %10.1f %7.2fx %7.2fx\n", f.what.c_str(), f.marked,
                    f.unmarked, f.raw, f.marked / f.unmarked, f.marked / f.raw);
    sqlite3_close(raw);
    QFile::remove(path);
    return 0;
}
