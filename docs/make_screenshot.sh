#!/bin/sh
# Makes docs/screenshot.png: the main window under Xvfb with a small
# project (this repository's model/ and projectfile/ folders).
set -eu
here="$(cd "$(dirname "$0")/.." && pwd)"
command -v import >/dev/null || apt-get install -y -qq imagemagick >/dev/null
"$here/scripts/build.sh" "$here/build" >/dev/null
QUORVEL_SCREENSHOT="$here/docs/screenshot.png" xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$here/build/tests/gui/quorvel-gui-tests" --gtest_filter='Screenshot.*'
