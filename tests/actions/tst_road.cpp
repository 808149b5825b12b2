// The road of one typical event: open the action maintenance window, move to an overdue action,
// do it, and find the history, the new dates and the overdue list as they should be.

#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "tests/actions/OstformFixture.h"

using namespace ostrel;
using test::OstformFixture;

class RoadTest : public QObject {
    Q_OBJECT

private slots:
    void doingAnOverdueAction();
};

void RoadTest::doingAnOverdueAction() {
    OstformFixture f;
    f.addReferenceLists();
    f.addItem("ALPHA-1");
    f.addItem("PUMP-01");
    f.addAction("ALPHA-1", "Inspect", "Monthly", "Patel", "2000-03-01", "2000-03-31", "Patel");
    // Due 9 February, done three weeks late.
    f.addAction("PUMP-01", "Calibrate", "Monthly", "Smith", "2000-01-10", "2000-02-09", "Smith");
    f.addHistory("PUMP-01", "Calibrate", "2000-01-10");

    f.open();
    QCOMPARE(f.get<QTabWidget>("listacc")->currentWidget()->objectName(), QString("Update"));
    QCOMPARE(f.text("DBCombo1"), QString("ALPHA-1"));
    QCOMPARE(f.grid("DBGrid5"), QStringList{"PUMP-01|Calibrate"});

    f.move("next");
    QCOMPARE(f.text("DBCombo1"), QString("PUMP-01"));
    QCOMPARE(f.text("Text8"), f.shown(QDate(2000, 2, 9)));
    QCOMPARE(f.grid("DBGrid3").size(), 1);

    f.click("addhis");
    QVERIFY(f.get("SSDateCombo1")->isEnabled());
    QVERIFY(f.get("updatec")->isVisibleTo(f.form));
    QVERIFY(!f.get("addhis")->isVisibleTo(f.form));
    QCOMPARE(f.text("Text4"), QString());  // last time's results are not carried over
    QCOMPARE(f.text("DBCombo5"), QString("Smith"));

    f.type("SSDateCombo1", f.shown(QDate(2000, 3, 10)));
    f.type("Text4", "Within tolerance");
    f.type("Text5", "Zero adjusted");
    f.type("DBCombo5", "Jones");
    f.click("updatec");

    QCOMPARE(f.dialogs.messages(), QStringList{"History File Updated"});
    QCOMPARE(f.dialogs.shown().back().title, QString("Ostrel Database"));

    // One history row with the facts of the action, the doer being the Action By choice.
    QCOMPARE(f.folder.count("historytable"), 2);
    auto st = f.folder.db().prepare(
        "select item, \"date\", results, actionreqd, notes, operative from historytable "
        "where \"date\" = '2000-03-10'");
    QVERIFY(st->step());
    QCOMPARE(st->value(0).toString(), QString("PUMP-01"));
    QCOMPARE(st->value(2).toString(), QString("Within tolerance"));
    QCOMPARE(st->value(3).toString(), QString("Calibrate"));
    QCOMPARE(st->value(4).toString(), QString("Zero adjusted"));
    QCOMPARE(st->value(5).toString(), QString("Jones"));

    // Next due 30 days after the day it was done, not after the old due date; the
    // responsibility is untouched.
    QCOMPARE(f.actionRow("PUMP-01", "Calibrate"),
             (QVariantList{"2000-03-10", "2000-04-09", "Within tolerance", "Zero adjusted", "Jones",
                           "Smith"}));

    // Browsing again; the overdue list no longer holds the action; the history shows the new
    // row; the Due Date box keeps the former date until the row changes.
    QVERIFY(f.get("addhis")->isVisibleTo(f.form));
    QVERIFY(f.get("addhis")->isEnabled());
    QVERIFY(!f.get("updatec")->isVisibleTo(f.form));
    QVERIFY(!f.get("SSDateCombo1")->isEnabled());
    QVERIFY(f.get("newc")->isEnabled());
    QVERIFY(f.get("Data1Navigator")->isEnabled());
    QCOMPARE(f.grid("DBGrid5"), QStringList());
    QCOMPARE(f.grid("DBGrid3").size(), 2);
    QCOMPARE(f.text("Text8"), f.shown(QDate(2000, 2, 9)));
    QCOMPARE(f.text("text2"), f.shown(QDate(2000, 3, 10)));
    QCOMPARE(f.text("Text3"), f.shown(QDate(2000, 4, 9)));

    f.move("previous");
    f.move("next");
    QCOMPARE(f.text("Text8"), f.shown(QDate(2000, 4, 9)));
    QCOMPARE(f.folder.count("historytable"), 2);  // moving writes nothing more
}

QTEST_MAIN(RoadTest)
#include "tst_road.moc"
