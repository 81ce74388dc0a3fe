#!/usr/bin/env bash
# Brings a Debian 12 machine to the state Quelpo needs: packages and locales here, then a running
# Firebird server on loopback, the program's credentials on it, and the booklet database through
# quelpo-setup-database (the same command the package installs).
# Idempotent: what is already in place is left as it is. Usage: scripts/setup.sh [--for-tests]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
for_tests=0
[ "${1:-}" = "--for-tests" ] && for_tests=1

say() { printf 'quelpo set-up: %s\n' "$*"; }
die() { printf 'quelpo set-up: ERROR: %s\n' "$*" >&2; exit 1; }

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || die "run as root or install sudo"
  sudo="sudo"
fi

state_dir=/var/lib/quelpo
server_marker=$state_dir/.firebird-installed-by-setup

# --- packages ---------------------------------------------------------------------------------
packages=(cmake g++ ninja-build pkg-config locales
          qt6-base-dev qt6-base-dev-tools libgl-dev
          firebird3.0-server firebird3.0-utils firebird-dev libfbclient2
          libcups2-dev fonts-liberation fonts-dejavu-core)
if [ $for_tests -eq 1 ]; then
  packages+=(xvfb xauth openbox xdotool x11-utils cups cups-client cups-bsd printer-driver-cups-pdf zbar-tools
             poppler-utils lintian at-spi2-core python3-pyatspi dbus-x11)
  # The sanitizer and fuzzing build: clang with libFuzzer, the symbolizer for readable reports,
  # and ccache shared by both builds.
  packages+=(clang libclang-rt-dev llvm ccache)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
server_was_installed=1
dpkg-query -W -f='${Status}' firebird3.0-server 2>/dev/null | grep -q "install ok installed" || server_was_installed=0
if [ ${#missing[@]} -gt 0 ]; then
  say "installing: ${missing[*]}"
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
$sudo mkdir -p "$state_dir"
if [ $server_was_installed -eq 0 ]; then
  # Remembered so that a later run knows this server's credentials are ours to set.
  $sudo touch "$server_marker"
fi

# --- locales ----------------------------------------------------------------------------------
for loc in pt_BR en_US; do
  if ! locale -a 2>/dev/null | grep -qi "^${loc}\.utf-\?8$"; then
    say "generating locale ${loc}.UTF-8"
    $sudo sed -i "s/^# *\(${loc}\.UTF-8 UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${loc}\.UTF-8 UTF-8" /etc/locale.gen || echo "${loc}.UTF-8 UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null
  fi
done

# --- server, credentials and database ------------------------------------------------------
exec "$here/scripts/quelpo-setup-database"
