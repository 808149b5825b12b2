// The overdue list, the item browser that follows the current action, the caption, Help and
// Close.

#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

#include "store/files/ProgramFolder.h"
#include "widgets/seams/HelpInvoker.h"
#include "widgets/seams/Pointer.h"

#include "tests/actions/OstformFixture.h"
#include "tests/support/doubles/HelpRecorder.h"

using namespace ostrel;
using test::OstformFixture;

// Each test builds its own OstformFixture, so no register or window passes from one to the next. A
// slot ending in _data is not a test: QTest calls it to fill the table whose rows are then run
// through the slot of the same name.
class BrowserTest : public QObject {
    Q_OBJECT

private slots:
    void itemListsFollowTheCurrentAction();
    void actionWithoutItem();
    void emptyRegisterShowsDesignSources();
    void overdueListSortedOnlyAtLoad();
    void overdueBoundary();
    void orderingButtons();
    void caption_data();
    void caption();
    void helpAndClose();
    void resizingMovesNothing();
    void pageShownLaterFollowsTheCurrentAction_data();
    void pageShownLaterFollowsTheCurrentAction();
    void historyShownAfterDoingAnAction();
    void notesShownWhileEditingAreStored();
};

void BrowserTest::itemListsFollowTheCurrentAction() {
    OstformFixture f;
    f.addReferenceLists();
    // The apostrophe would end a quoted SQL string early, so the lists below come out right only
    // if the item name reaches the queries whole.
    f.addItem("O'BRIEN-7");
    f.addItem("PUMP-01");
    f.addAction("O'BRIEN-7", "Service", "Monthly", "Smith", "2000-03-01", "2000-03-31");
    f.addAction("O'BRIEN-7", "Calibrate", "Monthly", "Jones", "2000-03-01", "2000-03-31");
    f.addAction("PUMP-01", "Inspect", "Weekly", "Smith", "2000-03-10", "2000-03-17");
    // Service is stored before Calibrate, so finding Calibrate first in the grid shows the sorting
    // and not the order of storing.
    f.addHistory("O'BRIEN-7", "Service", "2000-01-01");
    f.addHistory("O'BRIEN-7", "Calibrate", "2000-02-01");
    f.addHistory("PUMP-01", "Inspect", "2000-03-10");
    f.open();

    QCOMPARE(f.text("DBCombo1"), QString("O'BRIEN-7"));
    QStringList details = f.grid("DBGrid1");
    QCOMPARE(details.size(), 1);
    QVERIFY(details[0].startsWith("O'BRIEN-7|Item O'BRIEN-7|Pumps|Plant"));
    const QStringList history = f.grid("DBGrid3");
    QCOMPARE(history.size(), 2);  // ordered by action
    QVERIFY(history[0].startsWith("O'BRIEN-7|Calibrate|"));
    QVERIFY(history[1].startsWith("O'BRIEN-7|Service|"));
    QCOMPARE(f.grid("DBGrid4").size(), 2);

    // In item order both O'BRIEN-7 actions precede the PUMP-01 one, so the last record changes the
    // item and all three lists have to follow it.
    f.move("last");
    QCOMPARE(f.text("DBCombo1"), QString("PUMP-01"));
    QCOMPARE(f.grid("DBGrid1").size(), 1);
    QVERIFY(f.grid("DBGrid1")[0].startsWith("PUMP-01|"));
    QCOMPARE(f.grid("DBGrid3").size(), 1);
    QCOMPARE(f.grid("DBGrid4").size(), 1);
    QVERIFY(f.grid("DBGrid4")[0].startsWith("Inspect|Smith|Bench test|Weekly|"));
}

void BrowserTest::actionWithoutItem() {
    OstformFixture f;
    f.addReferenceLists();
    f.addItem("PUMP-01");
    f.addAction("GHOST", "Inspect", "Weekly", "Smith", "2000-03-10", "2000-03-17");
    f.open();
    QCOMPARE(f.text("DBCombo1"), QString("GHOST"));
    // PUMP-01 is in the item table, so an unfiltered grid would show one row. An empty one means
    // the grid did look for GHOST and found nothing.
    QCOMPARE(f.grid("DBGrid1"), QStringList());
    QCOMPARE(f.grid("DBGrid4").size(), 1);
    QVERIFY(f.dialogs.messages().isEmpty());
}

void BrowserTest::emptyRegisterShowsDesignSources() {
    OstformFixture f;
    f.addReferenceLists();
    f.addItem("PUMP-01");
    f.addItem("VALVE-2");
    f.addHistory("PUMP-01", "Inspect", "2000-03-10");
    f.open();
    // With no action there is no current item to filter by, and the details grid lists both items.
    // That differs from an action whose item is unknown, where the same grid is empty.
    QCOMPARE(f.grid("DBGrid1").size(), 2);
    QCOMPARE(f.grid("DBGrid3").size(), 1);
    QCOMPARE(f.grid("DBGrid2").size(), 2);
    QVERIFY(f.dialogs.messages().isEmpty());
}

void BrowserTest::overdueListSortedOnlyAtLoad() {
    OstformFixture f;
    f.addReferenceLists();
    // Stored and due in an order that is not item order.
    f.addAction("ZETA-9", "Service", "Monthly", "Smith", "2000-01-01", "2000-01-31");
    // Storing order is ZETA, ALPHA, MID and due order is ZETA, MID, ALPHA, so neither can be taken
    // for the item order expected after loading.
    f.addAction("ALPHA-1", "Inspect", "Monthly", "Smith", "2000-02-10", "2000-03-11");
    f.addAction("MID-5", "Calibrate", "Monthly", "Smith", "2000-01-20", "2000-02-19");
    f.addAction("NOT-DUE", "Calibrate", "Monthly", "Smith", "2000-03-10", "2000-04-09");
    f.open();
    const QStringList sorted{"ALPHA-1|Inspect", "MID-5|Calibrate", "ZETA-9|Service"};
    QCOMPARE(f.grid("DBGrid5"), sorted);

    f.move("next");
    const QStringList later = f.grid("DBGrid5");
    // After a move only the set of rows is fixed, not their order, beyond its no longer being the
    // sorted one. The size is checked separately because a set would hide a row listed twice.
    QCOMPARE(later.size(), 3);
    QVERIFY2(later != sorted, qPrintable(later.join(", ")));
    QCOMPARE(QSet<QString>(later.begin(), later.end()),
             QSet<QString>(sorted.begin(), sorted.end()));
}

void BrowserTest::overdueBoundary() {
    OstformFixture f;
    f.addReferenceLists();
    // 30 days from 2000-02-14 is 2000-03-15, as February has 29 days that year, so this one falls
    // due today and the next one a day later. The action without a next date never becomes due.
    f.addAction("TODAY", "Inspect", "Monthly", "Smith", "2000-02-14", "2000-03-15");
    f.addAction("TOMORROW", "Inspect", "Monthly", "Smith", "2000-02-15", "2000-03-16");
    f.addAction("NO-DATE", "Inspect", "Open", "Smith", "2000-02-15", "");
    f.open();
    QCOMPARE(f.grid("DBGrid5"), QStringList{"TODAY|Inspect"});

    // A period of no days: due on its action date, so overdue from that day.
    f.click("newc");
    f.type("DBCombo1", "SAME-DAY");
    f.type("DBCombo2", "Service");
    f.type("DBCombo3", "On the day");
    f.type("text2", f.shown(OstformFixture::today()));
    f.click("savec");
    QCOMPARE(f.dialogs.messages(), QStringList{"Record Saved"});
    QStringList overdue = f.grid("DBGrid5");
    // The list is in item order only when the form loads, and saving has refreshed it since, so
    // the rows are sorted before comparing.
    overdue.sort();
    QCOMPARE(overdue, (QStringList{"SAME-DAY|Service", "TODAY|Inspect"}));
}

void BrowserTest::orderingButtons() {
    OstformFixture f;
    // By group the order is Drills, Gauges, Pumps, hence B-1, C-1, A-1. By location C-1 and B-1
    // tie on North, and B-1 is expected first although it was stored later.
    f.addItem("C-1", "Gauges", "North");
    f.addItem("A-1", "Pumps", "South");
    f.addItem("B-1", "Drills", "North");
    f.open();
    f.get<QTabWidget>("listacc")->setCurrentIndex(1);  // "List all items"
    auto firstColumn = [&] {
        QStringList items;
        for (const QString& row : f.grid("DBGrid2")) items << row.section('|', 0, 0);
        return items;
    };
    f.click("ordergroupc");
    QCOMPARE(firstColumn(), (QStringList{"B-1", "C-1", "A-1"}));
    f.click("locationc");
    QCOMPARE(firstColumn(), (QStringList{"B-1", "C-1", "A-1"}));
    f.click("orderitemc");
    QCOMPARE(firstColumn(), (QStringList{"A-1", "B-1", "C-1"}));
    // Counted after three reorderings: a new order must leave the grid's columns as they were.
    QCOMPARE(f.get<widgets::DataGrid>("DBGrid2")->model()->columnCount(), 11);
}

void BrowserTest::caption_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("ending");
    QTest::newRow("August") << QDate(2000, 8, 5) << "C"
                            << "05-Aug-2000";
    QTest::newRow("year end") << QDate(2024, 12, 31) << "C"
                              << "31-Dec-2024";
    // March is abbreviated differently in German, so this row shows that the caption keeps English
    // month names whatever the default locale.
    QTest::newRow("other locale") << QDate(2000, 3, 1) << "de_DE"
                                  << "01-Mar-2000";
}

void BrowserTest::caption() {
    QFETCH(QDate, today);
    QFETCH(QString, locale);
    QFETCH(QString, ending);
    OstformFixture f;
    QLocale::setDefault(QLocale(locale));
    store::Clock::setToday(today);
    f.open();
    // Put back before the comparison, because a failing QCOMPARE returns at once and would leave
    // the locale changed for the tests that follow.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(f.form->windowTitle(), "Action Entry / Maintenance     " + ending);
}

void BrowserTest::helpAndClose() {
    OstformFixture f;
    test::HelpRecorder shownHelp;
    f.open();
    QCOMPARE(f.form->findChild<widgets::HelpInvoker*>("CommonDialog1") != nullptr, true);
    // Help is a QAction and not a button, so f.click() can't reach it and it is triggered
    // directly.
    QAction* help = f.form->findChild<QAction*>("helpc");
    QVERIFY(help);
    QCOMPARE(help->text(), QString("&Help"));
    help->trigger();
    QCOMPARE(shownHelp.asked(), QStringList{store::ProgramFolder::file("ostrel.HLP") + " 3"});

    // Set so that the Default shape checked below has to come from the window's work; otherwise
    // the pointer might simply never have changed.
    widgets::Pointer::set(widgets::Pointer::Shape::Hourglass);
    f.click("newc");
    f.click("exitc");
    // Asks the registry and not f.form, which may point to a deleted window by now. The window was
    // closed in the middle of a new record, and no message is expected for that.
    QVERIFY(!widgets::FormRegistry::instance().isOpen("ostform"));
    QCOMPARE(widgets::Pointer::shape(), widgets::Pointer::Shape::Default);
    QVERIFY(f.dialogs.messages().isEmpty());
}

void BrowserTest::resizingMovesNothing() {
    OstformFixture f;
    f.open();
    QMap<QString, QRect> places;
    const auto controls = f.form->findChildren<QWidget*>();
    // geometry() is relative to the parent widget, so a control inside a frame is compared by its
    // place in that frame. Controls without a name can't be looked up again and are left out.
    for (QWidget* w : controls)
        if (!w->objectName().isEmpty()) places[w->objectName()] = w->geometry();
    for (QSize size : {QSize(640, 420), QSize(1600, 1000)}) {
        f.form->showNormal();
        f.form->resize(size);
        // Lets the events caused by the resize be handled before the places are compared; one size
        // is small and the other large, to catch shrinking as well as stretching.
        QCoreApplication::processEvents();
        for (const char* name : {"Frame1", "DBCombo1", "Text3", "Frame2", "newc", "DBGrid5",
                                 "listacc", "addhis", "updatec", "Label7"})
            QCOMPARE(f.get(name)->geometry(), places.value(name));
    }
}

namespace {
// Shows the tab of that caption as a click on it does.
void showTab(OstformFixture& f, const QString& caption) {
    // QVERIFY returns only from this helper when it fails: the test is marked as failed, but its
    // remaining lines still run.
    QVERIFY(f.showTab(caption));
}
}  // namespace

void BrowserTest::pageShownLaterFollowsTheCurrentAction_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QStringList>("rowStarts");
    // The expected starts are in alphabetical order because the test sorts the rows it reads. The
    // "all items" page lists both items, as it doesn't depend on the current action.
    QTest::newRow("details") << "Item Details"
                             << "DBGrid1" << QStringList{"PUMP-01|Item PUMP-01"};
    QTest::newRow("history") << "History Details"
                             << "DBGrid3" << QStringList{"PUMP-01|Calibrate|", "PUMP-01|Inspect|"};
    QTest::newRow("actions") << "Actions"
                             << "DBGrid4" << QStringList{"Inspect|Smith|Bench test|Weekly|"};
    QTest::newRow("all items") << "List all items"
                               << "DBGrid2" << QStringList{"PUMP-01|", "VALVE-02|"};
}

// A page the user opens only after moving shows the rows of the action then current, in the
// grid the user sees there.
void BrowserTest::pageShownLaterFollowsTheCurrentAction() {
    QFETCH(QString, tab);
    QFETCH(QString, grid);
    QFETCH(QStringList, rowStarts);
    OstformFixture f;
    f.addReferenceLists();
    f.addItem("VALVE-02");
    f.addItem("PUMP-01");
    f.addAction("VALVE-02", "Service", "Monthly", "Jones", "2000-03-01", "2000-03-31");
    f.addAction("PUMP-01", "Inspect", "Weekly", "Smith", "2000-03-10", "2000-03-17");
    f.addHistory("PUMP-01", "Inspect", "2000-03-10");
    f.addHistory("PUMP-01", "Calibrate", "2000-02-10");
    f.addHistory("VALVE-02", "Service", "2000-03-01");
    f.open();
    f.move("first");  // PUMP-01 in item order
    QCOMPARE(f.text("DBCombo1"), QString("PUMP-01"));

    showTab(f, tab);
    // Looked up in the form and not with f.get(), which would build a missing page itself and so
    // hide a tab click that failed to.
    auto* shown = f.form->findChild<widgets::DataGrid*>(grid);
    QVERIFY(shown);
    QVERIFY(shown->isVisible());
    QVERIFY(shown->isEnabled());
    QStringList rows = f.grid(grid);
    rows.sort();
    QCOMPARE(rows.size(), rowStarts.size());
    for (int r = 0; r < rows.size(); ++r)
        QVERIFY2(rows[r].startsWith(rowStarts[r]), qPrintable(rows[r]));
    const auto label = f.form->findChild<QLabel*>(grid == "DBGrid2"   ? "Label16"
                                                  : grid == "DBGrid1" ? "Label17"
                                                  : grid == "DBGrid3" ? "Label15"
                                                                      : "Label14");
    QVERIFY(label && label->isVisible());
}

// The History page first opened after an action was done shows the history row Update added, and
// the Actions page the action's new dates, as a page built before would.
void BrowserTest::historyShownAfterDoingAnAction() {
    OstformFixture f;
    f.addReferenceLists();
    f.addItem("PUMP-01");
    f.addAction("PUMP-01", "Inspect", "Weekly", "Smith", "2000-03-10", "2000-03-17");
    f.addHistory("PUMP-01", "Inspect", "2000-03-10");
    f.open();
    f.click("addhis");
    f.type("SSDateCombo1", OstformFixture::shown(QDate(2000, 3, 14)));
    f.click("updatec");
    QCOMPARE(f.dialogs.messages(), QStringList{"History File Updated"});

    // No grid is read before this, since f.grid() would build the page early and the test is about
    // one built after Update.
    showTab(f, "History Details");
    QStringList history = f.grid("DBGrid3");
    // Both rows have the same item and action, and their dates differ only in the day, so sorting
    // puts 10 March before 14 March.
    history.sort();
    QCOMPARE(history.size(), 2);
    QVERIFY2(history[0].contains(OstformFixture::shown(QDate(2000, 3, 10))),
             qPrintable(history[0]));
    QVERIFY2(history[1].contains(OstformFixture::shown(QDate(2000, 3, 14))),
             qPrintable(history[1]));
    showTab(f, "Actions");
    const QStringList actions = f.grid("DBGrid4");
    QCOMPARE(actions.size(), 1);
    // The row ends with the last and the next date. Weekly adds 7 days to the day the action was
    // done, 14 March, giving 21 March; counted from the old due date, 17 March, it would be 24
    // March.
    QVERIFY2(actions[0].endsWith(OstformFixture::shown(QDate(2000, 3, 14)) + "|" +
                                 OstformFixture::shown(QDate(2000, 3, 21))),
             qPrintable(actions[0]));
}

// The Notes page opened for the first time in the middle of an edit is open for entry, shows
// the pending row's comments and writes what is typed there with the row.
void BrowserTest::notesShownWhileEditingAreStored() {
    OstformFixture f;
    f.addReferenceLists();
    f.addItem("PUMP-01");
    f.addAction("PUMP-01", "Inspect", "Weekly", "Smith", "2000-03-10", "2000-03-17");
    f.folder.exec("update ostreltable set comments = 'spare seal in store'");
    f.open();
    // Editing starts before the Notes page has been opened, so the page has to pick up both the
    // pending row and the unlocked state when it is built.
    f.click("editc");

    showTab(f, "Notes");
    auto* notes = f.form->findChild<QPlainTextEdit*>("Text6");
    QVERIFY(notes);
    QVERIFY(notes->isVisible());
    QVERIFY(notes->isEnabled());
    QCOMPARE(notes->toPlainText(), QString("spare seal in store"));
    notes->setFocus();
    // Ctrl+End puts the cursor behind the existing comment; without it the typed text could land
    // in front of it.
    QTest::keyClick(notes, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(notes, ", ordered");
    f.click("upd");
    QCOMPARE(f.dialogs.messages(), QStringList{"Record Updated"});
    // Read from the table, not from the memo, to prove that the text was stored. The register
    // holds a single action, so the query needs no condition.
    QCOMPARE(f.folder.scalar("select comments from ostreltable").toString(),
             QString("spare seal in store, ordered"));
    QVERIFY(!notes->isEnabled());  // browsing again: the memo is locked
}

// A class with Q_OBJECT declared in a .cpp needs its moc output included in that same file, after
// the class.
QTEST_MAIN(BrowserTest)
#include "tst_browser.moc"
