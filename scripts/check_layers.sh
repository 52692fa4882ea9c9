#!/usr/bin/env bash
# Checks that the folders depend one way. A file's layer is its path:
#   app/  ->  listview/ and */gui/  ->  gui_common/  ->  the core (every other folder)
# Nothing outside app/, listview/, gui_common/ and */gui/ includes a wx
# header or a file of those folders; gui_common/ includes nothing of the
# folders above it; listview/ and */gui/ include nothing of app/. Inside the
# core, model/ includes no other folder, functions/ only model/, and engine/
# and report/ only model/ and functions/.
# Reads the source tree itself, so it needs no git.
set -euo pipefail
cd "$(dirname "$0")/.."

sources=$(find . -path './build*' -prune -o -path ./bench/corpus -prune -o -path ./.git -prune -o \
               -type f \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | sort)
gui='^(app|listview|gui_common)/|^[a-z_]+/gui/'
core_files=$(echo "$sources" | grep -vE "$gui" | grep -vE '^(tests|bench)/' || true)
common_files=$(echo "$sources" | grep -E '^gui_common/' || true)
middle_files=$(echo "$sources" | grep -E '^listview/|^[a-z_]+/gui/' | grep -vE '^(tests|bench)/' || true)

failed=0
# Lists lines of the files given that include what the pattern matches.
forbid() {
  local what="$1" pattern="$2"; shift 2
  [ "$#" -gt 0 ] || return 0
  local hits
  hits=$(grep -nE "^#include [<\"]($pattern)" "$@" || true)
  if [ -n "$hits" ]; then
    echo "check_layers: $what:" >&2
    echo "$hits" >&2
    failed=1
  fi
}

# shellcheck disable=SC2086
forbid "the core includes GUI code" 'wx/|app/|listview/|gui_common/|[a-z_]+/gui/' $core_files
# shellcheck disable=SC2086
forbid "gui_common/ includes a folder above it" 'app/|listview/|[a-z_]+/gui/' $common_files
# shellcheck disable=SC2086
forbid "listview/ or a gui/ folder includes app/" 'app/' $middle_files
# shellcheck disable=SC2086
forbid "model/ includes a folder above it" '(functions|engine|report|projectfile|addfiles|treemap|compare|gitrev|history|startup|cli)/' \
  $(echo "$sources" | grep -E '^model/' || true)
# shellcheck disable=SC2086
forbid "functions/ includes a folder above it" '(engine|report|projectfile|addfiles|treemap|compare|gitrev|history|startup|cli)/' \
  $(echo "$sources" | grep -E '^functions/' | grep -vE '^functions/gui/' || true)
# shellcheck disable=SC2086
forbid "engine/ or report/ includes a folder above it" '(projectfile|addfiles|treemap|compare|gitrev|history|startup|cli)/' \
  $(echo "$sources" | grep -E '^(engine|report)/' || true)
[ "$failed" -eq 0 ] || exit 1
echo "check_layers: ok" >&2
