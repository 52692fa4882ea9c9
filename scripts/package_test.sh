#!/usr/bin/env bash
# Makes the Debian package from a build folder configured with
# -DCMAKE_INSTALL_PREFIX=/usr (package_test.sh BUILD_DIR; without one, it
# builds build-package), and checks it without touching the machine: its
# files, unpacked with dpkg-deb -x into a scratch folder, lintian at its
# default level (any error or warning fails), the desktop entry and the
# AppStream metadata validated, the unpacked quorvel-cli run on a fixture
# and the unpacked quorvel under Xvfb with a fixture project (its title
# must name the project). Only in CI, or where no Quorvel package is
# installed, is it also installed with apt-get, run and removed again.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
build="${1:-}"
if [ -z "$build" ]; then
  build="$here/build-package"
  "$here/scripts/build.sh" "$build" -DCMAKE_INSTALL_PREFIX=/usr -DQUORVEL_TESTS=OFF -DQUORVEL_WERROR=ON >/dev/null
fi
prefix="$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")"
[ "$prefix" = /usr ] || { echo "package_test: $build is configured for $prefix, not /usr" >&2; exit 1; }
rm -f "$build"/quorvel_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/quorvel_*.deb)"
echo "package: $(basename "$deb")" >&2
dpkg-deb --field "$deb" Depends Section Homepage >&2

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
root="$work/root"
for f in /usr/bin/quorvel /usr/bin/quorvel-cli /usr/share/applications/org.example.Quorvel.desktop \
         /usr/share/mime/packages/quorvel.xml /usr/share/icons/hicolor/256x256/apps/quorvel.png \
         /usr/share/icons/hicolor/scalable/apps/quorvel.svg /usr/share/metainfo/org.example.Quorvel.metainfo.xml \
         /usr/share/man/man1/quorvel.1.gz /usr/share/man/man1/quorvel-cli.1.gz /usr/share/quorvel/bitmaps/add.png \
         /usr/share/quorvel/user-guide.html \
         /usr/share/bash-completion/completions/quorvel-cli /usr/share/doc/quorvel/copyright \
         /usr/share/doc/quorvel/changelog.Debian.gz; do
  [ -e "$root$f" ] || { echo "package_test: the package lacks $f" >&2; exit 1; }
done
if grep -q 'inode/directory' "$root/usr/share/applications/org.example.Quorvel.desktop"; then
  echo "package_test: the desktop entry claims folders" >&2
  exit 1
fi
if file "$root/usr/bin/quorvel" "$root/usr/bin/quorvel-cli" | grep -q 'not stripped'; then
  echo "package_test: the programs are not stripped" >&2
  exit 1
fi

desktop-file-validate "$root/usr/share/applications/org.example.Quorvel.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.Quorvel.metainfo.xml" >&2
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >&2 ||
  { echo "package_test: lintian reports errors or warnings" >&2; exit 1; }

# Runs the quorvel-cli and quorvel under `$1` (the unpacked tree, or the
# machine's own /).
run_programs() {
  local at="$1" version fixture
  version="$("$at/usr/bin/quorvel-cli" --version)"
  [ -n "$version" ] || { echo "package_test: quorvel-cli --version printed nothing" >&2; exit 1; }
  fixture="$here/tests/data/block_and_line.c"
  "$at/usr/bin/quorvel-cli" --format csv "$fixture" | grep -q ",$fixture,.*,FILE" ||
    { echo "package_test: $at/usr/bin/quorvel-cli did not count $fixture" >&2; exit 1; }
  printf '{"ITEM":{"NAME":"/x/y.c","SIZE":3,"TYPE":"FILE"}}' > "$work/fixture.qvp"
  cat > "$work/run.sh" <<'SCRIPT'
#!/bin/sh
"$3/usr/bin/quorvel" "$1" > "$2/out" 2>&1 &
pid=$!
for _ in $(seq 1 200); do
  if xdotool search --onlyvisible --name "^$1 - Quorvel\$" >/dev/null 2>&1; then
    kill "$pid"
    exit 0
  fi
  sleep 0.1
done
kill "$pid"
cat "$2/out"
exit 1
SCRIPT
  chmod +x "$work/run.sh"
  "$here/tests/gui/with_xvfb.sh" "$work/run.sh" "$work/fixture.qvp" "$work" "$at" ||
    { echo "package_test: $at/usr/bin/quorvel did not show the project in its title" >&2; exit 1; }
  echo "package_test: ran quorvel $version from ${at:-/}" >&2
}
run_programs "$root"

if [ "${CI:-}" = true ] || ! dpkg-query -W -f='${Status}' quorvel 2>/dev/null | grep -q "install ok installed"; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y -qq "$deb" >/dev/null
  trap '$sudo apt-get remove -y -qq quorvel >/dev/null; rm -rf "$work"' EXIT
  run_programs ""
  echo "package_test: installed, ran and removed the package" >&2
else
  echo "package_test: a Quorvel package is installed here; the new one was checked unpacked only" >&2
fi
