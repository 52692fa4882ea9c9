#!/usr/bin/env bash
# Runs the GUI suites that drive the real mouse and keyboard while four busy
# loops hold the machine, as a loaded CI machine would: they must wait for
# their windows rather than lose a click. gui_under_load.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
pids=()
stop_loops() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap stop_loops EXIT
for _ in 1 2 3 4; do
  ( while :; do :; done ) &
  pids+=($!)
done
NO_AT_BRIDGE=1 LSAN_OPTIONS="suppressions=$here/tests/gui/lsan.supp" \
  timeout 600 "$here/tests/gui/with_xvfb.sh" "$build/tests/gui/quorvel-gui-tests" \
  --gtest_filter='AddFiles.RealDialog*:LargeProject.TheChooserSaysAFolderIsMissing:LargeProject.ACustomFilter*:DailyUse.*'
