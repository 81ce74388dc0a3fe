#!/usr/bin/env bash
# Sets everything up, builds, and opens Quelpo.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh" --target quelpo
exec "$here/build/src/quelpo"
