#!/usr/bin/env bash
# Starts the program on a virtual display of its own, with a session bus and the accessibility
# bus, over a scratch database, and asks AT-SPI, as a screen reader would, for every focusable
# control without a name: on each of the main window's three tabs and in the booklet preview.
# Usage: run.sh PROGRAM SOURCE-FOLDER
set -euo pipefail
program=$1
source=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
fail() { printf 'accessibility: FAILED: %s\n' "$*" >&2; exit 1; }
# shellcheck source=../../scripts/virtual-display.sh
source "$source/scripts/virtual-display.sh"

database=/tmp/quelpo-accessibility-$$.fdb
scratch=$(mktemp -d)
cleanup() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
  "$source/scripts/scratch-database.sh" drop "$database"
  rm -rf "$scratch"
}
trap cleanup EXIT
"$source/scripts/scratch-database.sh" create "$database" "$source/db" \
  "INSERT INTO PARCELAS (IDCLIENTE, VALOR, \"DATA\", NPARCELAS, DESCRICAO) VALUES (1, 10, '2027-01-10', 1, 'A');" \
  || fail "could not create the scratch database"

start_virtual_display "$scratch" || fail "Xvfb did not start"
eval "$(dbus-launch --sh-syntax)"
export XDG_DATA_HOME=$scratch QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QUELPO_DATABASE="localhost/3050:$database"

"$program" &
pid=$!
find_window() {
  for _ in $(seq 1 300); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}
window=$(find_window "Geração de Carne") || fail "the main window did not appear"
sleep 1
status=0
# Debian's own Python, which has pyatspi.
check() { /usr/bin/python3 "$here/nameless_controls.py" Quelpo "$@" || status=1; }

main="Geração de Carne - by Brivana Raverodedu"
echo "generation tab:"; check "$main"
xdotool windowfocus "$window" key ctrl+Tab; sleep 0.5
echo "client tab:"; check "$main"
xdotool windowfocus "$window" key ctrl+Tab; sleep 0.5
echo "about tab:"; check "$main"
xdotool windowfocus "$window" key ctrl+Tab; sleep 0.5
# "Buscar Parcelas do Cliente", then "Imprime Carnê", where the generation tab puts them.
xdotool mousemove --window "$window" 528 96 click 1; sleep 0.5
xdotool mousemove --window "$window" 110 619 click 1
find_window "Visualizando impressão" >/dev/null || fail "the preview did not open"
sleep 1
echo "preview:"; check "Visualizando impressão"
exit $status
