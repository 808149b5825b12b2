/*
 * Gives a report test its surroundings: a register in a test folder, copies of the report
 * definitions beside it, and a clock held at one fixed day. The constructor prepares these and the
 * destructor hands the clock a null date. In between, tests add rows through the insert helpers or
 * take the ready set from fillRegister. Due dates are offsets from the fixed day, so expected
 * results do not shift with the calendar.
 */
#pragma once

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>

#include "store/base/Clock.h"
#include "store/base/ShortDate.h"
#include "tests/support/registers/TestFolder.h"

namespace ostrel::test {

// A program folder with the seventeen report definitions beside a small register. Today is
// 1 March 2024; the scheduled actions fall due before, on and around the 7 and 30 day bounds.
class ReportFixture {
public:
    static QDate today() { return QDate(2024, 3, 1); }
    static QString day(int offset) { return store::ShortDate::format(today().addDays(offset)); }

    explicit ReportFixture(TestFolder::Contents contents = TestFolder::Contents::Empty)
        : folder(contents) {
        store::Clock::setToday(today());
        const QDir source(QStringLiteral(OSTREL_SOURCE_DIR "/reports/definitions"));
        // Tests work on copies, so writeFile can replace a definition without changing the source
        // tree.
        for (const QString& name : source.entryList({QStringLiteral("*.rpt")}))
            QFile::copy(source.filePath(name), folder.path() + QLatin1Char('/') + name);
    }
    // The clock is set through a static call, so a day left in place would reach the tests that
    // follow.
    ~ReportFixture() { store::Clock::setToday(QDate()); }

    QString file(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }

    // Replaces whatever the file held. QVERIFY returns from this helper alone, so after a failed
    // open the calling test runs on, marked as failed.
    void writeFile(const QString& name, const QByteArray& bytes) const {
        QFile f(file(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    void item(const QString& item, const QString& description, const QString& group,
              const QString& location, const QString& department, const QString& status,
              const QString& serial, const QVariant& purchased = QVariant()) {
        // The word group is quoted because it is an SQL keyword. Without a purchase date a null
        // QVariant is bound.
        folder.exec(QStringLiteral("insert into itemtable (item, description, \"group\", location, "
                                   "department, status, serialno, datepurchased) values "
                                   "(?, ?, ?, ?, ?, ?, ?, ?)"),
                    {item, description, group, location, department, status, serial, purchased});
    }

    // A scheduled action due `due` days from today (a null QVariant: no due date).
    void action(const QString& item, const QString& action, const QVariant& due,
                const QString& operative = QStringLiteral("Fitter")) {
        // An offset of -10 becomes 20 February 2024. A null one must not reach toInt, which would
        // make it 0 and so due today.
        const QVariant next = due.isNull()
                                  ? QVariant()
                                  : QVariant(store::ShortDate::toIso(today().addDays(due.toInt())));
        folder.exec(QStringLiteral("insert into ostreltable (item, actionreqd, method, period, "
                                   "operative, lastdate, nextdate) values (?, ?, ?, ?, ?, ?, ?)"),
                    {item, action, QStringLiteral("Procedure ") + action.left(3),
                     QStringLiteral("Monthly"), operative, QStringLiteral("2024-01-15"), next});
    }

    void history(const QString& item, const QString& action, const QString& isoDate,
                 const QString& results) {
        folder.exec(
            QStringLiteral("insert into historytable (item, actionreqd, date, operative, "
                           "results, notes) values (?, ?, ?, ?, ?, ?)"),
            {item, action, isoDate, QStringLiteral("Fitter"), results, QStringLiteral("noted")});
    }

    // The register most tests read.
    void fillRegister() {
        // Codes and serial numbers go in unsorted, so a sorted report cannot owe its order to the
        // order of insertion.
        item("PUMP-01", "Coolant pump", "Mechanical", "Workshop", "Maintenance", "In Service",
             "SN-300", "2020-05-01");
        item("GAUGE-07", "Pressure gauge", "Instruments", "Laboratory", "Quality", "In Service",
             "SN-100", "2019-11-30");
        item("SCALE-02", "Bench scale", "Instruments", "Workshop", "Quality", "Out of Service",
             "SN-200");
        item("DRILL-04", "Pillar drill", "Mechanical", "", "Maintenance", "In Service", "");
        action("PUMP-01", "Inspect seals", -10);
        action("PUMP-01", "Replace filter", 0);
        // Falls on 8 March; the next three offsets give 9 March, 31 March and 1 April, one day
        // either side of each bound.
        action("GAUGE-07", "Calibrate", 7);
        action("SCALE-02", "Calibrate", 8);
        action("SCALE-02", "Clean", 30);
        action("DRILL-04", "Lubricate", 31);
        action("GAUGE-07", "Check zero", QVariant());
        action("ORPHAN-9", "Service", -60);  // its item was deleted from the register
        history("PUMP-01", "Replace filter", "2023-12-01", "Filter changed");
        history("GAUGE-07", "Calibrate", "2023-03-08", "Within tolerance");
        history("PUMP-01", "Inspect seals", "2023-08-20", "Seals worn");
    }

    TestFolder folder;
};

}  // namespace ostrel::test
