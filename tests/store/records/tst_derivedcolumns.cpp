// Derived columns of a record source: values no field holds, read with each row in every read a
// grid makes, named after the fields, and left out of every write.
#include <QtTest>

#include "store/base/ErrorNumbers.h"
#include "store/records/DataControl.h"
#include "store/records/RowSource.h"
#include "tests/support/registers/EngineErrors.h"
#include "tests/support/registers/TestFolder.h"

using ostrel::store::DataControl;
using ostrel::store::ResultRow;
using ostrel::test::errorOf;
using Read = ostrel::store::RowSource::WindowRead;
namespace errors = ostrel::store::errors;

namespace {

const QString Source =
    QStringLiteral("select * from historytable where item = ? order by item,actionreqd");
// Each row's own key and its notes' length, so that a value read with the wrong row shows.
const std::vector<ostrel::store::DerivedColumn> Derived = {
    {QStringLiteral("tag"), QStringLiteral("'#' || \"historytable\".\"id\"")},
    {QStringLiteral("noteslength"), QStringLiteral("length(\"historytable\".\"notes\")")},
};

QString tagOf(qint64 rowid) {
    return QStringLiteral("#%1").arg(rowid);
}

}  // namespace

class TestDerivedColumns : public QObject {
    Q_OBJECT

private slots:
    void readWithEveryRow_data();
    void readWithEveryRow();
    void leftOutOfWrites();
};

void TestDerivedColumns::readWithEveryRow_data() {
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("limit");
    QTest::newRow("first") << int(Read::First) << 4;
    QTest::newRow("after") << int(Read::After) << 3;
    QTest::newRow("before") << int(Read::Before) << 3;
    QTest::newRow("last") << int(Read::Last) << 4;
    QTest::newRow("at an offset") << int(Read::AtOffset) << 2;
}

// Twelve history rows of one item (in an order unlike their keys) and some of another: every
// read gives each row its own derived values, after the fields, under their names.
void TestDerivedColumns::readWithEveryRow() {
    QFETCH(int, read);
    QFETCH(int, limit);
    ostrel::test::TestFolder folder;
    for (int i = 0; i < 12; ++i)
        folder.exec("insert into historytable (item, actionreqd, notes) values (?, ?, ?)",
                    {i % 4 == 0 ? "OTHER" : "PUMP-01", QString("Action %1").arg((i * 5) % 12),
                     QString(i, 'n')});
    DataControl c("Data7");
    c.setMode(DataControl::Mode::Query);
    c.setDatabaseName(folder.databasePath());
    c.setDerivedColumns(Derived);
    c.setRecordSource(Source, {"PUMP-01"});
    c.refresh();
    const QStringList names = c.fieldNames();
    QCOMPARE(names.mid(names.size() - 2), QStringList({"tag", "noteslength"}));
    const qsizetype tag = names.indexOf("tag");
    const qsizetype length = names.indexOf("noteslength");
    const qsizetype notes = names.indexOf("notes");

    const std::vector<ResultRow> all = c.rowSource().windowRows(Read::First, nullptr, 0, 100);
    QCOMPARE(all.size(), size_t(9));
    const ResultRow* from = read == int(Read::Before) ? &all[6] : &all[2];
    const std::vector<ResultRow> rows =
        c.rowSource().windowRows(Read(read), from, read == int(Read::AtOffset) ? 5 : 0, limit);
    QCOMPARE(rows.size(), size_t(limit));
    for (const ResultRow& row : rows) {
        QCOMPARE(row.values.text(tag), tagOf(row.rowid));
        QCOMPARE(row.values.value(length).toInt(), row.values.text(notes).size());
        QCOMPARE(c.rowSource().shownValues(row).value(tag).toString(), tagOf(row.rowid));
    }
    int written = 0;
    c.rowSource().forEachRow([&](const QVariantList& values) {
        ++written;
        QCOMPARE(values.value(length).toInt(), values.value(notes).toString().size());
    });
    QCOMPARE(written, 9);
}

// A grid's cell written over a row read with derived values writes the field alone (the row as
// read compared without them); the derived values are read anew with the row; none can be set.
void TestDerivedColumns::leftOutOfWrites() {
    ostrel::test::TestFolder folder;
    folder.exec("insert into historytable (item, actionreqd, notes) values ('PUMP-01', 'A', 'x')");
    DataControl c("Data7");
    c.setMode(DataControl::Mode::Query);
    c.setDatabaseName(folder.databasePath());
    c.setDerivedColumns(Derived);
    c.setRecordSource(Source, {"PUMP-01"});
    c.refresh();
    const ResultRow row = c.rowSource().windowRows(Read::First, nullptr, 0, 1).front();
    c.rowSource().setPendingCell(row, "notes", "longer notes");
    c.rowSource().writePendingCells();
    QCOMPARE(folder.scalar("select notes from historytable").toString(), QString("longer notes"));
    const ResultRow again = c.rowSource().windowRows(Read::First, nullptr, 0, 1).front();
    QCOMPARE(again.values.value(c.fieldNames().indexOf("noteslength")).toInt(), 12);
    QCOMPARE(errorOf([&] { c.rowSource().setPendingCell(again, "tag", "#99"); }),
             errors::FieldNotFound);
    c.edit();
    QCOMPARE(errorOf([&] { c.setField("noteslength", 3); }), errors::FieldNotFound);
    c.cancelUpdate();
}

QTEST_MAIN(TestDerivedColumns)
#include "tst_derivedcolumns.moc"
