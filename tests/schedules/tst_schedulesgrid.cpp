/*
 * Drives the grid of the schedules form with real key presses and compares what it shows with what
 * the register file holds. An edit goes through two stages: the cell takes or refuses the typed
 * text, and the row is written when the current row changes, which the tests bring about with the
 * Up key. The file is read through the test folder rather than through the grid, so a pending edit
 * can be told from a stored one. Every test starts from the same fixture of eight actions on a
 * fixed day.
 */
#include <QLineEdit>
#include <QtTest>

#include "store/base/ShortDate.h"
#include "store/writing/OtherUserChange.h"
#include "tests/schedules/SchedulesFormDriver.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/forms/GridCells.h"

using namespace ostrel;
using store::ShortDate;
using test::SchedulesFormDriver;

// Editing the listed actions in place in the grid.
class TestSchedulesGrid : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void edit_data();
    void edit();
    void rowsCannotBeDeleted();
    void aLineAnotherCopyChangedIsNotWrittenOver_data();
    void aLineAnotherCopyChangedIsNotWrittenOver();

private:
    std::unique_ptr<test::TestFolder> folder_;
    std::unique_ptr<test::ScriptedDialogs> dialogs_;
};

// Qt Test runs this before each data row, so an edit made by one row is never seen by the next.
// The day is fixed first because both the form and the expected values count from it.
void TestSchedulesGrid::init() {
    store::Clock::setToday(test::scheduleToday());
    folder_ = std::make_unique<test::TestFolder>();
    test::fillDueActions(*folder_);
    dialogs_ = std::make_unique<test::ScriptedDialogs>();
}

// Runs after a failed check too. The dialogs and the folder are released in the reverse of the
// order in which init made them.
void TestSchedulesGrid::cleanup() {
    dialogs_.reset();
    folder_.reset();
    store::Clock::setToday(QDate());
}

void TestSchedulesGrid::edit_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    // For a refused row this is the value the fixture began with, since nothing may reach the
    // file.
    QTest::addColumn<QVariant>("stored");  // what the file holds for Lathe-9 afterwards
    QTest::addColumn<bool>("refused");

    QTest::newRow("results") << 7 << "Out of tolerance"
                             << "results" << QVariant("Out of tolerance") << false;
    QTest::newRow("responsibility, unchecked") << 2 << "Nobody listed"
                                               << "operative" << QVariant("Nobody listed") << false;
    // Typed in the locale's short format but stored as ISO text, so the two columns differ for the
    // same day.
    QTest::newRow("next date") << 6 << ShortDate::format(QDate(2024, 3, 4)) << "nextdate"
                               << QVariant("2024-03-04") << false;
    QTest::newRow("not a date") << 5 << "last Tuesday"
                                << "lastdate"
                                << QVariant(
                                       test::scheduleToday().addDays(-60).toString(Qt::ISODate))
                                << true;
    QTest::newRow("too long") << 8 << QString(101, 'n') << "notes" << QVariant("") << true;
}

void TestSchedulesGrid::edit() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QVariant, stored);
    QFETCH(bool, refused);

    SchedulesFormDriver d;
    d.click("weeklybyitem");
    // The tests address Lathe-9 as row 1 from here on. It must not be row 0, because leaving the
    // line with the Up key needs a row above it.
    QCOMPARE(d.items().at(1), QStringLiteral("Lathe-9"));
    const QString before = d.grid()->cellText(1, column);
    const auto inFile = [&] {
        return folder_->scalar(
            QStringLiteral("select \"%1\" from ostreltable where item = 'Lathe-9'").arg(field));
    };
    const QVariant original = inFile();

    auto* grid = d.grid();
    // Key presses reach the cell editor reliably only in an active window, so the test waits for
    // activation before typing.
    d.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.form));
    QVERIFY(test::typeIntoCell(grid, 1, column, typed));

    // The row's edit is pending until the row is left.
    QCOMPARE(inFile(), original);
    // A refused text is already gone from the cell while the row is still current, so leaving the
    // row has nothing wrong left to write.
    QCOMPARE(grid->cellText(1, column), refused ? before : typed);
    QTest::keyClick(grid, Qt::Key_Up);
    QCoreApplication::processEvents();
    // The move to the row above succeeds after a refusal as well: the user is not held on the
    // line.
    QCOMPARE(grid->currentIndex().row(), 0);

    QCOMPARE(inFile(), stored);
    if (refused) {
        // Exactly one box for the whole edit: leaving the row must not repeat the refusal given
        // for the cell.
        QCOMPARE(dialogs_->shown().size(), size_t(1));
        QCOMPARE(dialogs_->shown().front().title, widgets::Dialogs::applicationTitle());
        QVERIFY(!dialogs_->shown().front().text.isEmpty());
        QCOMPARE(grid->cellText(1, column), before);
    } else {
        QVERIFY(dialogs_->shown().empty());
        QCOMPARE(grid->cellText(1, column), typed);
    }
    QCOMPARE(folder_->count("ostreltable"), 8);
}

void TestSchedulesGrid::rowsCannotBeDeleted() {
    SchedulesFormDriver d;
    d.click("monthbyitem");
    auto* grid = d.grid();
    grid->setFocus();
    grid->selectRow(0);
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(folder_->count("ostreltable"), 8);
    // The monthly list shows six of the eight stored rows, so the list and the file are counted
    // separately.
    QCOMPARE(d.items().size(), 6);
    QVERIFY(dialogs_->shown().empty());
}

void TestSchedulesGrid::aLineAnotherCopyChangedIsNotWrittenOver_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("theirNext");    // days from today of the other copy's next date
    QTest::addColumn<bool>("typedFirst");  // typed before the other copy wrote, not after
    // Five days ahead differs from both dates the other copy may write, 3 and 90 days, so the file
    // shows whose date was kept.
    const QString date = ShortDate::format(test::scheduleToday().addDays(5));
    QTest::newRow("next date, theirs still in the list") << 6 << date << 3 << false;
    QTest::newRow("next date, theirs past the list") << 6 << date << 90 << false;
    // The other copy never touches the method, yet this edit is refused too: a conflict concerns
    // the whole line, not just the field typed into.
    QTest::newRow("method") << 3 << "Ultrasonic" << 3 << false;
    QTest::newRow("next date typed before they wrote") << 6 << date << 3 << true;
}

// Lathe-9 is listed; another copy of the program does its action meanwhile. What the user types
// over the line as listed is refused with one message, the file keeps the other copy's dates,
// and the list shows the line as it is stored.
void TestSchedulesGrid::aLineAnotherCopyChangedIsNotWrittenOver() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(int, theirNext);
    QFETCH(bool, typedFirst);
    const QDate today = test::scheduleToday();
    SchedulesFormDriver d;
    d.click("weeklybyitem");
    QCOMPARE(d.items().at(1), QStringLiteral("Lathe-9"));
    auto* grid = d.grid();
    d.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.form));
    const auto otherCopyDoesTheAction = [&] {
        // Writes straight to the table, past the form, so the grid goes on showing the line as it
        // was first listed.
        folder_->exec(
            QStringLiteral("update ostreltable set lastdate = ?, nextdate = ?, results = "
                           "'Theirs' where item = 'Lathe-9'"),
            {today.toString(Qt::ISODate), today.addDays(theirNext).toString(Qt::ISODate)});
    };
    // Either way the clash is there when the row is left: the typed value is pending over a line
    // that has changed in the file.
    if (typedFirst) {
        QVERIFY(test::typeIntoCell(grid, 1, column, typed));
        otherCopyDoesTheAction();
    } else {
        otherCopyDoesTheAction();
        QVERIFY(test::typeIntoCell(grid, 1, column, typed));
    }
    QTest::keyClick(grid, Qt::Key_Up);
    QCoreApplication::processEvents();

    QCOMPARE(dialogs_->messages(), QStringList{store::OtherUserChange::changed().text()});
    const auto inFile = [&](const char* field) {
        return folder_->scalar(
            QStringLiteral("select \"%1\" from ostreltable where item = 'Lathe-9'").arg(field));
    };
    QCOMPARE(inFile("nextdate").toString(), today.addDays(theirNext).toString(Qt::ISODate));
    QCOMPARE(inFile("lastdate").toString(), today.toString(Qt::ISODate));
    QCOMPARE(inFile("results").toString(), QStringLiteral("Theirs"));
    QCOMPARE(inFile("method").toString(), QStringLiteral("Visual"));
    // The weekly list reaches 7 days ahead. A next date 90 days away drops the line from it, while
    // one 3 days away keeps it, still second by item.
    if (theirNext > 7) {
        QVERIFY(!d.items().contains(QStringLiteral("Lathe-9")));
    } else {
        QCOMPARE(d.items().at(1), QStringLiteral("Lathe-9"));
        QCOMPARE(grid->cellText(1, 6), ShortDate::format(today.addDays(theirNext)));
        QCOMPARE(grid->cellText(1, 5), ShortDate::format(today));
        QCOMPARE(grid->cellText(1, 3), QStringLiteral("Visual"));
        QCOMPARE(grid->cellText(1, 7), QStringLiteral("Theirs"));
        // Having seen their line, the user's change to it is written when the line is left.
        dialogs_->clear();
        QVERIFY(test::typeIntoCell(grid, 1, column, typed));
        QTest::keyClick(grid, Qt::Key_Up);
        QCoreApplication::processEvents();
        QVERIFY(dialogs_->shown().empty());
        QCOMPARE(grid->cellText(1, column), typed);
        // The second edit is written over the other copy's line without bringing back the results
        // listed before it.
        QCOMPARE(inFile("results").toString(), QStringLiteral("Theirs"));
    }
}

QTEST_MAIN(TestSchedulesGrid)
#include "tst_schedulesgrid.moc"
