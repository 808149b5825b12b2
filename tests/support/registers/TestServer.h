#pragma once

#include <QString>

namespace ostrel::test {

// The PostgreSQL cluster a test run may be given (OSTREL_TEST_SERVER: the libpq connection
// string of its maintenance database, as scripts/pg-cluster.sh prints it). When it is set, the
// registers of TestFolder are databases on that server, one new database a fixture.
class TestServer {
public:
    static bool inUse();
    // Makes a new, empty database and returns the register name (a connection URI) for it.
    static QString newDatabase();
    static void dropDatabase(const QString& registerName);
    // The register name (a connection URI) of `database` on the server a libpq connection string
    // in keyword form names ("host=/tmp/x port=5432 user=postgres dbname=postgres").
    static QString registerName(const QByteArray& server, const QString& database);
};

}  // namespace ostrel::test

// Skips a test of what only a register file has (its bytes, its folder, SQLite itself).
#define OSTREL_FILE_ONLY()                                                           \
    do {                                                                             \
        if (::ostrel::test::TestServer::inUse())                                     \
            QSKIP("A register on a server has no file of its own to test this on."); \
    } while (false)

// Skips a test of what only a register on a server has, when no server was given.
#define OSTREL_SERVER_ONLY()                                                   \
    do {                                                                       \
        if (!::ostrel::test::TestServer::inUse())                              \
            QSKIP("No server was given to these tests (OSTREL_TEST_SERVER)."); \
    } while (false)
