#!/usr/bin/env bash
# Fuzzes the project loader: fuzz.sh SECONDS [RUNS]. Builds the libFuzzer
# target with clang, then runs it for SECONDS (or until RUNS inputs, when
# given) from the seeds in tests/fuzz/seeds. Inputs go up to 20,000 bytes,
# past the parser's token buffer. The fuzzer's exit status decides; its
# last lines are shown.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
runs="${2:--1}"
CXX=clang++ "$here/scripts/build.sh" "$here/build-fuzz" -DQUORVEL_FUZZ=ON -DQUORVEL_TESTS=OFF -DQUORVEL_GUI=OFF \
  -DQUORVEL_WERROR=ON >/dev/null
work="$(mktemp -d)"
mkdir -p "$work/corpus"
trap 'rm -rf "$work"' EXIT
status=0
"$here/build-fuzz/tests/fuzz/load_project_fuzz" -max_total_time="$seconds" -runs="$runs" -max_len=20000 \
  -timeout=10 -rss_limit_mb=2048 "$work/corpus" "$here/tests/fuzz/seeds" > "$work/log" 2>&1 || status=$?
grep -v '^error' "$work/log" | tail -n 4 >&2
if [ "$status" -ne 0 ]; then
  grep -v '^error' "$work/log" | tail -n 60 >&2
  echo "fuzz: the fuzzer exited with status $status" >&2
  exit 1
fi
