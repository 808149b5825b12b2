#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Ostrel need. Safe to run again.
set -euo pipefail
packages=(
    build-essential cmake ninja-build pkg-config clang-format
    qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev libxkbcommon-dev
    libsqlite3-dev sqlite3
    libpq-dev postgresql libssl-dev
    mdbtools-dev mdbtools
    xvfb xauth fonts-dejavu-core
    qt6-svg-dev help2man dpkg-dev file lintian desktop-file-utils
    libqrencode-dev zbar-tools python3-icalendar
    libxcb1-dev
)
missing=()
# The import tests check their Jet files with a second reader from npm; any Node.js will do.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: all packages present"
    exit 0
fi
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "setup: installed ${missing[*]}"
