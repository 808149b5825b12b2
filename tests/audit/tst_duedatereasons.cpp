// A due date moved by hand on a register that keeps corrections asks why: the reason is kept in
// the audit trail beside the move's entry, in the same transaction, and shown in the Changes
// window; a move given no reason is not written. A register that keeps no corrections asks
// nothing, and Do Action, which moves the date by its rule, never asks.

#include <QtTest>

#include <QJsonDocument>
#include <QJsonObject>

#include "audit/ChangesDialog.h"
#include "store/audit/AuditSettings.h"
#include "store/base/ErrorNumbers.h"
#include "tests/actions/OstformFixture.h"
#include "tests/audit/ChangesShown.h"
#include "tests/support/forms/GridCells.h"
#include "widgets/grid/DataGrid.h"

using namespace ostrel;
using test::OstformFixture;

namespace {

enum class Where { FormField, ActionsGrid };

constexpr const char* Prompt = "Reason for the move:";

// What the file holds of the trail and its reasons: entries, reasons, the Calibrate action's
// next date.
struct Held {
    int entries = 0;
    int reasons = 0;
    QString nextdate;
};

Held held(OstformFixture& f) {
    return {f.folder.count("audittrail"), f.folder.count("auditreasons"),
            f.folder.scalar("select nextdate from ostreltable where actionreqd = 'Calibrate'")
                .toString()};
}

}  // namespace

class TestDueDateReasons : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { audit::registerAuditViews(); }
    void cleanup() { widgets::FormRegistry::instance().closeAll(); }
    void aMoveByHandAsksItsReason_data();
    void aMoveByHandAsksItsReason();
    void doActionAsksNothing();
};

void TestDueDateReasons::aMoveByHandAsksItsReason_data() {
    QTest::addColumn<Where>("where");
    QTest::addColumn<bool>("kept");       // the register keeps corrections
    QTest::addColumn<QString>("reason");  // typed when asked; empty: Cancel
    for (const auto& [where, name] : {std::pair{Where::FormField, "Update of the action"},
                                      {Where::ActionsGrid, "Actions grid"}}) {
        QTest::addRow("%s, corrections kept, a reason given", name)
            << where << true << QString("Supplier's visit moved to April");
        QTest::addRow("%s, corrections kept, Cancel", name) << where << true << QString();
        QTest::addRow("%s, corrections not kept", name) << where << false << QString();
    }
}

void TestDueDateReasons::aMoveByHandAsksItsReason() {
    QFETCH(Where, where);
    QFETCH(bool, kept);
    QFETCH(QString, reason);
    OstformFixture f;
    f.addReferenceLists();
    f.addItem("PUMP-01");
    f.addAction("PUMP-01", "Calibrate", "Monthly", "Smith", "2000-01-10", "2000-02-09");
    f.addAction("PUMP-01", "Inspect", "Monthly", "Smith", "2000-01-10", "2000-02-20");
    if (kept) store::AuditSettings::askCorrections(f.folder.db(), true);
    const qint64 action =
        f.folder.scalar("select id from ostreltable where actionreqd = 'Calibrate'").toLongLong();
    const Held before = held(f);
    f.open();
    const QString moved = OstformFixture::shown(QDate(2000, 4, 12));
    if (!reason.isEmpty()) f.dialogs.type(reason);
    if (where == Where::FormField) {
        // Update runs the due-date rule: a month from the Action Date typed.
        QCOMPARE(f.text("DBCombo2"), QString("Calibrate"));
        f.click("editc");
        f.type("text2", OstformFixture::shown(QDate(2000, 3, 13)));
        f.click("upd");
    } else {
        QVERIFY(f.showTab("Actions"));
        auto* grid = f.get<widgets::DataGrid>("DBGrid4");
        QCOMPARE(grid->cellText(0, 0), QString("Calibrate"));
        QVERIFY(test::typeIntoCell(grid, 0, 5, moved));
        grid->setCurrentIndex(grid->model()->index(1, 5));  // the row is written as it is left
        QCoreApplication::processEvents();
    }

    // Asked only where the register keeps corrections, with the dates as the user knows them.
    QStringList asked;
    for (const auto& shown : f.dialogs.shown())
        if (shown.text.contains(Prompt)) asked << shown.text;
    QCOMPARE(asked.size(), kept ? 1 : 0);
    if (kept)
        QCOMPARE(asked.front(), QString("The due date moves from %1 to %2. %3")
                                    .arg(OstformFixture::shown(QDate(2000, 2, 9)), moved, Prompt));
    const bool refused = kept && reason.isEmpty();
    const Held after = held(f);
    if (refused) {
        // Nothing of it is written: no move, no entry, no reason; the user is told why, once.
        QCOMPARE(after.nextdate, before.nextdate);
        QCOMPARE(after.entries, before.entries);
        QCOMPARE(after.reasons, 0);
        QStringList told = f.dialogs.messages();
        told.removeAll(asked.value(0));
        QCOMPARE(told, QStringList({"The due date was not moved: this register keeps a reason "
                                    "for every due date moved by hand."}));
        return;
    }
    QCOMPARE(after.nextdate, QString("2000-04-12"));
    // The move's own entry, and with a reason that reason's entry too.
    QCOMPARE(after.entries, before.entries + (kept ? 2 : 1));
    QCOMPARE(after.reasons, kept ? 1 : 0);
    if (!kept) return;
    // The reason names the move's entry: the update of the action's dates (the form's Update
    // writes the Action Date typed and the due date the rule gives; the grid the one cell).
    const bool form = where == Where::FormField;
    const QJsonObject was =
        form ? QJsonObject{{"lastdate", "2000-01-10"}, {"nextdate", "2000-02-09"}}
             : QJsonObject{{"nextdate", "2000-02-09"}};
    auto explained = f.folder.db().prepare(
        "select r.reason, t.tablename, t.rowkey, t.op, t.before from auditreasons r join "
        "audittrail t on t.id = r.entry");
    QVERIFY(explained->step());
    QCOMPARE(QStringList({explained->value(0).toString(), explained->value(1).toString(),
                          explained->value(2).toString(), explained->value(3).toString()}),
             QStringList({reason, "ostreltable", QString::number(action), "update"}));
    QCOMPARE(QJsonDocument::fromJson(explained->value(4).toString().toUtf8()).object(), was);
    // The Changes window shows it beside the change of the due date, and beside nothing else.
    if (where == Where::ActionsGrid) QVERIFY(f.showTab("Update"));
    const QList<QStringList> lines = test::changesShownBy([&f] { f.click("changesc"); });
    QStringList withReasons;
    for (const QStringList& l : lines)
        if (!l.last().isEmpty()) withReasons << l.mid(3).join('|');
    QStringList expected{QString("changed|nextdate|2000-02-09|2000-04-12|%1").arg(reason)};
    if (form) expected.prepend(QString("changed|lastdate|2000-01-10|2000-03-13|%1").arg(reason));
    QCOMPARE(withReasons, expected);
}

// Do Action moves the due date by the period's days: nothing is asked, even where the register
// keeps corrections.
void TestDueDateReasons::doActionAsksNothing() {
    OstformFixture f;
    f.addReferenceLists();
    f.addItem("PUMP-01");
    f.addAction("PUMP-01", "Calibrate", "Monthly", "Smith", "2000-01-10", "2000-02-09");
    store::AuditSettings::askCorrections(f.folder.db(), true);
    f.open();
    f.click("addhis");
    f.type("SSDateCombo1", OstformFixture::shown(QDate(2000, 3, 10)));
    f.type("Text4", "Within tolerance");
    f.click("updatec");
    QCOMPARE(f.dialogs.messages(), QStringList{"History File Updated"});
    QCOMPARE(f.folder.scalar("select nextdate from ostreltable").toString(), QString("2000-04-09"));
    QCOMPARE(f.folder.count("auditreasons"), 0);
}

QTEST_MAIN(TestDueDateReasons)
#include "tst_duedatereasons.moc"
