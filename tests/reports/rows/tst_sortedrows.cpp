// Rows kept and sorted by the report come in the order SQLite's ORDER BY gives the same rows:
// NULL first, numbers by value whether whole or not, texts by their collation, then blobs, the
// row key last.

#include <QRandomGenerator>
#include <QTest>

#include "reports/rows/SortedRows.h"
#include "store/engine/Connection.h"
#include "tests/support/registers/TestFolder.h"

using namespace ostrel;
using Collation = reports::SortedRows::Collation;

class TestSortedRows : public QObject {
    Q_OBJECT

private slots:
    void sortedAsTheEngineSorts();
};

void TestSortedRows::sortedAsTheEngineSorts() {
    test::TestFolder folder;
    if (folder.db().onServer()) QSKIP("rows are kept and sorted on a register file only");
    folder.exec(QStringLiteral(
        "CREATE TEMP TABLE mixed (id INTEGER PRIMARY KEY, n, t TEXT COLLATE NOCASE, b TEXT)"));
    // Values of every kind, many of them equal in the first key, texts that begin alike, differ
    // only in case, hold the bytes 0 and 1, or run past the sort's prefix.
    const QVariantList firsts = {QVariant(),
                                 3,
                                 2.5,
                                 -1,
                                 qint64(9007199254740993),
                                 9007199254740992.0,
                                 QStringLiteral("ab"),
                                 QStringLiteral("Ab"),
                                 QStringLiteral("abc"),
                                 QStringLiteral(""),
                                 QByteArray("\x00\x01", 2),
                                 QByteArray("")};
    const QStringList texts = {"a",
                               "A",
                               "ab",
                               "aB",
                               QStringLiteral("a\u0001b"),
                               "a\u0001",
                               "Z",
                               "_",
                               "[",
                               QStringLiteral("\u00e9"),
                               "a-long-text-that-runs-past-the-prefix-1",
                               "A-LONG-TEXT-THAT-RUNS-PAST-THE-PREFIX-0",
                               ""};
    QRandomGenerator random(99);  // the same rows on every run
    for (int i = 0; i < 400; ++i) {
        const QVariant t =
            i % 19 == 0 ? QVariant() : QVariant(texts[int(random.bounded(int(texts.size())))]);
        folder.exec(QStringLiteral("INSERT INTO mixed (n, t, b) VALUES (?, ?, ?)"),
                    {firsts[int(random.bounded(int(firsts.size())))], t, t});
    }

    for (const QString& order : {QStringLiteral("n, t"), QStringLiteral("t, n"),
                                 QStringLiteral("b, n"), QStringLiteral("n, b")}) {
        const QStringList fields = order.split(QStringLiteral(", "));
        std::vector<Collation> keys;
        for (const QString& f : fields)
            keys.push_back(f == QLatin1String("t") ? Collation::NoCase : Collation::Binary);
        keys.push_back(Collation::Binary);
        reports::SortedRows kept(1, keys);
        const auto all =
            folder.db().prepare(QStringLiteral("SELECT id, %1, id FROM mixed").arg(order));
        while (all->step()) kept.take(*all);
        kept.sort();

        const auto sorted =
            folder.db().prepare(QStringLiteral("SELECT id FROM mixed ORDER BY %1, id").arg(order));
        std::vector<QByteArrayView> values;
        std::size_t position = 0;
        while (sorted->step()) {
            QVERIFY(position < kept.size());
            kept.values(position++, values);
            QCOMPARE(values.at(0).toByteArray(), sorted->value(0).toString().toUtf8());
        }
        QCOMPARE(position, kept.size());
        QCOMPARE(kept.size(), std::size_t(400));
    }
}

QTEST_MAIN(TestSortedRows)
#include "tst_sortedrows.moc"
