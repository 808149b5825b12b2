// The reference list forms off their main road: Delete while a new record is pending, and
// buttons pressed by assistive technology while a message box is up.

#include <QFile>
#include <QTest>

#include "tests/reference/ReferenceFormDriver.h"
#include "tests/support/Assistive.h"
#include "tests/support/ScriptedDialogs.h"

using namespace ostrel;
using test::Assistive;
using test::ReferenceFormDriver;

class TestReferenceOffRoad : public QObject {
    Q_OBJECT

private slots:
    void deleteWhileAddingDeletesNothing_data();
    void deleteWhileAddingDeletesNothing();
    void pressesDuringABoxWaitForIt_data();
    void pressesDuringABoxWaitForIt();
};

void TestReferenceOffRoad::deleteWhileAddingDeletesNothing_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");  // into the new record's name box
    const struct {
        const char *form, *table, *field;
    } forms[] = {{"groupform", "grouptable", "group"},
                 {"locationform", "locationtable", "location"},
                 {"departmentform", "departmenttable", "department"},
                 {"statusform", "statustable", "status"},
                 {"actionform", "actiontable", "action"},
                 {"operativeform", "operativetable", "operative"},
                 {"periodform", "periodtable", "period"},
                 {"methodsform", "methods", "method"}};
    for (const auto& f : forms)
        for (const char* typed : {"", "Zed"})
            QTest::addRow("%s, %s", f.form, *typed ? "name typed" : "nothing typed")
                << f.form << f.table << f.field << typed;
}

void TestReferenceOffRoad::deleteWhileAddingDeletesNothing() {
    QFETCH(QString, form);
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    test::TestFolder folder;
    const QStringList names{"A", "B", "C"};
    test::fillNames(folder, table, field, names);
    test::ScriptedDialogs dialogs;
    ReferenceFormDriver d(form);
    d.navigate("next");
    QCOMPARE(d.text(), QString("B"));

    d.click("cmdAdd");
    if (!typed.isEmpty()) d.type("txtFields(0)", typed);
    d.click("cmdDelete");
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(test::storedNames(folder, table, field), names);
    // The pending record is gone; the record shown before Add is shown again, and stays.
    QCOMPARE(d.data()->editMode(), store::DataControl::EditMode::None);
    QCOMPARE(d.text(), QString("B"));
    d.navigate("next");
    QCOMPARE(d.text(), QString("C"));
    d.click("cmdClose");
    QCOMPARE(test::storedNames(folder, table, field), names);
}

void TestReferenceOffRoad::pressesDuringABoxWaitForIt_data() {
    QTest::addColumn<bool>("withRegister");
    QTest::addColumn<QString>("pressed");  // while the Add-failure box is up
    QTest::newRow("Update pressed") << true << "cmdUpdate";
    QTest::newRow("Add pressed again") << true << "cmdAdd";
    QTest::newRow("Close pressed") << true << "cmdClose";
    QTest::newRow("register missing, Update pressed") << false << "cmdUpdate";
}

void TestReferenceOffRoad::pressesDuringABoxWaitForIt() {
    QFETCH(bool, withRegister);
    QFETCH(QString, pressed);
    test::TestFolder folder;
    test::fillNames(folder, "grouptable", "group", {"Lathes", "Mills"});
    if (!withRegister) QVERIFY(QFile::remove(folder.databasePath()));
    test::ScriptedDialogs dialogs;
    ReferenceFormDriver d("groupform");
    dialogs.clear();
    // A box is modal: the mouse cannot reach the form behind it, but assistive technology
    // presses a button all the same, and its press lands while the box waits.
    dialogs.whileShown = [&](const test::ScriptedDialogs::Shown&) {
        if (dialogs.shown().size() > 1) return;
        if (QWidget* b = d.child<QWidget>(pressed)) QVERIFY(Assistive::press(b));
        QTest::qWait(400);
    };
    if (withRegister) d.erase("txtFields(0)");
    d.click("cmdAdd");
    dialogs.whileShown = nullptr;
    // The press was refused as a click would be: one box, nothing else ran, nothing replayed.
    QTest::qWait(200);
    QCOMPARE(dialogs.messages(), QStringList{"Perform ANy Updates Before Continuing"});
    QVERIFY(widgets::FormRegistry::instance().isOpen("groupform"));
    if (withRegister)
        QCOMPARE(test::storedNames(folder, "grouptable", "group"),
                 (QStringList{"Lathes", "Mills"}));
    // The form is still whole and goes the usual way.
    d.click("cmdClose");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!widgets::FormRegistry::instance().isOpen("groupform"));
}

QTEST_MAIN(TestReferenceOffRoad)
#include "tst_referenceoffroad.moc"
