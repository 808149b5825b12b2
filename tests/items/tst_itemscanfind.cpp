/*
 * Drives the item form through its reference box and buttons, and checks which item is shown,
 * which message comes up and whether the chosen index is kept. scanned_data() feeds scanned(),
 * which builds a new folder, dialogs and form for each row, while closedWhileEditing() checks that
 * the box opens and closes together with Find. The items are stored and the scripted dialogs set
 * up before the driver is made.
 */
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "tests/items/ItemFormDriver.h"
#include "tests/support/doubles/ScriptedDialogs.h"

using namespace ostrel;
using test::ItemFormDriver;

// A reference typed or scanned into the item form's reference box, then Enter, as a scanner
// types it: the item is shown, whatever order the form walks in.
class TestItemScanFind : public QObject {
    Q_OBJECT

private slots:
    void scanned_data();
    void scanned();
    void closedWhileEditing();
};

void TestItemScanFind::scanned_data() {
    QTest::addColumn<QString>("option");  // the index chosen first; empty: none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");    // the item shown afterwards
    QTest::addColumn<QString>("message");  // empty: none
    QTest::newRow("no index chosen") << ""
                                     << "Lathe-02"
                                     << "Lathe-02"
                                     << "";
    QTest::newRow("case ignored") << ""
                                  << "mill-03"
                                  << "Mill-03"
                                  << "";
    QTest::newRow("non-ASCII reference") << ""
                                         << "WAAGE-Ä1"
                                         << "Waage-ä1"
                                         << "";
    QTest::newRow("blanks round it") << "group"
                                     << "  Alpha-07\t"
                                     << "Alpha-07"
                                     << "";
    // Lathe-0 is the beginning of Lathe-02, so this row fails if a partial match is accepted. The
    // form stays on Press-01, the item it opened on.
    QTest::newRow("no such item: stays") << ""
                                         << "Lathe-0"
                                         << "Press-01"
                                         << "No item has the reference Lathe-0.";
    QTest::newRow("empty: nothing") << ""
                                    << ""
                                    << "Press-01"
                                    << "";
}

void TestItemScanFind::scanned() {
    QFETCH(QString, option);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    test::TestFolder folder;
    test::ScriptedDialogs dialogs;
    QList<test::ItemRow> rows = test::fourItems();
    // The scan for this fifth item is typed with a capital Ä against a stored ä, which a
    // comparison folding only ASCII letters would miss.
    rows.append({"Waage-ä1", "Scales", "Lab", "Quality", "e", "e"});
    test::fillItems(folder, rows);
    ItemFormDriver d;
    if (!option.isEmpty()) d.chooseIndex(option);
    // Read before the scan, so the later comparison also holds for rows that choose no index.
    const QString order = d.data()->index();
    auto* box = d.child<QLineEdit>("scanFindBox");
    QVERIFY(box && box->isEnabled());
    QCOMPARE(d.child<QLabel>("scanFindLabel")->buddy(), box);
    box->setFocus();
    // One key is sent per character; for the empty row that is none, so Enter alone is tested.
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(d.text(), shown);
    QCOMPARE(dialogs.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(d.data()->index(), order);  // the form walks as before
    // The text stays selected, so the next scan replaces it.
    QCOMPARE(box->selectedText(), box->text());
}

void TestItemScanFind::closedWhileEditing() {
    test::TestFolder folder;
    test::ScriptedDialogs dialogs;
    test::fillItems(folder, test::fourItems());
    ItemFormDriver d;
    auto* box = d.child<QLineEdit>("scanFindBox");
    d.click("editc");
    QVERIFY(!d.child<QPushButton>("findc")->isEnabled());
    QVERIFY(!box->isEnabled());
    // No field was changed; saving alone has to open both ways of searching again.
    d.click("cmdUpdate");
    QVERIFY(d.child<QPushButton>("findc")->isEnabled());
    QVERIFY(box->isEnabled());
}

QTEST_MAIN(TestItemScanFind)
#include "tst_itemscanfind.moc"
