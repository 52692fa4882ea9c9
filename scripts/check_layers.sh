#!/usr/bin/env bash
# Checks that the folders depend one way:
#   app  ->  listview, addfiles, treemap and compare (GUI parts)  ->  display  ->  core
# where the core is model/, projectfile/ and the core parts of addfiles/,
# treemap/ and compare/,
# and cli/ uses the core alone. The core includes no wx header.
set -euo pipefail
cd "$(dirname "$0")/.."

gui_parts='addfiles/(ctr_file_dir|file_chooser|folder_file_dialog)\.|treemap/(map_canvas|map_window)\.|compare/(compare_list_ctrl|compare_window)\.'
core_files=$(git ls-files 'model/*' 'projectfile/*' 'treemap/*' 'compare/*' 'addfiles/*' 'cli/*' | grep -E '\.(h|cpp)$' | grep -vE "$gui_parts")
display_files=$(git ls-files 'display/*')
middle_files=$(git ls-files 'listview/*' | grep -E '\.(h|cpp)$'; git ls-files 'addfiles/*' 'treemap/*' 'compare/*' | grep -E "$gui_parts")

failed=0
# Lists lines of the files given that include what the pattern matches.
forbid() {
  local what="$1" pattern="$2"; shift 2
  local hits
  hits=$(grep -nE "^#include [<\"]($pattern)" "$@" || true)
  if [ -n "$hits" ]; then
    echo "check_layers: $what:" >&2
    echo "$hits" >&2
    failed=1
  fi
}

# shellcheck disable=SC2086
forbid "the core includes GUI code" "wx/|app/|listview/|display/|$gui_parts" $core_files
# shellcheck disable=SC2086
forbid "display/ includes a folder above it" "app/|listview/|$gui_parts" $display_files
# shellcheck disable=SC2086
forbid "listview/, the add dialogs, the map or the comparison window include app/" "app/" $middle_files
[ "$failed" -eq 0 ] || exit 1
echo "check_layers: ok" >&2
