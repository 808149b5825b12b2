#pragma once

// What the benchmarks that work on a PostgreSQL server share: a statement run through libpq that
// stops the benchmark when it fails.

#include <libpq-fe.h>

#include <QByteArray>
#include <cstdio>
#include <cstdlib>

namespace ostrel::bench {

inline void run(PGconn* conn, const QByteArray& sql) {
    PGresult* r = PQexec(conn, sql.constData());
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.constData(), PQerrorMessage(conn));
        std::exit(1);
    }
    PQclear(r);
}

}  // namespace ostrel::bench
