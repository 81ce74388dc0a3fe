#!/usr/bin/env bash
# Brings a Debian 12 machine to the state Quelpo needs: packages, locales, a running Firebird
# server on loopback, the program's credentials on it, and the booklet database.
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
database=$state_dir/QUELPO.FDB
server_marker=$state_dir/.firebird-installed-by-setup
program_password=tiltmoons

# --- packages ---------------------------------------------------------------------------------
packages=(cmake g++ ninja-build pkg-config locales
          qt6-base-dev qt6-base-dev-tools libgl-dev
          firebird3.0-server firebird3.0-utils firebird-dev libfbclient2
          fonts-liberation fonts-dejavu-core)
if [ $for_tests -eq 1 ]; then
  packages+=(xvfb xauth cups cups-client cups-bsd printer-driver-cups-pdf zbar-tools poppler-utils)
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

# --- Firebird server --------------------------------------------------------------------------
listening() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }
started_here=0
if ! listening; then
  grep -q '^RemoteBindAddress *= *localhost' /etc/firebird/3.0/firebird.conf \
    || die "/etc/firebird/3.0/firebird.conf no longer binds the server to localhost; not starting it"
  say "starting the Firebird server (fbguard, loopback only)"
  $sudo mkdir -p /run/firebird3.0
  $sudo chown firebird:firebird /run/firebird3.0
  $sudo su -s /bin/sh firebird -c '/usr/sbin/fbguard -daemon -forever'
  for _ in $(seq 1 100); do listening && break; sleep 0.1; done
  listening || die "the Firebird server did not start listening on 127.0.0.1:3050"
  started_here=1
fi

# --- credentials ------------------------------------------------------------------------------
service_ok() { fbsvcmgr localhost/3050:service_mgr -user SYSDBA -password "$1" -info_server_version >/dev/null 2>&1; }
if ! service_ok "$program_password"; then
  package_password=$($sudo sed -n 's/^ISC_PASSWORD="\(.*\)"$/\1/p' /etc/firebird/3.0/SYSDBA.password 2>/dev/null || true)
  if { [ -f "$server_marker" ] || [ $started_here -eq 1 ]; } && [ -n "$package_password" ] && service_ok "$package_password"; then
    # A server this set-up installed or started, still on the password its package generated:
    # nobody has configured it, so it becomes the program's.
    fbsvcmgr localhost/3050:service_mgr -user SYSDBA -password "$package_password" \
      -action_modify_user -sec_username SYSDBA -sec_password "$program_password"
    $sudo sed -i "s/^ISC_PASSWORD=.*/ISC_PASSWORD=\"$program_password\"/" /etc/firebird/3.0/SYSDBA.password
    say "CHANGED: the SYSDBA password of the local Firebird server is now the program's;"
    say "         /etc/firebird/3.0/SYSDBA.password was updated to match."
  else
    die "the local Firebird server does not accept the program's SYSDBA login, and this set-up did not
install it, so it changes nothing there. Its administrator can either set SYSDBA's password to the
program's, or point Quelpo at another server with QUELPO_DATABASE (see README.md)."
  fi
fi

# --- the booklet database ---------------------------------------------------------------------
$sudo chown firebird:firebird "$state_dir"
$sudo chmod 0770 "$state_dir"
if [ -e "$database" ]; then
  say "database $database exists; left as it is"
else
  say "creating $database with a few sample clients"
  {
    echo "SET SQL DIALECT 3;"
    echo "CREATE DATABASE 'localhost/3050:$database' USER 'SYSDBA' PASSWORD '$program_password' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;"
    cat "$here/db/schema.sql" "$here/db/sample-clients.sql"
  } | isql-fb -q -b -ch UTF8 >/dev/null || die "could not create $database"
fi
say "ready"
