#pragma once

#include <QByteArray>
#include <QString>

namespace ostrel::store {

// A register kept on a PostgreSQL server rather than in a file. Its name, wherever the system
// takes a register's name (the command line, the program's folder), is either a libpq connection
// URI ("postgresql://host/database", "postgres://…") or the path of a connection file ending in
// ".conn" that holds a libpq connection string on its first line that is not blank or a comment
// ("#"). Nothing secret is kept there: a connection string that holds a password is refused, and
// libpq takes the password from its password file (~/.pgpass, PGPASSFILE) or PGPASSWORD.
class ServerRegister {
public:
    static bool isServer(const QString& name);
    // The connection string of a server register's name. Throws EngineError when a connection
    // file can't be read, or when the string is not one libpq reads or holds a password.
    // A connection file must be a plain text file of a few lines; a string may not choose where
    // the user's credentials come from (passfile, service, client certificates, trusted
    // certificates), nor protect them less than the user's own PGSSLMODE asks, and a server on
    // another machine is reached with sslmode=verify-full unless the user's own PGSSLMODE says
    // otherwise.
    static QByteArray connectionString(const QString& name);
    // The name as it may be shown or printed: any password in a URI left out.
    static QString shownName(const QString& name);
    // The name of the connection file beside the program ("ostrel.conn").
    static QString connectionFileName();
};

}  // namespace ostrel::store
