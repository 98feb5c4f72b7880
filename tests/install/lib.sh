# Shared by the install checks: a scratch folder, failures that name what
# went wrong, and a headless start of the game.
set -uo pipefail
scratch=$(mktemp -d /tmp/zemtar_install.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "all checks passed"
}

# A listing of every file under a folder with its size and modification
# time, to tell whether anything there changed.
snapshot() {
  find "$1" -printf '%P %s %T@\n' | sort
}

# The per-user folder the game should use: $xdg/zemtar, or under $home when
# $xdg is empty.
user_folder() {
  if [ -n "$xdg" ]; then echo "$xdg/zemtar"; else echo "$home/.local/share/zemtar"; fi
}
home=$HOME

# Starts PROGRAM [ARGS...] headless with XDG_DATA_HOME=$xdg and HOME=$home,
# lets it run for a second (twenty ticks) once its per-user folder has this
# run's log, then asks it to quit as closing the window does (SDL turns
# SIGTERM into a quit event). Sets $game_rc and $game_out.
run_headless() {
  local program=$1
  shift
  game_out="$scratch/game.$RANDOM.out"
  local logs
  logs="$(user_folder)/play/logs"
  env XDG_DATA_HOME="$xdg" HOME="$home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$program" "$@" >"$game_out" 2>&1 &
  local pid=$! started=0
  for _ in $(seq 1 1200); do
    if compgen -G "$logs/log_*.txt" >/dev/null; then started=1; break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ "$started" -eq 1 ]; then
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "the game stopped by itself: $(cat "$game_out")"
    kill -TERM "$pid" 2>/dev/null
  else
    kill -KILL "$pid" 2>/dev/null
    fail "the game made no log in $logs: $(cat "$game_out")"
  fi
  wait "$pid"
  game_rc=$?
}

# The per-user folder after a start: the shipped campaign copied, the log
# written in play/, nothing else required.
check_user_folder() {  # DATA_FOLDER
  local data=$1 user
  user=$(user_folder)
  check "the game quit cleanly (exit $game_rc)" test "$game_rc" -eq 0
  local copied=1 f
  for f in "$data"/levels/*.lvl; do cmp -s "$f" "$user/_levels/$(basename "$f")" || copied=0; done
  check "the campaign was copied to $user/_levels" test "$copied" -eq 1
  check "the log is under $user/play/logs" compgen -G "$user/play/logs/log_*.txt"
}
