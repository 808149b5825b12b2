/*
 * Checks that text boxes and memos bound to a field show the data control's current row, and write
 * to the register only what the user changed. Each test gets a fresh folder, window and data
 * control from init, adds its rows with SQL, makes a box in the window and binds it. Only then
 * does it call open, which loads the table and so fills the box. Edits are made as key presses,
 * and the outcome is mostly read back with SQL from the folder, not from the control under test.
 */
#include <QApplication>
#include <QClipboard>
#include <QVBoxLayout>
#include <QtTest>

#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/base/ShortDate.h"
#include "store/records/DataControl.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/registers/TestFolder.h"
#include "widgets/bound/BoundMemo.h"
#include "widgets/bound/BoundTextBox.h"

using namespace ostrel;
using store::DataControl;

// Text boxes and memos on a table-mode data control, as a reference list form has them.
class TestBoundTextBox : public QObject {
    Q_OBJECT

private slots:
    // QTest runs init and cleanup around each test function, and around each data row of one, so
    // no row sees what another stored.
    void init();
    void cleanup();

    void showsTheCurrentRow();
    void editIsWrittenOnLeaving_data();
    void editIsWrittenOnLeaving();
    void unchangedBoxWritesNothingOnLeaving();
    void maxLengthRefusesFurtherTyping();
    void dateFieldIsShownAndStoredAsDate_data();
    void dateFieldIsShownAndStoredAsDate();
    void memoShowsAndWritesLongText();
    void memoMaxLengthRefusesTypingAndClipsPaste();

private:
    void open(const QString& table);

    std::unique_ptr<test::TestFolder> folder_;
    std::unique_ptr<test::ScriptedDialogs> dialogs_;
    std::unique_ptr<QWidget> window_;
    // Not owned here: it is created with the window as its parent, goes when the window does, and
    // is set anew by init.
    DataControl* data_ = nullptr;
};

void TestBoundTextBox::init() {
    folder_ = std::make_unique<test::TestFolder>();
    dialogs_ = std::make_unique<test::ScriptedDialogs>();
    window_ = std::make_unique<QWidget>();
    // The layout installs itself on the window, which is why the tests can call window_->layout()
    // without a check.
    new QVBoxLayout(window_.get());
    data_ = new DataControl(QStringLiteral("datPrimaryRS"), window_.get());
    data_->setDatabaseName(folder_->databasePath());
}

void TestBoundTextBox::cleanup() {
    // The window goes first, and with it the data control and the boxes, while the database they
    // work on still exists. The folder goes last.
    window_.reset();
    dialogs_.reset();
    folder_.reset();
}

// Call this after bindTo: refresh loads the rows, and the boxes bound by then are filled from the
// first one. If the window never appears, QVERIFY returns from here before refresh, and the test
// goes on with an empty box.
void TestBoundTextBox::open(const QString& table) {
    data_->setMode(DataControl::Mode::Table);
    data_->setRecordSource(table);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    data_->refresh();
}

void TestBoundTextBox::showsTheCurrentRow() {
    folder_->exec("insert into grouptable(\"group\") values ('Gauges'), ('Meters')");
    auto* box = new widgets::BoundTextBox(QStringLiteral("txtFields(0)"), window_.get());
    window_->layout()->addWidget(box);
    box->bindTo(data_, QStringLiteral("group"), 15);
    open(QStringLiteral("grouptable"));

    QCOMPARE(box->objectName(), QStringLiteral("txtFields(0)"));
    QCOMPARE(box->text(), QStringLiteral("Gauges"));
    // Filling the box from the row doesn't count as a change; only then can leaving the row write
    // nothing.
    QVERIFY(!box->boundChanged());
    data_->moveNext();
    QCOMPARE(box->text(), QStringLiteral("Meters"));
    data_->moveNext();  // past the last row: nothing to show
    QVERIFY(data_->eof());
    QCOMPARE(box->text(), QString());
}

// The four ways of leaving a row that must each write the edit.
enum class Leave { Update, UpdateRecord, MoveNext, Close };
// Lets the enum be a column of QTest's data table.
Q_DECLARE_METATYPE(Leave)

void TestBoundTextBox::editIsWrittenOnLeaving_data() {
    QTest::addColumn<Leave>("leave");
    QTest::newRow("Edit then Update") << Leave::Update;
    QTest::newRow("update-record") << Leave::UpdateRecord;
    QTest::newRow("a move") << Leave::MoveNext;
    QTest::newRow("closing") << Leave::Close;
}

void TestBoundTextBox::editIsWrittenOnLeaving() {
    QFETCH(Leave, leave);
    folder_->exec("insert into grouptable(\"group\") values ('Gauges'), ('Meters')");
    auto* box = new widgets::BoundTextBox(QStringLiteral("txtFields(0)"), window_.get());
    window_->layout()->addWidget(box);
    box->bindTo(data_, QStringLiteral("group"), 15);
    open(QStringLiteral("grouptable"));

    // Only Update is preceded by edit(). In the other three cases typing in the box is all that
    // happens before the row is left.
    if (leave == Leave::Update) data_->edit();
    // With the whole text selected, the first key replaces "Gauges" instead of adding to it.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("Torque"));
    QVERIFY(box->boundChanged());
    QCOMPARE(box->boundValue(), QVariant(QStringLiteral("Torque")));
    switch (leave) {
        case Leave::Update:
            data_->update();
            break;
        case Leave::UpdateRecord:
            data_->updateRecord();
            break;
        case Leave::MoveNext:
            data_->moveNext();
            break;
        case Leave::Close:
            data_->close();
            break;
    }
    // Read through the folder, so this also works after the control has been closed. One Torque,
    // no Gauges and still two rows mean that the row was changed in place and not added.
    QCOMPARE(folder_->scalar("select count(*) from grouptable where \"group\" = 'Torque'").toInt(),
             1);
    QCOMPARE(folder_->scalar("select count(*) from grouptable where \"group\" = 'Gauges'").toInt(),
             0);
    QCOMPARE(folder_->count("grouptable"), 2);
}

void TestBoundTextBox::unchangedBoxWritesNothingOnLeaving() {
    folder_->exec("insert into grouptable(\"group\") values ('Gauges'), ('Meters')");
    auto* box = new widgets::BoundTextBox(QStringLiteral("txtFields(0)"), window_.get());
    window_->layout()->addWidget(box);
    box->bindTo(data_, QStringLiteral("group"), 15);
    open(QStringLiteral("grouptable"));
    // Another program renames the row while it is shown; the box, not changed by the user, must
    // not write its stale text back when the row is left.
    folder_->exec("update grouptable set \"group\" = 'Calipers' where \"group\" = 'Gauges'");
    // Leaving the row is the moment a stale "Gauges" would be written; coming back reads the row
    // again and shows which text survived.
    data_->moveNext();
    data_->moveFirst();
    QCOMPARE(box->text(), QStringLiteral("Calipers"));
}

void TestBoundTextBox::maxLengthRefusesFurtherTyping() {
    folder_->exec("insert into grouptable(\"group\") values ('G')");
    auto* box = new widgets::BoundTextBox(QStringLiteral("txtFields(0)"), window_.get());
    window_->layout()->addWidget(box);
    box->bindTo(data_, QStringLiteral("group"), 15);
    open(QStringLiteral("grouptable"));

    // Makes room for all fifteen characters; with the "G" left in place only fourteen would fit.
    box->clear();
    QTest::keyClicks(box, QStringLiteral("ABCDEFGHIJKLMNOP"));  // sixteen characters
    // The sixteenth, P, is dropped while typing, so box and table hold the same fifteen characters
    // and nothing has to be cut when the row is written.
    QCOMPARE(box->text(), QStringLiteral("ABCDEFGHIJKLMNO"));
    data_->updateRecord();
    QCOMPARE(folder_->scalar("select \"group\" from grouptable").toString(),
             QStringLiteral("ABCDEFGHIJKLMNO"));
}

void TestBoundTextBox::dateFieldIsShownAndStoredAsDate_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("refused");
    // The typed text comes from the same formatter the box is compared with, so the test doesn't
    // fix an order of day and month.
    const QString leap = store::ShortDate::format(QDate(2024, 2, 29));
    QTest::newRow("short date") << leap << QVariant(QStringLiteral("2024-02-29")) << false;
    // The year 100 is stored with four digits, as 0100.
    QTest::newRow("earliest") << store::ShortDate::format(QDate(100, 1, 1))
                              << QVariant(QStringLiteral("0100-01-01")) << false;
    // An emptied date is stored as null, not as an empty text.
    QTest::newRow("empty") << QString() << QVariant() << false;
    // The text is refused, so the date the row had before stays.
    QTest::newRow("no date") << QStringLiteral("soon") << QVariant(QStringLiteral("2023-05-06"))
                             << true;
}

void TestBoundTextBox::dateFieldIsShownAndStoredAsDate() {
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(bool, refused);
    folder_->exec("insert into ostreltable(item, nextdate) values ('P-1', '2023-05-06')");
    auto* box = new widgets::BoundTextBox(QStringLiteral("Text3"), window_.get());
    window_->layout()->addWidget(box);
    // Bound without a maximum length, unlike the group boxes.
    box->bindTo(data_, QStringLiteral("nextdate"));
    open(QStringLiteral("ostreltable"));

    QCOMPARE(box->text(), store::ShortDate::format(QDate(2023, 5, 6)));
    QVERIFY(box->text().contains(QStringLiteral("2023")));
    data_->edit();
    // For the "empty" row this is the whole edit, as keyClicks then has nothing to type.
    box->clear();
    QTest::keyClicks(box, typed);
    // Both ways out are checked: an update that goes through although a refusal was expected fails
    // at QVERIFY, and an error nobody expected fails with its own text.
    try {
        data_->update();
        QVERIFY(!refused);
    } catch (const store::EngineError& error) {
        QVERIFY2(refused, qPrintable(error.text()));
        QCOMPARE(error.number(), store::errors::InvalidDate);
        // Gives up the edit that was refused, so the control isn't left in the middle of it when
        // cleanup closes the window.
        data_->cancelUpdate();
    }
    QCOMPARE(folder_->scalar("select nextdate from ostreltable"), stored);
}

void TestBoundTextBox::memoShowsAndWritesLongText() {
    // 437 characters with two line breaks, so a limit of 255 or a loss of line ends would show.
    const QString procedure =
        QStringLiteral("Zero the gauge.\nApply the test load.\n") + QString(400, QLatin1Char('x'));
    folder_->exec("insert into methods(method, description) values ('Load test', ?)", {procedure});
    auto* memo = new widgets::BoundMemo(QStringLiteral("txtFields(1)"), window_.get());
    window_->layout()->addWidget(memo);
    memo->bindTo(data_, QStringLiteral("description"));
    open(QStringLiteral("methods"));

    QCOMPARE(memo->text(), procedure);
    QVERIFY(!memo->boundChanged());
    memo->moveCursor(QTextCursor::End);
    // Return has to be stored as a single line feed, as the comparison below expects.
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("Record."));
    // There is only one row, so this moves past the end; the edit is written all the same.
    data_->moveNext();
    QCOMPARE(folder_->scalar("select description from methods").toString(),
             procedure + QStringLiteral("\nRecord."));

    // Emptied, it stores no text at all.
    data_->moveFirst();
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_Delete);
    data_->updateRecord();
    // A null also turns into an empty string here, so either form of "no text" is accepted.
    QVERIFY(folder_->scalar("select description from methods").toString().isEmpty());
}

void TestBoundTextBox::memoMaxLengthRefusesTypingAndClipsPaste() {
    folder_->exec("insert into locationtable(location, locdesc) values ('Lab', '')");
    auto* memo = new widgets::BoundMemo(QStringLiteral("txtFields(1)"), window_.get());
    window_->layout()->addWidget(memo);
    memo->bindTo(data_, QStringLiteral("locdesc"), 10);
    open(QStringLiteral("locationtable"));

    QTest::keyClicks(memo, QStringLiteral("Bench"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("shelf 4"));
    // Five letters, one line break and "shel" make ten: the break counts towards the limit, and "f
    // 4" is refused.
    QCOMPARE(memo->text(), QStringLiteral("Bench\nshel"));
    // With the memo full, a line break is refused like any other character.
    QTest::keyClick(memo, Qt::Key_Return);
    QCOMPARE(memo->text(), QStringLiteral("Bench\nshel"));

    // Room made by a selection is refilled by typing over it, no further.
    memo->selectAll();
    // The text has 13 characters. Selecting everything frees all ten places, so the paste is cut
    // to its first ten and not refused as a whole.
    QApplication::clipboard()->setText(QStringLiteral("Store room 12"));
    memo->paste();
    QCOMPARE(memo->text(), QStringLiteral("Store room"));
    // Nine characters are left, so the f fits and the s doesn't: "Store room" becomes "Store
    // roof".
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClicks(memo, QStringLiteral("fs"));
    QCOMPARE(memo->text(), QStringLiteral("Store roof"));
    data_->updateRecord();
    QCOMPARE(folder_->scalar("select locdesc from locationtable").toString(),
             QStringLiteral("Store roof"));
}

QTEST_MAIN(TestBoundTextBox)
#include "tst_BoundTextBox.moc"
