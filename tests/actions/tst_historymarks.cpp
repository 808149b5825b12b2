// The History grid's marks as the user meets them: each done action's calibration result and
// how corrections link it, in columns of their own that a screen reader reads and the CSV
// export writes, read from the register with the rows.

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QTemporaryDir>
#include <QtTest>

#include "store/audit/AuditSettings.h"
#include "store/calibration/CalibrationStore.h"
#include "tests/actions/CorrectionDriver.h"
#include "tests/actions/OstformFixture.h"
#include "tests/support/forms/CsvReader.h"

using namespace ostrel;
using store::CalibrationStore;
using store::DecisionRule;
using store::PointReading;
using store::TestPoint;
using store::Tolerance;
using test::OstformFixture;
using V = DecisionRule::Verdict;

namespace {

// 10 V ± 0.1 V with U = 0.02 V: by the guard band in up to an error of 0.08, out beyond 0.12,
// indeterminate between.
TestPoint volts(double nominal) {
    TestPoint p;
    p.name = QStringLiteral("%1 V DC").arg(nominal);
    p.nominal = nominal;
    p.unit = QStringLiteral("V");
    p.tolerance = {.kind = Tolerance::Kind::Absolute, .amount = 0.1};
    p.uncertainty = 0.02;
    p.coverage = 2;
    return p;
}

struct Reading {
    std::optional<double> found;
    std::optional<double> left;
    std::optional<V> decision;
};

}  // namespace

Q_DECLARE_METATYPE(QList<Reading>)

namespace {

// The grid's column of that caption.
int column(widgets::DataGrid* grid, const QString& caption) {
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == caption) return c;
    qFatal("no column %s", qPrintable(caption));
}

// What a screen reader is told of a cell.
QString spoken(widgets::DataGrid* grid, int row, int col) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    if (!table || !table->tableInterface()) return QStringLiteral("(no table interface)");
    QAccessibleInterface* cell = table->tableInterface()->cellAt(row, col);
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
}

// The grid's list as its "Save as CSV" writes it, a row per record after the captions.
QList<QStringList> savedCsv(widgets::DataGrid* grid) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.csv"));
    if (!grid->saveAsCsv(path)) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return test::readCsv(file.readAll()).value_or(QList<QStringList>());
}

// The grid's row whose No. is that history row's key; -1 for none.
int rowOf(widgets::DataGrid* grid, qint64 id) {
    const int entry = column(grid, QStringLiteral("No."));
    for (int r = 0; r < grid->shownRowCount(); ++r)
        if (grid->cellText(r, entry) == QString::number(id)) return r;
    return -1;
}

}  // namespace

class HistoryMarksTest : public QObject {
    Q_OBJECT

private slots:
    void eachRowShowsItsResult_data();
    void eachRowShowsItsResult();
    void correctionsAreMarkedBothWays();
};

void HistoryMarksTest::eachRowShowsItsResult_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<QList<Reading>>("readings");  // at 10 V, then 20 V; none: no calibration
    QTest::addColumn<QString>("shown");            // in the Result column
    QTest::addColumn<QString>("stored");           // calresults.result
    QTest::addColumn<QString>("verdict");          // the first reading's final verdict field

    const int simple = int(DecisionRule::Kind::Simple);
    const int band = int(DecisionRule::Kind::GuardBand);
    QTest::newRow("no readings") << simple << QList<Reading>{} << ""
                                 << ""
                                 << "";
    QTest::newRow("pass") << simple << QList<Reading>{{10.05, {}, {}}} << "pass"
                          << "pass"
                          << "pass";
    QTest::newRow("fail") << simple << QList<Reading>{{10.2, {}, {}}} << "fail"
                          << "fail"
                          << "fail";
    QTest::newRow("adjusted") << simple << QList<Reading>{{10.2, 10.0, {}}} << "adjusted"
                              << "adjusted"
                              << "pass";
    QTest::newRow("indeterminate, not decided")
        << band << QList<Reading>{{10.1, {}, {}}} << "indeterminate"
        << "indeterminate"
        << "indeterminate";
    QTest::newRow("decided pass") << band << QList<Reading>{{10.1, {}, V::In}}
                                  << "indeterminate; decided pass"
                                  << "pass"
                                  << "decided pass";
    QTest::newRow("decided fail") << band << QList<Reading>{{10.1, {}, V::Out}}
                                  << "indeterminate; decided fail"
                                  << "fail"
                                  << "decided fail";
    QTest::newRow("adjusted, then decided pass")
        << band << QList<Reading>{{10.2, 10.1, V::In}} << "adjusted; indeterminate decided pass"
        << "adjusted"
        << "decided pass";
    QTest::newRow("one decided, one still open")
        << band << QList<Reading>{{10.1, {}, V::In}, {20.1, {}, {}}} << "indeterminate"
        << "indeterminate"
        << "decided pass";
    QTest::newRow("decided pass beside a point out")
        << band << QList<Reading>{{10.1, {}, V::In}, {20.2, {}, {}}} << "fail"
        << "fail"
        << "decided pass";
    QTest::newRow("a decision the rule does not leave open")
        << band << QList<Reading>{{10.05, {}, V::Out}} << "pass"
        << "pass"
        << "pass";
}

// Every case is one done action among others without readings; the list shows its result in
// words where the user reads it, tells it to a screen reader, writes it in the CSV, and the file
// holds the result and, for a decided point, the decision in its verdict.
void HistoryMarksTest::eachRowShowsItsResult() {
    QFETCH(int, rule);
    QFETCH(QList<Reading>, readings);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(QString, verdict);
    OstformFixture f;
    f.addReferenceLists();
    f.addItem("PUMP-01");
    f.addAction("PUMP-01", "Calibrate", "Monthly", "Smith", "2000-02-09", "2000-03-10");
    f.addHistory("PUMP-01", "Inspect", "2000-01-05");
    f.addHistory("PUMP-01", "Calibrate", "2000-02-09");
    const qint64 calibrated =
        f.folder.scalar("select id from historytable where actionreqd = 'Calibrate'").toLongLong();
    if (!readings.isEmpty()) {
        std::vector<PointReading> points;
        for (int i = 0; i < readings.size(); ++i) {
            PointReading r{volts(10.0 * (i + 1)), readings[i].found, readings[i].left, {}};
            r.decision = readings[i].decision;
            points.push_back(r);
        }
        store::Connection& db = f.folder.db();
        db.transaction([&] {
            CalibrationStore::writeReadings(db, calibrated, DecisionRule::Kind(rule), points);
        });
    }
    f.open();
    QVERIFY(f.showTab("History Details"));
    auto* grid = f.get<widgets::DataGrid>("DBGrid3");
    QCOMPARE(grid->shownRowCount(), 2);
    const int result = column(grid, "Result");
    const int row = rowOf(grid, calibrated);
    const int other = rowOf(grid, calibrated - 1);
    QVERIFY(row >= 0 && other >= 0);
    QCOMPARE(grid->cellText(row, result), shown);
    QCOMPARE(grid->cellText(other, result), QString());
    QCOMPARE(spoken(grid, row, result), shown);
    QVERIFY(!(grid->model()->flags(grid->model()->index(row, result)) & Qt::ItemIsEditable));

    // A register with no calibration results shows no Result column, nor saves one.
    QCOMPARE(grid->isColumnHidden(result), readings.isEmpty());
    const QList<QStringList> csv = savedCsv(grid);
    QCOMPARE(csv.size(), 3);
    const int saved = int(csv[0].indexOf(QStringLiteral("Result")));
    QCOMPARE(saved < 0, readings.isEmpty());
    if (saved >= 0) {
        QCOMPARE(csv[1 + row].value(saved), shown);
        QCOMPARE(csv[1 + other].value(saved), QString());
    }

    QCOMPARE(f.folder.scalar("select result from calresults where historyid = ?", {calibrated})
                 .toString(),
             stored);
    QCOMPARE(f.folder
                 .scalar("select case when asleft is null then foundresult else leftresult end "
                         "from readings where historyid = ? and seq = 1",
                         {calibrated})
                 .toString(),
             verdict);
}

// Correct... with the register keeping its done actions: the original is marked superseded by
// its correction and the correction names what it corrects, by the entries' numbers the list
// shows; a correction corrected again carries both marks.
void HistoryMarksTest::correctionsAreMarkedBothWays() {
    OstformFixture f;
    f.addReferenceLists();
    f.addItem("PUMP-01");
    f.addAction("PUMP-01", "Calibrate", "Monthly", "Smith", "2000-02-09", "2000-03-10");
    f.addHistory("PUMP-01", "Calibrate", "2000-01-10");
    f.addHistory("PUMP-01", "Inspect", "2000-02-09");
    store::AuditSettings::askCorrections(f.folder.db(), true);
    const qint64 original = f.folder.scalar("select min(id) from historytable").toLongLong();
    const qint64 untouched = f.folder.scalar("select max(id) from historytable").toLongLong();
    f.open();
    QVERIFY(f.showTab("History Details"));
    auto* grid = f.get<widgets::DataGrid>("DBGrid3");
    const int mark = column(grid, "Correction");

    // Correct... on the row of that entry, answered with the results and a reason.
    const auto correct = [&](qint64 id, const QString& results) {
        f.dialogs.clear();
        grid->setCurrentIndex(grid->model()->index(rowOf(grid, id), 0));
        test::correct(f, {{"correctionResults", results}},
                      QStringLiteral("Typed against the wrong gauge"));
        return f.folder.scalar("select max(id) from historytable").toLongLong();
    };
    const QStringList stored{"Correction stored; the original is kept beside it."};
    const qint64 first = correct(original, QStringLiteral("Within tolerance"));
    QCOMPARE(f.dialogs.messages(), stored);
    const qint64 second = correct(first, QStringLiteral("Within tolerance at 20 C"));
    QCOMPARE(f.dialogs.messages(), stored);
    QCOMPARE(f.folder.count("historycorrections"), 2);

    const QList<std::pair<qint64, QString>> expected = {
        {original, QStringLiteral("superseded by #%1").arg(first)},
        {first, QStringLiteral("corrects #%1; superseded by #%2").arg(original).arg(second)},
        {second, QStringLiteral("corrects #%1").arg(first)},
        {untouched, QString()},
    };
    QCOMPARE(grid->shownRowCount(), int(expected.size()));
    const QList<QStringList> csv = savedCsv(grid);
    QCOMPARE(csv.size(), int(expected.size()) + 1);
    // The register asks for corrections: their columns are shown, the Result column (no
    // calibration results here) is not.
    QVERIFY(!grid->isColumnHidden(mark));
    QVERIFY(grid->isColumnHidden(column(grid, "Result")));
    const int saved = int(csv[0].indexOf(QStringLiteral("Correction")));
    QVERIFY(saved >= 0);
    for (const auto& [id, text] : expected) {
        const int row = rowOf(grid, id);
        QVERIFY2(row >= 0, qPrintable(QString::number(id)));
        QCOMPARE(grid->cellText(row, mark), text);
        QCOMPARE(spoken(grid, row, mark), text);
        QCOMPARE(csv[1 + row].value(saved), text);
    }
    QCOMPARE(f.folder.scalar("select results from historytable where id = ?", {original}),
             QVariant(QString()));
}

QTEST_MAIN(HistoryMarksTest)
#include "tst_historymarks.moc"
