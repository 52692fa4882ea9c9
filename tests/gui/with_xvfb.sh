#!/bin/sh
# Runs a command under an Xvfb server of its own, on a display the server
# picks itself (-displayfd), so that several can run at once without racing
# for a display number, with the openbox window manager on it as a desktop
# has one: with_xvfb.sh COMMAND [ARG...]. QUORVEL_XVFB_SCREEN gives the
# screen's size (1280x1024x24 unless set).
#
# GTK's warnings ("Gtk-CRITICAL", "Gtk-WARNING") on the command's stderr
# fail the run: each is a fault of ours that a user would see on a terminal.
set -u
fdfile="$(mktemp)"
errfile="$(mktemp)"
Xvfb -displayfd 3 -screen 0 "${QUORVEL_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$fdfile" 2>/dev/null &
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
export DISPLAY=":$display"
wmpid=""
if command -v openbox >/dev/null; then
  openbox --sm-disable >/dev/null 2>&1 &
  wmpid=$!
  # The window manager is up once it names itself on the root window.
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
  done
fi
"$@" 2>"$errfile"
status=$?
cat "$errfile" >&2
if grep -q -E "Gtk-CRITICAL|Gtk-WARNING" "$errfile"; then
  echo "with_xvfb: GTK warned on stderr (above)" >&2
  [ "$status" -ne 0 ] || status=1
fi
rm -f "$errfile"
[ -z "$wmpid" ] || kill "$wmpid" 2>/dev/null
kill "$xpid" 2>/dev/null
wait 2>/dev/null
exit "$status"
