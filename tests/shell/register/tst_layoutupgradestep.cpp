// The start-up step that brings a register of an earlier layout version up to date before the
// first form opens it: beside the windows, with a word of what is being done, and a message of
// where the old file is kept; nothing at all for a register that is up to date.

#include <QFile>
#include <QTest>

#include "shell/register/LayoutUpgradeStep.h"
#include "store/layout/LayoutVersion.h"
#include "store/schema/EarlierLayouts.h"
#include "store/schema/Schema.h"
#include "tests/support/doubles/RecordedProgress.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/registers/SqliteTool.h"
#include "tests/support/registers/TestFolder.h"

using namespace ostrel;
using test::TestFolder;

class TestLayoutUpgradeStep : public QObject {
    Q_OBJECT

private slots:
    void earlierLayoutIsBroughtUpToDateWithProgress();
    void currentLayoutIsLeftAlone();
};

void TestLayoutUpgradeStep::earlierLayoutIsBroughtUpToDateWithProgress() {
    TestFolder folder(TestFolder::Contents::NoDatabase);
    const QString path = folder.databasePath();
    QString script = QStringLiteral("BEGIN;\n");
    for (const QString& s : store::EarlierLayouts::statements(3)) script += s + ";\n";
    script +=
        "INSERT INTO grouptable (\"group\", group_key) VALUES ('Pumps', 'pumps');\n"
        "PRAGMA user_version = 3;\nCOMMIT;";
    QCOMPARE(test::sqliteTool(path, script).exitCode, 0);
    test::ScriptedDialogs dialogs;
    test::RecordedProgress progress;
    shell::LayoutUpgradeStep::run();

    QCOMPARE(store::LayoutVersion::of(path), std::optional<int>(store::Schema::LayoutVersion));
    QCOMPARE(test::sqliteTool(path, "SELECT \"group\" FROM grouptable").out, QString("Pumps"));
    const auto shown = progress.shown();
    QCOMPARE(int(shown.size()), 1);
    QVERIFY(!shown[0].job.cancellable);
    QVERIFY(shown[0].stages.value(0).startsWith("Bringing the register " + path + " up to date"));
    QVERIFY(shown[0].closed);
    const QString copy = store::LayoutVersion::copyPath(path, 3);
    QVERIFY(QFile::exists(copy));
    QCOMPARE(dialogs.messages(),
             QStringList{"The register " + path +
                         " was brought up to date for this version of the program. The file "
                         "as it was is kept as " +
                         copy + "."});
}

void TestLayoutUpgradeStep::currentLayoutIsLeftAlone() {
    TestFolder folder(TestFolder::Contents::Demo);
    test::ScriptedDialogs dialogs;
    test::RecordedProgress progress;
    shell::LayoutUpgradeStep::run();
    QVERIFY(progress.shown().empty());
    QCOMPARE(dialogs.messages(), QStringList());
}

QTEST_MAIN(TestLayoutUpgradeStep)
#include "tst_layoutupgradestep.moc"
