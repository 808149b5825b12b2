/*
 * Runs the sqlite3 program with the file and the SQL as arguments, waiting up to thirty seconds
 * for it to finish.
 */
#include "tests/support/registers/SqliteTool.h"

#include <QProcess>

namespace ostrel::test {

SqliteToolRun sqliteTool(const QString& path, const QString& sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), path, sql});
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(p.readAllStandardError()).trimmed()};
}

}  // namespace ostrel::test
