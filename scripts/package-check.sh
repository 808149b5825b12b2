#!/usr/bin/env bash
# Makes the Debian package from a built tree (default build/) and checks it as a user would get
# it: its contents, its dependencies, the desktop entry, lintian, and the unpacked program
# itself, which must find its help file and report definitions in its data folder, keep its
# register in the user's data folder and open the main menu.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
fail() { echo "package-check: $*" >&2; exit 1; }

rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >/dev/null 2>&1 ||
    fail "cpack failed"
debs=("$build"/package/ostrel_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "no package was made"
echo "package-check: $(basename "$deb")"

# What the package holds.
contents=$(dpkg -c "$deb" | awk '{print $6}')
expected=(
    ./usr/bin/ostrel ./usr/bin/ostrel-newdb ./usr/bin/ostrel-import
    ./usr/bin/ostrel-remind ./usr/share/man/man1/ostrel-remind.1.gz
    ./usr/lib/systemd/user/ostrel-remind.service ./usr/lib/systemd/user/ostrel-remind.timer
    ./usr/share/ostrel/ostrel.HLP
    ./usr/share/applications/ostrel.desktop
    ./usr/share/icons/hicolor/scalable/apps/ostrel.svg
    ./usr/share/man/man1/ostrel.1.gz ./usr/share/man/man1/ostrel-newdb.1.gz
    ./usr/share/man/man1/ostrel-import.1.gz
    ./usr/share/doc/ostrel/copyright ./usr/share/doc/ostrel/changelog.gz
)
for n in $(seq 1 17); do expected+=("./usr/share/ostrel/report$n.rpt"); done
for s in 16 22 24 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${s}x${s}/apps/ostrel.png")
done
for f in "${expected[@]}"; do
    grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done
# Nothing else, beyond the folders that lead to these.
folders='bin|lib/systemd/user|share/(ostrel|applications|icons/hicolor|man/man1|doc/ostrel)'
stray=$(grep -vE "^\./usr/($folders)(/|\$)|^\./(usr/(share/((doc|icons|man)/)?)?)?\$|^\./usr/lib/(systemd/)?\$" <<<"$contents" || true)
[ -z "$stray" ] || fail "the package holds files outside its folders: $stray"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6printsupport6 libsqlite3-0 libpq5 libmdb3 libqrencode4; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

# The unpacked program.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch/root"
desktop-file-validate "$scratch/root/usr/share/applications/ostrel.desktop"
bin=$scratch/root/usr/bin
data=$scratch/root/usr/share/ostrel
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/ostrel" --version | head -1)
[ "$version" = "ostrel $(dpkg-deb -f "$deb" Version)" ] || fail "ostrel --version says: $version"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/ostrel" --help | grep -q '^Usage: ostrel' \
    || fail "ostrel --help"

check() {
    XDG_DATA_HOME=$scratch/home QT_QPA_PLATFORM=offscreen "$bin/ostrel" --check 2>/dev/null
}
expect() {
    grep -qxF "$1" <<<"$2" || fail "ostrel --check does not say \"$1\" but:
$2"
}
out=$(check) || fail "ostrel --check failed:
$out"
expect "help file: $data/ostrel.HLP: found" "$out"
expect "report definitions: $data: 17 of 17 found" "$out"
expect "register: $scratch/home/ostrel/ostrel.mdb: not there yet" "$out"
expect "main menu: opened: Ostrel      ( Maintenance / Calibration Database.)" "$out"
mkdir -p "$scratch/home/ostrel"
"$bin/ostrel-newdb" --demo "$scratch/home/ostrel" >/dev/null
out=$(check) || fail "ostrel --check with a register failed:
$out"
grep -qE "^register: $scratch/home/ostrel/ostrel.mdb: found, layout version [0-9]+$" <<<"$out" \
    || fail "the demo register is not found: $out"
[ ! -e "$bin/ostrel.mdb" ] || fail "a register was written beside the program"
# The reminders read the same register: exit 0, or 3 when something is overdue.
status=0
XDG_DATA_HOME=$scratch/home "$bin/ostrel-remind" --days 30 >/dev/null || status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 3 ] || fail "ostrel-remind gave exit status $status"

# Debian's own checks, less the tags written down as accepted (one per line, with the reason).
lintian --fail-on error,warning --suppress-tags-from-file packaging/lintian-accepted-tags "$deb"
echo "package-check: passed"
