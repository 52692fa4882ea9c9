#!/usr/bin/env bash
# Checks that the folders depend one way: check_layers.sh [ROOT]. A file's
# layer is its folder, and each folder may include only itself and the
# folders below it in this table (what its CMake library may see, so the
# build refuses the same includes; this check tells them before a build):
#   model  <-  functions  <-  engine, report, treemap  <-  projectfile,
#   addfiles, compare  <-  startup, gitrev  <-  counting  <-  history, hotspots  <-  htmlreport  <-  cli
# and the desktop program above the whole core: gui/common  <-  gui/list and
# the feature folders of gui/  <-  gui/app. Only gui/ includes wx headers.
# Reads the source tree itself, so it needs no git.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

core="model functions engine report treemap projectfile addfiles compare startup gitrev counting history hotspots htmlreport session"
features="gui/addfiles gui/treemap gui/compare gui/history gui/functions gui/hotspots gui/list"
declare -A allowed=(
  [model]=""
  [functions]="model"
  [engine]="functions model"
  [report]="functions model"
  [treemap]="functions model"
  [projectfile]="report functions model"
  [addfiles]="engine functions model"
  [compare]="report functions model"
  [startup]="addfiles engine functions model"
  [gitrev]="addfiles engine functions model"
  [counting]="gitrev addfiles engine functions model"
  [history]="counting gitrev addfiles engine treemap report functions model"
  [hotspots]="counting gitrev addfiles engine report functions model"
  [htmlreport]="history hotspots counting gitrev addfiles engine compare treemap report functions model"
  [session]="history hotspots counting gitrev addfiles engine treemap report functions model"
  [cli]="$core"
  [gui/common]="$core"
  [gui/app]="$core gui/common $features resources"
)
for feature in $features; do allowed[$feature]="$core gui/common"; done

failed=0
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  files=$(find "$folder" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.in' \) | sort)
  [ -n "$files" ] || continue
  # shellcheck disable=SC2086
  includes=$(grep -nHE '^#include "[a-z_]+/' $files || true)
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    target=$(echo "$hit" | sed -E 's/^[^:]+:[0-9]+:#include "//; s/"$//')
    dir=$(dirname "$target")
    ok=0
    for may in "$folder" ${allowed[$folder]}; do
      [ "$dir" = "$may" ] && ok=1
    done
    if [ "$ok" -eq 0 ]; then
      echo "check_layers: $folder/ may not include $dir/: $hit" >&2
      failed=1
    fi
  done <<< "$includes"
  if [[ "$folder" != gui/* ]]; then
    # shellcheck disable=SC2086
    wx=$(grep -nHE '^#include <wx/' $files || true)
    if [ -n "$wx" ]; then
      echo "check_layers: the core includes wx headers:" >&2
      echo "$wx" >&2
      failed=1
    fi
  fi
done
# A folder of code the table does not know has no place in the layers.
for folder in $(find . -path ./build -prune -o -path './build-*' -prune -o -path ./bench -prune -o -path ./tests -prune \
                  -o -path ./.git -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%h\n' | sed 's|^\./||' | sort -u); do
  if [ -z "${allowed[$folder]+known}" ]; then
    echo "check_layers: $folder/ is in no layer" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "check_layers: ok" >&2
