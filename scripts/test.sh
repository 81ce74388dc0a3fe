#!/usr/bin/env bash
# Sets everything up (with what the tests need), builds with warnings as errors, runs every test,
# then builds the Debian package and tries it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh" --for-tests
# Printing tests need the PDF queue; the rest can run without it.
"$here/scripts/start-cups.sh" || echo "quelpo test: CUPS could not be started; printing tests will fail" >&2
"$here/scripts/build.sh" -DQUELPO_WARNINGS_AS_ERRORS=ON
(cd "$here/build" && ctest --output-on-failure -j 2 --timeout 900)
"$here/scripts/test-package.sh"
