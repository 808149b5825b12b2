// The key the layer writes for a text is the key the file itself computes for a unique field,
// letter for letter, so that both kinds of index order and compare alike.

#include <QtTest>

#include <sqlite3.h>

#include "store/base/FoldKey.h"

using namespace ostrel;
using store::FoldKey;

namespace {

// A table whose field has the file's own key beside it, in a file of its own in memory.
class FileFold {
public:
    // Lets SQLite work out the key: v is a plain column, and the columns that FoldKey::columns()
    // describes are generated from it. keyOf() reads the one named v_key.
    FileFold() {
        sqlite3_open(":memory:", &db_);
        QStringList columns{QStringLiteral("\"v\" TEXT")};
        // The three-argument arg() fills all the places in one pass, so a % inside an expression
        // is not taken for another place.
        for (const FoldKey::Column& c : FoldKey::columns("v", "v_key"))
            columns << QString("\"%1\" TEXT GENERATED ALWAYS AS (%2) %3")
                           .arg(c.name, c.expression, c.stored ? "STORED" : "VIRTUAL");
        run("CREATE TABLE t (" + columns.join(", ") + ")");
    }
    ~FileFold() { sqlite3_close(db_); }
    // The handle is closed in the destructor, so a copy would close the same connection twice.
    FileFold(const FileFold&) = delete;
    FileFold& operator=(const FileFold&) = delete;

    // Returns the key the file generates for text. The old row is deleted first, so the table
    // holds one row at most; if the insert gives no row, the key stays empty.
    QString keyOf(const QString& text) {
        sqlite3_stmt* st = nullptr;
        run("DELETE FROM t");
        sqlite3_prepare_v2(db_, "INSERT INTO t (v) VALUES (?1) RETURNING v_key", -1, &st, nullptr);
        // The length is in bytes, two for each UTF-16 unit: "😀 pump" has 7 units, the emoji being
        // a surrogate pair, and so 14 bytes.
        sqlite3_bind_text16(st, 1, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        QString key;
        if (sqlite3_step(st) == SQLITE_ROW)
            key = QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_text16(st, 0)),
                                     sqlite3_column_bytes16(st, 0) / 2);
        // The text SQLite returned is valid only until here, which is why it was copied into key
        // before. An unfinalized statement would also keep sqlite3_close() from closing the
        // connection.
        sqlite3_finalize(st);
        return key;
    }

private:
    // A statement that fails ends the whole test program, since no key could be compared without
    // the table.
    void run(const QString& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK)
            qFatal("%s", message);
    }
    sqlite3* db_ = nullptr;
};

// Writes the UTF-16 units in hex, "Ä" as c4 and "😀" as d83d de00, so that a failure tells apart
// letters that look the same.
QString hex(const QString& text) {
    QStringList codes;
    for (QChar c : text) codes << QString::number(c.unicode(), 16);
    return codes.join(' ');
}

}  // namespace

class FoldKeyTest : public QObject {
    Q_OBJECT

private slots:
    void layerKeyIsTheFileKey_data();
    void layerKeyIsTheFileKey();
    void everyLetterOfTheCoveredScripts();
    void keysOrderAndMatch_data();
    void keysOrderAndMatch();
};

void FoldKeyTest::layerKeyIsTheFileKey_data() {
    QTest::addColumn<QString>("text");
    // The row's name is simplified to keep tabs and line breaks out of the test log; the text
    // under test keeps them.
    for (const char* text : {"",          "Apfel",
                             "Äpfel",     "ÄPFEL",
                             "apfelbaum", "Birne",
                             "Zebra",     "Ωmega",
                             "НАСОС",     "насос",
                             "STRASSE",   "Straße",
                             "STRAẞE",    "İSTANBUL",
                             "ıstanbul",  "ΟΔΟΣ",
                             "οδος",      "ŁÓDŹ",
                             "Œuvre",     "Ĳssel",
                             "ЁЖ",        "Ѐ",
                             "日本語",    "😀 pump",
                             "a\tb\r\nc", "O'Brien's \"gauge\"",
                             "100%_x"})
        QTest::newRow(QString::fromUtf8(text).simplified().toUtf8().constData())
            << QString::fromUtf8(text);
}

void FoldKeyTest::layerKeyIsTheFileKey() {
    QFETCH(QString, text);
    FileFold file;
    QCOMPARE(hex(FoldKey::of(text)), hex(file.keyOf(text)));
}

// Every character from U+0020 to U+052F (all the letters the fold maps and the ones around
// them), alone and after a capital A.
void FoldKeyTest::everyLetterOfTheCoveredScripts() {
    // One table serves all 2526 texts: 1296 characters less the 33 skipped, twice each.
    FileFold file;
    int differing = 0;
    QStringList first;
    for (char16_t c = 0x20; c <= 0x52f; ++c) {
        // Skips U+007F to U+009F, which are control characters.
        if (c >= 0x7f && c < 0xa0) continue;
        for (const QString& text : {QString(QChar(c)), QStringLiteral("A") + QChar(c) + u'Z'}) {
            if (FoldKey::of(text) == file.keyOf(text)) continue;
            // Counts every difference but names only the first five, so the message stays readable
            // if a whole script is off.
            if (++differing <= 5) first << hex(text);
        }
    }
    QVERIFY2(differing == 0, qPrintable(first.join(", ")));
}

void FoldKeyTest::keysOrderAndMatch_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");  // -1: a before b, 0: one key, 1: a after b
    QTest::newRow("case of A to Z") << "apfel"
                                    << "APFEL" << 0;
    QTest::newRow("case of umlauts") << "Äpfel"
                                     << "äPFEL" << 0;
    QTest::newRow("Cyrillic case") << "НАСОС"
                                   << "насос" << 0;
    QTest::newRow("Greek final sigma") << "ΟΔΟΣ"
                                       << "οδος" << 0;
    QTest::newRow("dotted capital I") << "İSTANBUL"
                                      << "istanbul" << 0;
    QTest::newRow("a mark after its base letter") << "Apfel"
                                                  << "Äpfel" << -1;
    // With the row above this gives Apfel, Äpfel, apfelbaum: the mark counts only once the base
    // letters are equal, and before any further letter.
    QTest::newRow("marked letter before the next base") << "Äpfel"
                                                        << "apfelbaum" << -1;
    QTest::newRow("accented before z") << "Éclair"
                                       << "Zebra" << -1;
    QTest::newRow("sharp s sorts as ss but is not ss") << "strasse"
                                                       << "Straße" << -1;
    // Likewise strasse, Straße, strasse2: the difference between ß and ss weighs less than one
    // more character.
    QTest::newRow("sharp s before the next letter") << "Straße"
                                                    << "strasse2" << -1;
    QTest::newRow("dotless i sorts as i but is not i") << "istanbul"
                                                       << "ıstanbul" << -1;
    QTest::newRow("Greek after Latin") << "Zebra"
                                       << "Ωmega" << -1;
    QTest::newRow("Cyrillic after Greek") << "Ωmega"
                                          << "насос" << -1;
    QTest::newRow("Cyrillic yo with ye") << "еж"
                                         << "ЁЖ" << -1;
    QTest::newRow("prefix first") << "Pump"
                                  << "pumps" << -1;
}

void FoldKeyTest::keysOrderAndMatch() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    // The index compares keys as SQLite does: byte by byte in UTF-8.
    const int c = FoldKey::of(a).toUtf8().compare(FoldKey::of(b).toUtf8());
    // compare() may return any number below or above zero, so only its sign is used: -32 becomes 0
    // - 1 = -1.
    QCOMPARE((c > 0) - (c < 0), order);
}

QTEST_GUILESS_MAIN(FoldKeyTest)
#include "tst_foldkey.moc"
