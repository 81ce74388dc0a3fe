#!/usr/bin/env bash
# Starts a CUPS daemon with a PDF queue named PDF when none runs, for the printing tests.
set -euo pipefail
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  $sudo /usr/sbin/cupsd
  for _ in $(seq 1 100); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.1; done
fi
if ! lpstat -p PDF >/dev/null 2>&1; then
  $sudo lpadmin -p PDF -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -E
  $sudo lpadmin -p PDF -o pdftops-renderer-default=pdftocairo
  $sudo lpadmin -d PDF
fi
