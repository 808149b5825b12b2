// The four states of the action maintenance window, reached the way a user reaches them, each
// checked against its whole row of enabled and shown controls.

#include <QtTest>

#include "tests/actions/OstformFixture.h"

using namespace ostrel;
using test::OstformFixture;

namespace {

// The values index Expect::on, so their order has to match the table's four columns: Browsing is 0
// and DoingAction is 3.
enum Row { Browsing, Adding, Editing, DoingAction };

// Controls enabled in each state (browsing, adding, editing, do-action).
struct Expect {
    // Object names parted by single spaces. stateRows splits at each space, so a doubled or
    // trailing one would give an empty name to look up.
    const char* names;
    bool on[4];
};
// A row groups controls that change together: op1, op2 and op3, with {1, 0, 0, 1}, are enabled
// while browsing and in do-action, and disabled while adding or editing. Data1Navigator, addhis
// and updatec are not listed, because stateRows checks them on their own, the last two for
// visibility as well.
const Expect table[] = {
    {"DBCombo1 DBCombo2 DBCombo3 DBCombo4 DBCombo7 text2 Text3 Text6", {0, 1, 1, 0}},
    {"DBCombo5", {0, 1, 1, 1}},
    {"Text4 Text5 SSDateCombo1", {0, 0, 0, 1}},
    {"op1 op2 op3", {1, 0, 0, 1}},
    {"newc editc findc deletec", {1, 0, 0, 0}},
    {"savec", {0, 1, 0, 0}},
    {"upd", {0, 0, 1, 0}},
    {"exitc listacc DBGrid1 DBGrid2 DBGrid3 DBGrid4 DBGrid5", {1, 1, 1, 1}},
    {"orderitemc ordergroupc locationc bydepc user1c user2c", {1, 1, 1, 1}},
    {"Text8", {0, 0, 0, 0}},
};

}  // namespace

class StatesTest : public QObject {
    Q_OBJECT

private slots:
    void stateRows_data();
    void stateRows();
};

// A step is either the object name of a control to click or one of three words that stateRows
// handles itself: fill, nodate and noactual.
void StatesTest::stateRows_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("focus");  // where the state puts the focus; empty: not checked

    // The enum is cast because the column is declared as int, and QtTest wants the streamed type
    // to match the column's.
    QTest::newRow("open") << QStringList{} << int(Browsing) << QStringList{} << "";
    QTest::newRow("add") << QStringList{"newc"} << int(Adding) << QStringList{} << "DBCombo1";
    QTest::newRow("edit") << QStringList{"editc"} << int(Editing) << QStringList{} << "DBCombo1";
    QTest::newRow("do action") << QStringList{"addhis"} << int(DoingAction) << QStringList{}
                               << "SSDateCombo1";
    QTest::newRow("add, save") << QStringList{"newc", "fill", "savec"} << int(Browsing)
                               << QStringList{"Record Saved"} << "";
    // Nothing is typed between newc and savec, so the save is refused and the window has to stay
    // in the adding state.
    QTest::newRow("add, failed save")
        << QStringList{"newc", "savec"} << int(Adding)
        << QStringList{"Error In Input, Please check all boxes & Dates"} << "";
    QTest::newRow("edit, update") << QStringList{"editc", "upd"} << int(Browsing)
                                  << QStringList{"Record Updated"} << "";
    QTest::newRow("edit, failed update")
        << QStringList{"editc", "nodate", "upd"} << int(Editing)
        << QStringList{
               "Information missing from one or more fields, Check Item, Dates and frequency."}
        << "";
    QTest::newRow("do action, update") << QStringList{"addhis", "updatec"} << int(Browsing)
                                       << QStringList{"History File Updated"} << "";
    QTest::newRow("do action, failed update")
        << QStringList{"addhis", "noactual", "updatec"} << int(DoingAction)
        << QStringList{"Date Error Please Retry"} << "SSDateCombo1";
}

void StatesTest::stateRows() {
    QFETCH(QStringList, steps);
    QFETCH(int, row);
    QFETCH(QStringList, messages);
    QFETCH(QString, focus);

    // The fixture is new for each row, so no state is carried over. The action goes in before
    // open(), which gives editc and addhis a record to work on.
    OstformFixture f;
    f.addReferenceLists();
    f.addItem("PUMP-01");
    f.addAction("PUMP-01", "Calibrate", "Monthly", "Smith", "2000-03-01", "2000-03-31");
    f.open();
    for (const QString& step : steps) {
        if (step == "fill") {
            f.type("DBCombo1", "PUMP-02");
            f.type("DBCombo3", "Weekly");
            f.type("text2", f.shown(QDate(2000, 3, 1)));
        } else if (step == "nodate") {
            f.type("text2", "");
        } else if (step == "noactual") {
            f.type("SSDateCombo1", "");
        } else {
            f.click(step);
        }
    }
    // The whole list is compared, so an extra message fails the row as surely as a missing one.
    QCOMPARE(f.dialogs.messages(), messages);
    if (!focus.isEmpty()) {
        QWidget* expected = f.get(focus);
        // A date picker takes its focus in its inner line edit, so that is the widget to compare
        // with.
        if (auto* picker = qobject_cast<widgets::DatePicker*>(expected))
            expected = picker->lineEdit();
        QCOMPARE(f.form->focusWidget(), expected);
    }

    // The failure text names the control, since one table row stands for several of them.
    for (const Expect& e : table)
        for (const QString& name : QString(e.names).split(' '))
            QVERIFY2(f.get(name)->isEnabled() == e.on[row],
                     qPrintable(name + (e.on[row] ? " should be enabled" : " should be disabled")));
    QCOMPARE(f.get("Data1Navigator")->isEnabled(), row == Browsing);
    // isVisibleTo asks whether the button would show within the form, whatever the form's own
    // state on the screen. addhis and updatec trade places: just one of the two shows in a given
    // state.
    QCOMPARE(f.get("addhis")->isVisibleTo(f.form), row != DoingAction);
    QCOMPARE(f.get("addhis")->isEnabled(), row == Browsing);
    QCOMPARE(f.get("updatec")->isVisibleTo(f.form), row == DoingAction);
    if (row == DoingAction) QVERIFY(f.get("updatec")->isEnabled());

    const auto pending = f.data("Data1")->editMode();
    using M = store::DataControl::EditMode;
    // Editing and DoingAction both expect Edit: doing an action edits the current record too, and
    // only the controls tell the two states apart.
    QCOMPARE(pending, row == Browsing ? M::None : row == Adding ? M::AddNew : M::Edit);
}

QTEST_MAIN(StatesTest)
#include "tst_states.moc"
