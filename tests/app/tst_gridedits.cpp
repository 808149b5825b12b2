// Cells typed into the grids of the schedules form and the action form's browser, as the whole
// program meets them: pending until the row is left, written then or when the form closes, and
// lost when the main menu's Exit ends the program.

#include <QtTest>

#include "tests/app/ProgramDriver.h"
#include "tests/support/forms/GridCells.h"
#include "widgets/bound/DatePicker.h"
#include "widgets/grid/DataGrid.h"

using namespace ostrel;
using test::ProgramDriver;
using widgets::Dialogs;

namespace {

const QString kMenu = QStringLiteral("startup");

}  // namespace

class TestGridEdits : public QObject {
    Q_OBJECT

private slots:
    void aTypedCellWaitsForItsRow_data();
    void aTypedCellWaitsForItsRow();
    void aHeldScheduleLineOutlivesTheActionFormsWrite();
};

void TestGridEdits::aTypedCellWaitsForItsRow_data() {
    QTest::addColumn<QString>("button");  // on the main menu
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("list");  // a button of the form that lists the rows, or a tab
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("column");     // of the typed cell
    QTest::addColumn<QString>("field");  // of ostreltable (historytable for DBGrid3) behind it
    QTest::addColumn<QString>("then");   // exit-ok, exit-cancel-and-leave, close
    QTest::addColumn<bool>("written");

    const QStringList schedules{"menuschedules", "schedulesform", "monthbyitem", "DBGrid1"};
    const QStringList actions{"menuostrel", "ostform", "Actions", "DBGrid4"};
    const QStringList history{"menuostrel", "ostform", "History Details", "DBGrid3"};
    for (const auto& [name, f, column, field] :
         {std::tuple{"schedules", schedules, 7, "results"},
          std::tuple{"ostform actions", actions, 1, "operative"},
          std::tuple{"ostform history", history, 5, "notes"}}) {
        QTest::addRow("%s, exit", name)
            << f[0] << f[1] << f[2] << f[3] << column << field << "exit-ok" << false;
        QTest::addRow("%s, exit cancelled, row left", name)
            << f[0] << f[1] << f[2] << f[3] << column << field << "exit-cancel-and-leave" << true;
        QTest::addRow("%s, form closed", name)
            << f[0] << f[1] << f[2] << f[3] << column << field << "close" << true;
    }
}

void TestGridEdits::aTypedCellWaitsForItsRow() {
    QFETCH(QString, button);
    QFETCH(QString, form);
    QFETCH(QString, list);
    QFETCH(QString, grid);
    QFETCH(int, column);
    QFETCH(QString, field);
    QFETCH(QString, then);
    QFETCH(bool, written);

    ProgramDriver p;
    QVERIFY(p.start());
    QVERIFY(p.press(kMenu, button));
    if (!list.isEmpty()) QVERIFY(p.showList(form, list));
    auto* g = p.child<widgets::DataGrid>(form, grid);
    QVERIFY(g && g->isVisible());
    // On to an item with two actions, so that there is another row to go to.
    for (int i = 0; i < 20 && g->shownRowCount() < 2 && form == "ostform"; ++i)
        p.move(form, QStringLiteral("Data1"), QStringLiteral("next"));
    QVERIFY(g->shownRowCount() >= 2);
    QCoreApplication::processEvents();

    // The edited row, by the grid's item and action columns (the Actions tab lists the item of
    // the form's current action) and, in the history, its date.
    const bool actionsTab = grid == "DBGrid4";
    const QString action = g->cellText(0, actionsTab ? 0 : 1);
    const QString item = actionsTab ? p.text(form, "DBCombo1") : g->cellText(0, 0);
    QString sql = QStringLiteral("select \"%1\" from ostreltable where item = ? and actionreqd = ?")
                      .arg(field);
    QVariantList key{item, action};
    if (grid == "DBGrid3") {
        sql.replace("ostreltable", "historytable");
        sql += QStringLiteral(" and date is ?");
        const QDate date = store::ShortDate::parse(g->cellText(0, 2));
        key << (date.isValid() ? QVariant(store::ShortDate::toIso(date)) : QVariant());
        QCOMPARE(
            p.folder
                ->scalar("select count(*) from (" +
                             QString(sql).replace(QStringLiteral("\"%1\"").arg(field), "1") + ")",
                         key)
                .toInt(),
            1);
    }
    const QVariant before = p.folder->scalar(sql, key);
    QVERIFY(!before.isNull());
    const QString typed = QStringLiteral("Typed in the grid");

    p.form(form)->activateWindow();
    QVERIFY(test::typeIntoCell(g, 0, column, typed));
    QCOMPARE(g->cellText(0, column), typed);
    QCOMPARE(p.folder->scalar(sql, key), before);

    QVariant whileAsked;
    p.dialogs.whileShown = [&](const test::ScriptedDialogs::Shown&) {
        whileAsked = p.folder->scalar(sql, key);
    };
    if (then == "exit-ok" || then == "exit-cancel-and-leave") {
        p.dialogs.answer(then == "exit-ok" ? Dialogs::Answer::Ok : Dialogs::Answer::Cancel);
        QVERIFY(p.press(kMenu, "exitc"));
        QCOMPARE(p.dialogs.messages(), QStringList{"Are you sure you want to Quit?"});
        QCOMPARE(whileAsked, before);
        QCOMPARE(p.quits, then == "exit-ok" ? 1 : 0);
        if (then == "exit-cancel-and-leave") {
            p.form(form)->activateWindow();
            g->setFocus();
            QTest::keyClick(g, Qt::Key_Down);
            QCoreApplication::processEvents();
        }
    } else {
        QVERIFY(p.press(form, form == "ostform" ? "exitc" : "closec"));
        QVERIFY(!p.isOpen(form));
    }
    QCOMPARE(p.folder->scalar(sql, key), written ? QVariant(typed) : before);
}

// A results cell typed in the schedules window, its line not left; then the same program's action
// form does that action. The line, left, is written over the action as the form wrote it: the
// same user's other window is no other user.
void TestGridEdits::aHeldScheduleLineOutlivesTheActionFormsWrite() {
    ProgramDriver p;
    QVERIFY(p.start());
    QVERIFY(p.press(kMenu, "menuschedules"));
    QVERIFY(p.showList("schedulesform", "monthbyitem"));
    auto* g = p.child<widgets::DataGrid>("schedulesform", "DBGrid1");
    QVERIFY(g && g->shownRowCount() >= 2);
    const QString item = g->cellText(0, 0);
    const QString action = g->cellText(0, 1);
    const QString sql = QStringLiteral(
        "select results, nextdate from ostreltable where item = ? and actionreqd = ?");
    const auto stored = [&] {
        auto st = p.folder->db().prepare(sql);
        st->bindAll({item, action});
        return st->step() ? QVariantList{st->value(0), st->value(1)} : QVariantList();
    };
    const QVariantList before = stored();
    p.form("schedulesform")->activateWindow();
    QVERIFY(test::typeIntoCell(g, 0, 7, "Typed in the schedules"));

    QVERIFY(p.press(kMenu, "menuostrel"));
    for (int i = 0; i < 60 && (p.text("ostform", "DBCombo1") != item ||
                               p.text("ostform", "DBCombo2") != action);
         ++i)
        p.move("ostform", QStringLiteral("Data1"), QStringLiteral("next"));
    QCOMPARE(p.text("ostform", "DBCombo2"), action);
    QVERIFY(p.press("ostform", "addhis"));
    auto* date = p.child<widgets::DatePicker>("ostform", "SSDateCombo1");
    date->lineEdit()->setText(ProgramDriver::shown(ProgramDriver::today()));
    QVERIFY(p.press("ostform", "updatec"));
    QCOMPARE(p.dialogs.messages(), QStringList{"History File Updated"});
    const QVariant nextDate = stored().value(1);
    QVERIFY(nextDate != before.value(1));

    p.dialogs.clear();
    p.form("schedulesform")->activateWindow();
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Down);
    QCoreApplication::processEvents();
    QCOMPARE(p.dialogs.messages(), QStringList());
    QCOMPARE(stored(), (QVariantList{"Typed in the schedules", nextDate}));
}

QTEST_MAIN(TestGridEdits)
#include "tst_gridedits.moc"
