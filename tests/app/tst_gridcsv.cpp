// Every grid of the program saves its list as CSV from its context menu: the action form's
// overdue list and item browser tabs and the schedules list, read back and compared with what
// the grid shows.

#include <QAction>
#include <QFile>
#include <QtTest>

#include "tests/app/ProgramDriver.h"
#include "tests/support/doubles/ScriptedFileDialogs.h"
#include "tests/support/forms/CsvReader.h"

using namespace ostrel;
using test::ProgramDriver;

// One test body serves all the grids: a row says which menu button opens the form, how to bring
// the grid into view and what file name to expect. A new grid needs only a row.
class TestGridCsv : public QObject {
    Q_OBJECT

private slots:
    void everyGridSavesItsList_data();
    void everyGridSavesItsList();
};

void TestGridCsv::everyGridSavesItsList_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("list");  // a button of the form or a tab that shows the grid
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("offered");  // the file name offered: its tab, else its window
    // DBGrid5 is in view as soon as the form opens, so no list is chosen. It has no tab to take a
    // name from, and the expected text is only the start of the name, ending where the caption has
    // a separator.
    QTest::newRow("overdue") << "menuostrel"
                             << "ostform"
                             << ""
                             << "DBGrid5"
                             << "Action Entry - Maintenance ";
    QTest::newRow("item details") << "menuostrel"
                                  << "ostform"
                                  << "Item Details"
                                  << "DBGrid1"
                                  << "Item Details.csv";
    QTest::newRow("all items") << "menuostrel"
                               << "ostform"
                               << "List all items"
                               << "DBGrid2"
                               << "List all items.csv";
    QTest::newRow("history") << "menuostrel"
                             << "ostform"
                             << "History Details"
                             << "DBGrid3"
                             << "History Details.csv";
    QTest::newRow("actions") << "menuostrel"
                             << "ostform"
                             << "Actions"
                             << "DBGrid4"
                             << "Actions.csv";
    // Here the list is a button of the form, not a tab caption; showList() tells the two apart by
    // whether the form has a listacc tab widget.
    QTest::newRow("schedules") << "menuschedules"
                               << "schedulesform"
                               << "monthlyduedate"
                               << "DBGrid1"
                               << "Schedule Details.csv";
}

void TestGridCsv::everyGridSavesItsList() {
    QFETCH(QString, button);
    QFETCH(QString, form);
    QFETCH(QString, list);
    QFETCH(QString, grid);
    QFETCH(QString, offered);
    ProgramDriver p;
    test::ScriptedFileDialogs files;
    QVERIFY(p.start());
    QVERIFY(p.press(QStringLiteral("startup"), button));
    if (!list.isEmpty()) QVERIFY(p.showList(form, list));
    auto* g = p.child<widgets::DataGrid>(form, grid);
    QVERIFY(g && g->isVisible());
    QCOMPARE(g->contextMenuPolicy(), Qt::ActionsContextMenu);
    auto* save = g->findChild<QAction*>(QStringLiteral("saveAsCsv"));
    QVERIFY(save && g->actions().contains(save));
    QCOMPARE(save->text(), QStringLiteral("Save as CSV\u2026"));

    const QString path = p.folder->path() + QStringLiteral("/") + grid + QStringLiteral(".csv");
    files.answer(path);
    save->trigger();
    QVERIFY(p.dialogs.shown().empty());
    // A name fit for a file: no separator of the window's caption, one blank between words.
    QCOMPARE(files.suggested().size(), 1);
    const QString name = files.suggested().front();
    QVERIFY2(name.startsWith(offered) && name.endsWith(".csv") && !name.contains('/') &&
                 !name.contains("  "),
             qPrintable(name));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto rows = test::readCsv(file.readAll());
    QVERIFY(rows);

    // The columns the grid shows, in its order; a column it hides is left out.
    QStringList captions;
    QList<int> shownColumns;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c)) {
            captions << g->model()->headerData(c, Qt::Horizontal).toString();
            shownColumns << c;
        }
    QCOMPARE(rows->front(), captions);
    QVERIFY(g->shownRowCount() > 0);
    QCOMPARE(rows->size() - 1, g->shownRowCount());
    for (int r = 0; r < g->shownRowCount(); ++r)
        for (int c = 0; c < captions.size(); ++c) {
            const QString saved = rows->at(r + 1).at(c);
            const QDate date = QDate::fromString(saved, Qt::ISODate);
            QCOMPARE(date.isValid() ? ProgramDriver::shown(date) : saved,
                     g->cellText(r, shownColumns[c]));
        }
}

QTEST_MAIN(TestGridCsv)
#include "tst_gridcsv.moc"
