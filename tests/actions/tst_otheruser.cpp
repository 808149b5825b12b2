// Another copy of the program on the same register: what it stored between this form's reading
// of a scheduled action and the writing of this form's change is kept, and the user is told.

#include <QtTest>

#include "store/files/NetworkFile.h"
#include "tests/actions/OstformFixture.h"
#include "tests/support/forms/GridCells.h"
#include "tests/support/registers/TestServer.h"

using namespace ostrel;
using test::OstformFixture;

namespace {

const QString changedText = QStringLiteral(
    "Another user changed this record after you started editing it. Your change was not saved; "
    "the record now shows their version.");
const QString deletedText = QStringLiteral(
    "Another user deleted this record after you started editing it. Your change was not saved.");

}  // namespace

class OtherUserTest : public QObject {
    Q_OBJECT

private slots:
    void doingAnActionDoneMeanwhile_data();
    void doingAnActionDoneMeanwhile();
    void editingAnActionChangedMeanwhile();
    void anActionsLineDoneMeanwhile_data();
    void anActionsLineDoneMeanwhile();
    void anActionsLineThisFormChangedIsNoOtherUsers_data();
    void anActionsLineThisFormChangedIsNoOtherUsers();
    void theFormsEditAfterItsActionsListWasTyped();
    void aLineHeldInTheActionsListIsWrittenFirst_data();
    void aLineHeldInTheActionsListIsWrittenFirst();
    void aNetworkDriveIsWarnedOfOnce();
    void aRegisterOnAServerIsNotWarnedOf();

private:
    static void fill(OstformFixture& f) {
        f.addReferenceLists();
        f.addItem("ALPHA-1");
        f.addItem("PUMP-01");
        f.addAction("ALPHA-1", "Inspect", "Weekly", "Smith", "2000-03-10", "2000-03-17");
        f.addAction("PUMP-01", "Calibrate", "Monthly", "Smith", "2000-01-10", "2000-02-09",
                    "Patel");
    }
};

void OtherUserTest::doingAnActionDoneMeanwhile_data() {
    QTest::addColumn<QString>("other");  // what the other program does to the action meanwhile
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("history");  // history rows afterwards
    QTest::newRow("nothing") << ""
                             << "History File Updated" << 1;
    QTest::newRow("does it too") << "do" << changedText << 1;
    QTest::newRow("deletes it") << "delete" << deletedText << 0;
}

void OtherUserTest::doingAnActionDoneMeanwhile() {
    QFETCH(QString, other);
    QFETCH(QString, message);
    QFETCH(int, history);
    OstformFixture f;
    fill(f);
    f.open();
    f.move("next");
    f.click("addhis");
    f.type("SSDateCombo1", OstformFixture::shown(QDate(2000, 3, 10)));
    f.type("Text4", "Mine");
    // The other copy of the program does the same action, all in one transaction of its own.
    if (other == "do") {
        f.folder.db().transaction([&] {
            f.folder.exec(
                "insert into historytable (item, actionreqd, \"date\", results, operative) "
                "values ('PUMP-01', 'Calibrate', '2000-03-12', 'Theirs', 'Jones')");
            f.folder.exec(
                "update ostreltable set lastdate = '2000-03-12', nextdate = '2000-04-11', "
                "results = 'Theirs', opertemp = 'Jones' where item = 'PUMP-01'");
        });
    } else if (other == "delete") {
        f.folder.exec("delete from ostreltable where item = 'PUMP-01'");
    }
    f.click("updatec");
    QCOMPARE(f.dialogs.messages(), QStringList{message});
    QCOMPARE(f.folder.count("historytable"), history);
    if (other == "do") {
        // Their action stands whole; nothing of mine is in the file, and the form shows theirs.
        QCOMPARE(f.actionRow("PUMP-01", "Calibrate").mid(0, 3),
                 (QVariantList{"2000-03-12", "2000-04-11", "Theirs"}));
        QCOMPARE(
            f.folder.scalar("select count(*) from historytable where results = 'Mine'").toInt(), 0);
        QCOMPARE(f.text("Text4"), QString("Theirs"));
    }
    if (other == "delete") QVERIFY(f.actionRow("PUMP-01", "Calibrate").isEmpty());
    if (!other.isEmpty()) {
        // Back to browsing with nothing pending.
        QCOMPARE(f.data("Data1")->editMode(), store::DataControl::EditMode::None);
        QVERIFY(f.get("addhis")->isVisibleTo(f.form));
        QVERIFY(f.get("newc")->isEnabled());
    }
}

void OtherUserTest::editingAnActionChangedMeanwhile() {
    OstformFixture f;
    fill(f);
    f.open();
    f.move("next");
    f.click("editc");
    f.type("DBCombo4", "Jones");  // the responsibility
    f.folder.exec("update ostreltable set comments = 'Theirs' where item = 'PUMP-01'");
    f.click("upd");
    QCOMPARE(f.dialogs.messages(), QStringList{changedText});
    QCOMPARE(f.actionRow("PUMP-01", "Calibrate").value(5).toString(), QString("Smith"));
    QCOMPARE(f.folder.scalar("select comments from ostreltable where item = 'PUMP-01'").toString(),
             QString("Theirs"));
    QCOMPARE(f.data("Data1")->editMode(), store::DataControl::EditMode::None);
    QCOMPARE(f.text("DBCombo4"), QString("Smith"));
}

void OtherUserTest::anActionsLineDoneMeanwhile_data() {
    QTest::addColumn<int>("column");  // of the Actions list
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("typedFirst");  // typed before the other program wrote, not after
    QTest::addColumn<QString>("then");     // leave (the line) | close (the form)
    const QString due = OstformFixture::shown(QDate(2000, 3, 31));
    QTest::newRow("due date, line left") << 5 << due << false << "leave";
    QTest::newRow("due date, form closed") << 5 << due << false << "close";
    QTest::newRow("method, form closed") << 2 << "Visual" << false << "close";
    QTest::newRow("due date typed first, line left") << 5 << due << true << "leave";
    QTest::newRow("due date typed first, form closed") << 5 << due << true << "close";
}

// The Actions list shows ALPHA-1's actions; another copy of the program does the Inspect action
// meanwhile. A cell typed over the line as listed is refused with one message, the file keeps
// the other copy's dates, and the list shows the line as it is stored.
void OtherUserTest::anActionsLineDoneMeanwhile() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(bool, typedFirst);
    QFETCH(QString, then);
    OstformFixture f;
    fill(f);
    f.addAction("ALPHA-1", "Service", "Monthly", "Jones", "2000-03-01", "2000-03-31");
    f.open();
    QCOMPARE(f.text("DBCombo1"), QString("ALPHA-1"));
    QVERIFY(f.showTab("Actions"));
    auto* grid = f.get<widgets::DataGrid>("DBGrid4");
    QCOMPARE(f.grid("DBGrid4").size(), 2);
    const int line = f.grid("DBGrid4").indexOf(QRegularExpression("^Inspect\\|.*"));
    QVERIFY(line >= 0);
    const auto otherProgramDoesIt = [&] {
        f.folder.db().transaction([&] {
            f.folder.exec(
                "insert into historytable (item, actionreqd, \"date\", results, operative) "
                "values ('ALPHA-1', 'Inspect', '2000-03-16', 'Theirs', 'Jones')");
            f.folder.exec(
                "update ostreltable set lastdate = '2000-03-16', nextdate = '2000-03-23', "
                "results = 'Theirs', opertemp = 'Jones' where item = 'ALPHA-1' and actionreqd = "
                "'Inspect'");
        });
    };
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form));
    if (!typedFirst) otherProgramDoesIt();
    QVERIFY(test::typeIntoCell(grid, line, column, typed));
    if (typedFirst) otherProgramDoesIt();
    const QVariantList theirs{"2000-03-16", "2000-03-23", "Theirs"};
    const auto method = [&] {
        return f.folder.scalar(
            "select method from ostreltable where actionreqd = 'Inspect' and "
            "item = 'ALPHA-1'");
    };
    if (then == "leave") {
        QTest::keyClick(grid, line == 0 ? Qt::Key_Down : Qt::Key_Up);
        QCoreApplication::processEvents();
        const QStringList shown = f.grid("DBGrid4");
        QCOMPARE(shown.value(line).section('|', 4),
                 QStringList({OstformFixture::shown(QDate(2000, 3, 16)),
                              OstformFixture::shown(QDate(2000, 3, 23))})
                     .join('|'));
        QCOMPARE(shown.value(line).section('|', 2, 2), QString("Bench test"));
    } else {
        widgets::FormRegistry::instance().close("ostform");
        QCoreApplication::processEvents();
    }
    QCOMPARE(f.dialogs.messages(), QStringList{changedText});
    QCOMPARE(f.dialogs.shown().size(), size_t(1));
    QCOMPARE(f.actionRow("ALPHA-1", "Inspect").mid(0, 3), theirs);
    QCOMPARE(method().toString(), QString("Bench test"));
    QCOMPARE(f.actionRow("ALPHA-1", "Service").mid(0, 2),
             (QVariantList{"2000-03-01", "2000-03-31"}));
}

void OtherUserTest::anActionsLineThisFormChangedIsNoOtherUsers_data() {
    QTest::addColumn<QString>("how");  // edit (Edit, Update) | do (Do Action, Update)
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("column");  // of the Actions list, showing what the form wrote
    QTest::addColumn<QString>("shown");
    QTest::newRow("edited") << "edit"
                            << "Record Updated" << 1 << "Jones";
    QTest::newRow("done") << "do"
                          << "History File Updated" << 5
                          << OstformFixture::shown(QDate(2000, 3, 21));
}

// What the form itself wrote over an action is what its Actions list shows next: a cell typed
// there afterwards is written without a word.
void OtherUserTest::anActionsLineThisFormChangedIsNoOtherUsers() {
    QFETCH(QString, how);
    QFETCH(QString, message);
    QFETCH(int, column);
    QFETCH(QString, shown);
    OstformFixture f;
    fill(f);
    f.open();
    QVERIFY(f.showTab("Actions"));
    auto* grid = f.get<widgets::DataGrid>("DBGrid4");
    if (how == "edit") {
        f.click("editc");
        f.type("DBCombo4", "Jones");  // the responsibility
        f.click("upd");
    } else {
        f.click("addhis");
        f.type("SSDateCombo1", OstformFixture::shown(QDate(2000, 3, 14)));
        f.type("Text4", "Mine");
        f.click("updatec");
    }
    QCOMPARE(f.dialogs.messages(), QStringList{message});
    f.dialogs.clear();
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form));
    QCOMPARE(grid->cellText(0, column), shown);
    QVERIFY(test::typeIntoCell(grid, 0, 2, "Visual"));
    widgets::FormRegistry::instance().close("ostform");
    QCoreApplication::processEvents();
    QVERIFY(f.dialogs.messages().isEmpty());
    QCOMPARE(f.folder.scalar("select method from ostreltable where item = 'ALPHA-1'").toString(),
             QString("Visual"));
    if (how == "do")
        QCOMPARE(f.actionRow("ALPHA-1", "Inspect").mid(0, 3),
                 (QVariantList{"2000-03-14", "2000-03-21", "Mine"}));
}

// A cell of the current action typed in the Actions list is the form's own change: the form
// shows it, and its next edit of the action is written without a word.
void OtherUserTest::theFormsEditAfterItsActionsListWasTyped() {
    OstformFixture f;
    fill(f);
    f.addAction("ALPHA-1", "Service", "Monthly", "Jones", "2000-03-01", "2000-03-31");
    f.open();
    QVERIFY(f.showTab("Actions"));
    QCOMPARE(f.text("DBCombo2"), QString("Inspect"));
    auto* grid = f.get<widgets::DataGrid>("DBGrid4");
    QCOMPARE(grid->cellText(0, 0), QString("Inspect"));
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form));
    QVERIFY(test::typeIntoCell(grid, 0, 2, "Visual"));
    QTest::keyClick(grid, Qt::Key_Down);
    QCoreApplication::processEvents();
    QVERIFY(f.dialogs.messages().isEmpty());
    QCOMPARE(f.text("DBCombo7"), QString("Visual"));
    f.click("editc");
    f.type("DBCombo4", "Brown");  // the responsibility
    f.click("upd");
    QCOMPARE(f.dialogs.messages(), QStringList{"Record Updated"});
    QCOMPARE(f.folder
                 .scalar("select method from ostreltable where item = 'ALPHA-1' and "
                         "actionreqd = 'Inspect'")
                 .toString(),
             QString("Visual"));
    QCOMPARE(f.actionRow("ALPHA-1", "Inspect").value(5).toString(), QString("Brown"));
}

void OtherUserTest::aLineHeldInTheActionsListIsWrittenFirst_data() {
    QTest::addColumn<QString>("how");  // edit (Edit, Update) | do (Do Action, Update)
    QTest::addColumn<QString>("message");
    QTest::newRow("edited") << "edit"
                            << "Record Updated";
    QTest::newRow("done") << "do"
                          << "History File Updated";
}

// A Responsibility typed into the only line of the Actions list, the line not left, then the
// form's own write of the same action: the line is written first, as when it is left, and the
// form's write goes over it without a word of another user.
void OtherUserTest::aLineHeldInTheActionsListIsWrittenFirst() {
    QFETCH(QString, how);
    QFETCH(QString, message);
    OstformFixture f;
    fill(f);
    f.open();
    QVERIFY(f.showTab("Actions"));
    auto* grid = f.get<widgets::DataGrid>("DBGrid4");
    QCOMPARE(grid->shownRowCount(), 1);
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form));
    QVERIFY(test::typeIntoCell(grid, 0, 1, "Jones"));
    if (how == "edit") {
        f.click("editc");
        f.click("upd");
    } else {
        f.click("addhis");
        f.type("SSDateCombo1", OstformFixture::shown(QDate(2000, 3, 14)));
        f.type("Text4", "Mine");
        f.click("updatec");
    }
    QCOMPARE(f.dialogs.messages(), QStringList{message});
    QCOMPARE(f.folder.scalar("select operative from ostreltable where item = 'ALPHA-1'").toString(),
             QString("Jones"));
    QCOMPARE(grid->cellText(0, 1), QString("Jones"));
    if (how == "do")
        QCOMPARE(f.actionRow("ALPHA-1", "Inspect").mid(0, 3),
                 (QVariantList{"2000-03-14", "2000-03-21", "Mine"}));
}

void OtherUserTest::aNetworkDriveIsWarnedOfOnce() {
    OSTREL_FILE_ONLY();
    store::NetworkFile::forgetWarned();
    {
        OstformFixture f;
        fill(f);
        store::NetworkFile::setDetector([](const QString&) { return QStringLiteral("NFS"); });
        f.open();
        const QString warning =
            store::NetworkFile::warningText(f.folder.databasePath(), QStringLiteral("NFS"));
        QCOMPARE(f.dialogs.messages(), QStringList{warning});
        QVERIFY(warning.contains("database server"));
        // The program's other windows on the same file do not warn again.
        f.dialogs.clear();
        widgets::FormRegistry::instance().close("ostform");
        f.open();
        QCOMPARE(f.dialogs.messages(), QStringList());
    }
    store::NetworkFile::forgetWarned();
    {
        OstformFixture f;  // a local disk
        fill(f);
        f.open();
        QCOMPARE(f.dialogs.messages(), QStringList());
    }
}

// Wherever the program stands, a register on a server is no file on a network drive.
void OtherUserTest::aRegisterOnAServerIsNotWarnedOf() {
    if (!test::TestServer::inUse())
        QSKIP("This needs a register on a server (OSTREL_TEST_SERVER).");
    store::NetworkFile::forgetWarned();
    OstformFixture f;
    fill(f);
    store::NetworkFile::setDetector([](const QString&) { return QStringLiteral("NFS"); });
    f.open();
    QCOMPARE(f.dialogs.messages(), QStringList());
    QCOMPARE(f.text("DBCombo4"), QString("Smith"));
    store::NetworkFile::forgetWarned();
}

QTEST_MAIN(OtherUserTest)
#include "tst_otheruser.moc"
