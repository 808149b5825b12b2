// The audit trail's report as the reports form offers it: Audit Trail opens a window where the
// user picks the days, the table and the user; Show lists the entries, Preview runs the report
// of the same entries, Export CSV... saves them. Read from the window, the report's pages and the
// saved file as the user meets them.

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "reports/RegisterReportForms.h"
#include "store/audit/AuditReasons.h"
#include "store/base/ProgramIdentity.h"
#include "store/schema/Schema.h"
#include "store/writing/RowWriter.h"
#include "tests/reports/RecordingViewer.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/doubles/FakeMainMenu.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/doubles/ScriptedFileDialogs.h"
#include "tests/support/forms/CsvReader.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"

using namespace ostrel;
using test::ReportFixture;
using widgets::FormRegistry;

namespace {

QDate utcToday() {
    return QDateTime::currentDateTimeUtc().date();
}

// The Audit Trail window, opened from the reports form as a user does.
widgets::Form* openTrailWindow() {
    auto& registry = FormRegistry::instance();
    registry.closeAll();
    registry.clearFactories();
    test::registerFakeMainMenu(registry, {QStringLiteral("reportsform")});
    reports::registerReportForms(registry);
    registry.show(FormRegistry::mainMenuName());
    widgets::Form* reports = registry.show(QStringLiteral("reportsform"));
    reports->findChild<QPushButton*>("report20")->click();
    return registry.form(QStringLiteral("audittrailform"));
}

// The window's list as shown, every column but the time of each line.
QStringList shownLines(widgets::Form* window) {
    auto* view = window->findChild<QTableView*>("auditEntries");
    QStringList lines;
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c < view->model()->columnCount(); ++c)
            cells << view->model()->index(r, c).data().toString();
        lines << cells.join('|');
    }
    return lines;
}

void choose(widgets::Form* window, int fromDays, int toDays, const QString& table,
            const QString& user) {
    window->findChild<QLineEdit*>("auditFrom")
        ->setText(store::ShortDate::format(utcToday().addDays(fromDays)));
    window->findChild<QLineEdit*>("auditTo")->setText(
        store::ShortDate::format(utcToday().addDays(toDays)));
    auto* tables = window->findChild<QComboBox*>("auditTable");
    tables->setCurrentIndex(table.isEmpty() ? 0 : tables->findText(table));
    window->findChild<QLineEdit*>("auditUser")->setText(user);
}

}  // namespace

class AuditTrailReportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void entriesOfTheChoice_data();
    void entriesOfTheChoice();
    void aLongListReadsOnAsItScrolls();
    void aDateThatIsNoDateIsSaidOnce();

private:
    std::unique_ptr<ReportFixture> fixture_;
    QString who_, through_;
    qint64 group_ = 0;
};

// This program adds a group and renames it, then moves the due date of an action, giving the
// reason the register keeps beside the move.
void AuditTrailReportTest::init() {
    fixture_ = std::make_unique<ReportFixture>();
    store::Connection& db = fixture_->folder.db();
    using store::RowWriter;
    using store::Schema;
    group_ = RowWriter::insert(db, *Schema::table("grouptable"), {{"group", "Gauges"}});
    RowWriter::update(db, *Schema::table("grouptable"), group_, {{"group", "Scales, fine"}});
    const qint64 action = RowWriter::insert(
        db, *Schema::table("ostreltable"),
        {{"item", "P-1"}, {"actionreqd", "Calibrate"}, {"nextdate", "2024-02-01"}});
    db.transaction([&] {
        RowWriter::update(db, *Schema::table("ostreltable"), action, {{"nextdate", "2024-03-01"}});
        store::AuditReasons::keep(db, "ostreltable", action, "Supplier's visit moved");
    });
    who_ = db.onServer() ? fixture_->folder.scalar("select current_user").toString()
                         : store::ProgramIdentity::who();
    through_ = store::ProgramIdentity::through();
}

void AuditTrailReportTest::cleanup() {
    FormRegistry::instance().closeAll();
    fixture_.reset();
}

void AuditTrailReportTest::entriesOfTheChoice_data() {
    QTest::addColumn<int>("fromDays");
    QTest::addColumn<int>("toDays");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("byThisUser");       // else by everybody
    QTest::addColumn<QStringList>("expected");  // table|What|Changes|Reason
    const QStringList group{"grouptable|added|group: Gauges|",
                            "grouptable|changed|group: Gauges -> Scales, fine|"};
    const QString moved =
        "ostreltable|changed|nextdate: 2024-02-01 -> 2024-03-01|Supplier's visit moved";
    QTest::newRow("one table") << -1 << 0 << "grouptable" << false << group;
    QTest::newRow("one table, by this user") << 0 << 0 << "grouptable" << true << group;
    QTest::newRow("the moves of due dates") << 0 << 1 << "ostreltable" << false
                                            << QStringList{
                                                   "ostreltable|added|item: P-1; "
                                                   "actionreqd: Calibrate; nextdate: "
                                                   "2024-02-01|",
                                                   moved};
    QTest::newRow("days before today") << -30 << -1 << QString() << false << QStringList{};
}

void AuditTrailReportTest::entriesOfTheChoice() {
    QFETCH(int, fromDays);
    QFETCH(int, toDays);
    QFETCH(QString, table);
    QFETCH(bool, byThisUser);
    QFETCH(QStringList, expected);
    test::RecordingViewer viewer;
    test::ScriptedDialogs dialogs;
    test::ScriptedFileDialogs files;
    widgets::Form* window = openTrailWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("Audit Trail"));
    choose(window, fromDays, toDays, table, byThisUser ? who_ : QString());
    window->findChild<QPushButton*>("auditShow")->click();

    // The list: who, through what, the row's table and key, what was done, the changes, the
    // reason; and how many.
    const QStringList lines = shownLines(window);
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split('|');
        QCOMPARE(cells.mid(0, 2), QStringList({who_, through_}));
        QCOMPARE(QStringList({cells[2], cells[4], cells[5], cells[6]}).join('|'), expected[i]);
    }
    QCOMPARE(window->findChild<QLabel*>("auditCount")->text(),
             QString("%1 entries").arg(expected.size()));

    // Preview: the report of the same entries, in the same order.
    window->findChild<QPushButton*>("auditPreview")->click();
    QCOMPARE(viewer.shown.size(), size_t(1));
    QVERIFY(dialogs.shown().empty());
    const QString pages = viewer.shown.front()->text();
    QVERIFY(pages.contains("Audit Trail"));
    QStringList printed;
    for (const QString& line : pages.split('\n'))
        if (line.contains(" | " + who_ + " | ")) printed << line;
    QCOMPARE(printed.size(), expected.size());
    for (int i = 0; i < printed.size(); ++i) {
        const QStringList cells = printed[i].split(" | ");
        QCOMPARE(cells.mid(1), lines[i].split('|'));
    }

    // Export CSV...: a header of the list's captions, then the same entries with their times.
    const QString path = fixture_->file("trail.csv");
    files.answer(path);
    window->findChild<QPushButton*>("auditExport")->click();
    QVERIFY(dialogs.shown().empty());
    QCOMPARE(files.suggested(), QStringList{"Audit Trail.csv"});
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const auto csv = test::readCsv(saved.readAll());
    QVERIFY(csv);
    QCOMPARE(csv->size(), expected.size() + 1);
    QCOMPARE(csv->front(), QStringList({"When (UTC)", "Who", "Through", "Table", "Row", "What",
                                        "Changes", "Reason"}));
    auto* view = window->findChild<QTableView*>("auditEntries");
    for (int i = 0; i < lines.size(); ++i) {
        QCOMPARE(csv->at(i + 1).mid(1), lines[i].split('|'));
        QCOMPARE(csv->at(i + 1).front(), view->model()->index(i, 0).data().toString());
        QVERIFY2(QRegularExpression("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$")
                     .match(csv->at(i + 1).front())
                     .hasMatch(),
                 qPrintable(csv->at(i + 1).front()));
    }
}

// A window of more entries than a page shows the first page and reads on as the list is
// scrolled to its end; Preview and Export CSV... take every entry.
void AuditTrailReportTest::aLongListReadsOnAsItScrolls() {
    store::Connection& db = fixture_->folder.db();
    db.transaction([&] {
        for (int i = 0; i < 600; ++i)
            store::RowWriter::insert(db, *store::Schema::table("locationtable"),
                                     {{"location", QString("Bay %1").arg(i)}});
    });
    test::RecordingViewer viewer;
    test::ScriptedDialogs dialogs;
    test::ScriptedFileDialogs files;
    widgets::Form* window = openTrailWindow();
    choose(window, 0, 0, "locationtable", QString());
    window->findChild<QPushButton*>("auditShow")->click();
    auto* view = window->findChild<QTableView*>("auditEntries");
    auto* count = window->findChild<QLabel*>("auditCount");
    QCOMPARE(view->model()->rowCount(), 500);
    QCOMPARE(count->text(), QString("the first 500 entries (more as you scroll)"));
    QCOMPARE(view->model()->index(499, 6).data().toString(), QString("location: Bay 499"));
    view->scrollToBottom();
    QTRY_COMPARE(view->model()->rowCount(), 600);
    QCOMPARE(count->text(), QString("600 entries"));
    QCOMPARE(view->model()->index(500, 6).data().toString(), QString("location: Bay 500"));
    QCOMPARE(view->model()->index(599, 6).data().toString(), QString("location: Bay 599"));

    const QString path = fixture_->file("bays.csv");
    files.answer(path);
    window->findChild<QPushButton*>("auditExport")->click();
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const auto csv = test::readCsv(saved.readAll());
    QVERIFY(csv);
    QCOMPARE(csv->size(), 601);
    QCOMPARE(csv->back()[6], QString("location: Bay 599"));
    window->findChild<QPushButton*>("auditPreview")->click();
    QCOMPARE(viewer.shown.size(), size_t(1));
    QCOMPARE(viewer.shown.front()->text().count("location: Bay "), 600);
    QVERIFY(dialogs.shown().empty());
}

// A date that is no date is told once, and nothing is read or run.
void AuditTrailReportTest::aDateThatIsNoDateIsSaidOnce() {
    test::RecordingViewer viewer;
    test::ScriptedDialogs dialogs;
    widgets::Form* window = openTrailWindow();
    window->findChild<QLineEdit*>("auditTo")->setText("last Tuesday");
    window->findChild<QPushButton*>("auditPreview")->click();
    QCOMPARE(dialogs.messages(), QStringList{"last Tuesday is not a date."});
    QVERIFY(viewer.shown.empty());
}

QTEST_MAIN(AuditTrailReportTest)
#include "tst_audittrailreport.moc"
