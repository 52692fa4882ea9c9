#!/usr/bin/env bash
# Sets everything up and runs every test: the layering check; a normal build
# (with the benchmarks, configured for /usr) whose tests run and from which
# the Debian package is made; the core and quorvel-cli compiled without the
# GUI (no wx anywhere near the core); every test again with
# AddressSanitizer and UndefinedBehaviorSanitizer; the threaded parts under
# ThreadSanitizer; the package checked (lintian among it); then the project
# loader and the function scanner fuzzed for 30 seconds each. The normal build is optimised (Release: the
# benchmarks and the package need it); the sanitizer builds are not
# (Debug), which compiles them several times faster. Warnings in our own code are errors in all
# of them. Each stage says how long it took.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
start=$SECONDS
stage() {
  echo "== $1 (at $((SECONDS - start)) s)" >&2
}
"$here/scripts/setup.sh"
jobs="$(nproc)"

# Runs ctest in the build folder $1 with the options after it. The GUI
# tests drive real windows (and some the real mouse and keyboard) under a
# window manager, which a loaded machine can keep from answering in time:
# when only GUI tests failed, they run once more, one at a time, and only a
# failure that repeats fails the stage. Any other failure fails at once.
run_ctest() {
  local dir="$1"; shift
  (cd "$dir" && ctest "$@") && return 0
  local failed="$dir/Testing/Temporary/LastTestsFailed.log"
  [ -s "$failed" ] || return 1
  if grep -v ':gui-' "$failed" | grep -q .; then
    return 1
  fi
  echo "== the GUI tests that failed, once more, one at a time: $(cut -d: -f2 "$failed" | tr '\n' ' ')" >&2
  (cd "$dir" && ctest --rerun-failed --output-on-failure -j1 --timeout 600)
}

stage "layering: folders depend one way"
"$here/scripts/check_layers.sh"

stage "normal build"
"$here/scripts/build.sh" "$here/build" -DQUORVEL_BENCH=ON -DQUORVEL_WERROR=ON -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
run_ctest "$here/build" --output-on-failure -j"$jobs" --timeout 300

stage "the GUI tests that use the real mouse and keyboard, on a machine held busy"
"$here/scripts/gui_under_load.sh" "$here/build"

stage "core and quorvel-cli without the GUI, compiled"
"$here/scripts/build.sh" "$here/build-nogui" -DQUORVEL_GUI=OFF -DQUORVEL_TESTS=OFF -DQUORVEL_WERROR=ON \
  -DCMAKE_BUILD_TYPE=Debug

stage "sanitizer build"
"$here/scripts/build.sh" "$here/build-asan" -DQUORVEL_SANITIZE=ON -DQUORVEL_WERROR=ON -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_ctest "$here/build-asan" --output-on-failure -j"$jobs" --timeout 600

stage "ThreadSanitizer build of the core: the engine, Add's producer, revisions counted, functions found, concurrent loads and writes"
"$here/scripts/build.sh" "$here/build-tsan" -DQUORVEL_TSAN=ON -DQUORVEL_GUI=OFF -DQUORVEL_WERROR=ON \
  -DCMAKE_BUILD_TYPE=Debug
(cd "$here/build-tsan" && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --output-on-failure \
  -j"$jobs" --timeout 600 \
  -R '^(CountEngine|DriveEngine|ProduceAdd|WriteFile|History|CliFunctions)\.|^CliGit\.(RevCountsWhatACheckoutCounts|HistoryOfARangeAndAList|RevFunctionsAreACheckoutsFunctions)$|^ProjectFile\.ASecondProjectLoadsBesideTheFirst$|^Cli\.(CsvOfAFolderWithTotals|UpdateCountsAgainAndSavesInPrintedOrder|CompareWithAFolderOrAFile)$')

stage "the Debian package"
"$here/scripts/package_test.sh" "$here/build"

stage "fuzzing the project loader and the function scanner"
"$here/scripts/fuzz.sh" 30
stage "all tests passed"
