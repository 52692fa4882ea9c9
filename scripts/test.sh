#!/usr/bin/env bash
# Sets everything up and runs every test twice: in a normal build and in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"

echo "== normal build" >&2
"$here/scripts/build.sh" "$here/build" -DQUORVEL_BENCH=ON
(cd "$here/build" && ctest --output-on-failure -j"$(nproc)" --timeout 300)

echo "== sanitizer build" >&2
"$here/scripts/build.sh" "$here/build-asan" -DQUORVEL_SANITIZE=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$here/build-asan" && ctest --output-on-failure -j"$(nproc)" --timeout 600)
echo "== all tests passed" >&2
