// At start-up, an old system's Jet file in the place of the register: the offer to import it, the
// new register under the register's name with the old file kept beside it, the outcome shown,
// and what stays as it was when the user says No or a step fails.

#include <QDir>
#include <QFile>
#include <QTest>

#include "shell/register/JetRegisterOffer.h"
#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"
#include "tests/import/ImportFixture.h"
#include "tests/support/doubles/RecordedProgress.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/doubles/StderrCapture.h"
#include "tests/support/registers/FileBytes.h"
#include "tests/support/registers/TestFolder.h"

using namespace ostrel;
using namespace ostrel::test::import;
using test::bytesOf;
using test::ScriptedDialogs;
using test::TestFolder;
using widgets::Dialogs;

class TestJetRegisterOffer : public QObject {
    Q_OBJECT

private slots:
    void importsOnYes() {
        TestFolder folder(TestFolder::Contents::NoDatabase);
        writeJet(folder.databasePath(), Version::Jet3, registerTables(Version::Jet3));
        const QByteArray old = bytesOf(folder.databasePath());
        ScriptedDialogs dialogs;
        test::RecordedProgress progress;
        dialogs.answer(Dialogs::Answer::Yes);
        shell::JetRegisterOffer::run();

        // The rows brought in are shown as they go, without Cancel; the dialog is gone by the
        // message.
        const auto shownProgress = progress.shown();
        QCOMPARE(int(shownProgress.size()), 1);
        QVERIFY(!shownProgress[0].job.cancellable);
        QCOMPARE(shownProgress[0].stages.first(), QString("Importing the old register…"));
        QVERIFY(shownProgress[0].reports > 0);
        QVERIFY(shownProgress[0].closed);
        QCOMPARE(dialogs.shown().size(), size_t(2));
        const auto& question = dialogs.shown()[0];
        QCOMPARE(question.text, "The register " + QDir::toNativeSeparators(folder.databasePath()) +
                                    " is a file of the old system. Import it into a new register "
                                    "of this system? The old file is kept as ostrel-jet.mdb.");
        QCOMPARE(question.buttons, Dialogs::Buttons::YesNo);
        QCOMPARE(question.defaultButton, 1);
        QCOMPARE(question.title, QString("Ostrel Database"));
        const QString shown = dialogs.shown()[1].text;
        QVERIFY2(shown.startsWith("Imported 30 rows from "), qPrintable(shown));
        QVERIFY2(shown.contains("14 rows refused."), qPrintable(shown));
        QVERIFY(shown.contains("methods row 2 method \"iso 17025\": repeats row 1 ignoring case"));
        QVERIFY(shown.endsWith("The report is in " + folder.path() + "/ostrel-import-report.txt."));

        QCOMPARE(bytesOf(folder.path() + "/ostrel-jet.mdb"), old);
        store::Connection db =
            store::RegisterOpener::open(folder.databasePath());  // the new register opens as one
        auto st = db.prepare("select count(*) from itemtable");
        QVERIFY(st->step());
        QCOMPARE(st->value(0).toInt(), 4);
        QVERIFY(QFile::exists(folder.path() + "/ostrel-import-report.txt"));
    }

    void leavesTheFileOnNo() {
        TestFolder folder(TestFolder::Contents::NoDatabase);
        writeJet(folder.databasePath(), Version::Jet4, registerTables(Version::Jet4));
        const QByteArray old = bytesOf(folder.databasePath());
        ScriptedDialogs dialogs;
        dialogs.answer(Dialogs::Answer::No);
        shell::JetRegisterOffer::run();
        QCOMPARE(dialogs.shown().size(), size_t(1));
        QCOMPARE(bytesOf(folder.databasePath()), old);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"ostrel.mdb"});
    }

    void asksNothingOfARegisterOfThisSystem() {
        TestFolder folder(TestFolder::Contents::Demo);
        ScriptedDialogs dialogs;
        shell::JetRegisterOffer::run();
        QVERIFY(dialogs.shown().empty());
    }

    // A report left by an earlier import: the import refuses to write over it, and the old file
    // is back under its own name.
    void aFailedImportPutsTheOldFileBack() {
        TestFolder folder(TestFolder::Contents::NoDatabase);
        writeJet(folder.databasePath(), Version::Jet4, registerTables(Version::Jet4));
        const QByteArray old = bytesOf(folder.databasePath());
        QVERIFY(test::writeFile(folder.path() + "/ostrel-import-report.txt", "earlier"));
        ScriptedDialogs dialogs;
        dialogs.answer(Dialogs::Answer::Yes);
        shell::JetRegisterOffer::run();
        QCOMPARE(dialogs.messages().size(), 2);
        QVERIFY2(dialogs.messages()[1].startsWith("The old register was not imported: "),
                 qPrintable(dialogs.messages()[1]));
        QCOMPARE(bytesOf(folder.databasePath()), old);
        QVERIFY(!QFile::exists(folder.path() + "/ostrel-jet.mdb"));
        QCOMPARE(bytesOf(folder.path() + "/ostrel-import-report.txt"), QByteArray("earlier"));
    }

    // The program stopped during an import (killed, a power cut): the old file kept, no register.
    // The next start puts the old file back under its name and offers it again.
    void anImportCutOffIsOfferedAgain() {
        TestFolder folder(TestFolder::Contents::NoDatabase);
        const QString kept = folder.path() + "/ostrel-jet.mdb";
        writeJet(kept, Version::Jet4, registerTables(Version::Jet4));
        const QByteArray old = bytesOf(kept);
        ScriptedDialogs dialogs;
        dialogs.answer(Dialogs::Answer::No);
        shell::JetRegisterOffer::run();
        QCOMPARE(dialogs.shown().size(), size_t(1));
        QVERIFY(dialogs.shown()[0].text.contains("is a file of the old system"));
        QCOMPARE(bytesOf(folder.databasePath()), old);
        QVERIFY(!QFile::exists(kept));
    }

    // A damaged Jet file that the library itself crashes on (a few bytes of a table definition
    // changed, found by fuzzing): it is read in a child process, so the program goes on with one
    // message, nothing left behind and the old file back under its name.
    void aJetFileThatCrashesTheLibraryGivesOneMessage() {
        TestFolder folder(TestFolder::Contents::NoDatabase);
        writeJet(folder.databasePath(), Version::Jet4, registerTables(Version::Jet4));
        QByteArray bytes = bytesOf(folder.databasePath());
        for (const auto& [at, value] : std::vector<std::pair<int, char>>{
                 {13, char(76)}, {55, char(235)}, {2529, char(169)}, {3317, char(190)}})
            bytes[9 * 4096 + at] = value;
        QVERIFY(test::writeFile(folder.databasePath(), bytes));
        ScriptedDialogs dialogs;
        dialogs.answer(Dialogs::Answer::Yes);
        shell::JetRegisterOffer::run();
        QCOMPARE(dialogs.messages().size(), 2);
        QCOMPARE(dialogs.messages()[1], "The old register was not imported: The old file " +
                                            folder.path() +
                                            "/ostrel-jet.mdb is damaged and could not be read.");
        QCOMPARE(bytesOf(folder.databasePath()), bytes);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"ostrel.mdb"});
    }

    // A file that starts as a Jet file but that the library can't read: the offer's one
    // message, none of the library's own lines, and the file back under its name.
    void anUnreadableJetFileGivesOneMessage() {
        TestFolder folder(TestFolder::Contents::NoDatabase);
        writeJet(folder.databasePath(), Version::Jet4, registerTables(Version::Jet4));
        const QByteArray cut = bytesOf(folder.databasePath()).left(4096);
        QVERIFY(test::writeFile(folder.databasePath(), cut));
        ScriptedDialogs dialogs;
        dialogs.answer(Dialogs::Answer::Yes);
        test::StderrCapture stderrOutput;
        shell::JetRegisterOffer::run();
        QCOMPARE(stderrOutput.text(), QString());
        QCOMPARE(dialogs.messages().size(), 2);
        QCOMPARE(dialogs.messages()[1], "The old register was not imported: The file " +
                                            folder.path() +
                                            "/ostrel-jet.mdb is not a Jet database file.");
        QCOMPARE(bytesOf(folder.databasePath()), cut);
        QVERIFY(!QFile::exists(folder.path() + "/ostrel-jet.mdb"));
    }
};

QTEST_MAIN(TestJetRegisterOffer)
#include "tst_jetregisteroffer.moc"
