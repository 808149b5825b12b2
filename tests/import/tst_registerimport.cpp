// Importing an old register from a Jet 3 or Jet 4 file written by our own writer: every field of
// every table as the new register holds it, the refused rows in the report and on screen, the
// tables and fields the old file lacks, the file that is not a register, and a folder that
// already holds a register.

#include <sys/mount.h>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "import/ImportReport.h"
#include "import/JetTable.h"
#include "import/RegisterImport.h"
#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/base/ShortDate.h"
#include "store/engine/Connection.h"
#include "store/layout/DatabaseFile.h"
#include "store/layout/RegisterOpener.h"
#include "store/schema/Schema.h"
#include "tests/import/ImportFixture.h"
#include "tests/import/NodeReaders.h"
#include "tests/support/registers/FileBytes.h"

using namespace ostrel;
using namespace ostrel::test::import;
using ostrel::import::ImportReport;
using ostrel::import::RegisterImport;
using store::FieldKind;
using store::ShortDate;

// Old registers are written as Jet files and imported, by calling RegisterImport or by running
// ostrel-import, and the new SQLite register and the report are compared with the fixture. Each
// fixture row carries its own verdict: one with a refusedField must be absent from the register
// and listed in the report, the others must be stored. compareRegister checks the stored rows;
// expectedRefusals and actualRefusals bring the refused ones to the same form. The failure tests
// catch the EngineError, check its number and then look at what is left in the folder.
Q_DECLARE_METATYPE(ostrel::test::JetWriter::Version)

namespace {

// One cell as the register should hold it, written out so that NULL, '' and numbers differ.
QString expectedCell(FieldKind kind, const QVariant& v) {
    // These strings are compared as text with those of storedCell, so a change of form in one
    // function must be made in the other too.
    switch (kind) {
        case FieldKind::Text:
        case FieldKind::LongText:
            return "'" + v.toString() + "'";  // NULL text comes in as the empty text
        case FieldKind::Date: {
            if (v.isNull()) return "NULL";
            // A raw day number is cut toward zero, because in Jet dates the fraction is the time
            // of day even before 1899-12-30: -1.25 is six in the morning of 1899-12-29, where
            // rounding down would give 1899-12-28.
            const QDate d = v.typeId() == QMetaType::QDate
                                ? v.toDate()
                                : QDate(1899, 12, 30).addDays(qint64(std::trunc(v.toDouble())));
            return "'" + d.toString("yyyy-MM-dd") + "'";
        }
        case FieldKind::Number:
            if (v.isNull()) return "NULL";
            // A whole number is expected as an SQLite integer whatever type the old column had, so
            // 7 from a currency column and "14" from a text column give "integer 7" and "integer
            // 14", while 0.25 gives "real 0.25".
            if (v.toDouble() == std::trunc(v.toDouble()))
                return "integer " + QString::number(qint64(v.toDouble()));
            return "real " + QString::number(v.toDouble());
        case FieldKind::Integer:
        case FieldKind::Real:
        case FieldKind::Link:
        case FieldKind::Bytes:
            break;  // the tables beside the eleven are not imported
    }
    return {};
}

// `type` is what SQLite's typeof says of the stored value, so a 30 kept as a real shows up as
// "real 30" and fails. A NULL in a text field fails too, since expectedCell asks for the empty
// text there.
QString storedCell(FieldKind kind, const QVariant& v, const QString& type) {
    if (v.isNull()) return "NULL";
    if (kind == FieldKind::Number) return type + " " + QString::number(v.toDouble());
    return "'" + v.toString() + "'";
}

// The case of names is ignored, as old files may spell them differently from the schema. -1 means
// the old table lacks the field.
int columnOf(const FixtureTable& t, const QString& field) {
    for (size_t i = 0; i < t.columns.size(); ++i)
        if (t.columns[i].name.compare(field, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

// Every field of every table: the rows the rules take, in the old file's order.
void compareRegister(const QString& registerPath, const std::vector<FixtureTable>& tables) {
    store::Connection db =
        store::RegisterOpener::open(registerPath, store::Connection::Access::ReadOnly);
    // The loop goes over the schema, not the fixture, so a table that the old file lacks must
    // still be in the register, with no rows.
    for (const store::TableDef& def : store::Schema::baseTables()) {
        QStringList expected;
        for (const FixtureTable& t : tables) {
            if (t.name.compare(def.name, Qt::CaseInsensitive) != 0) continue;
            for (const FixtureRow& r : t.rows) {
                if (!r.refusedField.isEmpty()) continue;
                QStringList cells;
                for (const store::FieldDef& f : def.fields) {
                    const int c = columnOf(t, f.name);
                    // A field the old table lacks is treated as null: the empty text is expected
                    // for a text field and NULL for a date or a number.
                    cells << expectedCell(f.kind, c < 0 ? QVariant() : r.values[c]);
                }
                expected << cells.join(" | ");
            }
        }
        // Each field is selected twice, as its value and as its typeof, so field i is found in
        // result columns 2i and 2i + 1: the third field (i = 2) in columns 4 and 5.
        QStringList columns;
        for (const store::FieldDef& f : def.fields)
            columns << QString("\"%1\", typeof(\"%1\")").arg(f.name);
        // Rows inserted one after another get rising rowids, so this order shows whether the
        // import kept the order of the old file.
        auto st = db.prepare(
            QString("select %1 from \"%2\" order by rowid").arg(columns.join(", "), def.name));
        QStringList actual;
        while (st->step()) {
            QStringList cells;
            for (size_t i = 0; i < def.fields.size(); ++i)
                cells << storedCell(def.fields[i].kind, st->value(int(2 * i)),
                                    st->value(int(2 * i + 1)).toString());
            actual << cells.join(" | ");
        }
        // On a mismatch QCOMPARE marks the test as failed and leaves only this function; the
        // calling test runs on.
        QCOMPARE(actual.join("\n"), expected.join("\n"));
    }
}

// Rows are numbered from 1 within their table, with refused rows counted too, so a number points
// to the row in the old file. Table names are put into the schema's spelling, GroupTable becoming
// grouptable; a fixture table with refused rows must therefore be one the schema knows.
QStringList expectedRefusals(const std::vector<FixtureTable>& tables) {
    QStringList lines;
    for (const FixtureTable& t : tables)
        for (size_t r = 0; r < t.rows.size(); ++r)
            if (!t.rows[r].refusedField.isEmpty())
                lines << QString("%1\t%2\t%3\t%4")
                             .arg(store::Schema::table(t.name)->name)
                             .arg(r + 1)
                             .arg(t.rows[r].refusedField, t.rows[r].refusedReason);
    return lines;
}

// A line that begins with an expected one is replaced by it, so the fixture can give just the
// fixed start of a reason and leave out a changing part such as a date range. A line that matches
// none stays as it is and shows up in the failed comparison. The order is kept, so refusals must
// come table by table and row by row.
QStringList actualRefusals(const ImportReport& report, const QStringList& expected) {
    QStringList lines;
    for (const auto& r : report.refusals) {
        QString line = QString("%1\t%2\t%3\t%4").arg(r.table).arg(r.row).arg(r.field, r.reason);
        // Reasons are compared by the start the fixture gives.
        for (const QString& e : expected)
            if (line.startsWith(e)) line = e;
        lines << line;
    }
    return lines;
}

QString readAll(const QString& path) {
    return QString::fromUtf8(test::bytesOf(path));
}

}  // namespace

// Each test works in a temporary folder of its own, so none depends on another having run. Those
// that need root or the npm packages skip themselves when they can't have them.
class TestRegisterImport : public QObject {
    Q_OBJECT

private slots:
    // longMemos takes its rows from here as well.
    void importsEveryFieldOfEveryTable_data() {
        QTest::addColumn<Version>("version");
        QTest::newRow("Jet 3") << Version::Jet3;
        QTest::newRow("Jet 4") << Version::Jet4;
    }
    void importsEveryFieldOfEveryTable() {
        QFETCH(Version, version);
        QTemporaryDir dir;
        const auto tables = registerTables(version);
        const QString old = dir.filePath("old.mdb");
        writeJet(old, version, tables);
        const QByteArray before = readAll(old).toUtf8();

        qint64 lastDone = -1;
        qint64 lastTotal = -1;
        // The target folder doesn't exist yet, so the import has to make it. The callback keeps
        // only the latest figures, which are checked after the run.
        const ImportReport report =
            RegisterImport::run(old, dir.filePath("new"), [&](qint64 done, qint64 total) {
                lastDone = done;
                lastTotal = total;
            });
        compareRegister(dir.filePath("new/ostrel.mdb"), tables);

        const QStringList expected = expectedRefusals(tables);
        QCOMPARE(actualRefusals(report, expected), expected);
        // This holds because the fixture expects one refusal per refused row; a row refused for
        // two fields would break the count.
        QCOMPARE(report.refusedRows, qint64(expected.size()));
        qint64 rows = 0;
        for (const auto& t : tables) rows += qint64(t.rows.size());
        // A row is either imported or refused, so the two figures must add up to the number of
        // rows written.
        QCOMPARE(report.imported, rows - report.refusedRows);
        // Progress counts the rows read, refused ones included, and the last call must report all
        // of them.
        QCOMPARE(lastDone, rows);
        QCOMPARE(lastTotal, rows);
        QVERIFY(report.missingTables.isEmpty());
        QVERIFY(report.missingFields.isEmpty());
        QCOMPARE(readAll(old).toUtf8(), before);  // the old file is only read

        // The report beside the new register: one line per refusal with its value.
        const QString text = readAll(dir.filePath("new/ostrel-import-report.txt"));
        QCOMPARE(text, report.text());
        QVERIFY(text.contains("table\trow\tfield\tvalue\treason\n"));
        // Keys that differ only in case count as the same. The later row is refused, and its
        // reason names the row that came first.
        QVERIFY(text.contains("itemtable\t2\titem\tg-001\trepeats row 1 ignoring case\n"));
        QVERIFY(text.contains("methods\t2\tmethod\tiso 17025\trepeats row 1 ignoring case\n"));
        // An empty key leaves nothing between the two tabs of the value column.
        QVERIFY(text.contains("grouptable\t5\tgroup\t\tempty\n"));
        // The range in the user's short date form, with four-digit years.
        const QString range = QLocale().toString(QDate(100, 1, 1), ShortDate::pattern()) + " to " +
                              QLocale().toString(QDate(9999, 12, 31), ShortDate::pattern());
        QVERIFY2(range.contains("0100") && range.contains("9999"), qPrintable(range));
        // 700000 days are some 1916 years, which puts this value long before the year 100 where
        // the range begins. The report gives it as a day number.
        QVERIFY(
            text.contains("itemtable\t6\tdatepurchased\t-700000 days from 1899-12-30\ta date "
                          "out of range (" +
                          range + ")\n"));
        // The value is 26 X's, a carriage return, a line feed, a tab, a backslash and another X:
        // 31 characters, one more than the field takes. The report writes the four special ones as
        // escapes, so a refusal stays on one line and its tabs still separate columns.
        QVERIFY(text.contains("itemtable\t8\titem\t" + QString(26, 'X') + "\\r\\n\\t\\\\X" +
                              "\tlonger than its field (at most 30 characters)\n"));
        QVERIFY(text.startsWith(QString("Imported %1 rows from ").arg(report.imported)));
    }

    void reportsWhatTheOldFileLacks() {
        QTemporaryDir dir;
        auto tables = registerTables(Version::Jet4);
        std::erase_if(tables, [](const FixtureTable& t) { return t.name == "statustable"; });
        for (FixtureTable& t : tables) {
            if (t.name != "itemtable") continue;
            // The column and the value at the same position in each row go together; otherwise the
            // values after it would shift into the wrong columns.
            const int user2 = columnOf(t, "user2");
            t.columns.erase(t.columns.begin() + user2);
            for (FixtureRow& r : t.rows) r.values.removeAt(user2);
        }
        writeJet(dir.filePath("old.mdb"), Version::Jet4, tables);
        // Here the target is the folder that holds old.mdb itself; the new register goes beside it
        // under its own name.
        const ImportReport report = RegisterImport::run(dir.filePath("old.mdb"), dir.path());
        QCOMPARE(report.missingTables, QStringList{"statustable"});
        QCOMPARE(report.missingFields, QStringList{"itemtable.user2"});
        // The trimmed tables serve as the expectation, so statustable must be there without rows
        // and user2 must be empty in every itemtable row.
        compareRegister(dir.filePath("ostrel.mdb"), tables);
        const QString text = readAll(dir.filePath("ostrel-import-report.txt"));
        QVERIFY(text.contains("Missing table statustable: none of its rows imported.\n"));
        QVERIFY(text.contains("Missing field itemtable.user2: left empty in every row.\n"));
    }

    // A text holding a control character is refused by the import's own rules, with its field and
    // value in the report, as every other refusal is.
    void aControlCharacterIsReportedWithItsFieldAndValue() {
        QTemporaryDir dir;
        auto tables = registerTables(Version::Jet4);
        for (FixtureTable& t : tables)
            if (t.name == "GroupTable")
                t.rows.push_back(
                    refused({QString("Bell") + QChar(7)}, "group", "holds a control character"));
        writeJet(dir.filePath("old.mdb"), Version::Jet4, tables);
        const ImportReport report = RegisterImport::run(dir.filePath("old.mdb"), dir.path());
        compareRegister(dir.filePath("ostrel.mdb"), tables);
        // The fixture has refusals of its own, so this one is looked up by its value and not by
        // its position.
        const auto bell = std::find_if(report.refusals.begin(), report.refusals.end(),
                                       [](const auto& r) { return r.value.startsWith("Bell"); });
        QVERIFY(bell != report.refusals.end());
        QCOMPARE(bell->table, QString("grouptable"));
        QCOMPARE(bell->field, QString("group"));
        QCOMPARE(bell->value, QString("Bell") + QChar(7));
        QVERIFY2(bell->reason.startsWith("holds a control character"), qPrintable(bell->reason));
        // The refusal in memory keeps the character itself, while the text report writes it as a
        // visible \x07.
        QVERIFY(readAll(dir.filePath("ostrel-import-report.txt")).contains("\tBell\\x07\t"));
    }

    // A disk that fills part way through the import: the one message is the full disk's, naming
    // the register, and nothing is left on the disk.
    void aDiskThatFillsDuringTheImport() {
        QTemporaryDir dir;
        auto tables = registerTables(Version::Jet4);
        for (FixtureTable& t : tables) {
            if (t.name != "itemtable") continue;
            // A copy, not a reference: push_back may move the vector's rows to new memory, which
            // would leave a reference to the first one dangling.
            const FixtureRow first = t.rows.front();
            for (int i = 0; i < 3000; ++i) {
                FixtureRow row = first;
                // Each copy gets its own key, such as BULK-00042. With equal keys the rows would
                // be refused as repeats, and the disk wouldn't fill.
                row.values[0] = QString("BULK-%1").arg(i, 5, 10, QChar('0'));
                t.rows.push_back(row);
            }
        }
        writeJet(dir.filePath("old.mdb"), Version::Jet4, tables);
        // Room for the empty register and its journal, not for the rows.
        store::DatabaseFile::create(dir.filePath("empty.mdb"));
        // The size of an empty register is measured, not written down, so the test follows changes
        // in the schema. One of 200 KiB gives a disk of 2 * 200 + 64 = 464 KiB.
        const qint64 empty = QFileInfo(dir.filePath("empty.mdb")).size();
        const QString disk = dir.filePath("disk");
        QVERIFY(QDir().mkdir(disk));
        const QByteArray options = "size=" + QByteArray::number(2 * empty + 64 * 1024);
        // From here to the umount no check may leave the test early, or the disk would stay
        // mounted in the temporary folder. The results are therefore kept in variables and
        // compared afterwards.
        if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, options.constData()))
            QSKIP("mounting a small disk needs root");
        // Stays 0 if the import throws nothing, which then fails the comparison with DiskFull.
        int number = 0;
        QString said;
        try {
            RegisterImport::run(dir.filePath("old.mdb"), disk);
        } catch (const store::EngineError& e) {
            number = e.number();
            said = e.text();
        }
        // The folder has to be listed before the umount, as the contents of a tmpfs are gone after
        // it.
        const QStringList left = QDir(disk).entryList(QDir::Files);
        ::umount(QFile::encodeName(disk).constData());
        QCOMPARE(number, store::errors::DiskFull);
        QCOMPARE(
            said,
            QString("The disk is full: there is no room to write %1.").arg(disk + "/ostrel.mdb"));
        QCOMPARE(left, QStringList());
    }

    void daysOfEveryNumericType_data() {
        QTest::addColumn<Version>("version");
        // The column type goes through the data table as an int, since only Version is declared as
        // a metatype here; the test casts it back.
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");
        // The values suit their types: 366 is too big for a byte and 100000 for a 16-bit integer,
        // while 1.5 and 0.25 are exact in binary and so print back unchanged.
        const struct {
            const char* name;
            Type type;
            QVariant stored;
            const char* expected;
        } cases[] = {
            {"byte", Type::Byte, 30, "integer 30"},
            {"integer", Type::Integer, 366, "integer 366"},
            {"long", Type::Long, 100000, "integer 100000"},
            {"single", Type::Single, 1.5, "real 1.5"},
            {"double", Type::Double, 0.25, "real 0.25"},
            {"currency", Type::Money, 7, "integer 7"},
            {"text", Type::Text, "14", "integer 14"},
        };
        // Gives a row for each type in each version, named like "Jet 3 byte".
        for (Version v : {Version::Jet3, Version::Jet4})
            for (const auto& c : cases)
                QTest::addRow("%s %s", v == Version::Jet3 ? "Jet 3" : "Jet 4", c.name)
                    << v << int(c.type) << c.stored << QString(c.expected);
    }
    void daysOfEveryNumericType() {
        QFETCH(Version, version);
        QFETCH(int, type);
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const std::vector<FixtureTable> tables = {
            {"periodtable",
             {{"period", Type::Text, 25}, {"days", Type(type), 10}},
             {ok({"Some", stored}), refused({"Other", "soon"}, "days", "not a number")}}};
        // Only a text column can hold "soon", so for the other types the second row is taken out
        // before the file is written.
        if (Type(type) != Type::Text) {
            auto numeric = tables;
            numeric[0].rows.pop_back();
            writeJet(dir.filePath("old.mdb"), version, numeric);
        } else {
            writeJet(dir.filePath("old.mdb"), version, tables);
        }
        const ImportReport report = RegisterImport::run(dir.filePath("old.mdb"), dir.path());
        store::Connection db = store::RegisterOpener::open(dir.filePath("ostrel.mdb"));
        // SQLite builds the same form as the expected column, its type and then the value, such as
        // "real 1.5". The two step checks make sure that exactly one row was imported.
        auto st = db.prepare("select typeof(days) || ' ' || days from periodtable");
        QVERIFY(st->step());
        QCOMPARE(st->value(0).toString(), expected);
        QVERIFY(!st->step());
        QCOMPARE(report.refusedRows, Type(type) == Type::Text ? 1 : 0);
    }

    // Memos on long-value pages come in whole; one longer than the import reads whole is refused
    // rather than cut short.
    void longMemos_data() { importsEveryFieldOfEveryTable_data(); }
    // 500000 characters go far beyond one page in both versions. The refused memo is sized from
    // JetTable::longestText() plus 10, so it stays just over the limit when that changes.
    void longMemos() {
        QFETCH(Version, version);
        QTemporaryDir dir;
        const std::vector<FixtureTable> tables = {
            {"methods",
             {{"method", Type::Text, 50}, {"description", Type::Memo}},
             {ok({"Short", numberedMemo(2000)}), ok({"Long", numberedMemo(500000)}),
              refused({"Too long", QString(int(ostrel::import::JetTable::longestText()) + 10, 'z')},
                      "description", "longer than the import reads whole")}}};
        writeJet(dir.filePath("old.mdb"), version, tables);
        const ImportReport report = RegisterImport::run(dir.filePath("old.mdb"), dir.path());
        compareRegister(dir.filePath("ostrel.mdb"), tables);
        const QStringList expected = expectedRefusals(tables);
        QCOMPARE(actualRefusals(report, expected), expected);
    }

    // The file is a sound Jet 4 database without the register's tables, so it must get past the
    // check of the format and be refused for what it holds.
    void aJetFileThatIsNotARegister() {
        if (!NodeReaders::available()) QSKIP(qPrintable(NodeReaders::why()));
        QTemporaryDir dir;
        try {
            RegisterImport::run(NodeReaders::notARegister(), dir.filePath("new"));
            // Reached only if the import throws nothing; QFAIL then ends the test.
            QFAIL("the file was taken for a register");
        } catch (const store::EngineError& e) {
            QCOMPARE(e.number(), store::errors::NotADatabase);
            QVERIFY2(e.text().contains("is not a register of this system"), qPrintable(e.text()));
        }
        QVERIFY(!QFile::exists(dir.filePath("new/ostrel.mdb")));
        QVERIFY(!QFile::exists(dir.filePath("new/ostrel-import-report.txt")));
    }

    // Has the same error number as a Jet file that isn't a register, so the message is what tells
    // the two cases apart. The file is as long as one Jet 4 page, so it isn't refused merely for
    // being short.
    void aFileThatIsNoJetFile() {
        QTemporaryDir dir;
        QVERIFY(test::writeFile(dir.filePath("notes.mdb"), QByteArray(4096, 'x')));
        QVERIFY(!RegisterImport::isJetFile(dir.filePath("notes.mdb")));
        try {
            RegisterImport::run(dir.filePath("notes.mdb"), dir.filePath("new"));
            QFAIL("the file was read as a Jet file");
        } catch (const store::EngineError& e) {
            QCOMPARE(e.number(), store::errors::NotADatabase);
            QVERIFY2(e.text().contains("is not a Jet database file"), qPrintable(e.text()));
        }
        QVERIFY(!QFile::exists(dir.filePath("new/ostrel.mdb")));
    }

    // The file in the way holds plain text and no database, so its name alone must be enough to
    // stop the import. Its content has to be the same afterwards, and no report may appear beside
    // it.
    void neverOverwritesARegister() {
        QTemporaryDir dir;
        writeJet(dir.filePath("old.mdb"), Version::Jet3, registerTables(Version::Jet3));
        QVERIFY(RegisterImport::isJetFile(dir.filePath("old.mdb")));
        QVERIFY(test::writeFile(dir.filePath("ostrel.mdb"), "the register in use"));
        try {
            RegisterImport::run(dir.filePath("old.mdb"), dir.path());
            QFAIL("an existing register was overwritten");
        } catch (const store::EngineError& e) {
            QCOMPARE(e.number(), store::errors::DatabaseExists);
        }
        QCOMPARE(readAll(dir.filePath("ostrel.mdb")), QString("the register in use"));
        QVERIFY(!QFile::exists(dir.filePath("ostrel-import-report.txt")));
    }

    // A file the library can't read gives the tool's one message, none of the library's own.
    void theToolRefusesAnUnreadableFileInOneLine_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("said");
        // This folder is gone when the function returns. The rows hold the bytes themselves, and
        // the test writes them to a new file.
        QTemporaryDir dir;
        writeJet(dir.filePath("jet3.mdb"), Version::Jet3, registerTables(Version::Jet3));
        writeJet(dir.filePath("jet4.mdb"), Version::Jet4, registerTables(Version::Jet4));
        // The %1 stays open here, because the path is known only once the test has made its own
        // folder.
        const QString noJet = QStringLiteral("The file %1 is not a Jet database file.");
        // A few bytes of a table definition page changed (found by fuzzing): the Jet library
        // itself crashes on them, inside the child process that reads the old file.
        const QString crashed = QStringLiteral("The old file %1 is damaged and could not be read.");
        // Positions count from the start of a 4096-byte Jet 4 page: byte 1 of page 2 is byte 8193
        // of the file. They rely on where writeJet puts the table definitions of this fixture, so
        // a change to either can make them hit something else.
        const auto fuzzed = [&](int page, const std::vector<std::pair<int, char>>& changes) {
            QByteArray bytes = test::bytesOf(dir.filePath("jet4.mdb"));
            for (const auto& [at, value] : changes) bytes[page * 4096 + at] = value;
            return bytes;
        };
        QTest::newRow("the Jet library crashes on the first table's definition")
            << fuzzed(2, {{1, char(92)},
                          {7, char(161)},
                          {9, char(148)},
                          {17, char(117)},
                          {55, char(81)},
                          {1650, char(249)},
                          {2100, char(49)},
                          {2381, char(43)}})
            << crashed;
        QTest::newRow("the Jet library crashes on another table's definition")
            << fuzzed(9, {{13, char(76)}, {55, char(235)}, {2529, char(169)}, {3317, char(190)}})
            << crashed;
        QTest::newRow("an empty file") << QByteArray() << noJet;
        QTest::newRow("a page of zeros") << QByteArray(4096, '\0') << noJet;
        // The first page is whole, so the file still starts as a Jet file does, yet with the rest
        // missing it must get the same message as a file of another kind.
        QTest::newRow("a Jet 4 file cut after its first page")
            << test::bytesOf(dir.filePath("jet4.mdb")).left(4096) << noJet;
        // The same 4096 bytes make two pages here, as Jet 3 pages are 2048 bytes long.
        QTest::newRow("a Jet 3 file cut after its second page")
            << test::bytesOf(dir.filePath("jet3.mdb")).left(4096) << noJet;
    }
    void theToolRefusesAnUnreadableFileInOneLine() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString old = dir.filePath("old.mdb");
        QVERIFY(test::writeFile(old, bytes));
        QProcess tool;
        tool.start(OSTREL_PROGRAM_DIR "/ostrel-import", {old, dir.filePath("new")});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 1);
        // Standard output must stay empty, and the whole of standard error is compared below, so a
        // single extra line from the library fails the test.
        QCOMPARE(tool.readAllStandardOutput(), QByteArray());
        QCOMPARE(QString::fromUtf8(tool.readAllStandardError()),
                 QString("ostrel-import: %1\n").arg(said.arg(old)));
        QCOMPARE(test::bytesOf(old), bytes);
        // Nothing is left behind: no register, no partial one, no report.
        QCOMPARE(QDir(dir.filePath("new")).entryList(QDir::Files), QStringList());
    }

    // The report goes to standard output and the progress to standard error, so the output can be
    // redirected without progress lines in it.
    void theToolShowsProgressAndTheRefusedRows() {
        QTemporaryDir dir;
        const auto tables = registerTables(Version::Jet4);
        writeJet(dir.filePath("old.mdb"), Version::Jet4, tables);
        QProcess tool;
        tool.start(OSTREL_PROGRAM_DIR "/ostrel-import",
                   {dir.filePath("old.mdb"), dir.filePath("new")});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        const QString out = QString::fromUtf8(tool.readAllStandardOutput());
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        qint64 rows = 0;
        for (const auto& t : tables) rows += qint64(t.rows.size());
        // One arg call fills both places marked %1, so 40 rows would give "40 of 40". Refused rows
        // count toward the 100%.
        QVERIFY2(err.contains(QString("Importing: %1 of %1 rows (100%)").arg(rows)),
                 qPrintable(err));
        QCOMPARE(out, readAll(dir.filePath("new/ostrel-import-report.txt")) + "The report is in " +
                          dir.filePath("new/ostrel-import-report.txt") + ".\n");
        QVERIFY(out.contains("\tmethod\tiso 17025\trepeats row 1 ignoring case\n"));

        // The same command again: the register made by the first run is now in the way, and the
        // tool must give up with exit code 1.
        tool.start(OSTREL_PROGRAM_DIR "/ostrel-import",
                   {dir.filePath("old.mdb"), dir.filePath("new")});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 1);
        QVERIFY(QString::fromUtf8(tool.readAllStandardError()).contains("already exists"));
    }
};

QTEST_GUILESS_MAIN(TestRegisterImport)
#include "tst_registerimport.moc"
