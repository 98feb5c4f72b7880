#!/usr/bin/env bash
# F11 on a private Xvfb display: with the window manager openbox the window
# covers the screen and F11 brings it back to its size; without a window
# manager the game stays a window of its size (the frame keeps matching it)
# and keeps "fullscreen = no" in its settings. Skipped (exit 77) without
# Xvfb, xdotool, xwininfo or, for the openbox case, openbox.
#   fullscreen.sh GAME SOURCE_DIR wm|nowm
set -u
game=$1
source_dir=$2
mode=$3

for tool in Xvfb xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
if [ "$mode" = wm ] && ! command -v openbox >/dev/null; then
  echo "openbox is missing: skipped"
  exit 77
fi

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill -KILL "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; fi
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start: skipped"; exit 77; }
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0

if [ "$mode" = wm ]; then
  openbox --sm-disable >"$work/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi

mkdir -p "$work/play"
cp -r "$source_dir/_levels" "$work/_levels"
for d in _pics _DSounds; do ln -s "$source_dir/$d" "$work/$d"; done
(cd "$work/play" && exec "$game") >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
window=""
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --name '^ZemtarR$' 2>/dev/null | tail -n1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: the game's window did not appear"; cat "$work/game.err"; exit 1; }
sleep 1

size() { xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
press_f11() {
  xdotool mousemove 300 300
  if [ "$mode" = wm ]; then xdotool windowactivate --sync "$window" 2>/dev/null; else xdotool windowfocus "$window"; fi
  sleep 0.3
  xdotool key F11
  sleep 2
}
option() { sed -n 's/^fullscreen = \([a-z]*\).*/\1/p' "$work/play/settings.cfg"; }

failures=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
before=$(size)
press_f11
after=$(size)
if [ "$mode" = wm ]; then
  check "F11 makes the window cover the screen ($after)" test "$after" = 1024x768
  check "the option says fullscreen" test "$(option)" = yes
  press_f11
  check "F11 again gives the window its size back ($(size), was $before)" test "$(size)" = "$before"
  check "the option says windowed" test "$(option)" = no
else
  check "without a window manager the window keeps its size ($after, was $before)" test "$after" = "$before"
  check "and the option stays windowed" test "$(option)" = no
fi
kill -TERM "$game_pid"
wait "$game_pid"
code=$?
game_pid=""
check "the game ended with 0 (exit $code)" test "$code" -eq 0
[ "$failures" -eq 0 ] || { cat "$work/game.err"; exit 1; }
