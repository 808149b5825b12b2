// Every index of a text field orders, and a search compares, without regard to case for every
// letter: whatever path wrote the rows, and also for rows another program wrote.

#include <QtTest>

#include "store/base/FoldKey.h"
#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"
#include "store/records/DataControl.h"
#include "store/repair/Repair.h"
#include "store/schema/Schema.h"
#include "tests/support/registers/SqliteTool.h"
#include "tests/support/registers/TestFolder.h"

using namespace ostrel;
using store::DataControl;

namespace {

// Written in this order, with twins that differ in case only.
const QStringList Stored = {"Zebra", "НАСОС", "apfelbaum", "Ωmega", "Äpfel",
                            "Birne", "Apfel", "насос",     "ÄPFEL"};
// By base letters, then marks, then (for one key) as written.
const QStringList Ordered = {"Apfel", "Äpfel", "ÄPFEL", "apfelbaum", "Birne",
                             "Zebra", "Ωmega", "НАСОС", "насос"};

std::unique_ptr<DataControl> control(const QString& path, const QString& source,
                                     DataControl::Mode mode = DataControl::Mode::Table,
                                     const QVariantList& parameters = {}) {
    auto c = std::make_unique<DataControl>(QStringLiteral("Data1"));
    c->setDatabaseName(path);
    c->setMode(mode);
    c->setRecordSource(source, parameters);
    c->refresh();
    return c;
}

// The rows written as a form writes them: one new row per name, through a data control.
void addRows(const QString& path, const QString& table, const QString& field,
             const QStringList& names) {
    auto c = control(path, table);
    int n = 0;
    for (const QString& name : names) {
        c->addNew();
        if (table == "itemtable" && field != "item") c->setField("item", QString("I%1").arg(++n));
        if (table == "periodtable") c->setField("days", 7);
        c->setField(field, name);
        c->update();
    }
}

QStringList walk(DataControl& c, const QString& field) {
    QStringList values;
    for (c.moveFirst(); !c.eof(); c.moveNext()) values << c.field(field).toString();
    return values;
}

using test::sqliteTool;

QString sqlQuoted(const QString& text) {
    return '\'' + QString(text).replace('\'', "''") + '\'';
}

}  // namespace

class RowKeysTest : public QObject {
    Q_OBJECT

private slots:
    void everyIndexOrdersByEveryLetter_data();
    void everyIndexOrdersByEveryLetter();
    void seekComparesEveryLetter_data();
    void seekComparesEveryLetter();
    void conditionComparesEveryLetter();
    void rowsAnotherProgramWroteGetTheirKeys_data();
    void rowsAnotherProgramWroteGetTheirKeys();
    void repairRenewsKeysAnotherProgramLeftBehind();
    void fieldsAnotherProgramChangedAreOrderedAtTheNextOpening_data();
    void fieldsAnotherProgramChangedAreOrderedAtTheNextOpening();
    void ownChangeOfCaseKeepsItsPlaceAtOnce();
};

void RowKeysTest::everyIndexOrdersByEveryLetter_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("index");
    for (const store::TableDef& t : store::Schema::tables())
        for (const store::IndexDef& i : t.indexes)
            if (!i.unique && store::Schema::isKeyed(t.name, i.field))  // letters order text keys
                QTest::addRow("%s %s", qPrintable(t.name), qPrintable(i.name)) << t.name << i.name;
}

void RowKeysTest::everyIndexOrdersByEveryLetter() {
    QFETCH(QString, table);
    QFETCH(QString, index);
    test::TestFolder folder;
    const QString field = store::Schema::table(table)->index(index)->field;
    addRows(folder.databasePath(), table, field, Stored);
    auto c = control(folder.databasePath(), table);
    c->setIndex(index);
    QCOMPARE(walk(*c, field), Ordered);
    // Backwards too, twins in reverse order of writing.
    QStringList back;
    for (c->moveLast(); !c->bof(); c->movePrevious()) back.prepend(c->field(field).toString());
    QCOMPARE(back, Ordered);
    // The file holds the keys, so any program orders alike.
    if (folder.db().onServer()) return;
    const QString key = store::Schema::keyField(field);
    QCOMPARE(
        sqliteTool(folder.databasePath(),
                   QString("select \"%1\" from \"%2\" order by \"%3\", id").arg(field, table, key))
            .out.split('\n'),
        Ordered);
}

void RowKeysTest::seekComparesEveryLetter_data() {
    QTest::addColumn<QString>("comparison");
    QTest::addColumn<QString>("sought");
    QTest::addColumn<QString>("found");  // the item of the row found; empty: none
    // Items I1... are the groups as Stored lists them.
    QTest::newRow("= umlaut in other case, first written") << "="
                                                           << "äpfel"
                                                           << "I5";
    QTest::newRow("= capitals of A to Z") << "="
                                          << "APFEL"
                                          << "I7";
    QTest::newRow("= a mark counts") << "="
                                     << "Apfél"
                                     << "";
    QTest::newRow("= Cyrillic lower case") << "="
                                           << "насос"
                                           << "I2";
    QTest::newRow("= Greek lower case") << "="
                                        << "ωMEGA"
                                        << "I4";
    QTest::newRow("= a prefix is not equal") << "="
                                             << "Apfe"
                                             << "";
    QTest::newRow(">= a prefix in capitals") << ">="
                                             << "APFELB"
                                             << "I3";
    QTest::newRow(">= a marked prefix comes before its base") << ">="
                                                              << "ÄPF"
                                                              << "I7";
    QTest::newRow(">= past z is Greek") << ">="
                                        << "ZZ"
                                        << "I4";
    QTest::newRow(">= Cyrillic prefix") << ">="
                                        << "нас"
                                        << "I2";
    QTest::newRow(">= past every name") << ">="
                                        << "я"
                                        << "";
}

void RowKeysTest::seekComparesEveryLetter() {
    QFETCH(QString, comparison);
    QFETCH(QString, sought);
    QFETCH(QString, found);
    test::TestFolder folder;
    addRows(folder.databasePath(), "itemtable", "group", Stored);
    auto c = control(folder.databasePath(), "itemtable");
    c->setIndex("groupindex");
    c->seek(comparison, sought);
    if (found.isEmpty()) {
        QVERIFY(c->eof());
    } else {
        QVERIFY(!c->eof());
        QCOMPARE(c->field("item").toString(), found);
    }
}

// A query's "field = ?" on a text field with a key, as the action form's lists ask.
void RowKeysTest::conditionComparesEveryLetter() {
    test::TestFolder folder;
    const QString path = folder.databasePath();
    addRows(path, "historytable", "item", Stored);
    const QString history = "select * from historytable where item = ? order by item, actionreqd";
    for (const auto& [parameter, rows] :
         {std::pair{QString("äPFEL"), QStringList{"Äpfel", "ÄPFEL"}},
          std::pair{QString("НаСоС"), QStringList{"НАСОС", "насос"}},
          std::pair{QString("apfel"), QStringList{"Apfel"}}}) {
        auto c = control(path, history, DataControl::Mode::Query, {parameter});
        QCOMPARE(walk(*c, "item"), rows);
    }
}

void RowKeysTest::rowsAnotherProgramWroteGetTheirKeys_data() {
    QTest::addColumn<bool>("readOnly");  // the first handle after the other program is a report's
    QTest::newRow("opened by a form") << false;
    QTest::newRow("opened by a report") << true;
}

void RowKeysTest::rowsAnotherProgramWroteGetTheirKeys() {
    // On a server the keys are the server's own: no program can leave them behind.
    OSTREL_FILE_ONLY();
    QFETCH(bool, readOnly);
    test::TestFolder folder;
    const QString path = folder.databasePath();
    folder.closeDb();
    QStringList values;
    for (int i = 0; i < Stored.size(); ++i)
        values << QString("('I%1', %2)").arg(i + 1).arg(sqlQuoted(Stored[i]));
    const auto insert =
        sqliteTool(path, "insert into itemtable (item, \"group\") values " + values.join(", "));
    QVERIFY2(insert.exitCode == 0, qPrintable(insert.err));
    QCOMPARE(sqliteTool(path, "select count(*) from itemtable where group_key is null").out,
             QString::number(Stored.size()));
    // Statistics gathered meanwhile see every key alike (all empty).
    const QString stat = "select stat from sqlite_stat1 where idx = 'itemtable_groupindex'";
    QVERIFY(sqliteTool(path, "analyze").exitCode == 0);
    const QString rows = QString::number(Stored.size());
    QCOMPARE(sqliteTool(path, stat).out, rows + ' ' + rows);

    {
        store::Connection first =
            store::RegisterOpener::open(path, readOnly ? store::Connection::Access::ReadOnly
                                                       : store::Connection::Access::ReadWrite);
    }
    QCOMPARE(sqliteTool(path, "select count(*) from itemtable where group_key is null").out,
             QString("0"));
    QCOMPARE(sqliteTool(path, "select count(*) from itemtable where location_key is null").out,
             QString("0"));
    // ... and are gathered again once the keys are there, so that a key is sought by its index.
    QVERIFY2(sqliteTool(path, stat).out.section(' ', 1).toInt() < Stored.size(),
             qPrintable(sqliteTool(path, stat).out));
    auto c = control(path, "itemtable");
    c->setIndex("groupindex");
    QCOMPARE(walk(*c, "group"), Ordered);
    c->seek("=", "ÄPFEL");
    QCOMPARE(c->field("item").toString(), QString("I5"));
    QCOMPARE(sqliteTool(path, "select group_key from itemtable where item = 'I5'").out,
             store::FoldKey::of("Äpfel"));
    QCOMPARE(sqliteTool(path, "pragma integrity_check").out, QString("ok"));
}

// A field another program changed keeps its old key, and place, until the file is repaired.
void RowKeysTest::repairRenewsKeysAnotherProgramLeftBehind() {
    // On a server the keys are the server's own: no program can leave them behind.
    OSTREL_FILE_ONLY();
    test::TestFolder folder;
    const QString path = folder.databasePath();
    addRows(path, "itemtable", "group", Stored);
    folder.closeDb();
    const auto change =
        sqliteTool(path, "update itemtable set \"group\" = 'Aal', user1 = 'x' where item = 'I1'");
    QVERIFY2(change.exitCode == 0, qPrintable(change.err));

    const QString byKey = "select \"group\" from itemtable order by group_key, id";
    // In the place of its old key.
    QCOMPARE(sqliteTool(path, byKey).out.split('\n').indexOf("Aal"), Ordered.indexOf("Zebra"));

    QVERIFY(store::Repair::run(path).empty());
    auto c = control(path, "itemtable");
    c->setIndex("groupindex");
    QStringList renewed = Ordered;
    renewed.removeAll("Zebra");
    renewed.prepend("Aal");
    QCOMPARE(walk(*c, "group"), renewed);
    QCOMPARE(sqliteTool(path, byKey).out.split('\n'), renewed);
    c->setIndex("user1index");
    c->seek("=", "X");
    QCOMPARE(c->field("item").toString(), QString("I1"));
    QCOMPARE(sqliteTool(path, "pragma integrity_check").out, QString("ok"));
}

void RowKeysTest::fieldsAnotherProgramChangedAreOrderedAtTheNextOpening_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("readOnly");  // the first handle after the other program is a report's
    for (const store::TableDef& t : store::Schema::tables())
        for (const store::FieldDef& f : t.fields)
            // The rows differ in case only: a unique field would refuse them.
            if (store::Schema::isKeyed(t.name, f.name) &&
                !store::Schema::isGuardedByFile(t.name, f.name))
                QTest::addRow("%s %s", qPrintable(t.name), qPrintable(f.name))
                    << t.name << f.name << false;
    QTest::newRow("itemtable group, opened by a report") << "itemtable"
                                                         << "group" << true;
}

// The other program changes one row's field and adds a row without keys in one run; the next
// handle, after this process has opened the file and found it sound, orders and finds both.
void RowKeysTest::fieldsAnotherProgramChangedAreOrderedAtTheNextOpening() {
    // On a server the keys are the server's own: no program can leave them behind.
    OSTREL_FILE_ONLY();
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(bool, readOnly);
    test::TestFolder folder;
    const QString path = folder.databasePath();
    addRows(path, table, field, Stored);
    folder.closeDb();
    const QString f = '"' + field + '"', t = '"' + table + '"';
    const QString item = table == "itemtable" && field != "item" ? ", item" : "";
    const auto change = sqliteTool(
        path, QString("update %1 set %2 = 'Aal' where %2 = 'Zebra'; update %1 set %2 = 'ΩMEGA' "
                      "where %2 = 'Ωmega'; insert into %1 (%2%3) values ('Ab'%4)")
                  .arg(t, f, item, item.isEmpty() ? "" : ", 'NEW'"));
    QVERIFY2(change.exitCode == 0, qPrintable(change.err));

    {
        store::Connection first =
            store::RegisterOpener::open(path, readOnly ? store::Connection::Access::ReadOnly
                                                       : store::Connection::Access::ReadWrite);
    }
    QStringList expected = Ordered;
    expected.replace(expected.indexOf("Ωmega"), "ΩMEGA");
    expected.removeAll("Zebra");
    expected.prepend("Ab");
    expected.prepend("Aal");
    const QString byKey =
        QString("select %1 from %2 order by %3, id").arg(f, t, store::Schema::keyField(field));
    QCOMPARE(sqliteTool(path, byKey).out.split('\n'), expected);
    // The layer's own texts name fields as the forms do.
    const QString named = '[' + field + ']';
    auto ordered = control(path, QString("select * from %1 order by %2").arg(table, named),
                           DataControl::Mode::Query);
    QCOMPARE(walk(*ordered, field), expected);
    auto sought = control(path, QString("select * from %1 where %2 = ?").arg(table, named),
                          DataControl::Mode::Query, {QString("AAL")});
    QCOMPARE(walk(*sought, field), QStringList{"Aal"});
    if (const store::IndexDef* index = [&]() -> const store::IndexDef* {
            for (const store::IndexDef& i : store::Schema::table(table)->indexes)
                if (i.field == field) return &i;
            return nullptr;
        }()) {
        auto c = control(path, table);
        c->setIndex(index->name);
        QCOMPARE(walk(*c, field), expected);
        c->seek("=", "ωmega");
        QCOMPARE(c->field(field).toString(), QString("ΩMEGA"));
    }
    QCOMPARE(sqliteTool(path, "select count(*) from stalekeytable").out, QString("0"));
    QCOMPARE(sqliteTool(path, "pragma integrity_check").out, QString("ok"));
}

// This program writes the key with its field: a change of case leaves the key, and the row's
// place, as they were, before and after the next opening.
void RowKeysTest::ownChangeOfCaseKeepsItsPlaceAtOnce() {
    test::TestFolder folder;
    const QString path = folder.databasePath();
    addRows(path, "itemtable", "group", Stored);
    auto c = control(path, "itemtable");
    c->setIndex("groupindex");
    QStringList expected = Ordered;
    for (const auto& [from, to] : {std::pair{QString("Birne"), QString("BIRNE")},
                                   std::pair{QString("Ωmega"), QString("ωMEGA")}}) {
        c->seek("=", from);
        QCOMPARE(c->field("group").toString(), from);
        c->edit();
        c->setField("group", to);
        c->update();
        expected.replace(expected.indexOf(from), to);
    }
    const QString byKey = "select \"group\" from itemtable order by group_key, id";
    const auto seen = [&] {
        auto fresh = control(path, "itemtable");
        fresh->setIndex("groupindex");
        return walk(*fresh, "group");
    };
    const bool file = !folder.db().onServer();
    QCOMPARE(seen(), expected);
    if (file) QCOMPARE(sqliteTool(path, byKey).out.split('\n'), expected);
    c.reset();
    folder.closeDb();
    { store::Connection next = store::RegisterOpener::open(path); }
    QCOMPARE(seen(), expected);
    if (file) QCOMPARE(sqliteTool(path, byKey).out.split('\n'), expected);
}

QTEST_GUILESS_MAIN(RowKeysTest)
#include "tst_rowkeys.moc"
