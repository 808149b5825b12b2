// The action maintenance window on a large register: opening it, a move of the record navigator
// (the whole reposition chain), Find, Save and Do Action's Update, each beside the same
// statements run raw through the SQLite C API, on 10,000 and on 1,000,000 scheduled actions.
//
//   ostform_bench [folder [10k]]   registers are built once under folder (default
//                                  /tmp/ostrel-bench); 10k measures the small one only
//   ostform_bench folder moves N   only N navigator moves then N Finds on the 1M register, with
//                                  no timing (for an instruction profiler)
//   ostform_bench folder opens N   only N openings and closings of the form on the 1M register
//   ostform_bench folder rawmoves N  the raw statements of N moves and N Finds, for comparing
//                                  instruction counts with "moves"
//   ostform_bench folder builtmoves N  N moves with every page of the item browser built
//   ostform_bench folder saves N   N Saves of a new action; updates N: N Do Action Updates
//   ostform_bench folder writes R  R rounds of Saves and Updates, form then raw, on both registers
//
// Form figures time the handler (what runs on the click), not the painting that follows.

#include <sqlite3.h>
#include "bench/BenchHelp.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "actions/ActionForm.h"
#include "actions/RegisterActionForms.h"
#include "bench/BenchSupport.h"
#include "bench/RawTrailSeal.h"
#include "store/audit/AuditCorrections.h"
#include "store/audit/AuditVerify.h"
#include "store/base/Clock.h"
#include "store/base/FoldKey.h"
#include "store/base/ProgramIdentity.h"
#include "store/base/ShortDate.h"
#include "store/calibration/HistoryResultColumns.h"
#include "store/files/ProgramFolder.h"
#include "store/layout/DatabaseFile.h"
#include "store/layout/RegisterOpener.h"
#include "widgets/bound/DatePicker.h"
#include "widgets/bound/LookupCombo.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/Dialogs.h"

using namespace ostrel;

namespace {

using ostrel::bench::check;
using ostrel::bench::medianMs;
using ostrel::bench::Paired;
using ostrel::bench::pairedMedianMs;
using ostrel::bench::QuietDialogs;

const QDate Today(2024, 6, 1);
const char* const Periods[] = {"Weekly", "Monthly", "Quarterly", "Yearly"};
const int PeriodDays[] = {7, 30, 91, 365};
const char* const Actions[] = {"Calibrate", "Inspect", "Service", "Test", "Clean"};
const char* const Operatives[] = {"Jones", "Patel", "Smith", "Okafor"};

QString itemName(int i) {
    return QString("ITEM-%1").arg(i, 7, 10, QChar('0'));
}

// Five scheduled actions per item and five history rows per action; due dates spread over a
// year either side of today, so about half are overdue.
void buildRegister(const QString& path, int actions) {
    sqlite3* db = ostrel::bench::openForFilling(path);
    auto exec = [&](const char* sql) {
        check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db);
    };
    for (int p = 0; p < 4; ++p)
        exec(QString("insert into periodtable (period, days) values ('%1', %2)")
                 .arg(Periods[p])
                 .arg(PeriodDays[p])
                 .toUtf8()
                 .constData());
    for (const char* a : Actions)
        exec(QString("insert into actiontable (action) values ('%1')").arg(a).toUtf8().constData());
    for (const char* o : Operatives)
        exec(QString("insert into operativetable (operative) values ('%1')")
                 .arg(o)
                 .toUtf8()
                 .constData());
    exec("insert into methods (method) values ('Bench test')");

    sqlite3_stmt *item, *action, *history;
    sqlite3_prepare_v2(db,
                       "insert into itemtable (item, description, \"group\", location, department, "
                       "status) values (?, ?, 'Pumps', 'Plant', 'Works', 'In use')",
                       -1, &item, nullptr);
    sqlite3_prepare_v2(db,
                       "insert into ostreltable (item, actionreqd, method, period, operative, "
                       "lastdate, nextdate, opertemp) values (?, ?, 'Bench test', ?, ?, ?, ?, ?)",
                       -1, &action, nullptr);
    sqlite3_prepare_v2(db,
                       "insert into historytable (item, actionreqd, \"date\", operative, results) "
                       "values (?, ?, ?, ?, 'Within tolerance')",
                       -1, &history, nullptr);
    auto text = [](sqlite3_stmt* st, int pos, const QByteArray& v) {
        sqlite3_bind_text(st, pos, v.constData(), v.size(), SQLITE_TRANSIENT);
    };
    std::uint32_t lcg = 12345;
    auto rnd = [&lcg](int n) {
        lcg = lcg * 1664525u + 1013904223u;
        return int((lcg >> 8) % unsigned(n));
    };
    const int items = actions / 5;
    for (int i = 0; i < items; ++i) {
        const QByteArray name = itemName(i).toUtf8();
        text(item, 1, name);
        text(item, 2, "Item " + name);
        check(sqlite3_step(item), db);
        sqlite3_reset(item);
        for (int a = 0; a < 5; ++a) {
            const int p = rnd(4);
            const QDate next = Today.addDays(rnd(730) - 365);
            const QDate last = next.addDays(-PeriodDays[p]);
            const QByteArray op = Operatives[rnd(4)];
            text(action, 1, name);
            text(action, 2, Actions[a]);
            text(action, 3, Periods[p]);
            text(action, 4, op);
            text(action, 5, last.toString(Qt::ISODate).toUtf8());
            text(action, 6, next.toString(Qt::ISODate).toUtf8());
            text(action, 7, op);
            check(sqlite3_step(action), db);
            sqlite3_reset(action);
            for (int h = 1; h <= 5; ++h) {
                text(history, 1, name);
                text(history, 2, Actions[a]);
                text(history, 3, last.addDays(-h * PeriodDays[p]).toString(Qt::ISODate).toUtf8());
                text(history, 4, op);
                check(sqlite3_step(history), db);
                sqlite3_reset(history);
            }
        }
    }
    sqlite3_finalize(item);
    sqlite3_finalize(action);
    sqlite3_finalize(history);
    exec("commit");
    exec("analyze");
    sqlite3_close(db);
    // The filling's rows left their entries in the audit trail unsealed; the program's first
    // opening seals them, as it would a register another program filled.
    QElapsedTimer timer;
    timer.start();
    store::RegisterOpener::open(path);
    std::printf("sealed the audit trail the filling left: %.1f s\n", timer.nsecsElapsed() / 1e9);
}

// ---- The same statements, raw -------------------------------------------------------------

// The columns a plain program reads for what the form shows (the form also reads the order keys
// its keyset needs).
const char* const ActionColumns =
    "rowid,item,actionreqd,method,period,operative,lastdate,"
    "nextdate,results,notes,opertemp,comments";
const char* const HistoryColumns = "rowid,item,actionreqd,\"date\",operative,results,notes";
const char* const DetailColumns =
    "rowid,item,description,\"group\",location,datepurchased,"
    "serialno,department,status,supplier";

// A plain program's handle on the register: opened as a program opens it (without the library's
// mutex, as the program's handles of one thread are), every statement prepared once and kept, then
// bound and stepped each time, reading every column of each row (sqlite3_column_text, not copied).
class Raw {
public:
    explicit Raw(const QString& path)
        : db_(ostrel::bench::openAsAProgram(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX)) {}
    ~Raw() {
        seal_.reset();
        for (auto& [sql, st] : kept_) sqlite3_finalize(st);
        sqlite3_close(db_);
    }

    // Binds, reads up to `rows` rows (one page of a list), resets.
    int query(const QByteArray& sql, const QVariantList& values = {}, int rows = 1) {
        sqlite3_stmt* st = statement(sql);
        const int n = read(st, values, rows);
        sqlite3_reset(st);
        return n;
    }
    // Runs a statement that returns no rows.
    void exec(const QByteArray& sql, const QVariantList& values = {}) { query(sql, values, 0); }
    // The row number of the item's first action.
    qint64 rowOf(const QString& item) {
        sqlite3_stmt* st = statement("select rowid from ostreltable where item_key = ? limit 1");
        read(st, {store::FoldKey::of(item)}, 0);
        const qint64 row = sqlite3_column_int64(st, 0);
        sqlite3_reset(st);
        return row;
    }

    // The statements of Load and of a move: the next row by item, and the overdue list the
    // Update page shows (its first rows by due date).
    void firstByItem() {
        query(QByteArray("select ") + ActionColumns +
              " from ostreltable order by item_key, rowid limit 1");
    }
    void nextByItem(const QString& item) {
        query(QByteArray("select ") + ActionColumns +
                  " from ostreltable where item_key > ? order by item_key, rowid limit 1",
              {store::FoldKey::of(item)});
    }
    void seekByItem(const QString& item) {
        query(QByteArray("select ") + ActionColumns +
                  " from ostreltable where item_key >= ? order by item_key, rowid limit 1",
              {store::FoldKey::of(item)});
    }
    void overdue(const char* order = "nextdate") {
        query(QByteArray("select rowid,item,actionreqd,nextdate from ostreltable where nextdate "
                         "<= ? order by ") +
                  order + ", rowid limit ?",
              {Today.toString(Qt::ISODate), overdueRows}, overdueRows);
    }
    // The items whose last calibration failed, which the form marks on the overdue list and
    // reads again with each reading of it: every one, by the form's own statement.
    void failedItems() {
        query(
            "select h.item from calresults c join historytable h on h.id = +c.historyid where "
            "c.result = 'fail' and not exists (select 1 from calresults c2 join historytable h2 "
            "on h2.id = c2.historyid where h2.item_key = h.item_key and c2.result in ('pass', "
            "'adjusted', 'fail') and (h2.date > h.date or (h2.date = h.date and h2.id > h.id)))",
            {}, std::numeric_limits<int>::max());
    }
    // The item browser's lists for one item, once their pages are built: the item's details,
    // its history and its actions, each read whole.
    void itemLists(const QString& item) {
        const QString key = store::FoldKey::of(item);
        query(QByteArray("select ") + DetailColumns + " from itemtable where item_key = ?", {key});
        history(item);
        query(QByteArray("select ") + ActionColumns + " from ostreltable where item_key = ?", {key},
              Page);
    }
    // The history list with the marks its grid shows beside each row (its entry number, the
    // corrections that name it, its calibration's result and certificate), computed in the same
    // statement as the list computes them.
    void history(const QString& item) {
        static const QByteArray marks = [] {
            QByteArray list;
            auto columns = store::AuditCorrections::columns();
            for (auto& c : store::HistoryResultColumns::columns()) columns.push_back(c);
            for (const auto& c : columns) list += ",(" + c.expression.toUtf8() + ')';
            return list;
        }();
        query(QByteArray("select ") + HistoryColumns + marks +
                  " from historytable where item_key = ? order by item_key, actionreqd_key",
              {store::FoldKey::of(item)}, Page);
    }
    qint64 lastRow() const { return sqlite3_last_insert_rowid(db_); }

    // A write as a plain program makes it on the register, whose triggers enter every change in
    // the audit trail unsealed: one transaction, which seals the entries of its writes before
    // the commit (RawTrailSeal), naming who wrote them and through what.
    void beginWrite() {
        exec("begin immediate");
        seal_->begin();
    }
    void commitWrite() {
        seal_->seal();
        exec("commit");
    }

    static constexpr int Page = 100;
    // The rows of the overdue list the form's grid shows, and one more (whether the list goes on):
    // what a program showing the list reads of it. Taken from the form's own grid (measure()).
    static inline int overdueRows = 8;

private:
    sqlite3_stmt* statement(const QByteArray& sql) {
        sqlite3_stmt*& st = kept_[sql];
        if (!st) check(sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr), db_);
        return st;
    }
    // Binds the values (numbers as integers) and reads up to `rows` rows, every column; a
    // statement that returns no rows is stepped once.
    int read(sqlite3_stmt* st, const QVariantList& values, int rows) {
        for (int i = 0; i < values.size(); ++i) {
            if (values[i].typeId() == QMetaType::Int || values[i].typeId() == QMetaType::LongLong) {
                sqlite3_bind_int64(st, i + 1, values[i].toLongLong());
                continue;
            }
            const QByteArray v = values[i].toString().toUtf8();
            sqlite3_bind_text(st, i + 1, v.constData(), v.size(), SQLITE_TRANSIENT);
        }
        if (rows == 0) {
            check(sqlite3_step(st), db_);
            return 0;
        }
        int n = 0;
        while (n < rows && sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) sqlite3_column_text(st, c);
            ++n;
        }
        return n;
    }

    sqlite3* db_ = nullptr;
    std::map<QByteArray, sqlite3_stmt*> kept_;
    // Its statements are finalized before the handle closes (~Raw).
    std::unique_ptr<bench::RawTrailSeal> seal_ = std::make_unique<bench::RawTrailSeal>(
        db_, store::ProgramIdentity::who().toStdString(), "ostform_bench (plain sqlite3)");
};

// A move: the next row by item and the overdue list with its marks; with every page of the item
// browser built, the item's lists as well.
void rawMove(Raw& raw, const QString& item, bool everyPage) {
    raw.nextByItem(item);
    if (everyPage) raw.itemLists(item);
    raw.overdue();
    raw.failedItems();
}

// Find: the navigator refreshed (its first row) and the overdue list with its marks, the history
// of the item sought, then the seek and the overdue list and its marks again.
void rawFind(Raw& raw, const QString& found) {
    raw.firstByItem();
    raw.overdue();
    raw.failedItems();
    raw.history(found);
    raw.seekByItem(found);
    raw.overdue();
    raw.failedItems();
}

// ---- One size -----------------------------------------------------------------------------

constexpr int OpCount = 6;
struct Figures {
    double form[OpCount];
    double raw[OpCount];
    double window = 0;  // of opening: building the window's widgets, before any data
    double builtMove = 0, builtMoveRaw = 0;  // a move with every browser page built
};
const char* const OpNames[OpCount] = {"open the form", "navigator move",   "Find",
                                      "Save",          "Do Action Update", "Item Ref drop-down"};

template <typename T = QWidget>
T* child(widgets::Form* f, const char* name) {
    return f->findChild<T*>(name);
}
void click(widgets::Form* f, const char* name) {
    child<QAbstractButton>(f, name)->click();
}

// New, then a new action typed in, ready for Save.
void newAction(widgets::Form* f, const QString& item) {
    click(f, "newc");
    child<widgets::LookupCombo>(f, "DBCombo1")->setText(item);
    child<widgets::LookupCombo>(f, "DBCombo2")->setText("Inspect");
    child<widgets::LookupCombo>(f, "DBCombo3")->setText("Monthly");
    child<widgets::DatePicker>(f, "text2")->setText(store::ShortDate::format(Today));
}

// Add to History and today's date, ready for Do Action's Update.
void readyToUpdate(widgets::Form* f) {
    click(f, "addhis");
    child<widgets::DatePicker>(f, "SSDateCombo1")->setText(store::ShortDate::format(Today));
}

// What the event loop does after a handler: the shown window's layout and painting run (events a
// bench without a loop would otherwise pile up, making every later posting and deletion walk
// them), then every form closes and is deleted.
void closeAllForms(widgets::FormRegistry& registry) {
    QCoreApplication::processEvents();
    registry.closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Raw opening: a handle of its own, opened as a program opens it (the form opens the file too),
// then the statements of Load and of the first show: the first row, the first by item, the
// overdue list by item as the first show shows it (the rows its grid shows) and its marks, and
// the first rows of the lists of the drop-downs.
void rawOpen(const QString& path) {
    Raw raw(path);
    raw.query(QByteArray("select ") + ActionColumns + " from ostreltable order by rowid limit 1");
    raw.firstByItem();
    raw.query(
        "select rowid,item,actionreqd from ostreltable where nextdate <= ? order by "
        "item_key, rowid limit ?",
        {Today.toString(Qt::ISODate), Raw::overdueRows}, Raw::overdueRows);
    raw.failedItems();
    raw.query("select max(rowid) from ostreltable");
    raw.query(
        "select rowid,item,description,\"group\",location,datepurchased,serialno,department,"
        "status,supplier,user1,user2,memo from itemtable order by rowid limit 32",
        {}, 32);
    for (const char* list : {"select rowid,action from actiontable order by rowid",
                             "select rowid,period,days from periodtable order by rowid",
                             "select rowid,operative,details from operativetable order by rowid",
                             "select rowid,\"group\" from grouptable order by rowid",
                             "select rowid,method,description from methods order by rowid"})
        raw.query(list, {}, Raw::Page);
}

// The medians of 21 Saves and of 21 Do Action Updates.
struct Writes {
    double save = 0, update = 0;
};

// Save: New, then a new action typed in (not timed), then Save. Do Action's Update: a move, Add
// to History and today's date (not timed), then Update.
Writes formWrites(widgets::Form* f) {
    static int saved = 0;
    auto* next = f->findChild<QWidget*>("Data1Navigator")->findChild<QAbstractButton*>("next");
    Writes w;
    w.save = medianMs(
        21, [&] { newAction(f, QString("NEW-%1").arg(saved++)); }, [&] { click(f, "savec"); });
    w.update = medianMs(
        21,
        [&] {
            next->click();
            readyToUpdate(f);
        },
        [&] { click(f, "updatec"); });
    return w;
}

// Save: the period's days, the new action with the order keys the program writes beside the
// indexed fields (committed with its seals), the row read back and the overdue list. Do
// Action's Update on the action a move came to (the move not timed): the period's days, then in
// one transaction the history row (with its keys) and the action's new dates and results, the
// trail's entries sealed; the action read back and the overdue list.
Writes rawWrites(Raw& raw, int items) {
    static int done = 0;
    const QVariantList keys = {store::FoldKey::of("RAW-NEW"), store::FoldKey::of("Inspect"),
                               store::FoldKey::of("")};
    Writes w;
    w.save = medianMs(21, nullptr, [&] {
        raw.query("select days from periodtable where period_key = ?",
                  {store::FoldKey::of("Monthly")});
        raw.beginWrite();
        raw.exec(
            "insert into ostreltable (item, actionreqd, period, lastdate, nextdate, "
            "item_key, actionreqd_key, operative_key) values ('RAW-NEW', 'Inspect', "
            "'Monthly', '2024-06-01', '2024-07-01', ?, ?, ?)",
            keys);
        raw.commitWrite();
        raw.query(QByteArray("select ") + ActionColumns + " from ostreltable where rowid = ?",
                  {raw.lastRow()});
        raw.overdue();
        raw.failedItems();
    });
    qint64 action = 0;
    QString item;
    w.update = medianMs(
        21,
        [&] {
            item = itemName((items / 3 + done++) % items);
            action = raw.rowOf(item);
        },
        [&] {
            raw.query("select days from periodtable where period_key = ?",
                      {store::FoldKey::of("Monthly")});
            raw.beginWrite();
            raw.exec(
                "insert into historytable (item, \"date\", results, actionreqd, notes, "
                "operative, item_key, actionreqd_key) values (?, '2024-06-01', '', "
                "'Inspect', '', 'Jones', ?, ?)",
                {item, store::FoldKey::of(item), store::FoldKey::of("Inspect")});
            raw.exec(
                "update ostreltable set lastdate = '2024-06-01', nextdate = '2024-07-01', "
                "results = '', notes = '', opertemp = 'Jones' where rowid = ?",
                {action});
            raw.commitWrite();
            raw.query(QByteArray("select ") + ActionColumns + " from ostreltable where rowid = ?",
                      {action});
            raw.overdue();
            raw.failedItems();
        });
    return w;
}

Figures measure(const QString& folder, int actions) {
    const QString path = folder + "/ostrel.mdb";
    if (!QFile::exists(path)) {
        QDir().mkpath(folder);
        std::printf("building a register of %d scheduled actions in %s ...\n", actions,
                    qPrintable(folder));
        std::fflush(stdout);
        buildRegister(path, actions);
    }
    store::ProgramFolder::setPath(folder);
    Figures fig{};
    QuietDialogs dialogs;
    widgets::Dialogs::install(&dialogs);
    auto& registry = widgets::FormRegistry::instance();
    const int items = actions / 5;
    const QString middle = itemName(items / 2);
    Raw raw(path);
    auto closeForm = [&] { closeAllForms(registry); };
    // Raw reads as many rows of the overdue list as the form's grid shows (and one more).
    registry.show("ostform");
    Raw::overdueRows =
        registry.form("ostform")->findChild<QAbstractItemView*>("DBGrid5")->model()->rowCount() + 1;
    closeForm();
    std::printf("%s: the overdue grid reads %d rows\n", qPrintable(folder), Raw::overdueRows);

    // Reading operations run form and raw in turn, so that a slow spell of the machine falls on
    // both alike; openings are few milliseconds each, so enough of them are taken for a spell to
    // fall outside the median.
    Paired open = pairedMedianMs(
        41, closeForm, [&] { registry.show("ostform"); }, nullptr, [&] { rawOpen(path); });
    fig.form[0] = open.first;
    fig.raw[0] = open.second;
    actions::ActionForm* built = nullptr;
    fig.window = medianMs(
        41,
        [&] {
            delete built;
            built = nullptr;
        },
        [&] { built = new actions::ActionForm; });
    delete built;

    // Moves, Find, Save and Do Action run on the window as it opens, on its Update page: the
    // item browser's lists are read when their pages are first shown, and raw reads them only
    // for the move with every page built.
    widgets::Form* f = registry.form("ostform");
    auto* nav = f->findChild<QWidget*>("Data1Navigator");
    auto* next = nav->findChild<QAbstractButton*>("next");
    int step = 0;
    auto moves = [&](bool everyPage) {
        return pairedMedianMs(
            201, nullptr, [&] { next->click(); }, nullptr,
            [&] { rawMove(raw, itemName(step++ / 5), everyPage); });
    };
    Paired move = moves(false);
    fig.form[1] = move.first;
    fig.raw[1] = move.second;

    dialogs.findText = middle;
    Paired find = pairedMedianMs(
        51, nullptr, [&] { click(f, "findc"); }, nullptr, [&] { rawFind(raw, middle); });
    fig.form[2] = find.first;
    fig.raw[2] = find.second;

    // Once every page of the item browser was shown, each list and its grid follow every move.
    static_cast<actions::ActionForm*>(f)->control("DBGrid1");
    Paired builtMove = moves(true);
    fig.builtMove = builtMove.first;
    fig.builtMoveRaw = builtMove.second;

    // The first drop-down of Item Ref on a newly opened form lists every item; raw reads the
    // item of every row.
    Paired dropDown = pairedMedianMs(
        9,
        [&] {
            closeForm();
            registry.show("ostform");
        },
        [&] {
            auto* combo = child<widgets::LookupCombo>(registry.form("ostform"), "DBCombo1");
            combo->showPopup();
            combo->hidePopup();
        },
        nullptr, [&] { raw.query("select item from itemtable", {}, items); });
    fig.form[5] = dropDown.first;
    fig.raw[5] = dropDown.second;
    f = registry.form("ostform");

    // Writing operations run apart: a write by either handle would make the other read its
    // pages again.
    const Writes form = formWrites(f);
    closeForm();
    widgets::Dialogs::install(nullptr);
    const Writes plain = rawWrites(raw, items);
    fig.form[3] = form.save;
    fig.form[4] = form.update;
    fig.raw[3] = plain.save;
    fig.raw[4] = plain.update;
    // Both sides' entries in the audit trail are sealed and chained as the program checks them
    // (on the small register, whose trail is read whole in a moment).
    if (actions <= 10000) {
        store::Connection db = store::RegisterOpener::open(path);
        const store::AuditVerify::Findings trail = store::AuditVerify::run(db);
        std::printf("audit trail: %lld entries, %lld unsealed, %s\n", trail.entries, trail.unsealed,
                    trail.sound() ? "sound" : qPrintable(trail.problems.value(0)));
        if (!trail.sound()) std::exit(1);
    }
    return fig;
}

// Rounds of the writes alone on both registers (already built), the form's block and then raw's
// in each round, so that a slow spell of the machine falls on both sides of a round alike; the
// medians of the rounds with their spread.
void writesOnly(const QString& base, int rounds) {
    QuietDialogs dialogs;
    widgets::Dialogs::install(&dialogs);
    auto& registry = widgets::FormRegistry::instance();
    std::printf("%-6s %-16s %10s %10s %6s\n", "size", "round", "form ms", "raw ms", "x raw");
    for (const auto& [size, actions] : {std::pair{"10k", 10000}, std::pair{"1M", 1000000}}) {
        const QString folder = base + (actions == 10000 ? "/ostform-10k" : "/ostform-1m");
        store::ProgramFolder::setPath(folder);
        Raw raw(folder + "/ostrel.mdb");
        std::vector<double> ratios[2], form[2], plain[2];
        for (int r = 0; r < rounds; ++r) {
            const Writes f = formWrites(registry.show("ostform"));
            closeAllForms(registry);
            const Writes p = rawWrites(raw, actions / 5);
            const double fs[2] = {f.save, f.update}, ps[2] = {p.save, p.update};
            for (int op = 0; op < 2; ++op) {
                form[op].push_back(fs[op]);
                plain[op].push_back(ps[op]);
                ratios[op].push_back(fs[op] / ps[op]);
                std::printf("%-6s %-16s %10.3f %10.3f %6.2f\n", size,
                            qPrintable(QString("%1 %2").arg(op ? "Update" : "Save").arg(r + 1)),
                            fs[op], ps[op], fs[op] / ps[op]);
            }
        }
        for (int op = 0; op < 2; ++op) {
            for (auto* v : {&form[op], &plain[op], &ratios[op]}) std::sort(v->begin(), v->end());
            const std::size_t m = std::size_t(rounds) / 2;
            std::printf("%-6s %-16s %10.3f %10.3f %6.2f   (x raw %.2f-%.2f)\n", size,
                        op ? "Update median" : "Save median", form[op][m], plain[op][m],
                        ratios[op][m], ratios[op].front(), ratios[op].back());
        }
    }
    widgets::Dialogs::install(nullptr);
}

// What a profiling run does on an open form, N times each.
enum class Profiled { Moves, BuiltMoves, Saves, Updates };

// N moves then N Finds (on the window as it opens, or with every page of the item browser
// built: then moves only), or N Saves, or N Do Action Updates, for running under a profiler.
void formOnly(const QString& folder, Profiled what, int n) {
    store::ProgramFolder::setPath(folder);
    QuietDialogs dialogs;
    widgets::Dialogs::install(&dialogs);
    auto& registry = widgets::FormRegistry::instance();
    registry.show("ostform");
    widgets::Form* f = registry.form("ostform");
    auto* next = f->findChild<QWidget*>("Data1Navigator")->findChild<QAbstractButton*>("next");
    if (what == Profiled::BuiltMoves) static_cast<actions::ActionForm*>(f)->control("DBGrid1");
    for (int i = 0; i < n; ++i) {
        switch (what) {
            case Profiled::Moves:
            case Profiled::BuiltMoves:
                next->click();
                break;
            case Profiled::Saves:
                newAction(f, QString("PROF-%1").arg(i));
                click(f, "savec");
                break;
            case Profiled::Updates:
                next->click();
                readyToUpdate(f);
                click(f, "updatec");
                break;
        }
    }
    dialogs.findText = itemName(100000);
    if (what == Profiled::Moves)
        for (int i = 0; i < n; ++i) click(f, "findc");
    closeAllForms(registry);
    widgets::Dialogs::install(nullptr);
}

// The raw statements of N moves and N Finds.
void rawMovesOnly(const QString& folder, int n) {
    Raw raw(folder + "/ostrel.mdb");
    for (int i = 0; i < n; ++i) rawMove(raw, itemName(i / 5), false);
    for (int i = 0; i < n; ++i) rawFind(raw, itemName(100000));
}

// N openings and closings of the form, for running under a profiler.
void opensOnly(const QString& folder, int n) {
    store::ProgramFolder::setPath(folder);
    QuietDialogs dialogs;
    widgets::Dialogs::install(&dialogs);
    auto& registry = widgets::FormRegistry::instance();
    for (int i = 0; i < n; ++i) {
        registry.show("ostform");
        closeAllForms(registry);
    }
    widgets::Dialogs::install(nullptr);
}

// N first drop-downs of Item Ref, each on a newly opened form, for running under a profiler.
void dropDownsOnly(const QString& folder, int n) {
    store::ProgramFolder::setPath(folder);
    QuietDialogs dialogs;
    widgets::Dialogs::install(&dialogs);
    auto& registry = widgets::FormRegistry::instance();
    for (int i = 0; i < n; ++i) {
        auto* combo = child<widgets::LookupCombo>(registry.show("ostform"), "DBCombo1");
        combo->showPopup();
        combo->hidePopup();
        closeAllForms(registry);
    }
    widgets::Dialogs::install(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    if (ostrel::bench::answersHelp(argc, argv,
                                   "ostform_bench [FOLDER [10k | moves N | rawmoves N | opens N | "
                                   "builds N | dropdowns N | saves N | updates N | writes R]]"))
        return 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString base = argc > 1 ? QString(argv[1]) : QString("/tmp/ostrel-bench");
    store::Clock::setToday(Today);
    actions::registerActionForms(widgets::FormRegistry::instance());

    const std::pair<const char*, Profiled> profiled[] = {{"moves", Profiled::Moves},
                                                         {"builtmoves", Profiled::BuiltMoves},
                                                         {"saves", Profiled::Saves},
                                                         {"updates", Profiled::Updates}};
    for (const auto& [mode, what] : profiled)
        if (argc > 3 && QString(argv[2]) == mode) {
            formOnly(base + "/ostform-1m", what, QString(argv[3]).toInt());
            return 0;
        }
    if (argc > 3 && QString(argv[2]) == "writes") {
        writesOnly(base, QString(argv[3]).toInt());
        return 0;
    }
    if (argc > 3 &&
        QString(argv[2]) == "rawwrites") {  // raw's writes, 21 Saves and Updates a round
        Raw raw(base + "/ostform-1m/ostrel.mdb");
        for (int i = 0, n = QString(argv[3]).toInt(); i < n; ++i) rawWrites(raw, 200000);
        return 0;
    }
    if (argc > 3 && QString(argv[2]) == "rawmoves") {
        rawMovesOnly(base + "/ostform-1m", QString(argv[3]).toInt());
        return 0;
    }
    if (argc > 3 && QString(argv[2]) == "opens") {
        opensOnly(base + "/ostform-1m", QString(argv[3]).toInt());
        return 0;
    }
    if (argc > 3 && QString(argv[2]) == "builds") {  // the window's widgets alone, no data
        for (int i = 0, n = QString(argv[3]).toInt(); i < n; ++i) delete new actions::ActionForm;
        return 0;
    }
    if (argc > 3 && QString(argv[2]) == "dropdowns") {
        dropDownsOnly(base + "/ostform-1m", QString(argv[3]).toInt());
        return 0;
    }
    const bool onlySmall = argc > 2 && QString(argv[2]) == "10k";
    const Figures small = measure(base + "/ostform-10k", 10000);
    if (onlySmall) {
        std::printf("\n%-18s %10s %10s %6s\n", "median ms", "10k form", "10k raw", "x raw");
        for (int op = 0; op < OpCount; ++op)
            std::printf("%-18s %10.3f %10.3f %6.2f\n", OpNames[op], small.form[op], small.raw[op],
                        small.form[op] / small.raw[op]);
        return 0;
    }
    const Figures large = measure(base + "/ostform-1m", 1000000);

    std::printf("\n%-18s %10s %10s %6s   %10s %10s %6s   %8s\n", "median ms", "10k form", "10k raw",
                "x raw", "1M form", "1M raw", "x raw", "1M/10k");
    for (int op = 0; op < OpCount; ++op)
        std::printf("%-18s %10.3f %10.3f %6.2f   %10.3f %10.3f %6.2f   %8.2f\n", OpNames[op],
                    small.form[op], small.raw[op], small.form[op] / small.raw[op], large.form[op],
                    large.raw[op], large.form[op] / large.raw[op], large.form[op] / small.form[op]);
    std::printf(
        "\nof opening, building the window's widgets alone: %.2f ms (10k), %.2f ms (1M);\n"
        "the rest, Load and the first show with their data: %.2f ms / %.2f ms raw (10k), "
        "%.2f ms / %.2f ms raw (1M)\n",
        small.window, large.window, small.form[0] - small.window, small.raw[0],
        large.form[0] - large.window, large.raw[0]);
    std::printf(
        "a move with every page of the item browser built: %.3f ms / %.3f ms raw (%.2fx, 10k), "
        "%.3f ms / %.3f ms raw (%.2fx, 1M)\n",
        small.builtMove, small.builtMoveRaw, small.builtMove / small.builtMoveRaw, large.builtMove,
        large.builtMoveRaw, large.builtMove / large.builtMoveRaw);
    return 0;
}
