#!/usr/bin/env bash
# Sets everything up, builds, and starts the desktop program. Without a
# display it says so; quorvel-cli (build/quorvel-cli) counts from the
# command line.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh" "$here/build" >/dev/null
exec "$here/build/quorvel"
