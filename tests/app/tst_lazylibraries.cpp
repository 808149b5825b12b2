// The libraries only some windows need are loaded when first called, not at start: the built
// program names none of them, reaches the server's client library when it meets a server (and,
// given one, reads a register there through it), and each stand-in (linked into this test as
// into the program) hands its calls on to the library's own function.

#include <libpq-fe.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "import/JetFile.h"
#include "import/JetTable.h"
#include "reports/labels/QrCode.h"
#include "store/base/Sha256.h"
#include "store/layout/PostgresLayout.h"
#include "tests/support/registers/JetWriter.h"
#include "tests/support/registers/TestFolder.h"

namespace {
// Checks the libraries from two sides. The first three tests run a child process through run() and
// look for words in what it printed: ldd on the built program, or the program itself with --check.
// The others call the server client, the hash, the QR encoder and the old file reader inside this
// process and compare the results with known answers.
const QString kProgram = QStringLiteral(OSTREL_PROGRAM_DIR "/ostrel");

// Gives back standard output only. A program that can't start yields an empty string and the exit
// code is not looked at, so callers must test for text they expect.
QString run(const QString& program, const QStringList& arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    // False after 60 seconds or when the program never started; a hung child is killed, and what
    // it had written until then is still returned.
    if (!p.waitForFinished(60000)) p.kill();
    return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

class TestLazyLibraries : public QObject {
    Q_OBJECT
private slots:
    void theProgramStartsWithoutThem_data() {
        QTest::addColumn<QString>("library");
        QTest::addColumn<bool>("atStart");
        // The two rows expected at start show that the search does find a library that is linked.
        QTest::newRow("the toolkit") << "libQt6Widgets.so.6" << true;
        QTest::newRow("the register file's engine") << "libsqlite3.so.0" << true;
        QTest::newRow("the server's client") << "libpq.so.5" << false;
        // ldd also lists what the linked libraries need themselves, so a library reached only
        // through another would show up here too.
        QTest::newRow("what the server's client needs") << "libssl.so.3" << false;
        QTest::newRow("the old system's file reader") << "libmdb.so.3" << false;
        QTest::newRow("the QR encoder") << "libqrencode.so.4" << false;
        QTest::newRow("the hash") << "libcrypto.so.3" << false;
    }
    void theProgramStartsWithoutThem() {
        QFETCH(QString, library);
        QFETCH(bool, atStart);
        const QString loaded = run(QStringLiteral("ldd"), {kProgram});
        // A failed ldd prints no libraries, which would satisfy each row that expects an absence;
        // a library that must be there rules that out.
        QVERIFY2(loaded.contains("libQt6Core.so.6"), qPrintable(loaded));
        // ldd prints "name => path"; the arrow ties the match to the end of the name, so
        // "libpq.so.5" is not found in a longer "libpq.so.5.1 =>".
        QCOMPARE(loaded.contains(library + " =>"), atStart);
    }

    void theProgramReachesAServerThroughItsClient() {
        QTemporaryDir noServer;  // a socket folder where no server listens
        // A host that begins with a slash is a socket folder to libpq, so no network is touched.
        // The two second limit keeps the attempt well inside the 60 seconds of run().
        const QString uri = QStringLiteral("postgresql:///ostrel?host=%1&port=1&connect_timeout=2")
                                .arg(noServer.path());
        const QString said = run(kProgram, {QStringLiteral("--check"), uri});
        QVERIFY2(said.contains(": can't be used: The server of the register"), qPrintable(said));
    }

    void theProgramReadsARegisterOnAServerThroughItsClient() {
        OSTREL_SERVER_ONLY();
        ostrel::test::TestFolder folder;
        const QString said = run(kProgram, {QStringLiteral("--check"), folder.databasePath()});
        QVERIFY2(said.contains(QStringLiteral(": found on its server, layout version %1")
                                   .arg(ostrel::store::PostgresLayout::Version)),
                 qPrintable(said));
    }

    void eachStandInCallsItsLibrary_serverClient() {
        char* error = nullptr;
        // Parsing a connection string opens no connection, so this needs no server.
        PQconninfoOption* options = PQconninfoParse("host=dbhost dbname=ostrel", &error);
        QVERIFY(options);
        QString host;
        // The array ends at an entry with a null keyword, and an option without a value has a null
        // val. The host is copied out before PQconninfoFree releases the strings.
        for (PQconninfoOption* o = options; o->keyword; ++o)
            if (qstrcmp(o->keyword, "host") == 0 && o->val) host = QString::fromUtf8(o->val);
        PQconninfoFree(options);
        QCOMPARE(host, QStringLiteral("dbhost"));
        // A keyword without "=" is a syntax error: the result is null and the message is allocated
        // by libpq, so it goes back through PQfreemem.
        QVERIFY(!PQconninfoParse("host", &error));  // a refusal comes back as the library's
        QVERIFY(error);
        PQfreemem(error);
    }
    void eachStandInCallsItsLibrary_hash() {
        // The well-known SHA-256 test value for "abc".
        QCOMPARE(ostrel::store::Sha256::of("abc").toHex(),
                 QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    }
    void eachStandInCallsItsLibrary_qrEncoder() {
        const ostrel::reports::QrCode code(QStringLiteral("EQ-0001"));
        QCOMPARE(code.width(), 21);  // the smallest symbol
        QVERIFY(code.dark(0, 0));    // a corner of a finder pattern
        // The finder pattern covers modules 0 to 6 both ways, so 7,7 is the corner of the light
        // border around it.
        QVERIFY(!code.dark(7, 7));   // its light border
    }
    void eachStandInCallsItsLibrary_jetReader() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("old.mdb"));
        {
            using W = ostrel::test::JetWriter;
            W jet(path, W::Version::Jet4);
            const int table = jet.addTable(QStringLiteral("itemtable"),
                                           {{QStringLiteral("item"), W::Type::Text, 20}});
            jet.addRow(table, {QStringLiteral("EQ-0001")});
            // The file is finished and the writer gone at the end of this block, before the reader
            // opens the same path.
            jet.finish();
        }
        const ostrel::import::JetFile file(path);
        QCOMPARE(file.tableNames(), QStringList{QStringLiteral("itemtable")});
        // The table was written in small letters, so this also holds the lookup to ignoring case.
        const auto table = file.table(QStringLiteral("ITEMTABLE"));
        QVERIFY(table);
        // next() steps onto the first row before text() may read it, and is false after the single
        // row.
        QVERIFY(table->next());
        QCOMPARE(table->text(0), QStringLiteral("EQ-0001"));
        QVERIFY(!table->next());
    }
};

// No GUI application is needed here: the program's windows live in the child process.
QTEST_GUILESS_MAIN(TestLazyLibraries)
#include "tst_lazylibraries.moc"
