#!/usr/bin/env bash
# Sets everything up, builds, and counts the given folders and files (this
# repository when none is given) with quorvel-cli.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh" "$here/build" >/dev/null
if [ $# -eq 0 ]; then set -- "$here"; fi
exec "$here/build/quorvel-cli" "$@"
