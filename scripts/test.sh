#!/usr/bin/env bash
# Sets everything up (with what the tests need), builds with warnings as errors, runs every test,
# and builds the Debian package and tries it; then builds the suite again with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer, with the fuzz targets, and runs it there too:
# any sanitizer report fails its test.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh" --for-tests
# Printing tests need the PDF queue; the rest can run without it.
"$here/scripts/start-cups.sh" || echo "quelpo test: CUPS could not be started; printing tests will fail" >&2

# Both builds go through ccache, so that a second run rebuilds only what changed.
"$here/scripts/build.sh" -DQUELPO_WARNINGS_AS_ERRORS=ON -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
(cd "$here/build" && ctest --output-on-failure -j 2 --timeout 900)
"$here/scripts/test-package.sh"

# Less optimisation and line tables only: the sanitizer build compiles in about the time of the
# normal one, and its reports still name file and line.
cmake -S "$here" -B "$here/build-asan" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
  -DQUELPO_SANITIZE=ON -DQUELPO_FUZZ=ON -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$here/build-asan" -j "$(nproc)"
(cd "$here/build-asan" && ctest --output-on-failure -j 2 --timeout 900)
