#!/usr/bin/env bash
# Sets up, builds, makes a demo database in the program's folder when there is none, and starts
# Ostrel (under xvfb-run when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
program=build/program
if [ ! -f "$program/ostrel.mdb" ]; then
    "$program/ostrel-newdb" "$program" --demo
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run: no display found; starting Ostrel under xvfb-run (nothing will be visible)"
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$program/ostrel"
fi
exec "$program/ostrel"
