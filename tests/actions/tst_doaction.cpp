// Do Action and its Update: the history row and the scheduled action are stored together or not
// at all.

#include <QtTest>

#include "tests/actions/OstformFixture.h"

using namespace ostrel;
using test::OstformFixture;

// Drives the action form through Do Action (addhis) and its Update (updatec) and checks what
// reaches the two tables. Each test builds its own OstformFixture, adds its rows before opening
// the form, then clicks and types as a user would. The failure test presses Update twice for each
// of four causes and expects no history row, an untouched action row and a form still open for
// correction. The other tests cover an Update with nothing retyped and a Do Action with no
// scheduled action to work on.
class DoActionTest : public QObject {
    Q_OBJECT

private slots:
    void failureStoresNothing_data();
    void failureStoresNothing();
    void unchangedEntryRepeatsTheLastAction();
    void withoutACurrentAction();

private:
    // Two actions; the one done is the second in item order, so that its doer is shown.
    static void fill(OstformFixture& f, const QString& period) {
        f.addReferenceLists();
        f.addItem("ALPHA-1");
        f.addItem("PUMP-01");
        f.addAction("ALPHA-1", "Inspect", "Weekly", "Smith", "2000-03-10", "2000-03-17");
        f.addAction("PUMP-01", "Calibrate", period, "Smith", "2000-01-10", "2000-02-09", "Patel");
    }
};

void DoActionTest::failureStoresNothing_data() {
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("actualDate");
    QTest::addColumn<bool>("refuseAction");  // the database refuses the scheduled action
    const QString date = OstformFixture::shown(QDate(2000, 3, 10));
    QTest::newRow("period miss") << "Fortnightly" << date << false;
    QTest::newRow("empty actual date") << "Monthly"
                                       << "" << false;
    QTest::newRow("unreadable actual date") << "Monthly"
                                            << "10.xx.2000" << false;
    QTest::newRow("scheduled action refused") << "Monthly" << date << true;
}

void DoActionTest::failureStoresNothing() {
    QFETCH(QString, period);
    QFETCH(QString, actualDate);
    QFETCH(bool, refuseAction);
    OstformFixture f;
    fill(f, period);
    // The history row would be accepted, the scheduled action not (on a file, the store's
    // handle refuses the register's foreign trigger).
    if (refuseAction) f.folder.refuseUpdates("ostreltable");
    f.open();
    f.move("next");
    const QVariantList before = f.actionRow("PUMP-01", "Calibrate");

    f.click("addhis");
    f.type("SSDateCombo1", actualDate);
    f.type("Text4", "Within tolerance");
    // A file with a trigger its layout does not write is refused as a whole by the store's
    // handle: the one message names the trigger, and nothing is stored.
    const bool registerRefused = refuseAction && !f.folder.db().onServer();
    const QString refusal = registerRefused
                                ? QString(
                                      "The table ostreltable of the database file %1 has a trigger "
                                      "refuse_ostreltable that this system does not know.")
                                      .arg(f.folder.databasePath())
                                : QString("Date Error Please Retry");
    for (int press = 0; press < 2; ++press) {  // a retry adds nothing either
        f.click("updatec");
        QCOMPARE(f.dialogs.messages().value(press), refusal);
        QCOMPARE(f.folder.count("historytable"), 0);
        QCOMPARE(f.actionRow("PUMP-01", "Calibrate"), before);
        if (registerRefused) break;
        QVERIFY(f.get("updatec")->isVisibleTo(f.form));
        QVERIFY(f.get("Text4")->isEnabled());
        QVERIFY(!f.get("newc")->isEnabled());
        QCOMPARE(f.data("Data1")->editMode(), store::DataControl::EditMode::Edit);
        QCOMPARE(f.form->focusWidget(), f.get<widgets::DatePicker>("SSDateCombo1")->lineEdit());
    }
    if (!registerRefused) QCOMPARE(f.dialogs.messages().size(), 2);

    // A date can be corrected where it was entered; the Update then stores both rows once.
    if (refuseAction || period != "Monthly") return;
    f.dialogs.clear();
    f.type("SSDateCombo1", OstformFixture::shown(QDate(2000, 3, 10)));
    f.click("updatec");
    QCOMPARE(f.dialogs.messages(), QStringList{"History File Updated"});
    QCOMPARE(f.folder.count("historytable"), 1);
    QCOMPARE(f.actionRow("PUMP-01", "Calibrate").mid(0, 3),
             (QVariantList{"2000-03-10", "2000-04-09", "Within tolerance"}));
}

void DoActionTest::unchangedEntryRepeatsTheLastAction() {
    OstformFixture f;
    fill(f, "Monthly");
    f.open();
    f.move("next");
    f.click("addhis");
    // Nothing is typed between the two clicks, so what is stored comes from the row itself: done
    // on 2000-01-10 by Patel, and due 30 days later on 2000-02-09.
    f.click("updatec");
    QCOMPARE(f.dialogs.messages(), QStringList{"History File Updated"});
    auto st = f.folder.db().prepare(
        "select item, \"date\", results, actionreqd, notes, operative from historytable");
    QVERIFY(st->step());
    QCOMPARE(st->value(0).toString(), QString("PUMP-01"));
    QCOMPARE(st->value(1).toString(), QString("2000-01-10"));
    QVERIFY(st->value(2).toString().isEmpty());
    QCOMPARE(st->value(3).toString(), QString("Calibrate"));
    QVERIFY(st->value(4).toString().isEmpty());
    QCOMPARE(st->value(5).toString(), QString("Patel"));
    // A second step finds nothing, so the one Update has stored exactly one history row.
    QVERIFY(!st->step());
    const QVariantList row = f.actionRow("PUMP-01", "Calibrate");
    QCOMPARE(row.value(0).toString(), QString("2000-01-10"));
    QCOMPARE(row.value(1).toString(), QString("2000-02-09"));
    QVERIFY(row.value(2).toString().isEmpty());
    QCOMPARE(row.value(4).toString(), QString("Patel"));
}

// With lists but no action, Do Action reports it and the form stays as it was: the button still
// shown, the date box disabled and Add enabled.
void DoActionTest::withoutACurrentAction() {
    OstformFixture f;
    f.addReferenceLists();
    f.open();
    f.click("addhis");
    QCOMPARE(f.dialogs.messages(), QStringList{"No Records"});
    QVERIFY(f.get("addhis")->isVisibleTo(f.form));
    QVERIFY(!f.get("SSDateCombo1")->isEnabled());
    QVERIFY(f.get("newc")->isEnabled());
    QCOMPARE(f.folder.count("historytable"), 0);
}

QTEST_MAIN(DoActionTest)
#include "tst_doaction.moc"
