#!/bin/sh
# Starts the real quorvel in a scratch folder on the display given, answers
# the start-up chooser with Escape, and quits it from the keyboard. Run
# under xvfb-run.
set -u
quorvel="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

"$quorvel" > "$work/out" 2>&1 &
pid=$!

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

chooser=$(wait_window '^Add files or directory$') || { echo "no start-up chooser"; cat "$work/out"; exit 1; }
xdotool windowfocus --sync "$chooser" key Escape
main=$(wait_window '^Quorvel$') || { echo "no main window after Escape"; cat "$work/out"; exit 1; }
# Quit is on Ctrl+Q; without a window manager the program's own accelerator
# has to take it.
xdotool windowfocus --sync "$main" key ctrl+q
for _ in $(seq 1 100); do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || { echo "quorvel exited with $status"; cat "$work/out"; exit 1; }
    echo "smoke test passed"
    exit 0
  fi
  sleep 0.1
done
echo "quorvel did not quit"
kill "$pid"
cat "$work/out"
exit 1
