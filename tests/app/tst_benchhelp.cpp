// Every benchmark answers --help with its usage and writes nothing, wherever it is run.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestBenchHelp : public QObject {
    Q_OBJECT
private slots:
    // The rows come from listing the folder of built benchmarks, so a new one is covered without a
    // change here. Fewer than ten found is a failure, since a wrong or empty folder would
    // otherwise test next to nothing.
    void answersHelp_data() {
        QTest::addColumn<QString>("bench");
        const QDir benches(QStringLiteral(OSTREL_PROGRAM_DIR "/../bench"));
        const QStringList found = benches.entryList(QDir::Files | QDir::Executable);
        QVERIFY2(found.size() >= 10, qPrintable(benches.path()));
        for (const QString& name : found) QTest::newRow(qPrintable(name)) << name;
    }
    void answersHelp() {
        QFETCH(QString, bench);
        // Each benchmark runs in an empty folder of its own, so anything found there afterwards
        // was written by the run.
        QTemporaryDir cwd;
        QProcess run;
        run.setWorkingDirectory(cwd.path());
        run.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        run.start(QStringLiteral(OSTREL_PROGRAM_DIR "/../bench/") + bench,
                  {QStringLiteral("--help")});
        QVERIFY(run.waitForFinished(20000));
        QCOMPARE(run.exitCode(), 0);
        QVERIFY2(run.readAllStandardOutput().startsWith("usage: " + bench.toUtf8()),
                 qPrintable(bench));
        QCOMPARE(QDir(cwd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

// No GUI application is made, so the test itself needs no display.
QTEST_GUILESS_MAIN(TestBenchHelp)
#include "tst_benchhelp.moc"
