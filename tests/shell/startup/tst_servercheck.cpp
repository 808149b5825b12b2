// ostrel --check on a register kept on a server: connected to and its layout looked at, what
// stops it said as the program would say it, and no password printed back.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "shell/RegisterShellForms.h"
#include "shell/startup/InstallCheck.h"
#include "store/files/ProgramFolder.h"
#include "store/layout/PostgresLayout.h"
#include "tests/support/registers/TestFolder.h"
#include "widgets/form/FormRegistry.h"

using namespace ostrel;
using store::ProgramFolder;
using widgets::FormRegistry;

namespace {

// The register line of ostrel --check.
QString registerLine() {
    const QStringList lines = shell::InstallCheck::run().report.split('\n', Qt::SkipEmptyParts);
    return lines.value(2);
}

}  // namespace

class TestServerCheck : public QObject {
    Q_OBJECT
private slots:
    void init() {
        FormRegistry::instance().closeAll();
        FormRegistry::instance().clearFactories();
        shell::registerShellForms(FormRegistry::instance());
    }
    void cleanup() {
        FormRegistry::instance().closeAll();
        ProgramFolder::setRegister({});
        ProgramFolder::setPath({});
    }

    void aWorkingRegisterIsFound() {
        OSTREL_SERVER_ONLY();
        test::TestFolder folder;
        QCOMPARE(registerLine(), QString("register: %1: found on its server, layout version %2")
                                     .arg(folder.databasePath())
                                     .arg(store::PostgresLayout::Version));
    }

    void whatStopsARegisterIsSaid_data() {
        QTest::addColumn<QString>("name");  // %1: an empty folder
        QTest::addColumn<QString>("said");
        QTest::newRow("unreachable") << "postgresql:///ostrel?host=%1&port=1&connect_timeout=2"
                                     << ": can't be used: The server of the register";
        QTest::newRow("password") << "postgresql://cal:hunter2@localhost/ostrel"
                                  << ": can't be used: The server connection of the register "
                                     "holds a password";
        QTest::newRow("no connection file yet") << "%1/ostrel.conn"
                                                << ": not there yet";
    }
    void whatStopsARegisterIsSaid() {
        QFETCH(QString, name);
        QFETCH(QString, said);
        QTemporaryDir dir;
        ProgramFolder::setPath(dir.path());
        ProgramFolder::setRegister(name.arg(dir.path()));
        const QString line = registerLine();
        QVERIFY2(line.contains(said), qPrintable(line));
        QVERIFY2(!line.contains("hunter2"), qPrintable(line));
        QVERIFY2(line.size() < 500, qPrintable(line));
    }
};

QTEST_MAIN(TestServerCheck)
#include "tst_servercheck.moc"
