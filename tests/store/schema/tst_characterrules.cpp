/*
 * Checks the rules a database keeps for text and numbers: which characters are refused, when a
 * name counts as empty, which names count as the same and how an index sorts them. The first group
 * saves rows through a DataControl and expects an error number or a stored row. The second sends
 * plain SQL through sqliteTool, so that the rules have to hold in the file itself. The last tests
 * use the indexes for seeking and walking, where upper and lower case must match but marks on
 * letters must still count.
 */
#include <QtTest>

#include "store/base/ErrorNumbers.h"
#include "store/records/DataControl.h"
#include "tests/support/registers/EngineErrors.h"
#include "tests/support/registers/SqliteTool.h"
#include "tests/support/registers/TestFolder.h"

using namespace ostrel;
using store::DataControl;
namespace errors = store::errors;

namespace {

// Joins the parts as QString, which carries its own length; a C string literal would end at the
// NUL and lose the second part.
QString withNul(const QString& before, const QString& after) {
    return before + QChar(u'\0') + after;
}

// Gives the caller a control of its own, already opened in table mode. Path, mode and table are
// set before refresh, which opens the records with them.
std::unique_ptr<DataControl> control(const QString& path, const QString& table) {
    auto c = std::make_unique<DataControl>(QStringLiteral("Data1"));
    c->setDatabaseName(path);
    c->setMode(DataControl::Mode::Table);
    c->setRecordSource(table);
    c->refresh();
    return c;
}

using test::sqliteTool;

}  // namespace

class CharacterRulesTest : public QObject {
    Q_OBJECT

private slots:
    void rulesHoldThroughADataControl_data();
    void rulesHoldThroughADataControl();
    void rulesHoldInTheFileForAnyProgram_data();
    void rulesHoldInTheFileForAnyProgram();
    void seekIgnoresCaseOfEveryLetter_data();
    void seekIgnoresCaseOfEveryLetter();
    void indexOrdersMarkedLettersWithTheirBaseLetters();
};

void CharacterRulesTest::rulesHoldThroughADataControl_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("existing");  // a row already there, or nothing
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("number");  // 0: the row is saved

    const QVariant none;
    // 303 characters in all, but a length count that stops at the NUL sees only the 5 of Pumps.
    // The row must therefore be refused for the character, whatever the length rule finds.
    const QString longGroup = withNul("Pumps", QString(297, u'x'));
    QTest::newRow("NUL hiding a too long text")
        << "grouptable"
        << "group" << none << QVariant(longGroup) << int(errors::ControlCharacter);
    QTest::newRow("a lone NUL as a name")
        << "grouptable"
        << "group" << none << QVariant(QString(QChar(u'\0'))) << int(errors::ControlCharacter);
    // P1 is already there and the new text equals it up to the NUL. The expected error is the one
    // for the character, not the one for a duplicate.
    QTest::newRow("items that differ after a NUL")
        << "itemtable"
        << "item" << QVariant(QString("P1")) << QVariant(withNul("P1", "b"))
        << int(errors::ControlCharacter);
    QTest::newRow("bell in a long text")
        << "itemtable"
        << "memo" << none << QVariant(QString("ring\a")) << int(errors::ControlCharacter);
    // Tab, carriage return and line feed are the control characters a long text may hold, unlike
    // the bell above.
    QTest::newRow("tab and line breaks")
        << "itemtable"
        << "memo" << none << QVariant(QString("a\tb\r\nc\nd")) << 0;
    QTest::newRow("item of blanks")
        << "itemtable"
        << "item" << none << QVariant(QString("   ")) << int(errors::FieldRequired);
    QTest::newRow("method of blanks")
        << "methods"
        << "method" << none << QVariant(QString(" \t \n")) << int(errors::FieldRequired);
    // Blank means more than the ASCII space: a no-break space alone does not make a name either.
    QTest::newRow("status of a no-break space")
        << "statustable"
        << "status" << none << QVariant(QString(QChar(0xa0))) << int(errors::FieldRequired);
    // Blanks around a name are neither refused nor trimmed; the test reads the text back and
    // compares it in full.
    QTest::newRow("name with blanks around it")
        << "grouptable"
        << "group" << none << QVariant(QString(" Pumps ")) << 0;
    QTest::newRow("German capitals") << "itemtable"
                                     << "item" << QVariant(QString("äpfel"))
                                     << QVariant(QString("ÄPFEL")) << int(errors::DuplicateValue);
    QTest::newRow("Cyrillic capitals") << "itemtable"
                                       << "item" << QVariant(QString("насос"))
                                       << QVariant(QString("НАСОС")) << int(errors::DuplicateValue);
    // The small word ends in a final sigma, while lowering the capital gives the ordinary one.
    // Both forms have to lead to the same key.
    QTest::newRow("Greek capitals and final sigma")
        << "methods"
        << "method" << QVariant(QString("οδος")) << QVariant(QString("ΟΔΟΣ"))
        << int(errors::DuplicateValue);
    QTest::newRow("Latin Extended-A capitals")
        << "methods"
        << "method" << QVariant(QString("łódź")) << QVariant(QString("ŁÓDŹ"))
        << int(errors::DuplicateValue);
    // Full Unicode lowering turns this capital into i plus a combining dot, which would not equal
    // the plain i of the existing row.
    QTest::newRow("dotted capital I is i")
        << "itemtable"
        << "item" << QVariant(QString("istanbul")) << QVariant(QString("İSTANBUL"))
        << int(errors::DuplicateValue);
    // Upper-casing would turn the sharp s into SS and make these two equal, so the comparison must
    // not work that way.
    QTest::newRow("sharp s is not ss")
        << "itemtable"
        << "item" << QVariant(QString("straße")) << QVariant(QString("STRASSE")) << 0;
    QTest::newRow("a mark makes another item")
        << "itemtable"
        << "item" << QVariant(QString("apfel")) << QVariant(QString("Äpfel")) << 0;
    // 1e400 is beyond the range of a double and becomes infinity, so it is refused like inf. 1e300
    // further down still fits and is saved.
    for (const char* number : {"nan", "inf", "-inf", "1e400", "-1e400"})
        QTest::newRow(qPrintable(QString("days %1").arg(number)))
            << "periodtable"
            << "days" << none << QVariant(QString(number)) << int(errors::InvalidNumber);
    // SQLite stores a bound NaN as NULL. Unless it is refused earlier, the row would be saved with
    // empty days and no error.
    QTest::newRow("days as a NaN value")
        << "periodtable"
        << "days" << none << QVariant(std::nan("")) << int(errors::InvalidNumber);
    QTest::newRow("days 1e300") << "periodtable"
                                << "days" << none << QVariant(QString("1e300")) << 0;
}

void CharacterRulesTest::rulesHoldThroughADataControl() {
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QVariant, existing);
    QFETCH(QVariant, value);
    QFETCH(int, number);
    test::TestFolder folder;
    const QString path = folder.databasePath();
    // Tables with a required name get one beside the field under test.
    const QString name = table == "periodtable" ? "period" : table == "itemtable" ? "item" : field;
    // Adds one row and returns the error number, 0 when it was saved. The control is opened
    // outside errorOf, so a failure to open is not taken for a broken rule. The made-up name uses
    // the row count, N0 and then N1, to keep it from clashing with the existing row.
    const auto addRow = [&](const QVariant& v) {
        auto c = control(path, table);
        return test::errorOf([&] {
            c->addNew();
            if (name != field) c->setField(name, QString("N%1").arg(folder.count(table)));
            c->setField(field, v);
            c->update();
        });
    };
    if (existing.isValid()) QCOMPARE(addRow(existing), 0);
    // Counted after the existing row went in, so only the row under test can change the result. A
    // refused row must leave the count as it was.
    const int before = folder.count(table);
    QCOMPARE(addRow(value), number);
    QCOMPARE(folder.count(table), before + (number == 0 ? 1 : 0));
    // The newest row must hold the text unchanged. Days are left out because a number need not
    // read back as the text it was entered with.
    if (number == 0 && value.typeId() == QMetaType::QString && field != "days")
        QCOMPARE(
            folder
                .scalar(
                    QString("select \"%1\" from \"%2\" order by id desc limit 1").arg(field, table))
                .toString(),
            value.toString());
    if (!folder.db().onServer())
        QCOMPARE(folder.scalar("pragma integrity_check").toString(), QString("ok"));
}

void CharacterRulesTest::rulesHoldInTheFileForAnyProgram_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("refusal");  // the rule named in the engine's message, or empty
    QTest::newRow("NUL") << "insert into grouptable (\"group\") values ('A' || char(0) || 'B')"
                         << "3316 grouptable.group";
    // This changes the row that the test inserts first; on an empty table the update would touch
    // nothing and succeed.
    QTest::newRow("escape character") << "update itemtable set description = 'x' || char(27) || 'y'"
                                      << "3316 itemtable.description";
    QTest::newRow("blanks") << "insert into methods (method) values (' ' || char(9))"
                            << "3314 methods.method";
    // The clash is with the small-letter прибор-1 that the test inserts. It is reported on
    // item_key, not on item, so uniqueness rests on that column.
    QTest::newRow("case duplicate") << "insert into itemtable (item) values ('ПРИБОР-1')"
                                    << "UNIQUE constraint failed: itemtable_item_unique.item_key";
    QTest::newRow("infinite days") << "insert into periodtable (period, days) values ('P', 1e400)"
                                   << "3422 periodtable.days";
    QTest::newRow("a text too long once NUL is refused")
        << "insert into grouptable (\"group\") values ('" + QString(16, u'g') + "')"
        << "3163 grouptable.group";
    QTest::newRow("a good row") << "insert into itemtable (item) values ('прибор-2')"
                                << "";
}

void CharacterRulesTest::rulesHoldInTheFileForAnyProgram() {
    OSTREL_FILE_ONLY();
    QFETCH(QString, sql);
    QFETCH(QString, refusal);
    test::TestFolder folder;
    folder.exec("insert into itemtable (item) values (?)", {QString("прибор-1")});
    const QString path = folder.databasePath();
    // Refused statements must leave the number of items as it was, which is compared again after
    // the run.
    const QString before = sqliteTool(path, "select count(*) from itemtable").out;

    const auto run = sqliteTool(path, sql);
    if (refusal.isEmpty()) {
        // Success here also shows that the rules in the file work without any function that only
        // this program would register.
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    } else {
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(refusal), qPrintable(run.err));
        QCOMPARE(sqliteTool(path, "select count(*) from itemtable").out, before);
    }
    const auto check = sqliteTool(path, "pragma integrity_check");
    QCOMPARE(check.out, QString("ok"));
}

void CharacterRulesTest::seekIgnoresCaseOfEveryLetter_data() {
    QTest::addColumn<QString>("comparison");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("found");  // empty: no row
    QTest::newRow("= German") << "="
                              << "ÄPFEL"
                              << "äpfel";
    QTest::newRow("= Cyrillic") << "="
                                << "НАСОС"
                                << "насос";
    // Seeking ignores case but not marks, so APFEL does not find äpfel.
    QTest::newRow("= a mark counts") << "="
                                     << "APFEL"
                                     << "";
    // No item equals the prefix; the seek must stop at the first one that sorts at or after it.
    QTest::newRow(">= Cyrillic prefix") << ">="
                                        << "НАС"
                                        << "насос";
    QTest::newRow(">= Latin Extended-A") << ">="
                                         << "ŁÓ"
                                         << "łódź";
}

void CharacterRulesTest::seekIgnoresCaseOfEveryLetter() {
    QFETCH(QString, comparison);
    QFETCH(QString, key);
    QFETCH(QString, found);
    test::TestFolder folder;
    for (const char* item : {"äpfel", "łódź", "насос", "zebra"})
        folder.exec("insert into itemtable (item) values (?)", {QString::fromUtf8(item)});
    auto c = control(folder.databasePath(), "itemtable");
    // The index is chosen before the seek, since the key is looked up in its order.
    c->setIndex("itemindex");
    c->seek(comparison, key);
    if (found.isEmpty()) {
        // A seek without a match has to leave the control at the end, not on some neighbouring
        // row.
        QVERIFY(c->eof());
    } else {
        QVERIFY(!c->eof());
        QCOMPARE(c->field("item").toString(), found);
    }
}

void CharacterRulesTest::indexOrdersMarkedLettersWithTheirBaseLetters() {
    test::TestFolder folder;
    // Base letters decide first and a mark only breaks a tie: Äpfel follows apfel but comes before
    // the longer Apfelbaum. By code point, Äpfel and ÉCLAIR would land after zebra, and ЁЖ would
    // not stand between еж and насос.
    const QStringList order = {"apfel",    "Äpfel", "Apfelbaum", "birne", "ÉCLAIR", "Straße",
                               "strasse2", "zebra", "еж",        "ЁЖ",    "насос"};
    // Entered from last to first, so a walk in the order of entry would give the list reversed and
    // fail.
    for (int i = order.size() - 1; i >= 0; --i)
        folder.exec("insert into itemtable (item) values (?)", {order[i]});
    for (const QString table : {"itemtable", "methods"}) {
        if (table == "methods")
            for (const QString& m : order)
                folder.exec("insert into methods (method) values (?)", {m});
        auto c = control(folder.databasePath(), table);
        c->setIndex(table == "methods" ? "methodsindex" : "itemindex");
        QStringList walked;
        for (c->moveFirst(); !c->eof(); c->moveNext())
            walked << c->field(table == "methods" ? "method" : "item").toString();
        QCOMPARE(walked, order);
        // Skips apfel and Äpfel, which both sort before this key, and shows that the seek agrees
        // with the order just walked.
        c->seek(">=", "APFELB");
        QCOMPARE(c->field(table == "methods" ? "method" : "item").toString(), QString("Apfelbaum"));
    }
    // The same order for a query of the program and for the sqlite3 program on the file.
    if (!folder.db().onServer())
        QCOMPARE(sqliteTool(folder.databasePath(), "select item from itemtable order by item_key")
                     .out.split('\n'),
                 order);
}

// Runs without a GUI. The moc file is included at the end because the class with Q_OBJECT is
// declared in a .cpp file.
QTEST_GUILESS_MAIN(CharacterRulesTest)
#include "tst_characterrules.moc"
