// The Jet files our writer makes for the import tests, read back by two readers that share no
// code with it or with each other: mdbtools' mdb-export and the npm package mdb-reader. Every
// cell of every table of the fixture must read back as written.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "tests/import/ImportFixture.h"
#include "tests/import/NodeReaders.h"
#include "tests/support/registers/FileBytes.h"

using namespace ostrel::test;
using namespace ostrel::test::import;

// Fixture tables are written to Jet 3 and Jet 4 files with writeJet and read back through the
// mdbtools programs, and in two of the three tests also through a Node script that prints the
// whole file as JSON. The tables in memory serve as both input and expectation: exportedCell turns
// a value into mdb-export's text, while daysOf and jsType turn values and types into mdb-reader's
// terms. The mdbtools checks come first, so a skip for want of the npm packages still leaves them
// done. The metatype declared here lets a Version travel through QTest's data table.
Q_DECLARE_METATYPE(ostrel::test::JetWriter::Version)

namespace {

// mdb-export writes no date before 1899-12-30 correctly nor 9999-12-31 (it shows both as
// 1900-01-00); the import reads the stored days itself, and mdb-reader checks those dates below.
bool exportable(double days) {
    // Day 0, 1899-12-30 itself, is let through; the upper bound is exclusive, so 9999-12-31 is
    // left out at whatever time of day.
    return days >= 0 && days < JetWriter::dateValue(QDate(9999, 12, 31));
}

// The fixture gives a date as a QDate or as a raw day number, which can also carry a time of day.
// A null would count as day 0, so callers test for null first.
double daysOf(const QVariant& v) {
    return v.typeId() == QMetaType::QDate ? JetWriter::dateValue(v.toDate()) : v.toDouble();
}

// A cell as mdb-export writes it with C-style escapes and ISO dates; "*" for a date it can't
// write in that form.
QString exportedCell(const JetWriter::Column& c, const QVariant& v) {
    // NULL and the empty text look the same in this output; only the mdb-reader half of the test
    // tells them apart.
    if (v.isNull()) return QString();
    if (c.type == Type::DateTime) {
        const double days = daysOf(v);
        if (!exportable(days)) return QStringLiteral("*");
        // The cast drops the time of day. Days are not negative here, so 36526.75 gives 36526 and
        // thus 2000-01-01.
        return QDate(1899, 12, 30).addDays(qint64(days)).toString("yyyy-MM-dd");
    }
    // The backslash must be doubled first: done last, it would also double the ones put in for
    // line breaks and tabs, and a line feed would come out as two backslashes and an n.
    if (c.type == Type::Text || c.type == Type::Memo)
        return v.toString()
            .replace('\\', "\\\\")
            .replace('\r', "\\r")
            .replace('\n', "\\n")
            .replace('\t', "\\t");
    // Six significant digits at most, compared as text, so a number in the fixture has to print
    // the same way in mdb-export.
    return QString::number(v.toDouble());
}

// A program that can't start, takes over a minute or exits with an error gives a text starting
// with FAILED instead of its output. The caller's comparison then fails and shows that text.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("FAILED: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The %1 takes the npm modules folder; the Jet file comes as the first argument. JSON has no
// dates, so each one is sent as an object holding its Jet day number: milliseconds divided by
// 86400000, plus the 25569 days from 1899-12-30 to 1970-01-01. 1970-01-02 thus gives 1 + 25569 =
// 25570. Tables sit beside the key "tables" in one object, so no table may have that name.
const char* readerScript = R"(
import MDBReader from "%1/mdb-reader/lib/node/index.js";
import { readFileSync } from "fs";
const reader = new MDBReader(readFileSync(process.argv[2]));
const out = { tables: reader.getTableNames() };
for (const name of out.tables) {
  const table = reader.getTable(name);
  out[name] = {
    columns: table.getColumns().map((c) => [c.name, c.type]),
    rows: table.getData().map((row) => table.getColumnNames().map((n) => {
      const v = row[n];
      return v instanceof Date ? { days: v.getTime() / 86400000 + 25569 } : v;
    })),
  };
}
process.stdout.write(JSON.stringify(out));
)";

// The type names as mdb-reader spells them. A type without a case gives an empty string, which
// makes the column comparison fail.
QString jsType(Type t) {
    switch (t) {
        case Type::Byte:
            return "byte";
        case Type::Integer:
            return "integer";
        case Type::Long:
            return "long";
        case Type::Money:
            return "currency";
        case Type::Single:
            return "float";
        case Type::Double:
            return "double";
        case Type::DateTime:
            return "datetime";
        case Type::Text:
            return "text";
        case Type::Memo:
            return "memo";
    }
    return {};
}

}  // namespace

class TestJetWriter : public QObject {
    Q_OBJECT

private slots:
    // The other two tests take their rows from here too, so a version added here runs through all
    // three.
    void readersSeeEveryCell_data() {
        QTest::addColumn<Version>("version");
        QTest::newRow("Jet 3") << Version::Jet3;
        QTest::newRow("Jet 4") << Version::Jet4;
    }

    void readersSeeEveryCell() {
        QFETCH(Version, version);
        QTemporaryDir dir;
        const QString path = dir.filePath("old.mdb");
        const auto tables = registerTables(version);
        writeJet(path, version, tables);

        QCOMPARE(run("mdb-ver", {path}).trimmed(), version == Version::Jet3 ? "JET3" : "JET4");
        QStringList names;
        for (const auto& t : tables) names << t.name;
        // The order counts as well as the names: tables must be listed in the order in which the
        // fixture gives them.
        QCOMPARE(run("mdb-tables", {"-1", path}).trimmed().split('\n'), names);
        for (const FixtureTable& t : tables) {
            // With -e, tabs and line breaks inside a cell come out escaped, so the ones left are
            // separators and the output can be split on them. -H and -Q leave out the header and
            // the quotes; -D and -T give dates with and without a time the same form.
            const QString out = run("mdb-export", {"-H", "-Q", "-e", "-d", "\t", "-D", "%Y-%m-%d",
                                                   "-T", "%Y-%m-%d", path, t.name});
            QStringList actual = out.split('\n');
            // The line break after the last row leaves one empty piece, and so does an empty
            // table. Just that one is removed, as a further empty line may be a real row with an
            // empty cell.
            if (!actual.isEmpty() && actual.last().isEmpty()) actual.removeLast();
            QStringList expected;
            for (int r = 0; r < int(t.rows.size()); ++r) {
                QStringList cells;
                // A row missing from the output counts as having no cells, so the loop runs on and
                // the list comparison below shows the gap.
                QStringList got = r < actual.size() ? actual[r].split('\t') : QStringList();
                for (size_t c = 0; c < t.columns.size(); ++c) {
                    cells << exportedCell(t.columns[c], t.rows[r].values[int(c)]);
                    // Where the expected cell is "*", the cell read is overwritten with "*" as
                    // well, which takes it out of the comparison but keeps its place in the row.
                    if (cells.last() == "*" && int(c) < got.size()) got[int(c)] = "*";
                }
                expected << cells.join('\t');
                if (r < actual.size()) actual[r] = got.join('\t');
            }
            QCOMPARE(actual, expected);
        }

        if (!NodeReaders::available()) QSKIP(qPrintable(NodeReaders::why()));
        const QString script = dir.filePath("read.mjs");
        // The .mjs ending makes Node load the script as an ES module, which its import lines need.
        QVERIFY(writeFile(script,
                          QString::fromLatin1(readerScript).arg(NodeReaders::modules()).toUtf8()));
        const QString json = run("node", {script, path});
        // A FAILED text is not JSON and parses to an empty object, so the next check stops the
        // test and prints the error itself.
        const QJsonObject file = QJsonDocument::fromJson(json.toUtf8()).object();
        QVERIFY2(!file.isEmpty(), qPrintable(json));
        QCOMPARE(file["tables"].toVariant().toStringList(), names);
        for (const FixtureTable& t : tables) {
            const QJsonObject table = file[t.name].toObject();
            const QJsonArray columns = table["columns"].toArray();
            QCOMPARE(columns.size(), qsizetype(t.columns.size()));
            for (size_t c = 0; c < t.columns.size(); ++c) {
                QCOMPARE(columns[int(c)][0].toString(), t.columns[c].name);
                QCOMPARE(columns[int(c)][1].toString(), jsType(t.columns[c].type));
            }
            const QJsonArray rows = table["rows"].toArray();
            QCOMPARE(rows.size(), qsizetype(t.rows.size()));
            for (size_t r = 0; r < t.rows.size(); ++r) {
                for (size_t c = 0; c < t.columns.size(); ++c) {
                    const QVariant written = t.rows[r].values[int(c)];
                    const QJsonValue read = rows[int(r)][int(c)];
                    const QString where =
                        QString("%1 row %2 %3").arg(t.name).arg(r + 1).arg(t.columns[c].name);
                    if (written.isNull()) {
                        QVERIFY2(read.isNull(), qPrintable(where));  // NULL stays apart from ''
                    } else if (t.columns[c].type == Type::DateTime) {
                        // JavaScript dates hold whole milliseconds, so a time of day may come back
                        // slightly rounded; 1e-6 of a day allows 0.0864 seconds.
                        QVERIFY2(qAbs(read["days"].toDouble() - daysOf(written)) < 1e-6,
                                 qPrintable(where));
                    } else if (t.columns[c].type == Type::Text || t.columns[c].type == Type::Memo) {
                        QCOMPARE(read.toString(), written.toString());
                    } else {
                        // A Single in the fixture should be a value that a 32-bit float holds
                        // exactly, such as 1.5: 0.1 would come back off by more than QCOMPARE's
                        // tolerance for doubles.
                        QCOMPARE(read.toDouble(), written.toDouble());
                    }
                }
            }
        }
    }

    // Memos beyond a row: on one long-value page, or on a chain of them.
    void longMemos_data() { readersSeeEveryCell_data(); }
    void longMemos() {
        QFETCH(Version, version);
        QTemporaryDir dir;
        const QString path = dir.filePath("memos.mdb");
        // Jet 3 pages are 2048 bytes and Jet 4 pages 4096, so 3000 characters can't fit one page
        // in Jet 3, nor 10000 in either.
        const std::vector<int> lengths = {1000, 1500, 3000, 10000, 150000};
        FixtureTable t{"methods", {{"method", Type::Text, 50}, {"description", Type::Memo}}, {}};
        for (int n : lengths) t.rows.push_back(ok({QString::number(n), numberedMemo(n)}));
        writeJet(path, version, {t});
        const QStringList lines = run("mdb-export", {"-H", "-Q", "-e", "-d", "\t", path, "methods"})
                                      .split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), qsizetype(lengths.size()));
        // The message gives the length of the line, not the line, which can be over 150000
        // characters.
        for (size_t i = 0; i < lengths.size(); ++i)
            QVERIFY2(lines[int(i)] == QString::number(lengths[i]) + '\t' +
                                          exportedCell(t.columns[1], t.rows[i].values[1]),
                     qPrintable(QString("memo of %1 reads back as %2")
                                    .arg(lengths[i])
                                    .arg(lines[int(i)].size())));

        if (!NodeReaders::available()) QSKIP(qPrintable(NodeReaders::why()));
        const QString script = dir.filePath("read.mjs");
        QVERIFY(writeFile(script,
                          QString::fromLatin1(readerScript).arg(NodeReaders::modules()).toUtf8()));
        const QJsonObject file =
            QJsonDocument::fromJson(run("node", {script, path}).toUtf8()).object();
        const QJsonArray rows = file["methods"].toObject()["rows"].toArray();
        QCOMPARE(rows.size(), qsizetype(lengths.size()));
        for (size_t i = 0; i < lengths.size(); ++i)
            QVERIFY2(rows[int(i)][1].toString() == numberedMemo(lengths[i]),
                     qPrintable(QString("memo of %1 reads back as %2 characters")
                                    .arg(lengths[i])
                                    .arg(rows[int(i)][1].toString().size())));
    }

    // Rows long enough that Jet 3 needs its jump table, and enough of them for many pages.
    void longRowsAndManyPages_data() { readersSeeEveryCell_data(); }
    void longRowsAndManyPages() {
        QFETCH(Version, version);
        QTemporaryDir dir;
        const QString path = dir.filePath("long.mdb");
        FixtureTable t{
            "longtable",
            {{"a", Type::Text, 255}, {"n", Type::Long}, {"b", Type::Text, 255}, {"m", Type::Memo}},
            {}};
        // Lengths run through 0 to 255 for both texts and 0 to 699 for the memo, out of step with
        // each other: row 300 has 44, 52 and 300 characters.
        for (int i = 0; i < 3000; ++i)
            t.rows.push_back(
                ok({QString(i % 256, 'a'), i, QString((i * 7) % 256, 'b'), QString(i % 700, 'm')}));
        writeJet(path, version, {t});
        // The cells hold only letters and digits, so -e isn't needed. The number in each row keeps
        // its line from being empty, so skipping empty parts drops just the end of the output.
        const QStringList lines = run("mdb-export", {"-H", "-Q", "-d", "\t", path, "longtable"})
                                      .split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3000);
        for (int i = 0; i < 3000; i += 1) {
            const QString expected = QString(i % 256, 'a') + '\t' + QString::number(i) + '\t' +
                                     QString((i * 7) % 256, 'b') + '\t' + QString(i % 700, 'm');
            if (lines[i] != expected)
                QFAIL(qPrintable(QString("row %1 reads back as %2").arg(i).arg(lines[i].left(80))));
        }
    }
};

QTEST_GUILESS_MAIN(TestJetWriter)
#include "tst_jetwriter.moc"
