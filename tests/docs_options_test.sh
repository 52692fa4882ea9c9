#!/usr/bin/env bash
# The options of quorvel-cli are told alike in its usage (--help), its
# manual page, docs/command-line.md's table and the bash completion: each
# lists every long option, and none lists one the others do not.
# docs_options_test.sh QUORVEL_CLI SOURCE_DIR
set -u
cli="$1"; src="$2"
options_of() { grep -o -- '--[a-z][a-z-]*[a-z]' | sort -u; }
usage="$("$cli" --help | options_of)"
manual="$(sed 's/\\-/-/g' "$src/desktop/quorvel-cli.1" | options_of)"
table="$(grep '^| `--' "$src/docs/command-line.md" | cut -d'|' -f2 | options_of)"
completion="$(grep -- 'compgen -W "--' "$src/desktop/quorvel-cli.bash-completion" | options_of)"
failed=0
for name in manual table completion; do
  if [ "${!name}" != "$usage" ]; then
    echo "docs_options_test: the $name's options differ from --help's:" >&2
    diff <(echo "$usage") <(echo "${!name}") >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "docs_options_test: $(echo "$usage" | wc -l) options told alike in four places"
exit "$failed"
