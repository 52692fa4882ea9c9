#!/usr/bin/env bash
# Sets everything up and runs every test twice: in a normal build and in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer; then fuzzes
# the project loader for 30 seconds.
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
echo "== fuzzing the project loader" >&2
CXX=clang++ "$here/scripts/build.sh" "$here/build-fuzz" -DQUORVEL_FUZZ=ON -DQUORVEL_TESTS=OFF -DQUORVEL_GUI=OFF
work="$(mktemp -d)"
if ! "$here/build-fuzz/tests/fuzz/load_project_fuzz" -max_total_time=30 -timeout=10 -rss_limit_mb=2048 \
     "$work" "$here/tests/fuzz/seeds" > "$work.log" 2>&1; then
  grep -v '^error' "$work.log" | tail -60 >&2
  exit 1
fi
grep -E '^Done [0-9]+ runs' "$work.log" >&2
rm -rf "$work" "$work.log"
echo "== all tests passed" >&2
