#!/usr/bin/env bash
# Builds the repository of the history benchmarks from two trees of one
# project: OLD as the first commit (tag v6.1), then COMMITS commits that each
# bring the newer versions of a slice of about 1.5% of the files common to
# both, then NEW whole (tag v6.12); packed by `git gc` with its defaults.
# Every file is committed: the trees' own .gitignore files do not apply.
#   make_history_repo.sh OLD NEW OUT [COMMITS]
set -euo pipefail
old="$(realpath "$1")"; new="$(realpath "$2")"; out="$(realpath -m "$3")"; commits="${4:-50}"
rm -rf "$out"
mkdir -p "$out"
cp -a "$old/." "$out/"
cd "$out"
export GIT_AUTHOR_NAME=bench GIT_AUTHOR_EMAIL=bench@example.org GIT_COMMITTER_NAME=bench
export GIT_COMMITTER_EMAIL=bench@example.org GIT_CONFIG_NOSYSTEM=1
day=0
commit() {
  day=$((day + 1))
  GIT_AUTHOR_DATE="$((1670000000 + day * 86400)) +0000" GIT_COMMITTER_DATE="$((1670000000 + day * 86400)) +0000" \
    git commit -q -m "$1"
}
git init -q -b main
# No automatic packing between the commits: one `git gc` at the end packs it
# all with the defaults.
git config gc.auto 0
git add -A --force
commit "the older tree"
git tag v6.1
# The files both trees hold, in a fixed order, cut into slices.
(cd "$new" && find . -type f ! -path './.git/*' | LC_ALL=C sort) > ../history-new-files.txt
comm -12 <(find . -type f ! -path './.git/*' | LC_ALL=C sort) ../history-new-files.txt > ../history-common.txt
total=$(wc -l < ../history-common.txt)
slice=$((total * 15 / 1000 + 1))
for ((i = 0; i < commits; i++)); do
  # Every 97th file from a different start spreads a slice over the tree.
  awk -v start="$i" -v want="$slice" 'NR % 97 == start % 97 && picked < want { print; picked++ }' \
    ../history-common.txt | while IFS= read -r f; do cp "$new/$f" "$f"; done
  git add -A --force
  commit "newer versions, slice $i"
done
rsync -a --delete --exclude=.git "$new/" ./
git add -A --force
commit "the newer tree"
git tag v6.12
git config --unset gc.auto
git gc -q
rm -f ../history-new-files.txt ../history-common.txt
