#!/usr/bin/env bash
# Builds the repository of the gate's benchmark from one source tree: the
# tree as its first commit (tag base), then one commit that changes 10 of
# its C files (a function appended to each, half of them over a CCN limit of
# 15), checked out with a clean index; packed by `git gc` with its defaults.
# Every file is committed: the tree's own .gitignore files do not apply.
#   make_gate_repo.sh TREE OUT
set -euo pipefail
tree="$(realpath "$1")"; out="$(realpath -m "$2")"
rm -rf "$out"
mkdir -p "$out"
cp -a "$tree/." "$out/"
cd "$out"
export GIT_AUTHOR_NAME=bench GIT_AUTHOR_EMAIL=bench@example.org GIT_COMMITTER_NAME=bench
export GIT_COMMITTER_EMAIL=bench@example.org GIT_CONFIG_NOSYSTEM=1
git init -q -b main
git config gc.auto 0
git add -A --force
git commit -q -m "the tree"
git tag base
# Ten files spread over the tree, in a fixed order.
find . -path ./.git -prune -o -type f -name '*.c' -print | LC_ALL=C sort | awk 'NR % 2000 == 1' | head -10 \
  > ../gate-files.txt
i=0
while IFS= read -r f; do
  i=$((i + 1))
  {
    echo
    echo "int gate_bench_$i(int a, int b)"
    echo "{"
    for ((k = 0; k < (i % 2 == 0 ? 20 : 5); k++)); do
      echo "	if (a > $k && b < $k) a += b;"
    done
    echo "	return a;"
    echo "}"
  } >> "$f"
done < ../gate-files.txt
git add -A --force
git commit -q -m "ten files changed"
git config --unset gc.auto
git gc -q
rm -f ../gate-files.txt
