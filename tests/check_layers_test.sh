#!/bin/sh
# The layering check on a small tree of its own: includes that run down
# pass; an include of a folder above (treemap/ of cli/, compare/ of
# history/), a wx header in the core and a folder in no layer are each
# named, and fail it.
set -u
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/model" "$work/treemap" "$work/compare" "$work/gui/common"
printf '#include "model/a.h"\n' > "$work/model/a.cpp"
printf '#include "model/a.h"\n#include "functions/f.h"\n' > "$work/treemap/map.cpp"
printf '#include <wx/wx.h>\n#include "compare/c.h"\n' > "$work/gui/common/w.cpp"
"$check" "$work" 2>"$work/err" || { echo "a tree that runs down was refused:"; cat "$work/err"; exit 1; }

printf '#include "cli/cli_options.h"\n' > "$work/treemap/bad.cpp"
printf '#include "history/history_rows.h"\n' > "$work/compare/bad.h"
printf '#include <wx/string.h>\n' > "$work/model/bad.cpp"
mkdir -p "$work/stray" && printf 'int x;\n' > "$work/stray/s.cpp"
if "$check" "$work" 2>"$work/err"; then echo "wrong includes were let through"; exit 1; fi
for expected in "treemap/ may not include cli/" "compare/ may not include history/" "the core includes wx headers" \
                "stray/ is in no layer"; do
  grep -qF "$expected" "$work/err" || { echo "not named: $expected"; cat "$work/err"; exit 1; }
done
echo "check_layers test passed"
