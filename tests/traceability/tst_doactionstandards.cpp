// The standards used on Do Action: chosen with their state on the action's date, a standard not
// fit for use that day taken only with a reason, and what was kept staying as it was.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "tests/actions/OstformFixture.h"
#include "tests/support/registers/TraceabilityRows.h"
#include "tests/traceability/TraceabilityFormFixture.h"
#include "traceability/RegisterTraceabilityForms.h"
#include "traceability/TraceabilityObjectNames.h"

using namespace ostrel;
using test::OstformFixture;
using test::TraceabilityFormFixture;
using Names = traceability::StandardsUsedNames;

namespace {

// STD-1 was calibrated on 10 January and is due on 1 March; STD-2 is in calibration until
// August; PUMP-01 is calibrated monthly.
struct Bench {
    Bench() : rows(f.folder.db()) {
        traceability::registerTraceabilityForms(widgets::FormRegistry::instance());
        f.addReferenceLists();
        std1 = rows.standard("STD-1");
        std2 = rows.standard("STD-2", "working");
        rows.item("PUMP-01");
        rows.calibration("STD-1", "2000-01-10", "pass", {}, "LAB-1");
        rows.calibration("STD-2", "2000-02-01", "pass", {}, "LAB-2");
        f.addAction("PUMP-01", "Calibrate", "Monthly", "Smith", "2000-02-09", "2000-03-10");
        f.addAction("STD-1", "Calibrate", "Monthly", "Smith", "2000-01-10", "2000-03-01");
        f.addAction("STD-2", "Calibrate", "Monthly", "Smith", "2000-02-01", "2000-08-01");
        f.open();
    }
    // Ticks the standards named in the window Standards Used opens, gives a reason to the one
    // named, and presses OK as often as `oks`.
    void choose(const QStringList& ticked, const QString& reasonFor, const QString& reason,
                int oks) {
        TraceabilityFormFixture::whenModal([=](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QString(Names::Dialog));
            auto* list = dialog->findChild<QTreeWidget*>(Names::Choice);
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                QTreeWidgetItem* row = list->topLevelItem(i);
                row->setCheckState(0, ticked.contains(row->text(0)) ? Qt::Checked : Qt::Unchecked);
            }
            for (int press = 0; press < oks; ++press) {
                if (press == oks - 1 && !reasonFor.isEmpty()) {
                    for (int i = 0; i < list->topLevelItemCount(); ++i)
                        if (list->topLevelItem(i)->text(0) == reasonFor)
                            list->setCurrentItem(list->topLevelItem(i));
                    QTest::keyClicks(dialog->findChild<QLineEdit*>(Names::Reason), reason);
                }
                dialog->findChild<QPushButton*>(Names::Ok)->click();
            }
            if (dialog->isVisible()) dialog->findChild<QPushButton*>(Names::Cancel)->click();
        });
        f.click("standardsUsedButton");
    }
    void doAction(const QDate& day) {
        f.click("addhis");
        f.type("SSDateCombo1", OstformFixture::shown(day));
        f.type("Text4", "Within tolerance");
    }
    QVariantList kept(const QString& standard) {
        auto st = f.folder.db().prepare(
            "SELECT lastdate, nextdate, lastresult, certno, reason FROM standardsused WHERE "
            "standard = ?");
        st->bind(1, standard);
        QVariantList row;
        if (st->step())
            for (int c = 0; c < 5; ++c) row << st->value(c);
        return row;
    }

    OstformFixture f;
    test::TraceabilityRows rows;
    qint64 std1 = 0, std2 = 0;
};

}  // namespace

class DoActionStandardsTest : public QObject {
    Q_OBJECT

private slots:
    void overdueStandardTakenWithAReason();
    void reasonAskedWhenTheDateMakesItUnfit();
    void historyRowAttachments();
};

void DoActionStandardsTest::overdueStandardTakenWithAReason() {
    Bench b;
    QCOMPARE(b.f.text("DBCombo1"), QString("PUMP-01"));
    b.doAction(QDate(2000, 3, 10));
    // The window lists the standards, each with its state that day.
    TraceabilityFormFixture::whenModal([](QWidget* dialog) {
        QCOMPARE(
            TraceabilityFormFixture::rowsOf(dialog->findChild<QTreeWidget*>(Names::Choice)).size(),
            2);
        dialog->findChild<QPushButton*>(Names::Cancel)->click();
    });
    b.f.click("standardsUsedButton");
    QCOMPARE(b.f.get<QLabel>("standardsUsedText")->text(), QString("No standards chosen"));
    // OK without a reason for the overdue STD-1 is refused and the window stays; with one it
    // takes both.
    b.choose({"STD-1", "STD-2"}, "STD-1", "Only standard for 10 V in the lab", 2);
    QCOMPARE(b.f.dialogs.messages().size(), 1);
    QVERIFY2(b.f.dialogs.messages()[0].contains("STD-1 was due on"),
             qPrintable(b.f.dialogs.messages()[0]));
    QCOMPARE(b.f.get<QLabel>("standardsUsedText")->text(),
             QString("Standards used: STD-1 (reason given), STD-2"));
    b.f.dialogs.clear();
    b.f.click("updatec");
    QCOMPARE(b.f.dialogs.messages(), QStringList{"History File Updated"});
    QCOMPARE(b.f.folder.count("standardsused"), 2);
    QCOMPARE(b.kept("STD-1"), (QVariantList{"2000-01-10", "2000-03-01", "pass", "LAB-1",
                                            "Only standard for 10 V in the lab"}));
    QCOMPARE(b.kept("STD-2"), (QVariantList{"2000-02-01", "2000-08-01", "pass", "LAB-2", ""}));
    QCOMPARE(b.f.folder
                 .scalar("SELECT h.item FROM standardsused u JOIN historytable h ON h.id = "
                         "u.historyid WHERE u.standard = 'STD-1'")
                 .toString(),
             QString("PUMP-01"));
    QCOMPARE(b.f.get<QLabel>("standardsUsedText")->text(), QString("No standards chosen"));

    // STD-1 is calibrated again later: what the history row kept stays as it was.
    b.rows.calibration("STD-1", "2000-03-12", "adjusted", {}, "LAB-9");
    b.f.folder.exec("UPDATE ostreltable SET nextdate = '2000-09-12' WHERE item = 'STD-1'");
    QCOMPARE(b.kept("STD-1"), (QVariantList{"2000-01-10", "2000-03-01", "pass", "LAB-1",
                                            "Only standard for 10 V in the lab"}));
}

void DoActionStandardsTest::reasonAskedWhenTheDateMakesItUnfit() {
    Bench b;
    b.doAction(QDate(2000, 2, 15));  // STD-1 is fit then
    b.choose({"STD-1"}, "", "", 1);
    QVERIFY(b.f.dialogs.messages().isEmpty());
    // The date typed afterwards makes STD-1 overdue: Update asks why; no reason stores nothing.
    b.f.type("SSDateCombo1", OstformFixture::shown(QDate(2000, 3, 10)));
    b.f.click("updatec");
    QCOMPARE(b.f.dialogs.shown().size(), size_t(1));
    QVERIFY(b.f.dialogs.shown()[0].isInput);
    QVERIFY(b.f.dialogs.shown()[0].text.contains("STD-1 was due on"));
    QCOMPARE(b.f.folder.count("historytable"), 2);  // the standards' own calibrations
    QCOMPARE(b.f.folder.count("standardsused"), 0);
    QVERIFY(b.f.get("updatec")->isVisibleTo(b.f.form));
    // With a reason it is stored, reason and all.
    b.f.dialogs.clear();
    b.f.dialogs.type("Borrowed for one day");
    b.f.click("updatec");
    QCOMPARE(b.f.dialogs.messages(), QStringList{"History File Updated"});
    QCOMPARE(b.kept("STD-1").value(4).toString(), QString("Borrowed for one day"));
    QCOMPARE(b.f.folder.count("historytable"), 3);
}

void DoActionStandardsTest::historyRowAttachments() {
    Bench b;
    b.f.move("next");  // STD-1, with its calibration of 10 January in its history
    QCOMPARE(b.f.text("DBCombo1"), QString("STD-1"));
    // A standard is never offered as its own standard.
    b.doAction(QDate(2000, 3, 10));
    TraceabilityFormFixture::whenModal([](QWidget* dialog) {
        const QStringList offered =
            TraceabilityFormFixture::rowsOf(dialog->findChild<QTreeWidget*>(Names::Choice));
        QCOMPARE(offered.size(), 1);
        QVERIFY(offered.value(0).startsWith("STD-2|"));
        dialog->findChild<QPushButton*>(Names::Cancel)->click();
    });
    b.f.click("standardsUsedButton");
    QVERIFY(b.f.showTab("History Details"));
    const QString file = b.f.folder.path() + "/LAB-1.pdf";
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 certificate");
    }
    traceability::AttachmentFiles::install([file] { return file; }, {});
    b.f.click("historyAttachmentsButton");
    QWidget* dialog = TraceabilityFormFixture::shown(traceability::AttachmentsNames::Dialog);
    QVERIFY(dialog);
    dialog->findChild<QPushButton*>(traceability::AttachmentsNames::Attach)->click();
    traceability::AttachmentFiles::install({}, {});
    QCOMPARE(b.f.folder
                 .scalar("SELECT h.\"date\" || ' ' || a.name FROM historyattachments x JOIN "
                         "historytable h ON h.id = x.historyid JOIN attachments a ON a.id = "
                         "x.attachmentid")
                 .toString(),
             QString("2000-01-10 LAB-1.pdf"));
    QCOMPARE(TraceabilityFormFixture::rowsOf(
                 dialog->findChild<QTreeWidget*>(traceability::AttachmentsNames::List))
                 .size(),
             1);
    dialog->close();
}

QTEST_MAIN(DoActionStandardsTest)
#include "tst_doactionstandards.moc"
