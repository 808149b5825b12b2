// The server's client library (libpq), loaded when the program first reaches a server.

#include <libpq-fe.h>

#include "app/lazy/LazyLibrary.h"

namespace {
// Gives the program its own C-linkage definition of each libpq function listed here, all resolving
// through this one object. The first call to a function looks it up, loading the library if no
// earlier call has, and keeps the pointer in a static local; later calls go straight through it. A
// function the installed library lacks therefore shows up only when first called, and ends the
// process. Signatures must match libpq-fe.h, but argument order is not checked where types agree:
// in PQgetvalue, passing (r, f, t) would still compile and read row 1, column 2 as row 2, column
// 1.
ostrel::app::LazyLibrary pq("libpq.so.5");
}

extern "C" {
// clang-format off
OSTREL_LAZY_FUNCTION(pq, PGconn*, PQconnectdbParams, (const char* const* k, const char* const* v, int e), (k, v, e))
OSTREL_LAZY_FUNCTION(pq, PGconn*, PQconnectStartParams, (const char* const* k, const char* const* v, int e), (k, v, e))
OSTREL_LAZY_FUNCTION(pq, PostgresPollingStatusType, PQconnectPoll, (PGconn* c), (c))
OSTREL_LAZY_FUNCTION(pq, PQconninfoOption*, PQconninfo, (PGconn* c), (c))
OSTREL_LAZY_FUNCTION(pq, const char*, PQparameterStatus, (const PGconn* c, const char* n), (c, n))
OSTREL_LAZY_FUNCTION(pq, ConnStatusType, PQstatus, (const PGconn* c), (c))
OSTREL_LAZY_FUNCTION(pq, void, PQfinish, (PGconn* c), (c))
OSTREL_LAZY_FUNCTION(pq, char*, PQerrorMessage, (const PGconn* c), (c))
OSTREL_LAZY_FUNCTION(pq, char*, PQdb, (const PGconn* c), (c))
OSTREL_LAZY_FUNCTION(pq, int, PQsocket, (const PGconn* c), (c))
OSTREL_LAZY_FUNCTION(pq, PGTransactionStatusType, PQtransactionStatus, (const PGconn* c), (c))
OSTREL_LAZY_FUNCTION(pq, PQnoticeProcessor, PQsetNoticeProcessor, (PGconn* c, PQnoticeProcessor p, void* a), (c, p, a))
OSTREL_LAZY_FUNCTION(pq, PQconninfoOption*, PQconninfoParse, (const char* s, char** e), (s, e))
OSTREL_LAZY_FUNCTION(pq, void, PQconninfoFree, (PQconninfoOption* o), (o))
OSTREL_LAZY_FUNCTION(pq, int, PQsendQuery, (PGconn* c, const char* q), (c, q))
OSTREL_LAZY_FUNCTION(pq, int, PQsendPrepare, (PGconn* c, const char* n, const char* q, int p, const Oid* t), (c, n, q, p, t))
OSTREL_LAZY_FUNCTION(pq, int, PQsendQueryPrepared, (PGconn* c, const char* n, int p, const char* const* v, const int* l, const int* f, int r), (c, n, p, v, l, f, r))
OSTREL_LAZY_FUNCTION(pq, int, PQsendQueryParams, (PGconn* c, const char* q, int p, const Oid* t, const char* const* v, const int* l, const int* f, int r), (c, q, p, t, v, l, f, r))
OSTREL_LAZY_FUNCTION(pq, int, PQsendDescribePrepared, (PGconn* c, const char* n), (c, n))
OSTREL_LAZY_FUNCTION(pq, int, PQconsumeInput, (PGconn* c), (c))
OSTREL_LAZY_FUNCTION(pq, int, PQisBusy, (PGconn* c), (c))
OSTREL_LAZY_FUNCTION(pq, PGresult*, PQgetResult, (PGconn* c), (c))
OSTREL_LAZY_FUNCTION(pq, ExecStatusType, PQresultStatus, (const PGresult* r), (r))
OSTREL_LAZY_FUNCTION(pq, char*, PQresultErrorField, (const PGresult* r, int f), (r, f))
OSTREL_LAZY_FUNCTION(pq, int, PQntuples, (const PGresult* r), (r))
OSTREL_LAZY_FUNCTION(pq, int, PQnfields, (const PGresult* r), (r))
OSTREL_LAZY_FUNCTION(pq, char*, PQfname, (const PGresult* r, int f), (r, f))
OSTREL_LAZY_FUNCTION(pq, Oid, PQftype, (const PGresult* r, int f), (r, f))
OSTREL_LAZY_FUNCTION(pq, char*, PQgetvalue, (const PGresult* r, int t, int f), (r, t, f))
OSTREL_LAZY_FUNCTION(pq, int, PQgetlength, (const PGresult* r, int t, int f), (r, t, f))
OSTREL_LAZY_FUNCTION(pq, int, PQgetisnull, (const PGresult* r, int t, int f), (r, t, f))
OSTREL_LAZY_FUNCTION(pq, char*, PQcmdTuples, (PGresult* r), (r))
OSTREL_LAZY_FUNCTION(pq, void, PQclear, (PGresult* r), (r))
OSTREL_LAZY_FUNCTION(pq, void, PQfreemem, (void* p), (p))
OSTREL_LAZY_FUNCTION(pq, unsigned char*, PQunescapeBytea, (const unsigned char* s, size_t* n), (s, n))
// clang-format on
}
