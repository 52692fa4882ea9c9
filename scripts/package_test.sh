#!/usr/bin/env bash
# Builds the Debian package (cpack -G DEB), validates its desktop entry and
# AppStream metadata, installs it with apt-get, runs the installed
# quorvel-cli on a fixture and the installed quorvel under Xvfb with a
# fixture project (its title must name the project), and removes the
# package again. As root, or with sudo.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
build="$here/build-package"
"$here/scripts/build.sh" "$build" -DCMAKE_INSTALL_PREFIX=/usr -DQUORVEL_TESTS=OFF -DQUORVEL_WERROR=ON >/dev/null
rm -f "$build"/quorvel_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/quorvel_*.deb)"
echo "package: $(basename "$deb")" >&2
dpkg-deb --field "$deb" Depends Section Homepage >&2

desktop-file-validate "$here/desktop/org.example.Quorvel.desktop"
appstreamcli validate --no-net "$build/generated/org.example.Quorvel.metainfo.xml" >&2

export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y -qq "$deb" >/dev/null
trap '$sudo apt-get remove -y -qq quorvel >/dev/null' EXIT
for f in /usr/bin/quorvel /usr/bin/quorvel-cli /usr/share/applications/org.example.Quorvel.desktop \
         /usr/share/mime/packages/quorvel.xml /usr/share/icons/hicolor/256x256/apps/quorvel.png \
         /usr/share/icons/hicolor/scalable/apps/quorvel.svg /usr/share/metainfo/org.example.Quorvel.metainfo.xml \
         /usr/share/man/man1/quorvel.1 /usr/share/man/man1/quorvel-cli.1 /usr/share/quorvel/bitmaps/add.png \
         /usr/share/bash-completion/completions/quorvel-cli; do
  [ -e "$f" ] || { echo "package_test: $f is not installed" >&2; exit 1; }
done

version="$(/usr/bin/quorvel-cli --version)"
[ -n "$version" ] || { echo "package_test: quorvel-cli --version printed nothing" >&2; exit 1; }
fixture="$here/tests/data/block_and_line.c"
/usr/bin/quorvel-cli --format csv "$fixture" | grep -q ",$fixture,.*,FILE" ||
  { echo "package_test: the installed quorvel-cli did not count $fixture" >&2; exit 1; }

work="$(mktemp -d)"
printf '{"ITEM":{"NAME":"/x/y.c","SIZE":3,"TYPE":"FILE"}}' > "$work/fixture.qvp"
cat > "$work/run.sh" <<'SCRIPT'
#!/bin/sh
/usr/bin/quorvel "$1" > "$2/out" 2>&1 &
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
if ! xvfb-run -a -s "-screen 0 1280x1024x24" "$work/run.sh" "$work/fixture.qvp" "$work"; then
  echo "package_test: the installed quorvel did not show the project in its title" >&2
  rm -rf "$work"
  exit 1
fi
rm -rf "$work"
echo "package_test: installed, ran and removed quorvel $version" >&2
