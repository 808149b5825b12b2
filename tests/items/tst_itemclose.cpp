/*
 * Opens the item form on a table of four items, starts an add or an edit, types into it and
 * presses Close without ever pressing Update, then checks the table and the messages. A data row
 * names the button that starts the record, what is typed and what must be left behind. The table
 * is read after Close, so the checks see what closing wrote.
 */
#include <QtTest>

#include "tests/items/ItemFormDriver.h"
#include "tests/support/doubles/ScriptedDialogs.h"

using namespace ostrel;
using test::ItemFormDriver;

// Close while adding or editing: the pending item is written as a move would write it.
class TestItemClose : public QObject {
    Q_OBJECT

private slots:
    void closeWritesWhatWasTyped_data();
    void closeWritesWhatWasTyped();
};

void TestItemClose::closeWritesWhatWasTyped_data() {
    QTest::addColumn<QString>("button");  // cmdAdd or editc
    QTest::addColumn<QString>("item");    // typed into Item: when adding
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("items");  // rows of itemtable afterwards
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("stored");  // the description of Press-01 afterwards

    QTest::newRow("new item typed") << "cmdAdd"
                                    << "Bench-05"
                                    << "Bench drill" << 5 << false << "Press-01 description";
    // Untouched, the new record is dropped without a message and the count stays at 4.
    QTest::newRow("new item left blank") << "cmdAdd"
                                         << ""
                                         << "" << 4 << false << "Press-01 description";
    // A description with no reference is not dropped silently: nothing is stored, and one message
    // tells of it.
    QTest::newRow("new item without a reference")
        << "cmdAdd"
        << ""
        << "Bench drill" << 4 << true << "Press-01 description";
    // The form opens on Press-01, the first in stored order, so that is the item edited.
    QTest::newRow("edited item") << "editc"
                                 << ""
                                 << "Press, hydraulic" << 4 << false << "Press, hydraulic";
}

void TestItemClose::closeWritesWhatWasTyped() {
    QFETCH(QString, button);
    QFETCH(QString, item);
    QFETCH(QString, description);
    QFETCH(int, items);
    QFETCH(bool, refused);
    QFETCH(QString, stored);
    test::TestFolder folder;
    test::fillItems(folder, test::fourItems());
    test::ScriptedDialogs dialogs;

    ItemFormDriver d;
    d.click(button);
    // An empty column leaves the box untouched; calling type() with it would still select and
    // delete.
    if (!item.isEmpty()) d.type("txtFields(0)", item);
    if (!description.isEmpty()) d.type("txtFields(1)", description);
    d.click("cmdClose");

    QCOMPARE(folder.count("itemtable"), items);
    QCOMPARE(folder.scalar("select description from itemtable where item = 'Press-01'"),
             QVariant(stored));
    if (!item.isEmpty())
        QCOMPARE(folder.scalar("select description from itemtable where item = ?", {item}),
                 QVariant(description));
    QCOMPARE(dialogs.messages().size(), refused ? 1 : 0);
    // The count check above returns on a mismatch, so front() has a message to read here.
    if (refused) QVERIFY(dialogs.messages().front().startsWith("Data error event hit err:"));
}

QTEST_MAIN(TestItemClose)
#include "tst_itemclose.moc"
