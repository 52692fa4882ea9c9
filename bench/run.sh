#!/usr/bin/env bash
# Benchmarks on a real source tree: the Linux kernel from Debian's
# linux-source package (55,421 *.c/*.h files, about 1.2 GB).
#   1. the fast counter against the plain state machine on every file
#      (a differential test), and both counters' speed on the text in memory;
#   2. inserting and sorting 100,000 paths, saving and loading them, and
#      sorting a project of 100,000 entries written to hurt;
#   3. the GUI's Add of the tree;
#   4. quorvel-cli's peak memory in every format, and quorvel-cli --format
#      csv against `xargs wc -l` on the same files, side by side, page cache
#      warm and then dropped before each run (root only);
#   5. comparing the tree with Linux 6.12 (Debian's linux-source-6.12): the
#      core's comparison and its sorts, and quorvel-cli --compare of the two
#      saved projects against opening and printing both;
#   6. a million files (18 hard-linked copies of the tree): quorvel-cli's
#      peak memory counting them, opening their project in every format and
#      comparing it with one that has nothing in common; and project files
#      thousands of folders deep (bench/make_deep_project.py);
#   7. history from git (bench/make_history_repo.sh): --rev of a revision against
#      counting its checkout, --history over 52 revisions, their peak memory;
#   8. functions: the scanner's speed on one core over kernel/ mm/ fs/ext4/ lib/
#      and on inputs made to hurt it, its agreement with pmccabe there, CogC beside clang-tidy
#      (bench/cogc_agreement.py), and quorvel-cli --functions on the
#      whole tree against a plain count, time and peak memory;
#   8b. the gate (bench/make_gate_repo.sh): --warn-ccn 15 --compare git:base of
#      a repository of the tree with one commit changing 10 files, against a
#      plain count of the same tree, the full read of both sides and git status;
#   8c. hotspots (bench/make_hotspot_repo.sh): 1,000 commits over kernel/ mm/ lib/,
#      --hotspots per file and per function against git log --numstat, and
#      per function against git log -L (bench/hotspot_agreement.py);
#   9. the report page of the whole tree: its size, the time to write it, and
#      in headless Chromium the time until its tables and its map are drawn
#      and a sort by LOC (the page's own #selftest).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
for p in linux-source-6.1 linux-source-6.12 time xz-utils rsync pmccabe; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || {
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$p" >/dev/null; }
done

corpus="$here/bench/corpus"
if [ ! -d "$corpus/tree" ]; then
  mkdir -p "$corpus/tree"
  tar -xf /usr/src/linux-source-6.1.tar.xz -C "$corpus/tree"
fi
if [ ! -d "$corpus/compare" ]; then
  mkdir -p "$corpus/compare"
  tar -xf /usr/src/linux-source-6.12.tar.xz -C "$corpus/compare"
fi
tree="$corpus/tree/linux-source-6.1"
newer="$corpus/compare/linux-source-6.12"
find "$tree" -name '.*' -prune -o -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print > "$corpus/files.txt"
echo "corpus: $tree, $(wc -l < "$corpus/files.txt") files"

build="$here/build-bench"
"$here/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BENCH=ON >/dev/null

echo "== differential test on every corpus file"
QUORVEL_CORPUS="$corpus/files.txt" "$build/tests/quorvel-core-tests" --gtest_filter='*OnCorpus*' | tail -3

echo "== counter speed on the corpus text in memory (one core)"
QUORVEL_CORPUS="$corpus/files.txt" "$build/bench/quorvel-bench" --benchmark_filter=CounterFeed

echo "== inserting and sorting 100,000 paths; saving and loading 100,000 entries"
"$build/bench/quorvel-bench" --benchmark_filter='Insert|Save|Load|Hostile'

echo "== Stop during an Add's walk of 200,000 files that match nothing, against the whole walk"
"$build/bench/quorvel-bench" --benchmark_filter='NonMatching'

echo "== the project map of the tree: layout, and --map against --format csv alone"
"$build/quorvel-cli" --save "$corpus/tree.qvp" "$tree" > /dev/null
QUORVEL_MAP_PROJECT="$corpus/tree.qvp" "$build/bench/quorvel-bench" --benchmark_filter='LayoutProjectMap|FilterRows'
for round in 1 2 3; do
  /usr/bin/time -f "--format csv:           %e s" "$build/quorvel-cli" --format csv "$tree" > /dev/null
  /usr/bin/time -f "--format csv --map:     %e s" "$build/quorvel-cli" --format csv --map "$corpus/map.svg" "$tree" > /dev/null
done
ls -l "$corpus/map.svg"

echo "== functions: the scanner on one core over kernel/ mm/ fs/ext4/ lib/, the counter with and without it"
(cd "$tree" && find kernel mm fs/ext4 lib -name '*.[ch]' -printf "$tree/%p\n") > "$corpus/function-files.txt"
QUORVEL_FUNCTION_CORPUS="$corpus/function-files.txt" "$build/bench/quorvel-bench" --benchmark_filter='FunctionScanner|FunctionCount'
echo "== functions: inputs made to hurt the scanner as files, quorvel-cli --function-summary (targets: a third of"
echo "   FunctionScanner's speed above, which FunctionScanner/hostile shows in memory; 64 MB plus twice the file)"
python3 "$here/bench/make_hostile_sources.py" "$corpus/hostile"
for file in "$corpus"/hostile/*; do
  size=$(stat -c %s "$file")
  /usr/bin/time -f "%e %M" "$build/quorvel-cli" --function-summary --format csv "$file" 2>&1 >/dev/null | tail -n 1 |
    awk -v f="$(basename "$file")" -v s="$size" '{ printf "%s: %.1f MB in %.2f s, peak %.0f MB (bound %.0f MB)\n", f, s / 1e6, $1, $2 / 1024, 64 + 2 * s / 1048576 }'
done
echo "== functions: agreement with pmccabe on the same folders (targets: 99% found, CCN 99.5%, CCN_Modified 99%)"
python3 "$here/bench/pmccabe_agreement.py" "$build/quorvel-cli" "$tree" kernel mm fs/ext4 lib --show 10
# Cognitive complexity beside clang-tidy on code that builds without
# configuration: the kernel's host programs in C, googletest's sources in C++.
echo "== functions: CogC beside clang-tidy's check (targets: 99% found; CogC equal on 97% in C, 95% in C++)"
(cd "$tree/scripts" && python3 "$here/bench/cogc_agreement.py" "$build/quorvel-cli" --show 10 -- \
  asn1_compiler.c basic/fixdep.c bin2c.c dtc/*.c genksyms/genksyms.c kallsyms.c kconfig/conf.c kconfig/confdata.c \
  kconfig/expr.c kconfig/menu.c kconfig/preprocess.c kconfig/symbol.c kconfig/util.c mod/file2alias.c mod/modpost.c \
  mod/sumversion.c sorttable.c unifdef.c dtc/libfdt/*.c -- -Idtc/libfdt -Idtc -Ikconfig -I../include -I../tools/include)
gtest=/usr/src/googletest
python3 "$here/bench/cogc_agreement.py" "$build/quorvel-cli" --show 10 -- "$gtest"/googletest/src/gtest-*.cc \
  "$gtest"/googletest/src/gtest.cc "$gtest"/googlemock/src/gmock-*.cc -- -std=c++17 -I"$gtest"/googletest/include \
  -I"$gtest"/googletest -I"$gtest"/googlemock/include -I"$gtest"/googlemock
echo "== functions: quorvel-cli --functions on the whole tree against --format csv (targets: 2x the time; 64 bytes a function and its name of memory above)"
"$build/quorvel-cli" --functions --format csv "$tree" > "$corpus/functions.csv"
echo "$(($(wc -l < "$corpus/functions.csv") - 1)) functions, names $(tail -n +2 "$corpus/functions.csv" | cut -d, -f4 | tr -d '\n' | wc -c) bytes"
for round in 1 2 3; do
  /usr/bin/time -f "--format csv:             %e s, peak %M KB" "$build/quorvel-cli" --format csv "$tree" > /dev/null
  /usr/bin/time -f "--functions --format csv: %e s, peak %M KB" "$build/quorvel-cli" --functions --format csv "$tree" > /dev/null
  /usr/bin/time -f "--warn-ccn 15 (no rows):  %e s, peak %M KB" "$build/quorvel-cli" --warn-ccn 15 "$tree" > /dev/null || true
done

echo "== functions: the Functions window on the whole tree (targets: open within 2x quorvel-cli --functions, sorts under 1 s, 400 MB above the main window)"
"$build/quorvel-cli" --save "$corpus/tree.qvp" "$tree" > /dev/null
xvfb-run -a -s "-screen 0 1600x1000x24" "$build/bench/gui_functions_bench" "$corpus/tree.qvp"

echo "== the Add command of the GUI on the tree, under Xvfb"
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/gui_add_bench" "$tree"

echo "== quorvel-cli peak memory in every format"
for format in table csv json; do
  /usr/bin/time -f "quorvel-cli --format $format: %e s, peak %M KB" "$build/quorvel-cli" --format "$format" "$tree" > /dev/null
done

echo "== quorvel-cli against wc -l, page cache warm"
tr '\n' '\0' < "$corpus/files.txt" | xargs -0 cat > /dev/null
for round in 1 2 3 4 5; do
  /usr/bin/time -f "wc -l:       %e s, peak %M KB" \
    sh -c "tr '\n' '\0' < '$corpus/files.txt' | xargs -0 wc -l > /dev/null"
  /usr/bin/time -f "quorvel-cli: %e s, peak %M KB" \
    "$build/quorvel-cli" --format csv "$tree" > /dev/null
done

echo "== quorvel-cli against wc -l, page cache dropped before each run"
for round in 1 2 3; do
  sync && echo 3 > /proc/sys/vm/drop_caches
  /usr/bin/time -f "wc -l, cold:       %e s" \
    sh -c "tr '\n' '\0' < '$corpus/files.txt' | xargs -0 wc -l > /dev/null"
  sync && echo 3 > /proc/sys/vm/drop_caches
  /usr/bin/time -f "quorvel-cli, cold: %e s" "$build/quorvel-cli" --format csv "$tree" > /dev/null
done

echo "== comparing the tree with Linux 6.12: the core, and quorvel-cli --compare against opening and printing both"
"$build/quorvel-cli" --save "$corpus/newer.qvp" "$newer" > /dev/null
QUORVEL_COMPARE_OLD="$corpus/tree.qvp" QUORVEL_COMPARE_NEW="$corpus/newer.qvp" \
  "$build/bench/quorvel-bench" --benchmark_filter='CompareProjects|SortCompareRows'
for round in 1 2 3; do
  /usr/bin/time -f "--open 6.1 --format csv:                  %e s" "$build/quorvel-cli" --open "$corpus/tree.qvp" --format csv > /dev/null
  /usr/bin/time -f "--open 6.12 --format csv:                 %e s" "$build/quorvel-cli" --open "$corpus/newer.qvp" --format csv > /dev/null
  /usr/bin/time -f "--open 6.12 --compare 6.1 --format csv:   %e s, peak %M KB" "$build/quorvel-cli" --open "$corpus/newer.qvp" \
    --compare "$corpus/tree.qvp" --format csv > /dev/null
done
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/gui_compare_bench" "$corpus/tree.qvp" "$corpus/newer.qvp"

echo "== a million files: 18 hard-linked copies of the tree (no extra disk), peak memory and time"
million="$corpus/million"
mkdir -p "$million"
for i in $(seq -w 1 18); do [ -d "$million/copy$i" ] || cp -al "$tree" "$million/copy$i"; done
/usr/bin/time -f "quorvel-cli --format csv of a million files: %e s, peak %M KB" \
  "$build/quorvel-cli" --format csv "$million" > "$corpus/million.csv"
"$build/quorvel-cli" --save "$corpus/million.qvp" "$million" > /dev/null
for format in table csv json; do
  /usr/bin/time -f "--open of its project, --format $format: %e s, peak %M KB" \
    "$build/quorvel-cli" --open "$corpus/million.qvp" --format "$format" > /dev/null
done
# Loaded, sorted by name and saved again, the project is the same bytes.
"$build/quorvel-cli" --open "$corpus/million.qvp" --save "$corpus/million-again.qvp" > /dev/null
cmp "$corpus/million.qvp" "$corpus/million-again.qvp" && echo "a million entries loaded, sorted and saved: the same bytes"
# Nothing in common: every relative name of the second differs.
sed 's/copy/kopy/g' "$corpus/million.qvp" > "$corpus/million-other.qvp"
/usr/bin/time -f "--compare of two such projects with nothing in common: %e s, peak %M KB" \
  "$build/quorvel-cli" --open "$corpus/million-other.qvp" --compare "$corpus/million.qvp" --format csv > /dev/null
xvfb-run -a -s "-screen 0 1600x1000x24" "$build/bench/gui_large_bench" "$corpus/million.qvp"
tr '\n' '\0' < "$corpus/files.txt" | xargs -0 cat > /dev/null
for round in 1 2 3; do
  /usr/bin/time -f "wc -l of the tree:       %e s" sh -c "tr '\n' '\0' < '$corpus/files.txt' | xargs -0 wc -l > /dev/null"
  /usr/bin/time -f "quorvel-cli of the tree: %e s" "$build/quorvel-cli" --format csv "$tree" > /dev/null
done

echo "== project files thousands of folders deep (bench/make_deep_project.py)"
for chains in 10 40 160; do
  python3 "$here/bench/make_deep_project.py" "$chains" 4000 > "$corpus/deep$chains.qvp"
  size="$(stat -c %s "$corpus/deep$chains.qvp")"
  /usr/bin/time -f "$chains chains of 4,000 ($size bytes): --open --format csv: %e s, peak %M KB" \
    "$build/quorvel-cli" --open "$corpus/deep$chains.qvp" --format csv > /dev/null
  /usr/bin/time -f "$chains chains of 4,000 ($size bytes): --open --sort name --save: %e s, peak %M KB" \
    "$build/quorvel-cli" --open "$corpus/deep$chains.qvp" --sort name --save "$corpus/deep-saved.qvp" > /dev/null
  /usr/bin/time -f "$chains chains of 4,000 ($size bytes): --open --sort size --order desc: %e s, peak %M KB" \
    "$build/quorvel-cli" --open "$corpus/deep$chains.qvp" --sort size --order desc --format csv > /dev/null
  /usr/bin/time -f "$chains chains of 4,000 ($size bytes): --open --map: %e s, peak %M KB" \
    "$build/quorvel-cli" --open "$corpus/deep$chains.qvp" --map "$corpus/deep-map.svg" > /dev/null
  rm -f "$corpus/deep-map.svg"
done
for chains in 10 40 160; do
  /usr/bin/time -f "$chains chains of 4,000: --compare with itself --changed: %e s, peak %M KB" \
    "$build/quorvel-cli" --open "$corpus/deep$chains.qvp" --compare "$corpus/deep$chains.qvp" --changed > /dev/null
  /usr/bin/time -f "$chains chains of 4,000: --compare with itself, every row: %e s, peak %M KB" \
    "$build/quorvel-cli" --open "$corpus/deep$chains.qvp" --compare "$corpus/deep$chains.qvp" --format csv > /dev/null
done

echo "== history from git: a repository of Linux 6.1, 50 commits bringing 6.12 versions of ~1% of the files each, then 6.12"
repo="$corpus/history/linux"
[ -d "$repo/.git" ] || "$here/bench/make_history_repo.sh" "$tree" "$newer" "$repo" 50
echo "$(git -C "$repo" rev-list --count HEAD) commits, pack: $(du -sh "$repo/.git/objects/pack" | cut -f1)"
# The checkout to compare with is the 6.1 tree itself: the same files.
"$build/quorvel-cli" --format csv "$tree" > /dev/null
for round in 1 2 3; do
  /usr/bin/time -f "counting the checked-out 6.1 tree: %e s, peak %M KB" \
    "$build/quorvel-cli" --format csv "$tree" > /dev/null
  /usr/bin/time -f "--rev v6.1 of the repository:     %e s, peak %M KB" \
    "$build/quorvel-cli" --rev v6.1 --format csv "$repo" > /dev/null
  /usr/bin/time -f "--history v6.1.. (52 revisions):  %e s, peak %M KB" \
    "$build/quorvel-cli" --history v6.1.. --format csv "$repo" > /dev/null
  /usr/bin/time -f "--history v6.1.. --functions:     %e s, peak %M KB" \
    "$build/quorvel-cli" --history v6.1.. --functions --format csv "$repo" > /dev/null
done
# What reading the same blobs costs git itself, one process, for scale.
git -C "$repo" ls-tree -r v6.1 | awk '$1 != "120000" && $4 ~ /\.(c|cpp|h)$/ { print $3 }' > "$corpus/v6.1-blobs.txt"
/usr/bin/time -f "git cat-file --batch of the same blobs: %e s" \
  sh -c "git -C '$repo' cat-file --batch < '$corpus/v6.1-blobs.txt' > /dev/null"
/usr/bin/time -f "--history v6.1.. of three folders with its chart: %e s, peak %M KB" \
  "$build/quorvel-cli" --history v6.1.. --chart "$corpus/history.svg" "$repo/kernel" "$repo/mm" "$repo/fs" > /dev/null
# The same rows as the checkout's, names aside.
"$build/quorvel-cli" --rev v6.1 --format csv "$repo" | cut -d, -f3- | sort > "$corpus/rev.csv"
"$build/quorvel-cli" --format csv "$tree" | cut -d, -f3- | sort > "$corpus/tree.csv"
cmp "$corpus/rev.csv" "$corpus/tree.csv" && echo "--rev v6.1 gives the counts of the checked-out tree, row for row"

echo "== the gate: a repository of the 6.1 tree, one commit changing 10 files on top of the tag base"
gate="$corpus/gate/linux"
[ -d "$gate/.git" ] || "$here/bench/make_gate_repo.sh" "$tree" "$gate"
(
  cd "$gate"
  "$build/quorvel-cli" --format csv . > /dev/null
  for round in 1 2 3; do
    /usr/bin/time -f "plain --format csv .:                       %e s, peak %M KB" \
      "$build/quorvel-cli" --format csv . > /dev/null
    /usr/bin/time -f "--warn-ccn 15 --compare git:base . (gate):  %e s, peak %M KB" \
      sh -c "'$build/quorvel-cli' --warn-ccn 15 --compare git:base . > '$corpus/gate-fast.txt'; [ \$? = 1 ]"
    /usr/bin/time -f "git status, for scale:                      %e s" git status --short > /dev/null
  done
  # The full read of both sides (--functions asks for every row) warns of the same.
  /usr/bin/time -f "--functions with the gate (both sides read): %e s, peak %M KB" \
    sh -c "'$build/quorvel-cli' --functions --warn-ccn 15 --compare git:base --warn-output '$corpus/gate-full.txt' . > /dev/null; [ \$? = 1 ]"
  cmp "$corpus/gate-fast.txt" "$corpus/gate-full.txt" && echo "the gate warns of what the full read warns of: $(wc -l < "$corpus/gate-fast.txt") warnings"
)

echo "== hotspots: 1,000 commits swapping kernel/ mm/ lib/ files between 6.1 and 6.12"
hot="$corpus/hotspots"
if [ ! -d "$hot/repo/.git" ]; then
  mkdir -p "$hot/old" "$hot/new"
  for d in kernel mm lib; do cp -a "$tree/$d" "$hot/old/"; cp -a "$newer/$d" "$hot/new/"; done
  "$here/bench/make_hotspot_repo.sh" "$hot/old" "$hot/new" "$hot/repo" 1000
fi
(
  cd "$hot/repo"
  for round in 1 2 3; do
    /usr/bin/time -f "git log --first-parent --numstat base..:  %e s" \
      git log --first-parent --numstat --format=%H base.. > /dev/null
    /usr/bin/time -f "--hotspots base.. (files):            %e s, peak %M KB" \
      "$build/quorvel-cli" --hotspots base.. --format csv . > /dev/null
    /usr/bin/time -f "--hotspots base.. --functions:        %e s, peak %M KB" \
      "$build/quorvel-cli" --hotspots base.. --functions --format csv . > /dev/null
  done
)
python3 "$here/bench/hotspot_agreement.py" "$build/quorvel-cli" "$hot/repo" base.. 50 | tail -1

echo "== the report page of the whole tree"
page="$corpus/report.html"
/usr/bin/time -f "--report of the 6.1 tree (functions read): %e s, peak %M KB" \
  "$build/quorvel-cli" --report "$page" --format csv "$tree" > /dev/null
echo "page: $(stat -c %s "$page") bytes"
for round in 1 2 3; do
  chromium --headless --no-sandbox --disable-gpu --virtual-time-budget=30000 --dump-dom "file://$page#selftest" \
    2>/dev/null | grep -o '<pre id="selftest">[^<]*' | sed 's/<pre id="selftest">/in Chromium: /'
done
