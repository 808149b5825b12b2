// Rows kept compact as read: every value comes back as the statement gives it, rows of one read
// keep their own values however the shared buffer grew, and kept copies stand alone.
#include <QtTest>

#include "store/engine/Connection.h"
#include "store/reading/CellValues.h"
#include "tests/support/registers/TestFolder.h"

using namespace ostrel;
using store::CellValues;

namespace {

// The cells of the current row of a statement, columns first..first+count-1.
CellValues cellsOf(const store::Statement& statement, int first, int count) {
    CellValues::Buffer buffer;
    return buffer.cells(buffer.add(statement, first, count));
}

}  // namespace

class TestCellValues : public QObject {
    Q_OBJECT

private slots:
    void valueAsTheStatementGivesIt_data();
    void valueAsTheStatementGivesIt();
    void rowsOfOneReadKeepTheirOwnValues();
    void valuesMadeByHand();
};

void TestCellValues::valueAsTheStatementGivesIt_data() {
    QTest::addColumn<QString>("expression");
    QTest::newRow("integer") << "1234567890123";
    QTest::newRow("negative integer") << "-9223372036854775807";
    QTest::newRow("zero") << "0";
    QTest::newRow("real") << "2.5";
    QTest::newRow("small real") << "1.0e-300";
    QTest::newRow("text") << "'EQ-000123'";
    QTest::newRow("text beyond ASCII") << "'Prüfstand – 5 µm ✓'";
    QTest::newRow("empty text is not NULL") << "''";
    QTest::newRow("NULL") << "NULL";
    QTest::newRow("blob with a zero byte") << "x'00ff41'";
    QTest::newRow("date text") << "'2024-02-29'";
}

// The value, its type, its nullness and its text are those of Statement::value.
void TestCellValues::valueAsTheStatementGivesIt() {
    QFETCH(QString, expression);
    test::TestFolder folder;
    auto statement = folder.db().prepare("SELECT 7, " + expression + ", 'after'");
    QVERIFY(statement->step());
    const QVariant expected = statement->value(1);
    const CellValues cells = cellsOf(*statement, 1, 2);
    QCOMPARE(cells.size(), 2);
    const QVariant got = cells.value(0);
    QCOMPARE(got.isNull(), expected.isNull());
    QCOMPARE(cells.isNull(0), expected.isNull());
    QCOMPARE(got.typeId(), expected.typeId());
    QCOMPARE(got, expected);
    QCOMPARE(cells.text(0), expected.toString());
    QCOMPARE(cells.value(1), QVariant(QStringLiteral("after")));
    // Nothing past the end, as a list's value() gives.
    QVERIFY(cells.value(2).isNull());
    QVERIFY(cells.text(-1).isNull());
    statement->reset();
}

// Many rows in one buffer, which grows (and moves) while they are read: each row reads back its
// own values, and a compacted copy outlives the read's buffer.
void TestCellValues::rowsOfOneReadKeepTheirOwnValues() {
    test::TestFolder folder;
    auto statement = folder.db().prepare(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 700) "
        "SELECT i, 'row ' || i || substr('..........', 1, i % 10), "
        "CASE WHEN i % 3 = 0 THEN NULL ELSE i * 0.5 END FROM n");
    CellValues::Buffer buffer;
    std::vector<int> starts;
    while (statement->step()) starts.push_back(buffer.add(*statement, 0, 3));
    QCOMPARE(int(starts.size()), 700);
    std::vector<CellValues> rows;
    for (int start : starts) rows.push_back(buffer.cells(start));
    CellValues kept;
    for (int i = 1; i <= 700; ++i) {
        const CellValues& row = rows[size_t(i - 1)];
        QCOMPARE(row.value(0), QVariant(qlonglong(i)));
        const QString text = "row " + QString::number(i) + QString(i % 10, '.');
        QCOMPARE(row.text(1), text);
        QCOMPARE(QString::fromUtf8(row.bytes(1)), text);
        if (i % 3 == 0)
            QVERIFY(row.value(2).isNull());
        else
            QCOMPARE(row.value(2), QVariant(i * 0.5));
        if (i == 350) kept = row.compacted();
    }
    // Rows added after some were taken leave those as they were.
    auto more = folder.db().prepare("SELECT 'one more', 99");
    QVERIFY(more->step());
    const CellValues added = buffer.cells(buffer.add(*more, 0, 2));
    more->reset();
    QCOMPARE(added.toList(), (QVariantList{"one more", qlonglong(99)}));
    QCOMPARE(rows.front().text(1), QStringLiteral("row 1."));
    QCOMPARE(rows.back().value(0), QVariant(qlonglong(700)));
    rows.clear();
    buffer = CellValues::Buffer();
    QCOMPARE(kept.toList(), (QVariantList{qlonglong(350), "row 350", 175.0}));
}

// Values given as a list (a key made by hand) keep their kinds; appending keeps what was there.
void TestCellValues::valuesMadeByHand() {
    CellValues key(QVariantList{QStringLiteral("Calibrate"), 12, QVariant(), 0.25});
    QCOMPARE(key.size(), 4);
    QCOMPARE(key.kind(0), CellValues::Kind::Text);
    QCOMPARE(key.value(1), QVariant(qlonglong(12)));
    QVERIFY(key.isNull(2));
    QCOMPARE(key.value(3), QVariant(0.25));
    key.append(QStringLiteral("2024-06-01"));
    QCOMPARE(key.toList(),
             (QVariantList{"Calibrate", qlonglong(12), QVariant(), 0.25, "2024-06-01"}));
    key.clear();
    QVERIFY(key.isEmpty());
    QVERIFY(key.value(0).isNull());
}

QTEST_GUILESS_MAIN(TestCellValues)
#include "tst_cellvalues.moc"
