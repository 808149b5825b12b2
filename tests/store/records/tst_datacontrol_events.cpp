// Events and bound controls: Validate codes and their order with Reposition, the write of a
// changed row on leaving it, the save flag, refusals, Error with its response, the navigator,
// update-record, close and the destructor.
#include <QSignalSpy>
#include <QtTest>

#include "store/base/ErrorNumbers.h"
#include "store/records/DataControl.h"
#include "store/records/FieldBinding.h"
#include "tests/support/registers/EngineErrors.h"
#include "tests/support/registers/TestFolder.h"

using ostrel::store::DataControl;
using ostrel::test::errorOf;
namespace errors = ostrel::store::errors;

namespace {

// A bound control as the data control sees it; type() is the user typing.
class Binding : public ostrel::store::FieldBinding {
public:
    // The field name is handed to the data control through boundField(); the tests bind "Group"
    // while the table's column is written "group", so the name is matched without regard to case.
    explicit Binding(QString field) : field_(std::move(field)) {}
    QString boundField() const override { return field_; }
    QVariant boundValue() const override { return value_; }
    // Called by the data control to put a row's value on show. It clears the changed flag because
    // a value that came from the table is not an edit; without that, each row shown would look
    // changed and be written on leaving it.
    void showValue(const QVariant& value) override {
        value_ = value;
        changed_ = false;
    }
    bool boundChanged() const override { return changed_; }
    // Sets the flag without comparing, so typing the value already shown still counts as a change.
    void type(const QVariant& value) {
        value_ = value;
        changed_ = true;
    }
    QVariant value() const { return value_; }

private:
    QString field_;
    QVariant value_;
    bool changed_ = false;
};

}  // namespace

// Each test starts on Lathe, the first of three rows in group order, with the handlers of init()
// in place. The handlers append to one shared log, so a single list comparison checks which events
// came, their codes and their order.
class TestDataControlEvents : public QObject {
    Q_OBJECT

    std::unique_ptr<ostrel::test::TestFolder> folder;
    std::unique_ptr<DataControl> control;
    std::unique_ptr<Binding> name;
    QStringList log;
    bool saveFlag = true;
    int errorResponse = 0;
    QStringList ownMessages;

    // Counts through the folder and not through the control, so the tests see what the table holds
    // whatever the control shows at that moment.
    int stored(const QString& group) {
        return folder->scalar("select count(*) from grouptable where \"group\" = ?", {group})
            .toInt();
    }

private slots:
    void init() {
        folder = std::make_unique<ostrel::test::TestFolder>();
        for (const char* g : {"Lathe", "Micrometer", "Multimeter"})
            folder->exec("insert into grouptable (\"group\") values (?)", {QString(g)});
        control = std::make_unique<DataControl>("datPrimaryRS");
        control->setDatabaseName(folder->databasePath());
        control->setRecordSource("grouptable");
        name = std::make_unique<Binding>("Group");
        control->bind(name.get());
        log.clear();
        ownMessages.clear();
        saveFlag = true;
        errorResponse = 0;
        // The action code goes into the log and saveFlag goes back through the reference, so a
        // test sets saveFlag before the move to refuse the write.
        control->onValidate = [this](int action, bool& save) {
            // What the file holds when Validate runs: the write comes after it.
            log << QString("validate %1").arg(action);
            save = saveFlag;
        };
        // Logs the value in the binding, which shows that the binding was filled before the event
        // ran. A blank row gives "reposition " with nothing after the space.
        control->onReposition = [this] { log << "reposition " + name->value().toString(); };
        // A response of 0 keeps the control quiet and 1 lets it show its own message. Tests choose
        // through errorResponse before the failing call.
        control->onError = [this](int number, const QString& text, int& response) {
            QVERIFY(!text.isEmpty());
            log << QString("error %1").arg(number);
            response = errorResponse;
        };
        // The hook is static and so shared by the DataControl objects of the process, including
        // one a test makes for itself. It captures this test object, which is why cleanup() takes
        // it off again.
        DataControl::setOwnMessage([this](const QString& text) { ownMessages << text; });
        control->refresh();
        // Orders the rows by group for the moves and for seek. It raises neither Validate nor
        // Reposition: the first test finds a single entry in the log, although both calls ran
        // after it was cleared.
        control->setIndex("groupindex");
    }
    void cleanup() {
        // The control was given a raw pointer to the binding, so it goes before the binding, and
        // before the folder that holds its database file.
        control.reset();
        name.reset();
        folder.reset();
        DataControl::setOwnMessage(nullptr);
    }

    void refreshShowsTheFirstRowThenReposition() {
        QCOMPARE(log, QStringList({"reposition Lathe"}));
        QCOMPARE(name->value().toString(), QString("Lathe"));
    }

    void validateCodesAndOrder_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("expected");
        // Moving to the first row while already on it still raises both events.
        QTest::newRow("first") << "first" << QStringList{"validate 1", "reposition Lathe"};
        // From the first row this goes before the rows, where there is nothing to show, so the
        // logged value is blank.
        QTest::newRow("previous") << "previous" << QStringList{"validate 2", "reposition "};
        QTest::newRow("next") << "next" << QStringList{"validate 3", "reposition Micrometer"};
        QTest::newRow("last") << "last" << QStringList{"validate 4", "reposition Multimeter"};
        QTest::newRow("add") << "add" << QStringList{"validate 5", "reposition "};
        // Deleting raises Validate but no Reposition; the control stays where the row was until a
        // move is made.
        QTest::newRow("delete") << "delete" << QStringList{"validate 7"};
        QTest::newRow("find") << "find" << QStringList{"validate 8", "reposition Micrometer"};
        QTest::newRow("bookmark") << "bookmark" << QStringList{"validate 9", "reposition Lathe"};
        QTest::newRow("close") << "close" << QStringList{"validate 10"};
        QTest::newRow("update") << "update" << QStringList{"validate 6"};
        // Unlike update, update-record writes without asking Validate.
        QTest::newRow("update-record") << "updaterecord" << QStringList{};
        QTest::newRow("edit") << "edit" << QStringList{};
    }
    void validateCodesAndOrder() {
        QFETCH(QString, operation);
        QFETCH(QStringList, expected);
        // The bookmark of Lathe, taken before the operation, so going back to it lands on the same
        // row and still logs both events.
        const auto mark = control->bookmark();
        // update needs an open edit. It is opened before the log is cleared, so the log holds the
        // events of the update alone.
        if (operation == "update") control->edit();
        log.clear();
        if (operation == "first") control->moveFirst();
        if (operation == "previous") control->movePrevious();
        if (operation == "next") control->moveNext();
        if (operation == "last") control->moveLast();
        if (operation == "add") control->addNew();
        if (operation == "delete") control->deleteCurrent();
        // In group order the first name at or after "M" is Micrometer, which comes before
        // Multimeter.
        if (operation == "find") control->seek(">=", "M");
        if (operation == "bookmark") control->setBookmark(mark);
        if (operation == "close") control->close();
        if (operation == "update") control->update();
        if (operation == "updaterecord") control->updateRecord();
        if (operation == "edit") control->edit();
        QCOMPARE(log, expected);
    }

    void aChangedRowIsWrittenAfterValidateBeforeTheMove() {
        name->type("Drill");
        log.clear();
        // Replaces the handler of init() with one that counts Drill rows in the table at the
        // moment Validate runs. The 0 it logs, against the 1 found after the move, places the
        // write between the two events.
        control->onValidate = [this](int, bool&) {
            log << QString("file %1").arg(stored("Drill"));
        };
        control->moveNext();
        QCOMPARE(log, QStringList({"file 0", "reposition Micrometer"}));
        QCOMPARE(stored("Drill"), 1);
        QCOMPARE(stored("Lathe"), 0);
        QCOMPARE(control->field("group").toString(), QString("Micrometer"));
        // lastModified() marks the renamed row that was left behind, while bookmark() is on
        // Micrometer.
        QVERIFY(control->lastModified() != control->bookmark());
    }

    void saveFalseDropsTheChangeAndMovesOn() {
        name->type("Drill");
        // Refusing the save holds back the write and not the move.
        saveFlag = false;
        control->moveNext();
        QCOMPARE(stored("Drill"), 0);
        QCOMPARE(name->value().toString(), QString("Micrometer"));
    }

    void aRefusedWriteStopsTheMove() {
        const auto mark = control->bookmark();
        name->type("");
        log.clear();
        // Validate lets the write go ahead and the table then refuses an empty group, so the error
        // is raised out of moveNext() before any Reposition. The row, the typed text and its
        // changed flag stay, so the user can correct the value.
        QCOMPARE(errorOf([&] { control->moveNext(); }), errors::FieldRequired);
        QCOMPARE(log, QStringList({"validate 3"}));
        QCOMPARE(control->bookmark(), mark);
        QCOMPARE(name->value().toString(), QString(""));
        QVERIFY(name->boundChanged());
        QCOMPARE(stored("Lathe"), 1);
    }

    void theNavigatorReportsThroughError_data() {
        QTest::addColumn<int>("response");
        QTest::addColumn<int>("ownShown");
        QTest::newRow("handler suppresses") << 0 << 0;
        QTest::newRow("control shows its own") << 1 << 1;
    }
    void theNavigatorReportsThroughError() {
        QFETCH(int, response);
        QFETCH(int, ownShown);
        errorResponse = response;
        name->type(QString(20, 'x'));
        log.clear();
        // The same kind of refusal as in a direct move, but navigate() hands it to onError where
        // moveNext() would raise it. The control stays on Lathe.
        control->navigate(DataControl::MoveNextAction);
        QCOMPARE(log, QStringList({"validate 3", QString("error %1").arg(errors::TextTooLong)}));
        QCOMPARE(int(ownMessages.size()), ownShown);
        QCOMPARE(control->field("group").toString(), QString("Lathe"));
    }

    void theNavigatorStaysInsideTheRows() {
        // A direct movePrevious() from here leaves the rows and shows a blank; the navigator stops
        // at the first row, and likewise at the last.
        control->navigate(DataControl::MovePreviousAction);
        QCOMPARE(control->field("group").toString(), QString("Lathe"));
        control->navigate(DataControl::MoveLastAction);
        control->navigate(DataControl::MoveNextAction);
        QVERIFY(!control->eof());
        QCOMPARE(control->field("group").toString(), QString("Multimeter"));
    }

    void addNewShowsBlankThenUpdateShowsThePreviousRowWithoutReposition() {
        control->moveNext();  // Micrometer
        QSignalSpy shown(control.get(), &DataControl::rowChanged);
        QSignalSpy rows(control.get(), &DataControl::rowsChanged);
        log.clear();
        control->addNew();
        QVERIFY(name->value().isNull());
        name->type("Bench");
        control->update();
        QCOMPARE(log, QStringList({"validate 5", "reposition ", "validate 6"}));
        QCOMPARE(name->value().toString(), QString("Micrometer"));
        // Once for the blank row and once for the return to Micrometer. That return fills the
        // binding but raises no Reposition, which is why the log ends with "validate 6".
        QCOMPARE(shown.count(), 2);
        QCOMPARE(rows.count(), 1);
        QCOMPARE(stored("Bench"), 1);
        control->setBookmark(control->lastModified());
        QCOMPARE(name->value().toString(), QString("Bench"));
    }

    void aRefusedUpdateKeepsWhatWasTyped() {
        control->addNew();
        name->type("");
        QCOMPARE(errorOf([&] { control->update(); }), errors::FieldRequired);
        // The pending row survives the refusal, so a corrected value can be saved by a second
        // update() without another addNew().
        QCOMPARE(control->editMode(), DataControl::EditMode::AddNew);
        QVERIFY(name->boundChanged());
        name->type("Saw");
        control->update();
        QCOMPARE(stored("Saw"), 1);
    }

    void namedFieldsWinOverBindings() {
        control->edit();
        name->type("Typed");
        // Both values aim at the same column. The one set by name is written, and the binding then
        // shows it in place of what was typed.
        control->setField("group", "Named");
        control->update();
        QCOMPARE(stored("Named"), 1);
        QCOMPARE(stored("Typed"), 0);
        QCOMPARE(name->value().toString(), QString("Named"));
    }

    void updateRecordWritesTheShownValuesAgain() {
        control->updateRecord();
        QCOMPARE(stored("Lathe"), 1);
        // Nothing was typed, yet the write counts as a modification of the current row.
        QCOMPARE(control->lastModified(), control->bookmark());
    }

    void updateRecordKeepsAnotherProgramsChange() {
        // Another program renames the row after it was read: writing what the control still
        // shows would undo their change unseen. Nothing is written and the stored row is shown.
        folder->exec("update grouptable set \"group\" = 'Elsewhere' where \"group\" = 'Lathe'");
        QCOMPARE(errorOf([&] { control->updateRecord(); }), errors::ChangedByOther);
        QCOMPARE(stored("Lathe"), 0);
        QCOMPARE(stored("Elsewhere"), 1);
        QCOMPARE(name->value().toString(), QString("Elsewhere"));
    }

    void updateRecordOnAPendingRowAddsIt() {
        control->addNew();
        name->type("Grinder");
        log.clear();
        // Adds the pending row without raising an event. The new row is then reached through
        // lastModified().
        control->updateRecord();
        QCOMPARE(log, QStringList());
        QCOMPARE(stored("Grinder"), 1);
        control->setBookmark(control->lastModified());
        QCOMPARE(name->value().toString(), QString("Grinder"));
    }

    void closeWritesAChangedRowAndDropsAnUnchangedPendingOne() {
        control->addNew();
        // Nothing was typed into the pending row, so it is dropped and the count stays at the
        // three rows of init().
        control->close();
        QCOMPARE(folder->count("grouptable"), 3);
        QVERIFY(!control->isOpen());
        control->refresh();
        name->type("Press");
        control->close();
        QCOMPARE(stored("Press"), 1);
    }

    void aFailedWriteAtCloseGoesToError() {
        name->type("");
        log.clear();
        // close() does not raise: Validate runs, the refused write is reported through onError,
        // and the control closes all the same, leaving the stored row as it was.
        control->close();
        QCOMPARE(log, QStringList({"validate 10", QString("error %1").arg(errors::FieldRequired)}));
        QVERIFY(!control->isOpen());
        QCOMPARE(stored("Lathe"), 1);
    }

    void theDestructorNeitherWritesNorRaises() {
        name->type("Gone");
        log.clear();
        // Destroying the control drops the typed change without an event, where close() would have
        // written it.
        control.reset();
        QCOMPARE(log, QStringList());
        QCOMPARE(stored("Gone"), 0);
    }

    void openIfNeededReportsAMissingFile() {
        DataControl c("Data1");
        c.setDatabaseName(folder->path() + "/nothere.mdb");
        c.setRecordSource("grouptable");
        int number = 0;
        c.onError = [&](int n, const QString&, int& response) {
            number = n;
            response = 0;
        };
        // The failed open is reported through onError and not raised. The response of 0 keeps the
        // control's own message from being shown.
        c.openIfNeeded();
        QCOMPARE(number, errors::FileNotFound);
        QVERIFY(!c.isOpen());
        QVERIFY(ownMessages.isEmpty());
    }
};

// The tests need no GUI application, since Binding stands in for a widget.
QTEST_GUILESS_MAIN(TestDataControlEvents)
#include "tst_datacontrol_events.moc"
