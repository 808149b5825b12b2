// Find on the reference list forms: the input box, the search ">=" in the find index, and the
// order of the navigator and of Delete's move once that index is current.

#include <QTest>

#include "tests/reference/ReferenceFormDriver.h"
#include "tests/support/doubles/ScriptedDialogs.h"

using namespace ostrel;
using test::ReferenceFormDriver;

namespace {
// Stored out of name order, so that the stored order and the index order differ.
const QStringList kTools{"Multimeter", "Lathe", "Micrometer"};
}  // namespace

// Each test fills a fresh folder before the form opens, so that the form starts on the first
// stored record. The answer to the input box is queued with type() before cmdRefresh is clicked,
// because the box is answered during the click.
class TestReferenceFind : public QObject {
    Q_OBJECT

private slots:
    void search_data();
    void search();
    void inputBox();
    void orderAfterFind();
    void findOrdersEveryLetter_data();
    void findOrdersEveryLetter();
    void deleteFollowsFindIndex();
    void indexDoesNotSurviveReopening();
    void failureLeavesFormAsItWas();
};

// By name the three tools run Lathe, Micrometer, Multimeter. A row expects the first name in that
// order that is equal to or greater than the typed text.
void TestReferenceFind::search_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  // null: no record is looked for

    QTest::newRow("cancel: first by name") << "groupform"
                                           << "grouptable"
                                           << "group" << true << QString() << "Lathe";
    QTest::newRow("empty text: first by name") << "locationform"
                                               << "locationtable"
                                               << "location" << false << ""
                                               << "Lathe";
    // Micrometer comes before Multimeter because "i" sorts before "u", although Multimeter is
    // stored first.
    QTest::newRow("M among three") << "groupform"
                                   << "grouptable"
                                   << "group" << false << "M"
                                   << "Micrometer";
    QTest::newRow("equal text meets equality first") << "actionform"
                                                     << "actiontable"
                                                     << "action" << false << "Micrometer"
                                                     << "Micrometer";
    // A space sorts before the letters, so " Mu" lies ahead of all three names and the search
    // stops at Lathe. Trimmed to "Mu" it would stop at Multimeter instead.
    QTest::newRow("text as typed, not trimmed") << "methodsform"
                                                << "methods"
                                                << "method" << false << " Mu"
                                                << "Lathe";
    // "Mid" is greater than "Micrometer" at the third letter, d against c, so the next name up is
    // Multimeter.
    QTest::newRow("between two names") << "operativeform"
                                       << "operativetable"
                                       << "operative" << false << "Mid"
                                       << "Multimeter";
    // No name reaches "Zz". The null in the last column makes search() skip the check of the shown
    // record and test only the dialogs and the stored rows.
    QTest::newRow("past every name") << "departmentform"
                                     << "departmenttable"
                                     << "department" << false << "Zz" << QString();
}

void TestReferenceFind::search() {
    QFETCH(QString, form);
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(bool, cancel);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    test::TestFolder folder;
    test::fillNames(folder, table, field, kTools);
    test::ScriptedDialogs dialogs;
    ReferenceFormDriver driver(form);
    // The form opens in stored order, on Multimeter; a later Lathe or Micrometer can therefore
    // only come from the search.
    QCOMPARE(driver.text(), kTools[0]);

    // For the cancel row no answer is queued, and the input box then counts as cancelled.
    if (!cancel) dialogs.type(typed);
    driver.click("cmdRefresh");

    QCOMPARE(dialogs.shown().size(), size_t(1));  // the input box, and no message of its own
    QVERIFY(dialogs.shown()[0].isInput);
    if (!shown.isNull()) QCOMPARE(driver.text(), shown);
    // The names are read back by rowid, so a Find that rewrote or reordered the rows would show
    // here.
    QCOMPARE(test::storedNames(folder, table, field), kTools);
}

void TestReferenceFind::inputBox() {
    test::TestFolder folder;
    test::fillNames(folder, "grouptable", "group", kTools);
    test::ScriptedDialogs dialogs;
    ReferenceFormDriver driver("groupform");
    dialogs.type("L");
    driver.click("cmdRefresh");
    QCOMPARE(dialogs.shown().size(), size_t(1));
    const auto& box = dialogs.shown()[0];
    QVERIFY(box.isInput);
    QCOMPARE(box.text, QString());
    QCOMPARE(box.title, QString("Ostrel Database"));
    QCOMPARE(box.defaultText, QString());
    QCOMPARE(driver.text(), QString("Lathe"));
}

// The same three records are walked in two orders: stored as Multimeter, Lathe, Micrometer, and by
// name as Lathe, Micrometer, Multimeter.
void TestReferenceFind::orderAfterFind() {
    test::TestFolder folder;
    test::fillNames(folder, "actiontable", "action", kTools);
    test::ScriptedDialogs dialogs;
    ReferenceFormDriver driver("actionform");

    // Before any Find the navigator walks the stored order.
    driver.navigate("next");
    QCOMPARE(driver.text(), QString("Lathe"));

    dialogs.type("M");
    driver.click("cmdRefresh");
    QCOMPARE(driver.text(), QString("Micrometer"));
    // Micrometer is the last stored record, so a step forward to Multimeter is possible only in
    // the order by name.
    driver.navigate("next");
    QCOMPARE(driver.text(), QString("Multimeter"));
    driver.navigate("first");
    QCOMPARE(driver.text(), QString("Lathe"));
    driver.navigate("next");
    QCOMPARE(driver.text(), QString("Micrometer"));
    driver.navigate("last");
    QCOMPARE(driver.text(), QString("Multimeter"));
    driver.navigate("previous");
    QCOMPARE(driver.text(), QString("Micrometer"));
    QCOMPARE(dialogs.messages(), QStringList());
}

// statusform and periodform have no Find button and so can't be rows here.
void TestReferenceFind::findOrdersEveryLetter_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::newRow("groupform") << "groupform"
                               << "grouptable"
                               << "group";
    QTest::newRow("locationform") << "locationform"
                                  << "locationtable"
                                  << "location";
    QTest::newRow("departmentform") << "departmentform"
                                    << "departmenttable"
                                    << "department";
    QTest::newRow("actionform") << "actionform"
                                << "actiontable"
                                << "action";
    QTest::newRow("operativeform") << "operativeform"
                                   << "operativetable"
                                   << "operative";
}

// Once Find has made the name's index current, the navigator walks every letter without regard
// to case: marked letters beside their base letters, names that differ in case only as written.
void TestReferenceFind::findOrdersEveryLetter() {
    QFETCH(QString, form);
    QFETCH(QString, table);
    QFETCH(QString, field);
    const QStringList stored{"Zebra", "НАСОС", "apfelbaum", "Ωmega", "Äpfel",
                             "Birne", "Apfel", "насос",     "ÄPFEL"};
    // Letters are compared first, then marks: Apfel precedes Äpfel though it is stored later,
    // while apfelbaum follows ÄPFEL because its extra letters outweigh the mark. Names equal but
    // for case keep their stored order, as with Äpfel before ÄPFEL and НАСОС before насос. Latin
    // comes before Greek, and Greek before Cyrillic.
    const QStringList ordered{"Apfel", "Äpfel", "ÄPFEL", "apfelbaum", "Birne",
                              "Zebra", "Ωmega", "НАСОС", "насос"};
    test::TestFolder folder;
    test::fillNames(folder, table, field, stored);
    test::ScriptedDialogs dialogs;
    ReferenceFormDriver driver(form);
    // Empty text stops at the first name of the index, which gives the walk its starting point.
    dialogs.type("");
    driver.click("cmdRefresh");
    QStringList walked{driver.text()};
    // Starts at 1 because the first name is already in the list; eight steps then cover the nine
    // names.
    for (int i = 1; i < ordered.size(); ++i) {
        driver.navigate("next");
        walked << driver.text();
    }
    QCOMPARE(walked, ordered);
    // "äpfel" passes the unmarked Apfel and stops at the earlier of the two case variants, and
    // "нАс" stops at НАСОС in the same way. "ZZ" is past Zebra, so the search runs on into the
    // Greek name. The pairs hold plain char pointers, hence the explicit conversion from UTF-8
    // below.
    for (const auto& [typed, shown] :
         {std::pair{"äpfel", "Äpfel"}, std::pair{"APFELB", "apfelbaum"}, std::pair{"нАс", "НАСОС"},
          std::pair{"ZZ", "Ωmega"}}) {
        dialogs.type(QString::fromUtf8(typed));
        driver.click("cmdRefresh");
        QCOMPARE(driver.text(), QString::fromUtf8(shown));
    }
    QCOMPARE(dialogs.messages(), QStringList());
}

void TestReferenceFind::deleteFollowsFindIndex() {
    test::TestFolder folder;
    test::fillNames(folder, "grouptable", "group", kTools);
    test::ScriptedDialogs dialogs;
    ReferenceFormDriver driver("groupform");
    dialogs.type("Mi");
    driver.click("cmdRefresh");
    QCOMPARE(driver.text(), QString("Micrometer"));

    // In the stored order Micrometer is last; by name Multimeter comes after it.
    driver.click("cmdDelete");
    QCOMPARE(driver.text(), QString("Multimeter"));
    QCOMPARE(test::storedNames(folder, "grouptable", "group"),
             (QStringList{"Multimeter", "Lathe"}));
    // Multimeter is last by name, so no record follows it and the form falls back to Lathe, the
    // only one left.
    driver.click("cmdDelete");
    QCOMPARE(driver.text(), QString("Lathe"));
    QCOMPARE(dialogs.messages(), QStringList());
}

// Lathe is first by name and Multimeter first as stored, so the record shown on opening tells
// which order is in force.
void TestReferenceFind::indexDoesNotSurviveReopening() {
    test::TestFolder folder;
    test::fillNames(folder, "methods", "method", kTools);
    test::ScriptedDialogs dialogs;
    {
        // The inner scope ends this driver's life before the second one opens the same form.
        ReferenceFormDriver driver("methodsform");
        dialogs.type("");
        driver.click("cmdRefresh");
        QCOMPARE(driver.text(), QString("Lathe"));
        driver.click("cmdClose");
    }
    ReferenceFormDriver again("methodsform");
    QCOMPARE(again.text(), QString("Multimeter"));
    again.navigate("next");
    QCOMPARE(again.text(), QString("Lathe"));
}

void TestReferenceFind::failureLeavesFormAsItWas() {
    test::TestFolder folder;
    test::fillNames(folder, "grouptable", "group", kTools);
    test::ScriptedDialogs dialogs;
    ReferenceFormDriver driver("groupform");

    // The emptied name can't be written when the search leaves the record: the engine's text is
    // shown as the data control's errors are, and the form keeps what it showed.
    driver.erase("txtFields(0)");
    dialogs.type("L");
    driver.click("cmdRefresh");
    // messages() leaves the input box out, so the one entry is the error itself.
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY2(dialogs.messages()[0].startsWith("Data error event hit err:"),
             qPrintable(dialogs.messages()[0]));
    QVERIFY(driver.form->isVisible());
    // The box still shows the refused edit, while the table below keeps Multimeter.
    QCOMPARE(driver.text(), QString());
    QCOMPARE(test::storedNames(folder, "grouptable", "group"), kTools);

    // Put right, the same search goes ahead.
    dialogs.clear();
    // type() appends at the end of the box, which is empty here, so the record gets back exactly
    // its stored name and can be left again.
    driver.type("txtFields(0)", "Multimeter");
    dialogs.type("L");
    driver.click("cmdRefresh");
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(driver.text(), QString("Lathe"));
}

QTEST_MAIN(TestReferenceFind)
#include "tst_referencefind.moc"
