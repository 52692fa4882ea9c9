#!/bin/sh
# Runs a command under an Xvfb server of its own, on a display the server
# picks itself (-displayfd), so that several can run at once without racing
# for a display number: with_xvfb.sh COMMAND [ARG...].
set -u
fdfile="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" 2>/dev/null &
xpid=$!
for _ in $(seq 1 200); do
  [ -s "$fdfile" ] && break
  sleep 0.05
done
display="$(head -n 1 "$fdfile")"
rm -f "$fdfile"
if [ -z "$display" ]; then
  echo "with_xvfb: Xvfb did not start" >&2
  kill "$xpid" 2>/dev/null
  exit 1
fi
DISPLAY=":$display" "$@"
status=$?
kill "$xpid" 2>/dev/null
wait "$xpid" 2>/dev/null
exit "$status"
