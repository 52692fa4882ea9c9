#!/bin/sh
# Makes docs/screenshot.png: the main window under Xvfb with the kernel tree
# that bench/run.sh unpacks (or, without it, this repository's model/ and
# projectfile/ folders), docs/map_window.png: its project map window, and
# docs/map.png: quorvel-cli's map of that tree,
# drawn to PNG with rsvg-convert, and docs/compare_window.png: the
# comparison of that tree with the Linux 6.12 tree bench/run.sh unpacks;
# docs/history_window.png: the History window of three folders of the
# repository bench/run.sh builds (bench/make_history_repo.sh), and
# docs/history.png: quorvel-cli's chart of them;
# docs/windows/: each window as it opens (see the end).
set -eu
here="$(cd "$(dirname "$0")/.." && pwd)"
command -v import >/dev/null || apt-get install -y -qq imagemagick >/dev/null
command -v rsvg-convert >/dev/null || apt-get install -y -qq librsvg2-bin >/dev/null
"$here/scripts/build.sh" "$here/build" >/dev/null
tree="$(ls -d "$here"/bench/corpus/tree/linux-source-* 2>/dev/null | head -n 1 || true)"
newer="$(ls -d "$here"/bench/corpus/compare/linux-source-* 2>/dev/null | head -n 1 || true)"
QUORVEL_SCREENSHOT="$here/docs/screenshot.png" QUORVEL_MAP_SCREENSHOT="$here/docs/map_window.png" \
  QUORVEL_SCREENSHOT_TREE="$tree" \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$here/build/tests/gui/quorvel-gui-tests" \
  --gtest_filter='Screenshot.MainWindow:Screenshot.MapWindow'
if [ -n "$tree" ] && [ -n "$newer" ]; then
  "$here/build/quorvel-cli" --save /tmp/quorvel-old.qvp "$tree" > /dev/null
  "$here/build/quorvel-cli" --save /tmp/quorvel-new.qvp "$newer" > /dev/null
  QUORVEL_COMPARE_SCREENSHOT="$here/docs/compare_window.png" QUORVEL_SCREENSHOT_OLD=/tmp/quorvel-old.qvp \
    QUORVEL_SCREENSHOT_NEW=/tmp/quorvel-new.qvp \
    xvfb-run -a -s "-screen 0 1600x1200x24" "$here/build/tests/gui/quorvel-gui-tests" \
    --gtest_filter='Screenshot.CompareWindow'
  rm -f /tmp/quorvel-old.qvp /tmp/quorvel-new.qvp
fi
repo="$here/bench/corpus/history/linux"
if [ -d "$repo/.git" ]; then
  QUORVEL_HISTORY_SCREENSHOT="$here/docs/history_window.png" QUORVEL_SCREENSHOT_RANGE="v6.1.." \
    QUORVEL_SCREENSHOT_FOLDERS="$repo/kernel $repo/mm $repo/fs" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$here/build/tests/gui/quorvel-gui-tests" \
    --gtest_filter='Screenshot.HistoryWindow'
  "$here/build/quorvel-cli" --history v6.1.. --chart /tmp/quorvel-history.svg "$repo/kernel" "$repo/mm" "$repo/fs" \
    > /dev/null
  rsvg-convert -w 960 /tmp/quorvel-history.svg -o "$here/docs/history.png"
  rm -f /tmp/quorvel-history.svg
fi
if [ -n "$tree" ]; then
  "$here/build/quorvel-cli" --format csv --map /tmp/quorvel-map.svg "$tree" > /dev/null
  rsvg-convert -w 1200 /tmp/quorvel-map.svg -o "$here/docs/map.png"
  rm -f /tmp/quorvel-map.svg
fi
# docs/windows/: every window as it opens under a window manager, on a
# 1600x1000 screen in the default theme and in a dark one, and on a
# 1024x768 screen (the window-fit tests, which also check the geometry).
mkdir -p "$here/docs/windows"
for run in "1600x1000x24 Adwaita" "1600x1000x24 Adwaita:dark" "1024x768x24 Adwaita"; do
  set -- $run
  QUORVEL_SCREENSHOT_DIR="$here/docs/windows" QUORVEL_XVFB_SCREEN="$1" GTK_THEME="$2" \
    "$here/tests/gui/with_xvfb.sh" "$here/build/tests/gui/quorvel-gui-tests" \
    --gtest_filter='WindowFit.EveryWindowOpensInsideTheWorkArea'
done
