#!/bin/sh
# Checks --help, --version and a usage error without a display; starts the
# real quorvel with a project as its argument (the title must name it) and
# without one (the start-up chooser, answered with Escape), each quit from
# the keyboard; then with a folder to add, ended by SIGTERM as at a logout,
# also while each kind of modal window is up: the unsaved project must be
# kept. Run under xvfb-run.
set -u
quorvel="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export XDG_STATE_HOME="$work/state"

version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$quorvel" --version) || { echo "--version failed"; exit 1; }
[ -n "$version" ] || { echo "--version printed nothing"; exit 1; }
env -u DISPLAY -u WAYLAND_DISPLAY "$quorvel" --help | grep -q "usage: quorvel" || { echo "--help failed"; exit 1; }
env -u DISPLAY "$quorvel" --bogus 2>/dev/null
[ $? -eq 2 ] || { echo "a usage error must exit 2"; exit 1; }
# A display that is named but not there is told as no display at all.
nodisplay=$(env -u WAYLAND_DISPLAY DISPLAY=:5987 "$quorvel" 2>&1)
status=$?
[ "$status" -eq 1 ] || { echo "an unreachable display must exit 1, not $status: $nodisplay"; exit 1; }
echo "$nodisplay" | grep -q "^quorvel: no display to open a window on" || { echo "unreachable display: $nodisplay"; exit 1; }

# Waits up to 20 s for a window whose title matches $1; prints its id.
wait_window() {
  for _ in $(seq 1 200); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# A start under a window manager prints no GTK warning.
no_gtk_warning() {
  if grep -q -E "Gtk-CRITICAL|Gtk-WARNING" "$work/out"; then
    echo "GTK warned:"
    cat "$work/out"
    exit 1
  fi
}

# Quits the program whose window is $1 with Ctrl+Q and checks it ended well.
quit_with_keys() {
  xdotool windowfocus --sync "$1" key ctrl+q
  for _ in $(seq 1 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      status=$?
      [ "$status" -eq 0 ] || { echo "quorvel exited with $status"; cat "$work/out"; exit 1; }
      no_gtk_warning
      return 0
    fi
    sleep 0.1
  done
  echo "quorvel did not quit"
  kill "$pid"
  cat "$work/out"
  exit 1
}

printf '{"ITEM":{"NAME":"/x/y.c","SIZE":3,"TYPE":"FILE"}}' > "$work/given.qvp"
"$quorvel" "$work/given.qvp" > "$work/out" 2>&1 &
pid=$!
given=$(wait_window "^$work/given.qvp - Quorvel\$") || { echo "the title does not name the project"; cat "$work/out"; exit 1; }
quit_with_keys "$given"

"$quorvel" > "$work/out" 2>&1 &
pid=$!
chooser=$(wait_window '^Add files or directory$') || { echo "no start-up chooser"; cat "$work/out"; exit 1; }
xdotool windowfocus --sync "$chooser" key Escape
main=$(wait_window '^Quorvel$') || { echo "no main window after Escape"; cat "$work/out"; exit 1; }
# Quit is on Ctrl+Q, the program's own accelerator.
quit_with_keys "$main"
[ ! -e "$work/state" ] || { echo "a project without changes was kept"; exit 1; }

mkdir -p "$work/src"
echo 'int a;' > "$work/src/a.c"
"$quorvel" "$work/src" > "$work/out" 2>&1 &
pid=$!
main=$(wait_window '^\*Quorvel$') || { echo "no main window for a folder"; cat "$work/out"; exit 1; }
kill -TERM "$pid"
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "quorvel did not end at SIGTERM"; kill -KILL "$pid"; exit 1; fi
wait "$pid" || { echo "quorvel exited with $? at SIGTERM"; cat "$work/out"; exit 1; }
no_gtk_warning
kept=$(ls "$work/state/quorvel/" 2>/dev/null | grep ' unsaved\.qvp$' | head -n 1)
[ -n "$kept" ] || { echo "SIGTERM did not keep the unsaved project"; cat "$work/out"; exit 1; }
grep -q "$work/src/a.c" "$work/state/quorvel/$kept" || { echo "the kept project lacks the file"; exit 1; }
# The same with a modal window up (a chooser, a message box, the Replace
# question, the About box): the window is answered with Cancel, the
# program ends well and keeps the project. keys_then_term KEYS TITLE [TYPED]
# starts the program on src, presses KEYS (then types TYPED and Return),
# waits for a window titled TITLE and sends SIGTERM.
keys_then_term() {
  rm -rf "$work/state"
  "$quorvel" "$work/src" > "$work/out" 2>&1 &
  pid=$!
  main=$(wait_window '^\*Quorvel$') || { echo "no main window for a folder"; cat "$work/out"; exit 1; }
  # shellcheck disable=SC2086
  xdotool windowfocus --sync "$main" key $1
  if [ -n "${3:-}" ]; then
    wait_window "$2" > /dev/null || { echo "no window '$2' after $1"; cat "$work/out"; exit 1; }
    sleep 0.5
    xdotool type --delay 5 "$3"
    xdotool key Return
    sleep 1
  fi
  wait_window "$2" > /dev/null || { echo "no window '$2' after $1"; cat "$work/out"; exit 1; }
  kill -TERM "$pid"
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then echo "quorvel did not end at SIGTERM with '$2' open"; kill -KILL "$pid"; exit 1; fi
  wait "$pid" || { echo "quorvel exited with $? at SIGTERM with '$2' open"; cat "$work/out"; exit 1; }
  ls "$work/state/quorvel/" 2>/dev/null | grep -q ' unsaved\.qvp$' ||
    { echo "SIGTERM with '$2' open did not keep the unsaved project"; cat "$work/out"; exit 1; }
}
keys_then_term ctrl+shift+s '^Save project$'
keys_then_term ctrl+o '^Open project$'
keys_then_term ctrl+shift+a '^Add files or directory$'
keys_then_term 'ctrl+a Delete' '^Delete Selected Items$'
keys_then_term F1 '^About Quorvel$'
printf '{}' > "$work/exists.qvp"
keys_then_term ctrl+shift+s '^Save project$' "$work/exists.qvp"
[ "$(cat "$work/exists.qvp")" = "{}" ] || { echo "the Replace question was answered Replace"; exit 1; }
echo "smoke test passed"
