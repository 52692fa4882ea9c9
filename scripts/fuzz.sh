#!/usr/bin/env bash
# Fuzzes the project loader: fuzz.sh SECONDS [RUNS [WORKERS]]. Builds the
# libFuzzer target with clang, then runs it for SECONDS (0: no limit), or
# until RUNS inputs when given, from the seeds in tests/fuzz/seeds; with
# WORKERS above 1, that many workers run RUNS inputs each (the long offline
# run: fuzz.sh 0 1000000 2). Inputs go up to 20,000 bytes, past the parser's
# token buffer. The fuzzer's exit status decides; its last lines are shown.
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
mkdir -p "$work/corpus"
trap 'rm -rf "$work"' EXIT
status=0
parallel=()
[ "$workers" -le 1 ] || parallel=(-jobs="$workers" -workers="$workers")
(cd "$work" && "$here/build-fuzz/tests/fuzz/load_project_fuzz" "${parallel[@]}" -max_total_time="$seconds" \
  -runs="$runs" -max_len=20000 -timeout=30 -rss_limit_mb=2048 "$work/corpus" "$here/tests/fuzz/seeds") \
  > "$work/log" 2>&1 || status=$?
[ "$workers" -le 1 ] || cat "$work"/fuzz-*.log >> "$work/log"
grep -v '^error' "$work/log" | tail -n 4 >&2
if [ "$status" -ne 0 ]; then
  grep -v '^error' "$work/log" | tail -n 60 >&2
  echo "fuzz: the fuzzer exited with status $status" >&2
  exit 1
fi
