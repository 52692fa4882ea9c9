#!/usr/bin/env bash
# Installs what Quorvel needs to build and test on Debian, as root (or with
# sudo), and only what is missing.
set -euo pipefail

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
updated=""

# Installs the packages named that are not installed yet.
install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "setup: installing ${missing[*]}" >&2
  if [ -z "$updated" ]; then
    $sudo apt-get update -qq
    updated=yes
  fi
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

install_missing cmake g++ make ninja-build ccache git pkg-config libgtest-dev libbenchmark-dev clang libgit2-dev \
                libwxgtk3.2-dev libgtk-3-dev xvfb xauth xdg-utils xdotool openbox x11-utils \
                dpkg-dev desktop-file-utils appstream lintian file cmark-gfm python3 pmccabe libcli11-dev clang-tidy
# Only the tests need a browser: they open the report page in it.
install_missing chromium

# The fuzzer's runtime comes with the compiler-rt package of the installed
# clang's major version (libclang-rt-14-dev on Debian 12).
clang_major="$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)"
if [ -z "$clang_major" ]; then
  echo "setup: cannot tell the version of clang" >&2
  exit 1
fi
install_missing "libclang-rt-$clang_major-dev"
