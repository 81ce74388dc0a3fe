#!/usr/bin/env bash
# Builds the Debian package from build/, checks it with lintian (no error allowed), unpacks it
# into a scratch folder and starts the unpacked program on a virtual display against a fresh
# database, until its main window exists; then ends it as a logout would and expects exit code 0.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
say() { printf 'quelpo package test: %s\n' "$*"; }
fail() { printf 'quelpo package test: FAILED: %s\n' "$*" >&2; exit 1; }
# shellcheck source=virtual-display.sh
source "$here/scripts/virtual-display.sh"

cd "$here/build"
rm -f quelpo_*.deb
cpack -G DEB >/dev/null || fail "cpack could not build the package"
package=$(ls quelpo_*.deb)
say "$package, $(stat -c %s "$package") bytes"
lintian --fail-on error "$package" 2>/dev/null || fail "lintian reports errors in $package"

scratch=$(mktemp -d)
database=/tmp/quelpo-package-test-$$.fdb
cleanup() {
  [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  "$here/scripts/scratch-database.sh" drop "$database"
  rm -rf "$scratch"
}
trap cleanup EXIT
dpkg -x "$package" "$scratch"
[ -x "$scratch/usr/bin/quelpo" ] || fail "the package has no /usr/bin/quelpo"

"$here/scripts/scratch-database.sh" create "$database" "$scratch/usr/share/quelpo" \
  || fail "could not create the test database from the packaged schema"

start_virtual_display "$scratch" || fail "Xvfb did not start"
QUELPO_DATABASE="localhost/3050:$database" XDG_DATA_HOME="$scratch/data" \
  "$scratch/usr/bin/quelpo" &
program=$!
window=""
for _ in $(seq 1 300); do
  window=$(xdotool search --onlyvisible --name "Geração de Carne" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  kill -0 "$program" 2>/dev/null || fail "the unpacked program ended before its window appeared"
  sleep 0.1
done
[ -n "$window" ] || fail "the unpacked program's main window did not appear within 30 s"
kill -TERM "$program"
status=0
wait "$program" || status=$?
program=""
[ "$status" -eq 0 ] || fail "the unpacked program ended with exit code $status"
say "the unpacked program opened its main window and closed with exit code 0"
