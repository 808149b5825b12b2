// Calibrations with readings on a large register, each beside what a plain program does:
//  - Do Action with 20 readings (DoneActionStore: the history row, its readings and result, the
//    scheduled action's new dates, in one transaction) beside the same statements through the
//    SQLite C API, prepared once, in one transaction, on a register of 1M scheduled actions;
//  - the certificate of one history row, counted and its first page drawn as the preview does;
//  - the list of failed and indeterminate calibrations over one year of 20k and of 200k history
//    rows, whose ratio says how the report grows.
//
//   calibration_bench REGISTER [folder]   REGISTER: a make_register file (1M actions); folder
//                                         (default /tmp/ostrel-calbench) keeps the two registers
//                                         of the failed-calibrations list between runs
//
// REGISTER is written to (history rows and readings are added); use a copy.

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "actions/DoneActionStore.h"
#include "bench/BenchHelp.h"
#include "bench/BenchSupport.h"
#include "bench/RawTrailSeal.h"
#include "reports/definition/ReportDefinitionReader.h"
#include "reports/layout/ProducedReport.h"
#include "reports/rows/CalibrationRows.h"
#include "store/audit/AuditVerify.h"
#include "store/base/FoldKey.h"
#include "store/base/ProgramIdentity.h"
#include "store/calibration/CalibrationResult.h"
#include "store/calibration/CalibrationStore.h"
#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"

using namespace ostrel;

namespace {

using bench::check;
using store::DecisionRule;
using store::PointReading;
using store::TestPoint;

constexpr int Points = 20;
constexpr int Runs = 31;

// Readings of a calibration that passes. (One found out of tolerance and adjusted also opens the
// impact review of what the instrument may have affected, work the raw side has no statements
// for; traceability_bench measures it.)
std::vector<PointReading> readings(int run) {
    std::vector<PointReading> all;
    for (int i = 0; i < Points; ++i) {
        TestPoint p;
        p.name = QStringLiteral("%1 V DC").arg(i + 1);
        p.nominal = i + 1;
        p.unit = QStringLiteral("V");
        p.tolerance = {.kind = store::Tolerance::Kind::Absolute, .amount = 0.01 * (i + 1)};
        p.uncertainty = 0.002 * (i + 1);
        p.coverage = 2;
        const double found = p.nominal + 0.001 * i + 0.0001 * (run % 7);
        all.push_back({p, found, std::nullopt, {}});
    }
    return all;
}

// The scheduled action `row` as the form reads it: every field but the key.
actions::DoneAction doneAction(store::Connection& db, qint64 row, int run) {
    auto st = db.prepare(QStringLiteral(
        "SELECT item, actionreqd, method, period, operative, lastdate, nextdate, results, notes, "
        "opertemp, comments FROM ostreltable WHERE id = ?"));
    st->bind(1, row);
    if (!st->step()) std::exit(2);
    const char* names[] = {"item",     "actionreqd", "method", "period",   "operative", "lastdate",
                           "nextdate", "results",    "notes",  "opertemp", "comments"};
    actions::DoneAction d;
    for (int c = 0; c < 11; ++c) d.actionAsRead.emplace_back(names[c], st->value(c));
    d.item = st->value(0);
    d.actionreqd = st->value(1);
    d.date = QStringLiteral("2024-06-01");
    d.results = QStringLiteral("Calibration passed");
    d.notes = QString();
    d.operative = QStringLiteral("Patel");
    d.actionRow = row;
    d.lastdate = d.date;
    d.nextdate = QStringLiteral("2025-06-01");
    d.opertemp = d.operative;
    d.readings = readings(run);
    d.decisionRule = DecisionRule::Kind::GuardBand;
    return d;
}

// The same rows through the C API: statements prepared once, one transaction, the same columns
// and keys written, the scheduled action written only over the row as read, and the audit
// trail's entries the file's triggers write for them sealed in the same transaction, as the
// program seals its own (RawTrailSeal): the same result in the file.
class Raw {
public:
    explicit Raw(const QString& path)
        : db_(bench::openAsAProgram(path)),
          seal_(db_, store::ProgramIdentity::who().toStdString(),
                store::ProgramIdentity::through().toStdString()) {
        sqlite3_exec(db_, "pragma foreign_keys = on", nullptr, nullptr, nullptr);
        prepare(&history_,
                "insert into historytable (item, date, results, actionreqd, notes, operative, "
                "item_key, actionreqd_key) values (?, ?, ?, ?, ?, ?, ?, ?)");
        prepare(&reading_,
                "insert into readings (historyid, seq, point, nominal, unit, tolkind, tolvalue, "
                "span, lower, upper, uncertainty, coverage, asfound, asleft, reason, foundresult, "
                "leftresult) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        prepare(&result_,
                "insert into calresults (historyid, result, rule, certno) values (?, ?, ?, ?)");
        prepare(&action_,
                "update ostreltable set lastdate = ?, nextdate = ?, results = ?, notes = ?, "
                "opertemp = ? where id = ? and item is ? and actionreqd is ? and method is ? and "
                "period is ? and operative is ? and lastdate is ? and nextdate is ? and results "
                "is ? and notes is ? and opertemp is ? and comments is ?");
    }
    ~Raw() {
        for (sqlite3_stmt* st : {history_, reading_, result_, action_}) sqlite3_finalize(st);
        sqlite3_close_v2(db_);  // closes once the seal's statements are finalized
    }

    void store(const actions::DoneAction& d) {
        exec("begin immediate");
        seal_.begin();
        int at = 0;
        for (const QVariant& v : {d.item, d.date, d.results, d.actionreqd, d.notes, d.operative})
            text(history_, ++at, v);
        text(history_, 7, store::FoldKey::of(d.item.toString()));
        text(history_, 8, store::FoldKey::of(d.actionreqd.toString()));
        step(history_);
        const qint64 id = sqlite3_last_insert_rowid(db_);
        const auto result = store::CalibrationResult::of(d.decisionRule, d.readings);
        int seq = 0;
        for (const PointReading& r : d.readings) {
            const TestPoint& p = r.point;
            sqlite3_bind_int64(reading_, 1, id);
            sqlite3_bind_int(reading_, 2, ++seq);
            text(reading_, 3, p.name);
            sqlite3_bind_double(reading_, 4, p.nominal);
            text(reading_, 5, p.unit);
            text(reading_, 6, QStringLiteral("abs"));
            sqlite3_bind_double(reading_, 7, p.tolerance.amount);
            sqlite3_bind_null(reading_, 8);
            sqlite3_bind_null(reading_, 9);
            sqlite3_bind_null(reading_, 10);
            sqlite3_bind_double(reading_, 11, *p.uncertainty);
            sqlite3_bind_double(reading_, 12, *p.coverage);
            sqlite3_bind_double(reading_, 13, *r.asFound);
            if (r.asLeft)
                sqlite3_bind_double(reading_, 14, *r.asLeft);
            else
                sqlite3_bind_null(reading_, 14);
            text(reading_, 15, r.reason);
            text(reading_, 16, DecisionRule::verdictName(*r.asFoundVerdict(d.decisionRule)));
            text(reading_, 17,
                 r.asLeft ? DecisionRule::verdictName(*r.finalVerdict(d.decisionRule)) : "");
            step(reading_);
        }
        sqlite3_bind_int64(result_, 1, id);
        text(result_, 2, store::CalibrationResult::name(*result));
        text(result_, 3, DecisionRule::name(d.decisionRule));
        text(result_, 4, store::CalibrationStore::derivedCertificateNumber(id));
        step(result_);
        at = 0;
        for (const QVariant& v : {d.lastdate, d.nextdate, d.results, d.notes, d.opertemp})
            text(action_, ++at, v);
        sqlite3_bind_int64(action_, ++at, d.actionRow);
        for (const auto& [name, value] : d.actionAsRead) text(action_, ++at, value);
        step(action_);
        if (sqlite3_changes(db_) != 1) std::exit(3);
        seal_.seal();
        exec("commit");
    }

private:
    void prepare(sqlite3_stmt** st, const char* sql) {
        check(sqlite3_prepare_v2(db_, sql, -1, st, nullptr), db_);
    }
    void exec(const char* sql) { check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), db_); }
    void step(sqlite3_stmt* st) {
        check(sqlite3_step(st), db_);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    static void text(sqlite3_stmt* st, int at, const QVariant& v) {
        if (v.isNull()) {
            sqlite3_bind_null(st, at);
            return;
        }
        const QByteArray bytes = v.toString().toUtf8();
        sqlite3_bind_text(st, at, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
    }

    sqlite3* db_ = nullptr;
    bench::RawTrailSeal seal_;
    sqlite3_stmt *history_ = nullptr, *reading_ = nullptr, *result_ = nullptr, *action_ = nullptr;
};

// A register of `rows` history rows over the year before 2024-06-01, each with a calibration's
// result: one in ten failed, one in twenty indeterminate.
void buildResults(const QString& path, int rows) {
    sqlite3* db = bench::openForFilling(path);
    sqlite3_stmt *history, *result;
    check(sqlite3_prepare_v2(db,
                             "insert into historytable (id, item, actionreqd, date, operative, "
                             "results, item_key, actionreqd_key) values (?, ?, 'Calibrate', ?, "
                             "'Patel', 'Checked', ?, ?)",
                             -1, &history, nullptr),
          db);
    check(sqlite3_prepare_v2(db,
                             "insert into calresults (historyid, result, rule, certno) values "
                             "(?, ?, 'guardband', ?)",
                             -1, &result, nullptr),
          db);
    const QByteArray action = store::FoldKey::of("Calibrate").toUtf8();
    for (int i = 1; i <= rows; ++i) {
        const QByteArray item = QString("ITEM-%1").arg(i % 5000, 5, 10, QChar('0')).toUtf8();
        const QByteArray key = store::FoldKey::of(QString::fromUtf8(item)).toUtf8();
        const QByteArray date =
            QDate(2024, 6, 1).addDays(-(i % 365)).toString(Qt::ISODate).toUtf8();
        sqlite3_bind_int(history, 1, i);
        sqlite3_bind_text(history, 2, item.constData(), item.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(history, 3, date.constData(), date.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(history, 4, key.constData(), key.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(history, 5, action.constData(), action.size(), SQLITE_TRANSIENT);
        check(sqlite3_step(history), db);
        sqlite3_reset(history);
        const char* r = i % 10 == 0 ? "fail" : i % 20 == 5 ? "indeterminate" : "pass";
        const QByteArray cert = QString("CAL-%1").arg(i, 6, 10, QChar('0')).toUtf8();
        sqlite3_bind_int(result, 1, i);
        sqlite3_bind_text(result, 2, r, -1, SQLITE_STATIC);
        sqlite3_bind_text(result, 3, cert.constData(), cert.size(), SQLITE_TRANSIENT);
        check(sqlite3_step(result), db);
        sqlite3_reset(result);
    }
    sqlite3_finalize(history);
    sqlite3_finalize(result);
    check(sqlite3_exec(db, "commit; analyze", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

reports::ReportDefinition definition(int number) {
    return reports::ReportDefinitionReader::read(
        QStringLiteral(OSTREL_SOURCE_DIR "/reports/definitions/report%1.rpt").arg(number));
}

// A report as the preview shows it: the counting pass, then its first page drawn.
double preview(const QString& path, const reports::ReportScope& scope, int number) {
    return bench::medianMs(9, [&] {
        reports::ProducedReport report(definition(number), path, QDate(2024, 6, 1), scope);
        const int pages = report.countPages();
        report.pageImages(0, 0, 1.0, {pages, {}});
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (ostrel::bench::answersHelp(argc, argv, "calibration_bench REGISTER [FOLDER]")) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: calibration_bench REGISTER [folder]\n");
        return 1;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : "/tmp/ostrel-calbench";
    QDir().mkpath(folder);

    // Do Action with 20 readings: the store and the raw statements in turn, each on an action
    // of its own, read as the form reads it beforehand.
    store::Connection reader = store::RegisterOpener::open(path);
    actions::DoneActionStore doneStore(path);
    Raw raw(path);
    qint64 next = 1000;
    actions::DoneAction formDone, rawDone;
    int run = 0;
    const bench::Paired done = bench::pairedMedianMs(
        Runs, [&] { formDone = doneAction(reader, next += 7919, ++run); },
        [&] { doneStore.store(formDone); },
        [&] { rawDone = doneAction(reader, next += 7919, run); }, [&] { raw.store(rawDone); });
    std::printf("Do Action with %d readings, 1M actions: %.3f ms, raw %.3f ms, ratio %.2f\n",
                Points, done.first, done.second, done.first / done.second);
    {
        // Both sides sealed what they wrote: the chain holds over the entries of both.
        const auto found = store::AuditVerify::run(reader);
        std::printf("  the audit trail after both (%lld entries): %s\n", found.entries,
                    found.sound() ? "sound" : qPrintable(found.problems.value(0)));
    }

    // The certificate of the last history row written by the store.
    auto lastWritten = reader.prepare("select max(historyid) from calresults");
    lastWritten->step();
    reports::ReportScope certificate;
    certificate.historyRow = lastWritten->int64(0);
    std::printf("Certificate preview (count + first page), 1M actions: %.2f ms\n",
                preview(path, certificate, 18));
    {
        reports::ProducedReport report(definition(18), path, QDate(2024, 6, 1), certificate);
        std::printf("  of which the counting pass: %.2f ms, the first page drawn: %.2f ms\n",
                    bench::medianMs(9, [&] { report.countPages(); }), bench::medianMs(9, [&] {
                        report.pageImages(0, 0, 1.0, {1, {}});
                    }));
    }
    std::printf("  of which reading the certificate's rows: %.2f ms\n", bench::medianMs(9, [&] {
                    reports::CalibrationRows::certificate(path, *certificate.historyRow);
                }));
    // What two of those passes cost before they read a row: opening the register read-only.
    std::printf("  of which opening the register read-only, once: %.2f ms\n",
                bench::medianMs(9, [&] {
                    store::RegisterOpener::open(path, store::Connection::Access::ReadOnly);
                }));

    // The failed calibrations over one year of 20k and of 200k history rows.
    reports::ReportScope year;
    year.from = QDate(2023, 6, 2);
    year.to = QDate(2024, 6, 1);
    double times[2];
    const int sizes[2] = {20000, 200000};
    for (int i = 0; i < 2; ++i) {
        const QString file = folder + QStringLiteral("/results%1.mdb").arg(sizes[i]);
        if (!QFile::exists(file)) buildResults(file, sizes[i]);
        times[i] = bench::medianMs(5, [&] {
            reports::ProducedReport report(definition(19), file, QDate(2024, 6, 1), year);
            report.countPages();
        });
        std::printf("Failed calibrations, one year of %d history rows (count pass): %.1f ms\n",
                    sizes[i], times[i]);
    }
    std::printf("Growth for 10x the rows: %.2fx\n", times[1] / times[0]);
    return 0;
}
