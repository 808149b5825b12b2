#!/usr/bin/env bash
# Sets up, checks that every tracked source is as clang-format writes it, builds with warnings as
# errors and runs every test, makes and checks the Debian package; then builds and runs the
# tests again with AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer. The tests
# labelled server (the store's, the items', the actions' and the reports') run a second time on a
# register on a PostgreSQL server: a throwaway cluster this script starts and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
bash scripts/package-check.sh build

server=$(bash scripts/pg-cluster.sh)
trap 'bash scripts/pg-cluster.sh stop "$(echo "$server" | sed -E "s/^host=([^ ]+).*/\1/")"' EXIT
OSTREL_TEST_SERVER="$server" ctest --test-dir build --output-on-failure -j "$jobs" -L server

if [ "${OSTREL_SKIP_SANITIZERS:-0}" != 1 ]; then
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOSTREL_WERROR=ON \
        -DOSTREL_SANITIZE=ON >/dev/null
    cmake --build build-asan -j "$jobs"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-asan --output-on-failure -j "$jobs"
fi
