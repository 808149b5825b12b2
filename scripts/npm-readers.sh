#!/usr/bin/env bash
# Installs the test-only readers of Jet files from npm into FOLDER/node_modules: mdb-reader, a
# second reader beside mdbtools, and node-adodb for the Jet file (not a register) in its examples.
# node-adodb is meant for Windows; only its example file is used, hence --force.
set -euo pipefail
folder="$1"
mkdir -p "$folder"
cd "$folder"
# Tests run side by side: one fetch at a time, and none when an earlier one got both.
exec 9>.fetch.lock
flock 9
if [ -f node_modules/mdb-reader/package.json ] &&
    [ -f node_modules/node-adodb/examples/node-adodb.mdb ]; then
    exit 0
fi
[ -f package.json ] || echo '{"private": true}' >package.json
timeout "${NPM_TIMEOUT:-180}" npm install --no-audit --no-fund --force --loglevel=error \
    mdb-reader@3.2.0 node-adodb@5.0.3
