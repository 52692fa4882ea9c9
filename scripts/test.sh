#!/usr/bin/env bash
# Sets everything up and runs every test: in a normal build, in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, and in a build of the
# core and quorvel-cli alone (no GUI, so no wx anywhere near the core); the
# threaded parts again under ThreadSanitizer;
# checks that the folders depend one way; builds, installs, runs and
# removes the Debian package; then fuzzes the project loader for 30
# seconds. Warnings in our own code are errors in all of them.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"

echo "== layering: folders depend one way" >&2
"$here/scripts/check_layers.sh"

echo "== normal build" >&2
"$here/scripts/build.sh" "$here/build" -DQUORVEL_BENCH=ON -DQUORVEL_WERROR=ON
(cd "$here/build" && ctest --output-on-failure -j"$(nproc)" --timeout 300)

echo "== core and quorvel-cli without the GUI" >&2
"$here/scripts/build.sh" "$here/build-nogui" -DQUORVEL_GUI=OFF -DQUORVEL_WERROR=ON
(cd "$here/build-nogui" && ctest --output-on-failure -j"$(nproc)" --timeout 300)

echo "== sanitizer build" >&2
"$here/scripts/build.sh" "$here/build-asan" -DQUORVEL_SANITIZE=ON -DQUORVEL_WERROR=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$here/build-asan" && ctest --output-on-failure -j"$(nproc)" --timeout 600)

echo "== ThreadSanitizer build of the core: the engine, Add's producer, concurrent loads" >&2
"$here/scripts/build.sh" "$here/build-tsan" -DQUORVEL_TSAN=ON -DQUORVEL_GUI=OFF -DQUORVEL_WERROR=ON
(cd "$here/build-tsan" && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --output-on-failure \
  -j"$(nproc)" --timeout 600 \
  -R '^(CountEngine|DriveEngine|ProduceAdd|WriteFile)\.|^ProjectFile\.ASecondProjectLoadsBesideTheFirst$|^Cli\.(CsvOfAFolderWithTotals|UpdateCountsAgainAndSavesInPrintedOrder|CompareWithAFolderOrAFile)$')

echo "== the Debian package" >&2
"$here/scripts/package_test.sh"

echo "== fuzzing the project loader" >&2
"$here/scripts/fuzz.sh" 30
echo "== all tests passed" >&2
