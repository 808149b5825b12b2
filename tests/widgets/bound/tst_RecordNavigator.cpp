/*
 * Checks the bar of record buttons that moves a data control, using a bound text box to show which
 * row is current. Here init goes further than building: it shows the window and refreshes the
 * control, so every test starts on the first row, Calibrate. Clicks go through the click helper,
 * which finds a button by its object name, and moves then show up in the text box. The tests also
 * cover the caption, switching the navigator off and hiding it, the starting visibility, and a
 * move stopped by a failed write.
 */
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "store/records/DataControl.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/registers/TestFolder.h"
#include "widgets/bound/BoundTextBox.h"
#include "widgets/bound/DataControls.h"
#include "widgets/bound/RecordNavigator.h"

using namespace ostrel;
using store::DataControl;

class TestRecordNavigator : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buttonsMove_data();
    void buttonsMove();
    void followsCaptionOnOffAndShown();
    void startsHiddenForAControlMadeWithoutOne();
    void aFailedWriteOnAMoveIsReported();

private:
    void click(const QString& button);

    std::unique_ptr<test::TestFolder> folder_;
    std::unique_ptr<test::ScriptedDialogs> dialogs_;
    std::unique_ptr<QWidget> window_;
    // The control, the box and the navigator belong to window_ and must not be used after cleanup
    // has reset it.
    DataControl* data_ = nullptr;
    widgets::BoundTextBox* box_ = nullptr;
    widgets::RecordNavigator* navigator_ = nullptr;
};

void TestRecordNavigator::init() {
    folder_ = std::make_unique<test::TestFolder>();
    dialogs_ = std::make_unique<test::ScriptedDialogs>();
    // Inserted in alphabetical order, so the expected neighbours are the same whether rows come as
    // stored or sorted.
    folder_->exec("insert into actiontable(action) values ('Calibrate'), ('Inspect'), ('Service')");
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    data_ = new DataControl(QStringLiteral("datPrimaryRS"), window_.get());
    data_->setDatabaseName(folder_->databasePath());
    data_->setMode(DataControl::Mode::Table);
    data_->setRecordSource(QStringLiteral("actiontable"));
    box_ = new widgets::BoundTextBox(QStringLiteral("txtFields(0)"), window_.get());
    box_->bindTo(data_, QStringLiteral("action"), 50);
    navigator_ = new widgets::RecordNavigator(data_, window_.get());
    layout->addWidget(box_);
    layout->addWidget(navigator_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Refreshed last, when the box and the navigator are already attached, so that both take part
    // in the first load.
    data_->refresh();
}

void TestRecordNavigator::cleanup() {
    window_.reset();
    dialogs_.reset();
    folder_.reset();
}

// Searches the whole window for a tool button with this object name; a name that matches nothing
// fails with the name as the message.
void TestRecordNavigator::click(const QString& button) {
    auto* found = window_->findChild<QToolButton*>(button);
    QVERIFY2(found, qPrintable(button));
    QTest::mouseClick(found, Qt::LeftButton);
}

void TestRecordNavigator::buttonsMove_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("shown");
    QTest::newRow("next") << QStringList{"next"} << QStringLiteral("Inspect");
    QTest::newRow("last") << QStringList{"last"} << QStringLiteral("Service");
    // From Service, the third row, one step back gives Inspect.
    QTest::newRow("last, previous") << QStringList{"last", "previous"} << QStringLiteral("Inspect");
    QTest::newRow("next, next, first")
        << QStringList{"next", "next", "first"} << QStringLiteral("Calibrate");
    // The ends neither wrap nor leave the rows: previous on Calibrate keeps Calibrate, and next on
    // Service keeps Service.
    QTest::newRow("previous at the first row stays there")
        << QStringList{"previous"} << QStringLiteral("Calibrate");
    QTest::newRow("next at the last row stays there")
        << QStringList{"last", "next"} << QStringLiteral("Service");
}

void TestRecordNavigator::buttonsMove() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, shown);
    // The object name is the control's name with Navigator added, which tells apart the navigators
    // of several controls.
    QCOMPARE(navigator_->objectName(), QStringLiteral("datPrimaryRSNavigator"));
    QCOMPARE(box_->text(), QStringLiteral("Calibrate"));
    for (const QString& button : clicks) click(button);
    QCOMPARE(box_->text(), shown);
    // Running into either end must not raise a message either.
    QVERIFY(dialogs_->shown().empty());
}

void TestRecordNavigator::followsCaptionOnOffAndShown() {
    QCOMPARE(navigator_->captionText(), QString());
    navigator_->setCaption(QStringLiteral("Record: 1"));
    // Setting the same caption twice must leave it as it is, both in captionText and in the label
    // that displays it.
    navigator_->setCaption(QStringLiteral("Record: 1"));
    QCOMPARE(navigator_->captionText(), QStringLiteral("Record: 1"));
    QCOMPARE(navigator_->findChild<QLabel*>()->text(), QStringLiteral("Record: 1"));

    // Off, neither its buttons nor its keys move the control.
    box_->setFocus();
    navigator_->setEnabled(false);
    QVERIFY(!navigator_->isEnabled());
    click(QStringLiteral("next"));
    // The key goes to the text box and not to the navigator: Ctrl+PageDown moves the record from
    // elsewhere in the window, and must stop doing so while the navigator is off.
    QTest::keyClick(box_, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(box_->text(), QStringLiteral("Calibrate"));
    navigator_->setEnabled(true);
    click(QStringLiteral("next"));
    QCOMPARE(box_->text(), QStringLiteral("Inspect"));
    // Switched on again, the click has moved to Inspect and the same key now moves on to Service.
    QTest::keyClick(box_, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(box_->text(), QStringLiteral("Service"));

    navigator_->setVisible(false);
    QVERIFY(!navigator_->isVisible());
    navigator_->setVisible(true);
    QVERIFY(navigator_->isVisible());
}

void TestRecordNavigator::startsHiddenForAControlMadeWithoutOne() {
    using widgets::DataControls;
    // The choice is given when the control is made, not to the navigator, which has to learn it
    // from the control.
    for (const auto shown : {DataControls::Navigator::Shown, DataControls::Navigator::Hidden}) {
        DataControl* made = DataControls::make(window_.get(), QStringLiteral("Data1"),
                                               DataControl::Mode::Query, {}, shown);
        auto* navigator = new widgets::RecordNavigator(made, window_.get());
        // The window is already visible, and Qt leaves a child added to a visible parent hidden
        // until it is shown. The Shown case therefore needs the navigator to show itself.
        QCOMPARE(navigator->isVisible(), shown == DataControls::Navigator::Shown);
    }
}

void TestRecordNavigator::aFailedWriteOnAMoveIsReported() {
    // A move begun by the navigator that cannot write the changed row goes to the Error
    // handler; the row stays where it was.
    QStringList errors;
    // Collects the error text and sets the response to 0; the test then expects no dialog to
    // appear.
    data_->onError = [&](int, const QString& text, int& response) {
        errors << text;
        response = 0;
    };
    folder_->exec("insert into itemtable(item) values ('P-1'), ('P-2')");
    // Points the same control at itemtable, so the box is bound again to a field of that table
    // before the refresh.
    data_->setRecordSource(QStringLiteral("itemtable"));
    box_->bindTo(data_, QStringLiteral("item"), 30);
    data_->refresh();
    box_->clear();  // an item must have a reference
    click(QStringLiteral("next"));
    // One failed move gives one report, not one for each step of the attempt.
    QCOMPARE(errors.size(), 1);
    QVERIFY(dialogs_->shown().empty());
    // The box still shows the emptied text, not P-2: the control did not move on and the user's
    // entry was not thrown away.
    QCOMPARE(box_->text(), QString());
    QCOMPARE(folder_->count("itemtable"), 2);
}

QTEST_MAIN(TestRecordNavigator)
#include "tst_RecordNavigator.moc"
