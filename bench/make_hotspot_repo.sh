#!/usr/bin/env bash
# Builds the repository of the hotspots benchmark from two versions of one
# source tree: OLD as the first commit (tag base), then COMMITS commits by
# seven authors in turn, each swapping 5 of the files that differ between
# the versions to their other version (so every commit changes code a real
# change would: hunks inside functions, lines added and removed); packed by
# `git gc` with its defaults.
#   make_hotspot_repo.sh OLD NEW OUT [COMMITS]
set -euo pipefail
old="$(realpath "$1")"; new="$(realpath "$2")"; out="$(realpath -m "$3")"; commits="${4:-1000}"
rm -rf "$out"
mkdir -p "$out"
cp -a "$old/." "$out/"
cd "$out"
export GIT_COMMITTER_NAME=bench GIT_COMMITTER_EMAIL=bench@example.org GIT_CONFIG_NOSYSTEM=1
git init -q -b main
git config gc.auto 0
git add -A --force
GIT_AUTHOR_NAME=a0 GIT_AUTHOR_EMAIL=a0@example.org GIT_AUTHOR_DATE="1600000000 +0000" \
  GIT_COMMITTER_DATE="1600000000 +0000" git commit -q -m "the older tree"
git tag base
# The C files both versions hold and that differ, in a fixed order.
(cd "$old" && find . -type f -name '*.c' | LC_ALL=C sort) > ../hotspot-old.txt
(cd "$new" && find . -type f -name '*.c' | LC_ALL=C sort) > ../hotspot-new.txt
comm -12 ../hotspot-old.txt ../hotspot-new.txt | while IFS= read -r f; do
  cmp -s "$old/$f" "$new/$f" || echo "$f"
done > ../hotspot-differ.txt
total=$(wc -l < ../hotspot-differ.txt)
for ((i = 1; i <= commits; i++)); do
  # Five files a commit, a few of them often (the hotspots), the rest spread.
  for k in 0 1 2 3 4; do
    if [ "$k" -lt 2 ]; then n=$(( (i * 7 + k) % 23 + 1 )); else n=$(( (i * 37 + k * 101) % total + 1 )); fi
    f=$(sed -n "${n}p" ../hotspot-differ.txt)
    if cmp -s "$f" "$old/$f"; then cp "$new/$f" "$f"; else cp "$old/$f" "$f"; fi
  done
  a=$((i % 7))
  when="$((1600000000 + i * 3600)) +0000"
  git add -A --force
  GIT_AUTHOR_NAME="a$a" GIT_AUTHOR_EMAIL="a$a@example.org" GIT_AUTHOR_DATE="$when" GIT_COMMITTER_DATE="$when" \
    git commit -q --allow-empty -m "change $i"
done
git config --unset gc.auto
git gc -q
rm -f ../hotspot-old.txt ../hotspot-new.txt ../hotspot-differ.txt
