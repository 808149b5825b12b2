// The item form off its main road: leaving a refused Add, opening without a register, and a
// register made read-only or taken away while the form is open.

#include <QFile>
#include <QtTest>

#include "tests/items/ItemFormDriver.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/forms/Assistive.h"
#include "tests/support/registers/ReadOnlyPath.h"

using namespace ostrel;
using test::ItemFormDriver;

// Every test starts from the four items and one ostreltable row, and opens its own form. Where the
// register has to be missing it is removed before the form opens; the other faults are made while
// the form is open.
class TestItemOffRoad : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void leavingARefusedAddLocksTheReference_data();
    void leavingARefusedAddLocksTheReference();
    void missingRegisterGivesOneMessage();
    void aFaultOfTheRegisterRefusesTheUpdateWithTheFormsMessage_data();
    void aFaultOfTheRegisterRefusesTheUpdateWithTheFormsMessage();

private:
    // Lifts both read-only states, whichever one a test set. The results are ignored, so a
    // register file that was removed does not fail the test here.
    void writable() {
        test::setReadOnly(folder_->databasePath(), false);
        test::setReadOnly(folder_->path(), false);
    }
    // Sorted by reference, so two lists are equal exactly when the same references are stored,
    // whatever their stored order. Descriptions are not covered and need a check of their own.
    QStringList storedItems() {
        QStringList items;
        auto st = folder_->db().prepare("select item from itemtable order by item");
        while (st->step()) items << st->value(0).toString();
        return items;
    }

    std::unique_ptr<test::TestFolder> folder_;
    std::unique_ptr<test::ScriptedDialogs> dialogs_;
};

namespace {
const QString inputError =
    QStringLiteral("Error in Input - No Item defined, duplicate value or error in dates, Retry!");
}  // namespace

void TestItemOffRoad::init() {
    folder_ = std::make_unique<test::TestFolder>();
    test::fillItems(*folder_, test::fourItems());
    // A row in another table that names an item, so that a test can see whether its reference is
    // left alone.
    folder_->exec(
        "insert into ostreltable (item, actionreqd, period) values ('Lathe-02', 'Inspect', "
        "'Weekly')");
    dialogs_ = std::make_unique<test::ScriptedDialogs>();
}

void TestItemOffRoad::cleanup() {
    // A test that fails or skips part way returns before its own call to writable(), so the states
    // are lifted here, before the folder is destroyed.
    if (folder_) writable();
    dialogs_.reset();
    folder_.reset();
}

// The first row steps on from Press-01 in stored order, to Alpha-07. The option rows also end on
// Alpha-07, but because it is first in Item order.
void TestItemOffRoad::leavingARefusedAddLocksTheReference_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("shown");  // the stored item shown afterwards
    QTest::newRow("navigator next") << "next"
                                    << "Alpha-07";
    QTest::newRow("navigator first") << "first"
                                     << "Press-01";
    QTest::newRow("option Item") << "option"
                                 << "Alpha-07";
    // Reaches the option without a mouse click, so the form must not depend on the click to leave
    // the Add.
    QTest::newRow("option Item by assistive toggle") << "toggle"
                                                     << "Alpha-07";
}

// After a refused Add the form must return fully to browsing, whichever way the user leaves. If
// the reference stayed open, typing there and pressing Update could rename a stored item.
void TestItemOffRoad::leavingARefusedAddLocksTheReference() {
    QFETCH(QString, way);
    QFETCH(QString, shown);
    const QStringList before = storedItems();
    ItemFormDriver d;
    if (way == "next") d.navigate("first");  // stored order: Press-01, Alpha-07, ...
    d.click("cmdAdd");
    d.click("cmdUpdate");  // no reference: refused
    QCOMPARE(dialogs_->messages(), QStringList{inputError});

    if (way == "option")
        d.chooseIndex("Item");
    else if (way == "toggle")
        QVERIFY(test::Assistive::toggle(d.child<QWidget>("Option1")));
    else
        d.navigate(way);
    QCOMPARE(d.text(), shown);
    // The move has ended the pending Add, not just shown another record over it.
    QCOMPARE(d.data()->editMode(), store::DataControl::EditMode::None);

    // Browsing: the reference and the fields are locked, Update is off, Add and Edit are on.
    QVERIFY(!d.child<QWidget>("txtFields(0)")->isEnabled());
    QVERIFY(!d.child<QWidget>("txtFields(1)")->isEnabled());
    QVERIFY(!d.child<QWidget>("cmdUpdate")->isEnabled());
    QVERIFY(d.child<QWidget>("cmdAdd")->isEnabled());
    QVERIFY(d.child<QWidget>("editc")->isEnabled());
    // Both controls are disabled, so neither the typing nor the click may have an effect. The
    // message list compared further down also proves that this Update said nothing.
    d.type("txtFields(0)", "Renamed-99");
    d.click("cmdUpdate");
    QCOMPARE(d.text(), shown);

    // Edit keeps the reference locked; Update stores the edit under the same reference.
    d.click("editc");
    QVERIFY(!d.child<QWidget>("txtFields(0)")->isEnabled());
    d.type("txtFields(1)", "Edited");
    d.click("cmdUpdate");
    QCOMPARE(dialogs_->messages(), (QStringList{inputError, "Record Updated"}));
    // The same references as before: the refused Add left no row and the edit renamed none.
    QCOMPARE(storedItems(), before);
    QCOMPARE(folder_->scalar("select description from itemtable where item = ?", {shown}),
             QVariant("Edited"));
    QCOMPARE(folder_->scalar("select item from ostreltable"), QVariant("Lathe-02"));
}

// The register is removed before the form opens. The form must still appear, and closing it must
// not add a second message.
void TestItemOffRoad::missingRegisterGivesOneMessage() {
    QVERIFY(folder_->removeRegister());
    ItemFormDriver d;
    QVERIFY(d.form && d.form->isVisible());
    QCOMPARE(dialogs_->messages().size(), 1);
    QVERIFY2(dialogs_->messages().front().contains("was not found"),
             qPrintable(dialogs_->messages().front()));
    d.click("cmdClose");
    QCOMPARE(dialogs_->messages().size(), 1);
}

// A register that can't be written is told once in the store's own words, not as an input error;
// nothing is stored anywhere.
void TestItemOffRoad::aFaultOfTheRegisterRefusesTheUpdateWithTheFormsMessage_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("file read-only") << "file read-only";
    QTest::newRow("folder read-only") << "folder read-only";
    QTest::newRow("file taken away") << "taken away";
}

void TestItemOffRoad::aFaultOfTheRegisterRefusesTheUpdateWithTheFormsMessage() {
    QFETCH(QString, fault);
    if (fault != "taken away") OSTREL_FILE_ONLY();
    ItemFormDriver d;
    QVERIFY(d.form && d.form->isVisible());
    QVERIFY(dialogs_->messages().isEmpty());
    const QStringList before = storedItems();
    // Closes the test's own connection before the fault is made, so that it does not hold the
    // register open. The checks at the end use db() again afterwards.
    folder_->closeDb();
    if (fault == "file read-only" && !test::setReadOnly(folder_->databasePath(), true))
        QSKIP("this file system can't make a file read-only for root");
    if (fault == "folder read-only" && !test::setReadOnly(folder_->path(), true))
        QSKIP("this file system can't make a folder read-only for root");
    if (fault == "taken away") QVERIFY(folder_->removeRegister());
    d.click("editc");
    d.type("txtFields(1)", "Edited");
    d.click("cmdUpdate");
    // One message for Edit, typing and Update together, so neither step may repeat what the other
    // told.
    QCOMPARE(dialogs_->messages().size(), 1);
    const QString told = dialogs_->messages()[0];
    QVERIFY2(
        told.contains(fault == "taken away" ? (test::TestServer::inUse() ? "register" : "moved")
                                            : "read-only") &&
            told != inputError,
        qPrintable(told));
    // Lifted before the register is read again below.
    writable();
    if (fault == "taken away") {
        // The failed Update must not have created a new file in place of the missing one.
        QVERIFY(!QFile::exists(folder_->databasePath()));
    } else {
        QCOMPARE(storedItems(), before);
        // storedItems() compares references alone, so an edited description needs this separate
        // count.
        QCOMPARE(folder_->scalar("select count(*) from itemtable where description = 'Edited'"),
                 QVariant(0));
    }
}

QTEST_MAIN(TestItemOffRoad)
#include "tst_itemoffroad.moc"
