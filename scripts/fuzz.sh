#!/usr/bin/env bash
# Fuzzes the project loader and the function scanner: fuzz.sh SECONDS [RUNS
# [WORKERS]]. Builds the libFuzzer targets with clang, then runs each for
# SECONDS (0: no limit), or until RUNS inputs when given, from its seeds
# (tests/fuzz/seeds; tests/fuzz/function_seeds and tests/data/cogc); with WORKERS above 1, that
# many workers run RUNS inputs each (the long offline run: fuzz.sh 0 1000000
# 2). Inputs go up to 20,000 bytes, past the parser's token buffer and the
# scanner's longest head; the scanner runs a second time with libFuzzer's
# length control off, so that long inputs are tried from the start. The
# fuzzers' exit status decides; their last lines are shown.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
runs="${2:--1}"
workers="${3:-1}"
# -O1 with line tables: libFuzzer's usual trade of speed against a quick
# build, with file and line in every report.
CXX=clang++ "$here/scripts/build.sh" "$here/build-fuzz" -DQUORVEL_FUZZ=ON -DQUORVEL_TESTS=OFF -DQUORVEL_GUI=OFF \
  -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -gline-tables-only -DNDEBUG" \
  -DQUORVEL_WERROR=ON >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
parallel=()
[ "$workers" -le 1 ] || parallel=(-jobs="$workers" -workers="$workers")
# Runs one target from its seed folders: fuzz_target NAME [OPTION...] -- SEEDS...
fuzz_target() {
  local name="$1" status=0 options=()
  shift
  while [ "$1" != "--" ]; do options+=("$1"); shift; done
  shift
  mkdir -p "$work/$name/corpus"
  (cd "$work/$name" && "$here/build-fuzz/tests/fuzz/$name" "${parallel[@]}" -max_total_time="$seconds" \
    -runs="$runs" -max_len=20000 -timeout=30 -rss_limit_mb=2048 "${options[@]}" "$work/$name/corpus" "$@") \
    > "$work/$name/log" 2>&1 || status=$?
  [ "$workers" -le 1 ] || cat "$work/$name"/fuzz-*.log >> "$work/$name/log"
  echo "fuzz: $name" >&2
  grep -v '^error' "$work/$name/log" | tail -n 4 >&2
  if [ "$status" -ne 0 ]; then
    grep -v '^error' "$work/$name/log" | tail -n 60 >&2
    echo "fuzz: $name exited with status $status" >&2
    exit 1
  fi
}
# The scanner's seeds include the cases of cognitive complexity.
function_seeds=("$here/tests/fuzz/function_seeds" "$here/tests/data/cogc")
fuzz_target load_project_fuzz -- "$here/tests/fuzz/seeds"
fuzz_target scan_functions_fuzz -- "${function_seeds[@]}"
fuzz_target scan_functions_fuzz -len_control=0 -- "${function_seeds[@]}"
