/*
 * Creates and drops test databases on the server whose connection keywords stand in
 * OSTREL_TEST_SERVER; when that is empty, no server is in use. The variable is read afresh at each
 * call, and each statement gets its own connection.
 */
#include "tests/support/registers/TestServer.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QStringList>
#include <QUrlQuery>
#include <stdexcept>

namespace ostrel::test {

namespace {

QByteArray maintenance() {
    return qgetenv("OSTREL_TEST_SERVER");
}

void run(const QByteArray& sql) {
    PGconn* conn = PQconnectdb(maintenance().constData());
    PGresult* result = PQstatus(conn) == CONNECTION_OK ? PQexec(conn, sql.constData()) : nullptr;
    const bool ok = result && PQresultStatus(result) == PGRES_COMMAND_OK;
    const std::string why = PQerrorMessage(conn);
    PQclear(result);
    PQfinish(conn);
    if (!ok) throw std::runtime_error("test server: " + sql.toStdString() + ": " + why);
}

}  // namespace

bool TestServer::inUse() {
    return !maintenance().isEmpty();
}

QString TestServer::newDatabase() {
    static int made = 0;
    const QString name =
        QStringLiteral("ostrel_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    // Sent alone, because CREATE DATABASE can't run inside a transaction block.
    run("CREATE DATABASE " + name.toUtf8());
    return registerName(maintenance(), name);
}

QString TestServer::registerName(const QByteArray& server, const QString& database) {
    // The keywords as URI query items, the database left out.
    QUrlQuery query;
    for (const QString& pair : QString::fromUtf8(server).split(' ', Qt::SkipEmptyParts)) {
        const int equals = pair.indexOf('=');
        if (equals <= 0 || pair.left(equals) == QLatin1String("dbname")) continue;
        query.addQueryItem(pair.left(equals), pair.mid(equals + 1));
    }
    return QStringLiteral("postgresql:///%1?%2").arg(database, query.toString(QUrl::FullyEncoded));
}

void TestServer::dropDatabase(const QString& registerName) {
    const QString path = registerName.section('?', 0, 0);
    const QString name = path.section('/', -1);
    // A name without the prefix newDatabase gives is left alone, with no error.
    if (!name.startsWith(QLatin1String("ostrel_test_"))) return;
    // FORCE ends sessions still open on the database, which would otherwise block the drop. IF
    // EXISTS lets a second drop succeed, as when TestFolder's destructor follows removeRegister.
    run("DROP DATABASE IF EXISTS " + name.toUtf8() + " WITH (FORCE)");
}

}  // namespace ostrel::test
