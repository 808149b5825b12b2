/*
 * Makes a login role for one test and removes it afterwards. Each call to asOwner opens its own
 * connection from the register's name and closes it again, so no session is kept between
 * statements. A failed statement throws out of the constructor but is swallowed in the destructor.
 */
#include "tests/support/registers/ServerRole.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <stdexcept>

#include "store/engine/postgres/ServerRegister.h"

namespace ostrel::test {

namespace {

void run(const QByteArray& conninfo, const QString& sql) {
    PGconn* conn = PQconnectdb(conninfo.constData());
    PGresult* result =
        PQstatus(conn) == CONNECTION_OK ? PQexec(conn, sql.toUtf8().constData()) : nullptr;
    const bool ok = result && (PQresultStatus(result) == PGRES_COMMAND_OK ||
                               PQresultStatus(result) == PGRES_TUPLES_OK);
    // Copied before PQfinish, which frees the connection's message. When connecting failed, result
    // is null and this holds the connection error.
    const std::string why = PQerrorMessage(conn);
    PQclear(result);
    PQfinish(conn);
    if (!ok) throw std::runtime_error("server role: " + sql.toStdString() + ": " + why);
}

}  // namespace

ServerRole::ServerRole(const QString& registerName, const QStringList& grants)
    : register_(registerName) {
    static int made = 0;
    role_ = QStringLiteral("ostrel_user_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    asOwner("CREATE ROLE " + role_ + " LOGIN");
    for (QString grant : grants) asOwner(grant.replace(QStringLiteral("ROLE"), role_));
}

ServerRole::~ServerRole() {
    try {
        // PostgreSQL refuses to drop a role that still holds privileges, so they go first.
        asOwner("DROP OWNED BY " + role_ + "; DROP ROLE " + role_);
    } catch (const std::exception&) {
        // Left for the cluster's end; the name is this process's own.
    }
}

QString ServerRole::registerName() const {
    QString name = register_;
    // The captured ? or & is put back: "?port=5433&user=admin" becomes
    // "?port=5433&user=ostrel_user_42_1".
    return name.replace(QRegularExpression(QStringLiteral("([?&])user=[^&]*")),
                        QStringLiteral("\\1user=") + role_);
}

void ServerRole::asOwner(const QString& sql) const {
    run(store::ServerRegister::connectionString(register_), sql);
}

}  // namespace ostrel::test
