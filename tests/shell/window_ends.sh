#!/usr/bin/env bash
# However the game's window goes, the game ends cleanly within 2 s: exit code
# 0 and the autosave written. Tried on a private Xvfb display, with the
# window manager openbox and without any:
#   destroyed  the window destroyed by another program (xdotool windowclose)
#   close      the window manager's close (Alt+F4 under openbox)
#   sigterm    a termination signal
# Without Xvfb, xdotool, xprop or (for the openbox cases) openbox the test
# is skipped (exit 77).
#   window_ends.sh GAME SOURCE_DIR wm|nowm
set -u
game=$1
source_dir=$2
mode=$3

for tool in Xvfb xdotool xprop; do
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
  exit 77
fi
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER=dummy
# Leak reports of the sanitized build come from the system's libraries on
# any exit; this test is about how the game ends.
export ASAN_OPTIONS=detect_leaks=0

if [ "$mode" = wm ]; then
  openbox --sm-disable >"$work/wm.log" 2>&1 &
  wm_pid=$!
  # The manager has taken the screen once it has set its check window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi

failures=0
fail() {
  echo "FAIL ($mode, $case): $*"
  failures=$((failures + 1))
}

find_window() {
  xdotool search --onlyvisible --name '^ZemtarR$' 2>/dev/null | tail -n1
}

# Starts the game one folder below a copy of its data, waits until its window
# shows and a few frames are drawn.
start_game() {
  rm -rf "$work/game"
  mkdir -p "$work/game/play"
  cp -r "$source_dir/_levels" "$work/game/_levels"
  for d in _pics _DSounds; do ln -s "$source_dir/$d" "$work/game/$d"; done
  (cd "$work/game/play" && exec "$game") >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  window=""
  for _ in $(seq 600); do
    window=$(find_window)
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    local state="still running"
    if ! kill -0 "$game_pid" 2>/dev/null; then
      wait "$game_pid"
      state="ended with $?"
    else
      kill -KILL "$game_pid" 2>/dev/null
      wait "$game_pid" 2>/dev/null
    fi
    game_pid=""
    fail "the game's window did not appear (the game $state): $(cat "$work/game.err" "$work/game.out")"
    return 1
  fi
  # The window shows before the game's start-up is done; the settings file
  # is written at its end.
  for _ in $(seq 600); do
    [ -s "$work/game/play/settings.cfg" ] && break
    sleep 0.1
  done
  sleep 1
}

# Waits at most 2 s for the game to end; then it must have ended with 0 and
# written its autosave.
expect_clean_end() {
  local ended=""
  for _ in $(seq 20); do
    if ! kill -0 "$game_pid" 2>/dev/null; then ended=1; break; fi
    sleep 0.1
  done
  if [ -z "$ended" ]; then
    fail "the game still runs 2 s later"
    kill -KILL "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    game_pid=""
    return
  fi
  wait "$game_pid"
  local code=$?
  game_pid=""
  [ "$code" -eq 0 ] || fail "exit code $code: $(cat "$work/game.err")"
  [ -s "$work/game/play/saves/save0.svs" ] || fail "no autosave was written"
  if grep -q "X Error" "$work/game.err"; then fail "an X error was printed"; fi
}

cases=(destroyed sigterm)
[ "$mode" = wm ] && cases+=(close)
for case in "${cases[@]}"; do
  start_game || continue
  case $case in
    destroyed)
      # SDL may remake its window while it starts; ask again if the close
      # found it gone.
      closed=""
      for _ in $(seq 20); do
        window=$(find_window)
        if [ -n "$window" ] && xdotool windowclose "$window" 2>/dev/null; then closed=1; break; fi
        sleep 0.5
      done
      [ -n "$closed" ] || { fail "the window could not be destroyed"; continue; }
      ;;
    sigterm)
      kill -TERM "$game_pid"
      ;;
    close)
      # The window manager takes Alt+F4 for the focused window: make sure
      # the focus is there (openbox may give it a moment late) before the
      # key, so that the 2 s count from a close that was asked.
      for _ in $(seq 20); do
        window=$(find_window)
        xdotool windowactivate --sync "$window" 2>/dev/null
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
        sleep 0.2
      done
      # Pressed as a person presses it (through the X server's test
      # extension, to the focused window), so that the manager's own key
      # binding takes it; a key sent to a window directly is never seen by
      # the manager.
      xdotool key alt+F4
      ;;
  esac
  expect_clean_end
  echo "done ($mode, $case)"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "the game ended cleanly in every case"
