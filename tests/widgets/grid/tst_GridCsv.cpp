/*
 * Saves a grid's list through its context menu action, reads the file back and compares it with
 * the table and with what the grid shows. A test calls makeGrid, may type into a cell or set up a
 * failure, and then calls saved, which gives the scripted file dialog path_ as its answer,
 * triggers the action and parses what lies there. Messages are collected by the scripted dialogs,
 * so a test can tell a silent success from a reported failure.
 */
#include <QAction>
#include <QFile>
#include <QVBoxLayout>
#include <QtTest>

#include <sys/mount.h>

#include "store/records/DataControl.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/doubles/ScriptedFileDialogs.h"
#include "tests/support/forms/CsvReader.h"
#include "tests/support/forms/GridCells.h"
#include "tests/support/registers/TestFolder.h"
#include "widgets/grid/DataGrid.h"

using namespace ostrel;
using store::DataControl;

// A grid's list saved as CSV from its context menu and read back with an RFC 4180 reader.
class TestGridCsv : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savesWhatTheGridLists_data();
    void savesWhatTheGridLists();
    void cancelWritesNothing();
    void aFailureLeavesTheFileAsItWas_data();
    void aFailureLeavesTheFileAsItWas();

private:
    void makeGrid(const QString& sql, const QVariantList& parameters = {});
    QList<QStringList> saved();

    std::unique_ptr<test::TestFolder> folder_;
    std::unique_ptr<test::ScriptedDialogs> dialogs_;
    std::unique_ptr<test::ScriptedFileDialogs> files_;
    std::unique_ptr<QWidget> window_;
    DataControl* data_ = nullptr;
    widgets::DataGrid* grid_ = nullptr;
    // Where saved() writes and reads. init sets it afresh, so a test may point it elsewhere.
    QString path_;
};

// Also the order of the fields in the file, with the captions as its first line.
const QList<widgets::DataGrid::Column> columns = {
    {"Item", "item"},       {"Action Required", "actionreqd"},
    {"Date", "date"},       {"Operative/Responsibility", "operative"},
    {"results", "results"}, {"Notes", "notes"},
};

void TestGridCsv::init() {
    folder_ = std::make_unique<test::TestFolder>();
    dialogs_ = std::make_unique<test::ScriptedDialogs>();
    files_ = std::make_unique<test::ScriptedFileDialogs>();
    path_ = folder_->path() + QStringLiteral("/list.csv");
    // Values that are hard on a CSV writer: commas, double quotes, line breaks of both kinds,
    // outer spaces, letters beyond ASCII, a text starting with '=', an empty text and a NULL. They
    // must come back unchanged. The note with CR LF is bound as a parameter, and by item the P-0
    // record comes first.
    folder_->exec(
        "insert into historytable(item, actionreqd, date, operative, results, notes) values "
        "('P-1', 'Calibrate', '2024-01-15', 'O''Neill', 'In tolerance, just', ''), "
        "('P-1', 'Inspect', '2024-02-29', 'Bob \"the gauge\"', 'Worn', ?), "
        "('Pr\u00fcf-\u00e9\u00df', 'Calibrate', NULL, 'Ann', '', '  spaced  '), "
        "('P-0', 'Test', '1999-12-31', 'Ann', '=1+2', 'line one\nline two')",
        {QStringLiteral("first\r\nsecond, \"third\"")});
    window_ = std::make_unique<QWidget>();
    // The file name suggested later, History.csv, comes from this title.
    window_->setWindowTitle(QStringLiteral("History"));
    new QVBoxLayout(window_.get());
    window_->resize(700, 300);
}

void TestGridCsv::cleanup() {
    // The window and its control go before the dialogs and the folder's database they work with.
    window_.reset();
    files_.reset();
    dialogs_.reset();
    folder_.reset();
}

void TestGridCsv::makeGrid(const QString& sql, const QVariantList& parameters) {
    // Cells must be editable, because a test types into one before saving.
    grid_ = test::gridOnQuery(window_.get(), folder_->databasePath(), sql, parameters, columns,
                              true, true);
    QVERIFY(grid_);
    data_ = window_->findChild<DataControl*>(QStringLiteral("Data7"));
}

// Chooses "Save as CSV…" from the grid's context menu and answers the file dialog with path_.
QList<QStringList> TestGridCsv::saved() {
    // Where something is missing the result is a one-cell table naming it, so the caller's
    // comparison fails with the reason in its output. Under the ActionsContextMenu policy Qt
    // builds the context menu from actions(), so checking both shows that the user can reach the
    // entry.
    QAction* save = nullptr;
    for (QAction* a : grid_->actions())
        if (a->text() == QStringLiteral("Save as CSV\u2026")) save = a;
    if (!save || grid_->contextMenuPolicy() != Qt::ActionsContextMenu) return {{"<no action>"}};
    // The answer has to be in place before trigger(), which runs the whole save, dialog included,
    // before it returns.
    files_->answer(path_);
    save->trigger();
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return {{"<no file>"}};
    const auto rows = test::readCsv(file.readAll());
    return rows ? *rows : QList<QStringList>{{"<not RFC 4180>"}};
}

void TestGridCsv::savesWhatTheGridLists_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("parameters");
    QTest::addColumn<int>("extraRows");  // more rows than one read takes
    QTest::newRow("ordered by item and action")
        << "select * from historytable order by item, actionreqd" << QVariantList() << 0;
    QTest::newRow("one item's history")
        << "select * from historytable where item = ? order by item, actionreqd"
        << QVariantList{"P-1"} << 0;
    // Neither the field order nor the row order is the columns' own, so the file must follow the
    // grid's columns and the query's rows.
    QTest::newRow("fields in another order, engine's order")
        << "select notes, item, date, results, actionreqd, operative from historytable"
        << QVariantList() << 0;
    QTest::newRow("thousands of rows by item")
        << "select * from historytable order by item, actionreqd" << QVariantList() << 2500;
}

void TestGridCsv::savesWhatTheGridLists() {
    QFETCH(QString, sql);
    QFETCH(QVariantList, parameters);
    QFETCH(int, extraRows);
    folder_->db().transaction([&] {
        // 7919 shares no factor with 2500, so each number comes once but shuffled: 0, 419, 838 and
        // so on. With no extra rows the loop body, and its division by extraRows, is not reached.
        for (int i = 0; i < extraRows; ++i)
            folder_->exec("insert into historytable(item, actionreqd, date) values (?, ?, ?)",
                          {QStringLiteral("R-%1").arg((i * 7919) % extraRows, 5, 10, QChar('0')),
                           QStringLiteral("Check"), QDate(2020, 1, 1).addDays(i)});
    });
    makeGrid(sql, parameters);
    // A cell typed and not yet written is saved as the grid shows it.
    QVERIFY(test::typeIntoCell(grid_, 0, 4, QStringLiteral("Typed, \"unsaved\"")));

    const QList<QStringList> rows = saved();
    QVERIFY(dialogs_->shown().empty());
    QCOMPARE(files_->suggested(), QStringList{"History.csv"});
    QVERIFY(!rows.isEmpty());
    QStringList captions;
    for (const auto& c : columns) captions << c.caption;
    QCOMPARE(rows.front(), captions);

    // Every row of the list, in the grid's order, as the file holds it but for the unsaved cell.
    auto st = folder_->db().prepare(
        QStringLiteral("select item, actionreqd, date, operative, results, notes from (%1)")
            .arg(QString(sql).remove(QLatin1Char(';'))));
    st->bindAll(parameters);
    QList<QStringList> expected;
    while (st->step()) {
        QStringList row;
        for (int c = 0; c < 6; ++c) row << st->value(c).toString();
        expected << row;
    }
    // The table still holds the old value here, as the typed one is pending and saving the list
    // doesn't write it.
    expected[0][4] = QStringLiteral("Typed, \"unsaved\"");
    QCOMPARE(rows.size() - 1, expected.size());
    for (qsizetype r = 0; r < expected.size(); ++r) QCOMPARE(rows.at(r + 1), expected.at(r));
    // And as the grid shows them, dates apart.
    for (int r = 0; r < qMin(grid_->shownRowCount(), 50); ++r)
        for (int c : {0, 1, 3, 4, 5}) QCOMPARE(rows.at(r + 1).at(c), grid_->cellText(r, c));
    QCOMPARE(folder_->count("historytable"), 4 + extraRows);
}

void TestGridCsv::cancelWritesNothing() {
    makeGrid(QStringLiteral("select * from historytable"));
    for (QAction* a : grid_->actions()) a->trigger();  // the file dialog answers Cancel
    // One suggested name means that the file dialog was opened exactly once.
    QCOMPARE(files_->suggested().size(), 1);
    QVERIFY(!QFile::exists(path_));
    QVERIFY(dialogs_->shown().empty());
}

void TestGridCsv::aFailureLeavesTheFileAsItWas_data() {
    QTest::addColumn<QString>("failure");
    QTest::newRow("the list can't be read") << "read";
    QTest::newRow("the file can't be written") << "write";
    QTest::newRow("the disk is full") << "full";
}

void TestGridCsv::aFailureLeavesTheFileAsItWas() {
    QFETCH(QString, failure);
    makeGrid(QStringLiteral("select * from historytable order by item, actionreqd"));
    {
        // The inner block closes the file, so its content is on disk before the save starts.
        QFile before(path_);
        QVERIFY(before.open(QIODevice::WriteOnly));
        before.write("kept\r\n");
    }
    const QString disk = folder_->path() + QStringLiteral("/disk");
    if (failure == "read") {
        // Dropped only after the grid has opened on it, so the failure comes while the list is
        // read for saving.
        folder_->exec("drop table historytable");
    } else if (failure == "full") {
        // A small disk of its own, filled up: the short list fits the write buffer, so only its
        // flush and sync meet the full disk.
        QVERIFY(QDir().mkdir(disk));
        if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("mounting a small disk needs root");
        QFile filler(disk + QStringLiteral("/filler"));
        // Unbuffered, so that each block goes straight to the disk and the first one not taken
        // whole shows that it is full.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        while (filler.write(QByteArray(512, 'x')) == 512) {
        }
        filler.close();
        path_ = disk + QStringLiteral("/list.csv");
    } else {
        QVERIFY(QDir(folder_->path()).mkdir("list.csv.d"));
        path_ += QStringLiteral(".d");  // a folder stands where the file would go
    }
    const QList<QStringList> rows = saved();
    // Listed before the unmount, after which the small disk's files are out of reach.
    const QStringList onDisk = QDir(disk).entryList(QDir::Files);
    // Comes before the checks, since a failed one returns at once and would leave the disk
    // mounted.
    if (failure == "full") ::umount(QFile::encodeName(disk).constData());
    QCOMPARE(dialogs_->shown().size(), size_t(1));
    QVERIFY(dialogs_->shown().front().text.startsWith("The list could not be saved as "));
    if (failure == "read") {
        // The earlier content is whole: nothing was cut off or written over before the reading
        // failed.
        QCOMPARE(rows, QList<QStringList>{{"kept"}});
    } else if (failure == "full") {
        QCOMPARE(onDisk, QStringList{"filler"});  // no file, empty or cut
    } else {
        QVERIFY(QFileInfo(path_).isDir());
        // The folder in the way is still a folder, and no partly written file was left inside it.
        QCOMPARE(QDir(path_).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
}

QTEST_MAIN(TestGridCsv)
#include "tst_GridCsv.moc"
