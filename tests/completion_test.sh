#!/usr/bin/env bash
# bash completion of quorvel-cli: names with blanks complete whole, with
# the quoting bash gives its own file names; option values as listed.
# completion_test.sh COMPLETION_FILE
set -u
source "$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch "my proj.qvp" "my other.qvp" "notes.txt" "map one.svg"
mkdir "my dir"
failed=0

# Completes the words given (the last one the word being completed).
complete_words() {
  COMP_WORDS=(quorvel-cli "$@")
  COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
  _quorvel_cli
  printf '%s\n' "${COMPREPLY[@]}" | sort
}

expect() {
  local label="$1" got="$2" want="$3"
  if [ "$got" != "$want" ]; then
    printf 'completion_test: %s\n  got:  %s\n  want: %s\n' "$label" "$got" "$want" >&2
    failed=1
  fi
}

expect "--open my" "$(complete_words --open my)" "$(printf '%s\n' "my dir" "my other.qvp" "my proj.qvp")"
expect "--map m" "$(complete_words --map m)" "$(printf '%s\n' "map one.svg" "my dir")"
expect "a path" "$(complete_words no)" "notes.txt"
expect "--format" "$(complete_words --format c)" "csv"
expect "an option" "$(complete_words --chan)" "--changed"
complete -p quorvel-cli | grep -q -- '-o filenames' || { echo "completion_test: names are not quoted" >&2; failed=1; }
[ "$failed" -eq 0 ] && echo "completion_test: passed"
exit "$failed"
