#!/usr/bin/env bash
# Starts a throwaway PostgreSQL cluster for the tests and benchmarks: a new data folder under
# /tmp, listening on a Unix socket in that folder only, trusting local connections. Prints the
# libpq connection string of its maintenance database on stdout. Stop it with
#   bash scripts/pg-cluster.sh stop FOLDER
# The server runs as the user postgres when this runs as root (initdb refuses root).
set -euo pipefail
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -z "$bindir" ]; then
    echo "pg-cluster: no PostgreSQL server installed (apt-get install postgresql)" >&2
    exit 1
fi
as_server() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
if [ "${1:-}" = "stop" ]; then
    as_server "$bindir/pg_ctl" -D "$2/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$2"
    exit 0
fi
folder=$(mktemp -d /tmp/ostrel-pg.XXXXXX)
chmod 755 "$folder"
[ "$(id -u)" -eq 0 ] && chown postgres: "$folder"
as_server "$bindir/initdb" -D "$folder/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 \
    >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log" >&2; exit 1; }
# A cluster that lives for one run: nothing it holds must survive a crash of the machine.
as_server "$bindir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -s \
    -o "-k $folder -c listen_addresses= -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300 -c shared_buffers=256MB" \
    start >&2
echo "host=$folder port=5432 user=postgres dbname=postgres"
