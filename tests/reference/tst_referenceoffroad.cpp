// The reference list forms off their main road: Delete while a new record is pending, and
// buttons pressed by assistive technology while a message box is up.

#include <QFile>
#include <QPointer>
#include <QTest>

#include "tests/reference/ReferenceFormDriver.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/forms/Assistive.h"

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
    void aFormOutlivesTheCodeWaitingOnItsBox_data();
    void aFormOutlivesTheCodeWaitingOnItsBox();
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

void TestReferenceOffRoad::aFormOutlivesTheCodeWaitingOnItsBox_data() {
    QTest::addColumn<bool>("withRegister");
    // With the register: Add's failure box is up when the form is closed by name, as another
    // form's load closes it. Without: the load's own message is up when Close is pressed.
    QTest::newRow("closed by name during Add's failure") << true;
    QTest::newRow("Close pressed during the load's message") << false;
}

void TestReferenceOffRoad::aFormOutlivesTheCodeWaitingOnItsBox() {
    QFETCH(bool, withRegister);
    test::TestFolder folder;
    test::fillNames(folder, "grouptable", "group", {"Lathes", "Mills"});
    if (!withRegister) QVERIFY(QFile::remove(folder.databasePath()));
    test::ScriptedDialogs dialogs;
    QPointer<widgets::Form> form;
    bool aliveInBox = false;
    auto& registry = widgets::FormRegistry::instance();
    // The box waits in an event loop of its own, where Qt frees what was deleted later.
    dialogs.whileShown = [&](const test::ScriptedDialogs::Shown&) {
        if (dialogs.shown().size() > 1) return;
        form = registry.form("groupform");
        QVERIFY(form);
        if (withRegister)
            registry.close("groupform");
        else
            QVERIFY(Assistive::press(form->findChild<QWidget*>("cmdClose")));
        Assistive::waitAsABox(300);
        aliveInBox = !form.isNull();
    };
    ReferenceFormDriver d("groupform");
    if (withRegister) {
        d.erase("txtFields(0)");
        d.click("cmdAdd");
    }
    dialogs.whileShown = nullptr;
    QVERIFY(aliveInBox);
    if (withRegister) {
        // Closed (its data control says why the emptied row could not be written), and freed
        // once its handler has returned; nothing written.
        QCOMPARE(dialogs.messages().value(0), QString("Perform ANy Updates Before Continuing"));
        QVERIFY(!registry.isOpen("groupform"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form.isNull());
        QCOMPARE(test::storedNames(folder, "grouptable", "group"),
                 (QStringList{"Lathes", "Mills"}));
    } else {
        // The press was refused: the form opened, and goes the usual way.
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY(registry.isOpen("groupform"));
        d.click("cmdClose");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form.isNull());
    }
}

QTEST_MAIN(TestReferenceOffRoad)
#include "tst_referenceoffroad.moc"
