// Add, Delete and Update on the reference list forms, as the user meets them, and what the file
// holds afterwards; opening a form without its database file.

#include <QTest>

#include "store/base/EngineError.h"
#include "store/files/ProgramFolder.h"
#include "tests/reference/ReferenceFormDriver.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "widgets/bound/RecordNavigator.h"
#include "widgets/seams/Pointer.h"

using namespace ostrel;
using test::ReferenceFormDriver;
using widgets::Pointer;

// Opens real reference forms through a ReferenceFormDriver, presses their buttons as a user would,
// and compares three things: the message boxes ScriptedDialogs recorded, the rows in the database,
// and what the form shows afterwards. Each test creates its TestFolder first, then the dialogs,
// then the driver, because opening a form can read the database and can itself put up a box.
// Recorded messages pile up until cleared, so a test with several steps clears them between steps.
// The data-driven tests run one body over several forms, whose wording and order of steps differ.
class TestReferenceRecords : public QObject {
    Q_OBJECT

private slots:
    // The pointer shape is shared by the whole process. Qt Test runs this before every test
    // function and every data row, so a busy pointer left by one row cannot spill into the checks
    // of the next.
    void init() { Pointer::set(Pointer::Shape::Default); }

    void deleteMoves_data();
    void deleteMoves();
    void updateWritesShownRecord();
    void emptyNameRefused_data();
    void emptyNameRefused();
    void updatedMessageOrder_data();
    void updatedMessageOrder();
    void periodDayCount();
    void duplicateMethodRefused();
    void openingWithoutDatabase_data();
    void openingWithoutDatabase();
};

// The rows cover where the form lands after Delete: on the following record, on the preceding one
// when the last was deleted, or on an empty name box when none is left.
void TestReferenceRecords::deleteMoves_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("moves");  // navigator "next" clicks before Delete
    // Expected text of the name box after Delete.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("left");
    // Empty where Delete must finish without a word.
    QTest::addColumn<QStringList>("messages");

    const QStringList abc{"A", "B", "C"};
    // Deleting the sole record succeeds and still brings a message, since there is nothing left to
    // move to.
    QTest::newRow("only record") << "groupform"
                                 << "grouptable"
                                 << "group" << QStringList{"A"} << 0 << "" << QStringList()
                                 << QStringList{"No Records Found"};
    QTest::newRow("first of three")
        << "groupform"
        << "grouptable"
        << "group" << abc << 0 << "B" << QStringList{"B", "C"} << QStringList();
    QTest::newRow("middle of three")
        << "locationform"
        << "locationtable"
        << "location" << abc << 1 << "C" << QStringList{"A", "C"} << QStringList();
    // Two moves from A reach C. With C gone there is no next record, so B is shown.
    QTest::newRow("last of three")
        << "operativeform"
        << "operativetable"
        << "operative" << abc << 2 << "B" << QStringList{"A", "B"} << QStringList();
    QTest::newRow("query mode: middle")
        << "statusform"
        << "statustable"
        << "status" << abc << 1 << "C" << QStringList{"A", "C"} << QStringList();
    QTest::newRow("query mode: last")
        << "periodform"
        << "periodtable"
        << "period" << abc << 2 << "B" << QStringList{"A", "B"} << QStringList();
    // Same outcome as the "only record" row, but query mode words its message "No Records" rather
    // than "No Records Found".
    QTest::newRow("query mode: only")
        << "statusform"
        << "statustable"
        << "status" << QStringList{"A"} << 0 << "" << QStringList() << QStringList{"No Records"};
}

void TestReferenceRecords::deleteMoves() {
    QFETCH(QString, form);
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QStringList, names);
    QFETCH(int, moves);
    QFETCH(QString, shown);
    QFETCH(QStringList, left);
    QFETCH(QStringList, messages);
    test::TestFolder folder;
    test::fillNames(folder, table, field, names);
    test::ScriptedDialogs dialogs;
    ReferenceFormDriver driver(form);
    for (int i = 0; i < moves; ++i) driver.navigate("next");
    // Proves that the record about to be deleted is the intended one: moves = 1 must show "B". A
    // row's moves must stay below the number of its names, or this index runs past the list.
    QCOMPARE(driver.text(), names[moves]);

    driver.click("cmdDelete");  // no question first
    // The whole list is compared, so an unexpected extra box fails the row just as a missing one
    // does.
    QCOMPARE(dialogs.messages(), messages);
    QCOMPARE(test::storedNames(folder, table, field), left);
    QCOMPARE(driver.text(), shown);
    QCOMPARE(Pointer::shape(), Pointer::Shape::Default);
}

// Uses two departments so that a write to the wrong record, or an insert in place of an update,
// would show up in the row count or in the later move to "Workshop".
void TestReferenceRecords::updateWritesShownRecord() {
    test::TestFolder folder;
    folder.exec("insert into departmenttable (department, depdesc) values (?, ?)",
                {"Stores", "Goods in"});
    folder.exec("insert into departmenttable (department, depdesc) values (?, ?)",
                {"Workshop", "Repairs"});
    test::ScriptedDialogs dialogs;
    ReferenceFormDriver driver("departmentform");
    QCOMPARE(driver.text("txtFields(1)"), QString("Goods in"));

    // Unchanged: written again, still the one record, still shown.
    driver.click("cmdUpdate");
    QCOMPARE(dialogs.messages(), QStringList{"Record Updated"});
    QCOMPARE(folder.count("departmenttable"), 2);
    QCOMPARE(driver.text(), QString("Stores"));
    // Without this the next comparison would find two "Record Updated" entries.
    dialogs.clear();

    // Edited: the record changes in the file and stays shown.
    driver.type("txtFields(1)", " and out");
    driver.click("cmdUpdate");
    QCOMPARE(dialogs.messages(), QStringList{"Record Updated"});
    // Read back from the database by key, not from the form. Typing adds to what the box holds, so
    // "Goods in" and " and out" give "Goods in and out".
    QCOMPARE(folder.scalar("select depdesc from departmenttable where department = ?", {"Stores"})
                 .toString(),
             QString("Goods in and out"));
    QCOMPARE(folder.count("departmenttable"), 2);
    QCOMPARE(driver.text("txtFields(1)"), QString("Goods in and out"));
    driver.navigate("next");
    QCOMPARE(driver.text(), QString("Workshop"));
}

// Each form has its own refusal text. A row with no detailBox skips both typing the detail and
// checking it afterwards.
void TestReferenceRecords::emptyNameRefused_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("detailBox");
    QTest::addColumn<QString>("message");
    QTest::newRow("groupform") << "groupform"
                               << "grouptable" << QString() << "Null Entries Not Allowed";
    QTest::newRow("locationform") << "locationform"
                                  << "locationtable"
                                  << "txtFields(1)"
                                  << "Null Entries Not Allowed";
    QTest::newRow("statusform") << "statusform"
                                << "statustable" << QString() << "Null Entries Not Allowed";
    QTest::newRow("periodform") << "periodform"
                                << "periodtable"
                                << "Text1"
                                << "Error No Period Selected";
    QTest::newRow("methodsform") << "methodsform"
                                 << "methods"
                                 << "txtFields(1)"
                                 << "Null Entries or Duplicate Entries Not Allowed";
}

void TestReferenceRecords::emptyNameRefused() {
    QFETCH(QString, form);
    QFETCH(QString, table);
    QFETCH(QString, detailBox);
    QFETCH(QString, message);
    test::TestFolder folder;
    test::ScriptedDialogs dialogs;
    ReferenceFormDriver driver(form);
    driver.click("cmdAdd");
    // The detail has to be valid by itself, so that the blank name is the sole reason for refusal:
    // periodform also turns down a day count such as "seven", with the same message.
    if (!detailBox.isEmpty()) driver.type(detailBox, "12");
    driver.click("cmdUpdate");
    QCOMPARE(dialogs.messages(), QStringList{message});
    QCOMPARE(folder.count(table), 0);

    // The new record stays pending with what was typed; naming it lets Update write it.
    QCOMPARE(driver.data()->editMode(), store::DataControl::EditMode::AddNew);
    if (!detailBox.isEmpty()) QCOMPARE(driver.text(detailBox), QString("12"));
    dialogs.clear();
    driver.type("txtFields(0)", "Named");
    driver.click("cmdUpdate");
    QCOMPARE(dialogs.messages(), QStringList{"Record Updated"});
    // The table began empty, so one row means the refused attempt left nothing behind and the
    // second Update wrote once.
    QCOMPARE(folder.count(table), 1);
}

// movedFirst tells whether the form already stands on the new record while "Record Updated" is up.
void TestReferenceRecords::updatedMessageOrder_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("movedFirst");
    QTest::newRow("methodsform: move, then message") << "methodsform"
                                                     << "methods"
                                                     << "method" << true;
    QTest::newRow("groupform: message, then move") << "groupform"
                                                   << "grouptable"
                                                   << "group" << false;
    QTest::newRow("actionform: message, then move") << "actionform"
                                                    << "actiontable"
                                                    << "action" << false;
}

// The order can only be observed while the box is open, so the hook samples the form's state at
// that moment and the test compares it once the click has returned.
void TestReferenceRecords::updatedMessageOrder() {
    QFETCH(QString, form);
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(bool, movedFirst);
    test::TestFolder folder;
    test::fillNames(folder, table, field, {"Existing"});
    test::ScriptedDialogs dialogs;
    ReferenceFormDriver driver(form);
    driver.click("cmdAdd");
    driver.type("txtFields(0)", "Newer");

    bool sawMessage = false;
    bool newShownDuringMessage = false;
    dialogs.whileShown = [&](const test::ScriptedDialogs::Shown& box) {
        if (box.text != "Record Updated") return;
        // Keeps a false newShownDuringMessage from also meaning that the box never appeared.
        sawMessage = true;
        // Written already either way; shown as the current record only after the move.
        QCOMPARE(folder.count(table), 2);
        // The text alone proves little, because the test typed "Newer" into that box itself. The
        // edit mode and the bookmark show whether the data control has really moved.
        newShownDuringMessage = driver.data()->editMode() == store::DataControl::EditMode::None &&
                                driver.data()->bookmark() == driver.data()->lastModified() &&
                                driver.text() == "Newer";
    };
    driver.click("cmdUpdate");
    // The hook refers to locals of this test, so it is removed before they go out of scope.
    dialogs.whileShown = nullptr;

    QVERIFY(sawMessage);
    QCOMPARE(newShownDuringMessage, movedFirst);
    QCOMPARE(dialogs.messages(), QStringList{"Record Updated"});
    QCOMPARE(driver.text(), QString("Newer"));
    // Whichever came first, both orders end on the new record.
    QCOMPARE(driver.data()->bookmark(), driver.data()->lastModified());
}

// A day count that is not a number is refused and left in the box for correction; the corrected
// one is stored.
void TestReferenceRecords::periodDayCount() {
    test::TestFolder folder;
    test::ScriptedDialogs dialogs;
    ReferenceFormDriver driver("periodform");
    driver.click("cmdAdd");
    QVERIFY(driver.child<QWidget>("txtFields(0)")->hasFocus());
    driver.type("txtFields(0)", "Weekly");
    driver.type("Text1", "seven");
    driver.click("cmdUpdate");
    QCOMPARE(dialogs.messages(), QStringList{"Error No Period Selected"});
    QCOMPARE(folder.count("periodtable"), 0);
    QCOMPARE(driver.text("Text1"), QString("seven"));
    dialogs.clear();

    // Typing appends, so without erasing first the box would hold "seven7".
    driver.erase("Text1");
    driver.type("Text1", "7");
    driver.click("cmdUpdate");
    QCOMPARE(dialogs.messages(), QStringList{"Record Updated"});
    QCOMPARE(folder.scalar("select days from periodtable where period = ?", {"Weekly"}).toInt(), 7);
    QCOMPARE(driver.text("Text1"), QString("7"));
    // The new period is the table's only row, so the navigator counts it as record 1.
    QCOMPARE(driver.child<widgets::RecordNavigator>("datPrimaryRSNavigator")->captionText(),
             QString("Record: 1"));
}

void TestReferenceRecords::duplicateMethodRefused() {
    test::TestFolder folder;
    test::fillNames(folder, "methods", "method", {"Visual check"});
    test::ScriptedDialogs dialogs;
    ReferenceFormDriver driver("methodsform");
    driver.click("cmdAdd");
    driver.type("txtFields(0)", "Visual check");
    driver.click("cmdUpdate");
    QCOMPARE(dialogs.messages(), QStringList{"Null Entries or Duplicate Entries Not Allowed"});
    // Still the one row stored at the start.
    QCOMPARE(folder.count("methods"), 1);
    QCOMPARE(Pointer::shape(), Pointer::Shape::Default);

    // Leaving the pending duplicate with Add can't write it either.
    dialogs.clear();
    driver.click("cmdAdd");
    // Add refuses in its own words, different from Update's for the same duplicate.
    QCOMPARE(dialogs.messages(), QStringList{"Duplicate Entry or Update not performed"});
    QCOMPARE(driver.text(), QString("Visual check"));
    QCOMPARE(Pointer::shape(), Pointer::Shape::Default);
}

void TestReferenceRecords::openingWithoutDatabase_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("deleteFailure");
    QTest::newRow("table mode") << "groupform"
                                << "No Records Found";
    QTest::newRow("query mode") << "periodform"
                                << "No Records";
}

// The form must still open when its database is absent, report the engine's error once, and answer
// Delete as if there were no records.
void TestReferenceRecords::openingWithoutDatabase() {
    QFETCH(QString, form);
    QFETCH(QString, deleteFailure);
    test::TestFolder folder(test::TestFolder::Contents::NoDatabase);

    // What the engine says when the file isn't there.
    QString engineText;
    {
        // Asks the engine for its wording instead of fixing it here. The probe always reads
        // "grouptable", so the periodform row also relies on the text not depending on the table.
        store::DataControl probe("probe");
        probe.setDatabaseName(store::ProgramFolder::databasePath());
        probe.setRecordSource("grouptable");
        try {
            probe.refresh();
        } catch (const store::EngineError& error) {
            engineText = error.text();
        }
    }
    // If refresh() did not throw, the text is still empty and the test stops here.
    QVERIFY(!engineText.isEmpty());

    // Must exist before the driver, as the error box comes up while the form is opening.
    test::ScriptedDialogs dialogs;
    ReferenceFormDriver driver(form);
    QVERIFY(driver.form && driver.form->isVisible());
    QCOMPARE(dialogs.messages(), QStringList{"Data error event hit err:" + engineText});
    QCOMPARE(dialogs.shown()[0].title, QString("Ostrel Database"));
    QCOMPARE(driver.text(), QString());
    dialogs.clear();

    driver.click("cmdDelete");
    QCOMPARE(dialogs.messages(), QStringList{deleteFailure});
}

QTEST_MAIN(TestReferenceRecords)
#include "tst_referencerecords.moc"
