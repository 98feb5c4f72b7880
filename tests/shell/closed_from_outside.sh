#!/usr/bin/env bash
# The game's window destroyed by another program (as `xdotool windowclose`
# does) ends the game as a close does: exit code 0 and no X error printed.
# Runs the real game on a private Xvfb display; without Xvfb or xdotool the
# test is skipped (exit 77).
#   closed_from_outside.sh GAME SOURCE_DIR
set -u
game=$1
source_dir=$2

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "Xvfb or xdotool is missing: skipped"
  exit 77
fi

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number. -noreset: without a
# window manager the server would otherwise reset whenever its last client
# goes (the game that just ended, an xdotool call), and a game connecting
# during the reset finds no display.
Xvfb -displayfd 3 -screen 0 800x700x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start: skipped"
  cat "$work/xvfb.log"
  exit 77
fi
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER=dummy
# Leak reports of the sanitized build come from the system's libraries on
# any exit; this test is about how the game ends, not about them.
export ASAN_OPTIONS=detect_leaks=0

# The game runs one folder below its data, as it does from play/. The
# levels are copied: the game saves itself on close and may write the star
# map; the source tree's copy stays untouched.
mkdir -p "$work/play"
cp -r "$source_dir/_levels" "$work/_levels"
for d in _pics _DSounds; do ln -s "$source_dir/$d" "$work/$d"; done
(cd "$work/play" && exec "$game") >"$work/game.out" 2>"$work/game.err" &
game_pid=$!

# SDL may make, drop and remake its window while it starts (a window for
# OpenGL is made anew), and xdotool's search dies when a window it looks at
# vanishes. So: ask until a shown window of the game's name stays, then close
# it, and ask again if the close found it gone.
find_window() {
  xdotool search --onlyvisible --name '^ZemtarR$' 2>/dev/null | tail -n1
}
window=""
for _ in $(seq 600); do
  window=$(find_window)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "FAIL: the game's window did not appear"
  cat "$work/game.err"
  exit 1
fi
sleep 1  # a few frames drawn into the window
closed=""
for _ in $(seq 20); do
  window=$(find_window)
  if [ -n "$window" ] && xdotool windowclose "$window" 2>/dev/null; then
    closed=1
    break
  fi
  sleep 0.5
done
if [ -z "$closed" ]; then
  echo "FAIL: the game's window could not be closed"
  exit 1
fi

for _ in $(seq 300); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
  echo "FAIL: the game still runs 30 s after its window was destroyed"
  exit 1
fi
wait "$game_pid"
code=$?
game_pid=""
cat "$work/game.err"
if [ "$code" -ne 0 ]; then
  echo "FAIL: exit code $code"
  exit 1
fi
if grep -q "X Error" "$work/game.err"; then
  echo "FAIL: an X error was printed"
  exit 1
fi
echo "the game ended with exit code 0"
