/*
 * Checks in what order the item form walks its records under each index, and where Find lands in
 * that order. Each test starts with a fresh register and fresh scripted dialogs, fills the table
 * if it needs items, and drives a form of its own. The expected orders and finds all follow from
 * the values in fourItems(), so a change there means working them out again.
 */
#include <QtTest>

#include "tests/items/ItemFormDriver.h"
#include "tests/support/doubles/ScriptedDialogs.h"

using namespace ostrel;
using test::ItemFormDriver;
using widgets::Dialogs;

// The six index orders and Find in them.
class TestItemFind : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void indexOrders_data();
    void indexOrders();
    void find_data();
    void find();
    void findBeforeAnyIndex();
    void emptyTable();

private:
    std::unique_ptr<test::TestFolder> folder_;
    std::unique_ptr<test::ScriptedDialogs> dialogs_;
};

void TestItemFind::init() {
    folder_ = std::make_unique<test::TestFolder>();
    dialogs_ = std::make_unique<test::ScriptedDialogs>();
}

// The dialogs go before the folder, the reverse of init(). The form is local to each test, so it
// has already gone by then.
void TestItemFind::cleanup() {
    dialogs_.reset();
    folder_.reset();
}

// Each order comes from sorting one column of fourItems(). For site the locations sort as
// Assembly, Bay, Stores, Workshop, which gives Press-01, Mill-03, Alpha-07, Lathe-02.
void TestItemFind::indexOrders_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("none chosen") << QString() << QString()
                                 << QStringList{"Press-01", "Alpha-07", "Lathe-02", "Mill-03"};
    QTest::newRow("Item") << "Item"
                          << "itemindex"
                          << QStringList{"Alpha-07", "Lathe-02", "Mill-03", "Press-01"};
    QTest::newRow("group") << "group"
                           << "groupindex"
                           << QStringList{"Lathe-02", "Mill-03", "Press-01", "Alpha-07"};
    QTest::newRow("site") << "site"
                          << "locationindex"
                          << QStringList{"Press-01", "Mill-03", "Alpha-07", "Lathe-02"};
    QTest::newRow("Dept") << "Dept"
                          << "departmentindex"
                          << QStringList{"Press-01", "Alpha-07", "Mill-03", "Lathe-02"};
    QTest::newRow("User1") << "User1"
                           << "user1index"
                           << QStringList{"Mill-03", "Alpha-07", "Press-01", "Lathe-02"};
    QTest::newRow("User2") << "User2"
                           << "user2index"
                           << QStringList{"Press-01", "Mill-03", "Lathe-02", "Alpha-07"};
}

void TestItemFind::indexOrders() {
    QFETCH(QString, option);
    QFETCH(QString, index);
    QFETCH(QStringList, order);

    test::fillItems(*folder_, test::fourItems());
    ItemFormDriver d;
    QCOMPARE(d.text(), QStringLiteral("Press-01"));
    if (!option.isEmpty()) {
        // Moves off Press-01, where the form opens. That item is already first in the site, Dept
        // and User2 orders, so from there the check on the first item would pass without any move.
        d.navigate("last");
        d.chooseIndex(option);
        QCOMPARE(d.data()->index(), index);
        QCOMPARE(d.text(), order.first());  // the option moves to the first in its order
    }
    // walk() goes back to the first itself and stops when next shows the same item again, so four
    // items take a fifth reading to end.
    QCOMPARE(d.walk(), order);
    QVERIFY(dialogs_->shown().empty());
}

// Find lands on the first key equal to or after the typed text. In Item order Lathe-03 falls
// between Lathe-02 and Mill-03, so it gives Mill-03; Zz is after Press-01, so it gives no record.
void TestItemFind::find_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("typed");  // null: the box cancelled
    QTest::addColumn<QString>("found");  // empty: no current record

    QTest::newRow("M, no item equals it") << "Item"
                                          << "M"
                                          << "Mill-03";
    QTest::newRow("m, case ignored") << "Item"
                                     << "m"
                                     << "Mill-03";
    QTest::newRow("an exact reference") << "Item"
                                        << "Lathe-02"
                                        << "Lathe-02";
    QTest::newRow("between two keys") << "Item"
                                      << "Lathe-03"
                                      << "Mill-03";
    QTest::newRow("cancelled: the first") << "Item" << QString() << "Alpha-07";
    QTest::newRow("past every key") << "Item"
                                    << "Zz" << QString();
    QTest::newRow("group") << "group"
                           << "P"
                           << "Press-01";
    QTest::newRow("site") << "site"
                          << "S"
                          << "Alpha-07";
    // Ma sorts after Engineering and before Maintenance, the department of Alpha-07.
    QTest::newRow("Dept") << "Dept"
                          << "Ma"
                          << "Alpha-07";
    QTest::newRow("User1") << "User1"
                           << "c"
                           << "Press-01";
    QTest::newRow("User2") << "User2"
                           << "d"
                           << "Alpha-07";
    QTest::newRow("User2 past every key") << "User2"
                                          << "e" << QString();
}

void TestItemFind::find() {
    QFETCH(QString, option);
    QFETCH(QString, typed);
    QFETCH(QString, found);

    test::fillItems(*folder_, test::fourItems());
    ItemFormDriver d;
    d.chooseIndex(option);
    // Starting from the end shows that Find searches the whole order and not just onward from the
    // current record: in Item order the form stands on Press-01, and M must still reach Mill-03
    // before it.
    d.navigate("last");
    // The answer is scripted ahead because the box opens during the click. The test is for null,
    // not empty, since null stands for a cancelled box.
    if (!typed.isNull()) dialogs_->type(typed);
    d.click("findc");

    // The input box: an empty prompt, the application title, an empty default answer; no message
    // follows whatever it finds.
    QCOMPARE(dialogs_->shown().size(), size_t(1));
    const auto& box = dialogs_->shown().front();
    QVERIFY(box.isInput);
    QCOMPARE(box.text, QString());
    QCOMPARE(box.title, Dialogs::applicationTitle());
    QCOMPARE(box.defaultText, QString());
    QCOMPARE(d.data()->hasCurrentRow(), !found.isEmpty());
    QCOMPARE(d.text(), found);
    if (found.isEmpty()) {
        QVERIFY(d.data()->eof());
        QCOMPARE(d.text("txtFields(1)"), QString());
    } else {
        // fillItems() builds each description from its reference, so this shows that the other
        // fields moved along with it.
        QCOMPARE(d.text("txtFields(1)"), found + " description");
    }
}

// Without a chosen index Find refuses and stays put. The typed Mill would have led to Mill-03, so
// still showing Alpha-07 proves that no search took place.
void TestItemFind::findBeforeAnyIndex() {
    test::fillItems(*folder_, test::fourItems());
    ItemFormDriver d;
    d.navigate("next");
    dialogs_->type("Mill");
    d.click("findc");
    QCOMPARE(dialogs_->messages(), QStringList{"Select Index!"});
    QCOMPARE(dialogs_->shown().back().title, Dialogs::applicationTitle());
    QCOMPARE(d.text(), QStringLiteral("Alpha-07"));  // where it was
}

// No items are filled in here, so the form opens on an empty table.
void TestItemFind::emptyTable() {
    ItemFormDriver d;
    QVERIFY(dialogs_->shown().empty());  // opening shows nothing
    QCOMPARE(d.text(), QString());

    d.click("editc");
    QCOMPARE(dialogs_->messages(), QStringList{"No Records"});
    // Cleared between steps so that each comparison sees the messages of one step.
    dialogs_->clear();
    d.chooseIndex("site");
    QCOMPARE(dialogs_->messages(), QStringList{"No Records"});
    QCOMPARE(d.data()->index(), QStringLiteral("locationindex"));  // stays chosen

    // With an index chosen, Find searches and says nothing of finding nothing.
    dialogs_->clear();
    dialogs_->type("A");
    d.click("findc");
    QCOMPARE(dialogs_->messages(), QStringList{});
    QVERIFY(!d.data()->hasCurrentRow());
}

QTEST_MAIN(TestItemFind)
#include "tst_itemfind.moc"
