#!/usr/bin/env bash
# Network battles on the loopback: a zemtar-server and two headless games
# with scripted players, each run bounded in time. Usage:
#   net_battle.sh CASE SERVER NETGAME SIM RELAY OUT
# CASE: plain     the two play a level to its end: equal hashes at every
#                 check, the same end, replays that verify
#       relay     the same through a relay that holds packets 100 ms each
#                 way and loses 5 % of them
#       killed    one game is killed mid-battle: the computer takes its side,
#                 the battle still ends, the server exits 0
#       rejoin    one game drops its connection and comes back 200 ticks
#                 later: it catches up to the same hashes
#       refused   a game of another version is refused, naming both
#       damaged   a game that sends a damaged message is dropped; the server
#                 and the battle go on
# Runs in the working directory, whose ../_levels holds the campaign.
set -uo pipefail
case_name=$1 server=$2 netgame=$3 sim=$4 relay=$5 out=$6
rm -rf "$out"
mkdir -p "$out"
level=1
tick_ms=3
limit=1500
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2> /dev/null; done; }
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  for f in "$out"/*.log; do echo "--- $f"; tail -25 "$f"; done
  exit 1
}

"$server" --port 0 --level $level --seats 2 --computer 3 --tick-ms $tick_ms --limit $limit --seed 11 \
  > "$out/server.log" 2>&1 &
server_pid=$!
pids+=($server_pid)
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/.*listening on port \([0-9]*\).*/\1/p' "$out/server.log")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || fail "the server did not say its port"
target=$port
if [ "$case_name" = relay ]; then
  "$relay" --listen 0 --to 127.0.0.1:$port --delay 100 --drop 5 --seed 3 > "$out/relay.log" 2>&1 &
  pids+=($!)
  target=""
  for _ in $(seq 100); do
    target=$(sed -n 's/.*listening on port \([0-9]*\).*/\1/p' "$out/relay.log")
    [ -n "$target" ] && break
    sleep 0.1
  done
  [ -n "$target" ] || fail "the relay did not say its port"
fi

a_opts=(--script --record "$out/a.replay")
b_opts=(--script --record "$out/b.replay")
case $case_name in
  killed) b_opts+=(--vanish-at 400) ;;
  rejoin) b_opts+=(--drop-at 300 --back-after $((200 * tick_ms))) ;;
esac
if [ "$case_name" = refused ]; then
  "$netgame" --connect 127.0.0.1:$target --name old --game-version 0.9 > "$out/old.log" 2>&1
  status=$?
  [ $status -eq 1 ] || fail "a game of another version ended $status, not 1 (refused)"
  grep -q "refused: другая версия игры: у сервера 1.0, у вас 0.9" "$out/old.log" || fail "the refusal does not name both versions"
  grep -q "refused" "$out/server.log" || fail "the server did not log the refusal"
fi
if [ "$case_name" = damaged ]; then
  "$netgame" --connect 127.0.0.1:$target --name vandal --garbage > "$out/vandal.log" 2>&1
  grep -q "damaged message" "$out/server.log" || fail "the server did not log the damaged message"
  kill -0 $server_pid 2> /dev/null || fail "the server died of a damaged message"
fi
"$netgame" --connect 127.0.0.1:$target --name A "${a_opts[@]}" > "$out/a.log" 2>&1 &
a_pid=$!
pids+=($a_pid)
"$netgame" --connect 127.0.0.1:$target --name B "${b_opts[@]}" > "$out/b.log" 2>&1 &
b_pid=$!
pids+=($b_pid)

wait $a_pid
a_status=$?
wait $b_pid
b_status=$?
wait $server_pid
server_status=$?

[ $server_status -eq 0 ] || fail "the server ended $server_status"
[ $a_status -eq 0 ] || fail "game A ended $a_status"
grep -q "^end at tick" "$out/a.log" || fail "game A did not reach the battle's end"
grep -q "the battle is over: битва окончена" "$out/server.log" || fail "the server did not end the battle"

if [ "$case_name" = killed ]; then
  [ $b_status -eq 9 ] || fail "game B was to vanish, it ended $b_status"
  # B's seat is whichever the server gave it, by the order the two joined.
  grep -q "^B (side [0-9]*) left: silent for 5 s; the computer (mode 3) plays side" "$out/server.log" ||
    fail "B's side was not given to the computer"
else
  [ $b_status -eq 0 ] || fail "game B ended $b_status"
  # Every check both games made saw the same world.
  sort -u "$out/a.log" | grep '^hash ' > "$out/a.hashes"
  sort -u "$out/b.log" | grep '^hash ' > "$out/b.hashes"
  checks=$(wc -l < "$out/a.hashes")
  [ "$checks" -ge 10 ] || fail "only $checks hash checks"
  common=$(comm -12 "$out/a.hashes" "$out/b.hashes" | wc -l)
  a_ticks=$(cut -d' ' -f2 "$out/a.hashes" | sort -u | wc -l)
  [ "$common" -eq "$a_ticks" ] || fail "the games' hashes differ: $common of $a_ticks checks agree"
  diff <(grep '^end at tick' "$out/a.log" | cut -d' ' -f1-6,9-) <(grep '^end at tick' "$out/b.log" | cut -d' ' -f1-6,9-) \
    || fail "the games ended differently"
  "$sim" --replay "$out/b.replay" --verify > "$out/verify-b.log" 2>&1 || fail "B's replay does not verify"
fi
if [ "$case_name" = rejoin ]; then
  grep -q "caught up at tick" "$out/b.log" || fail "B did not catch up"
  grep -q "has caught up and leads side [0-9]* again" "$out/server.log" || fail "B did not take its seat back"
fi
"$sim" --replay "$out/a.replay" --verify > "$out/verify-a.log" 2>&1 || fail "A's replay does not verify"
grep -q "replay matches" "$out/verify-a.log" || fail "A's replay does not match"
echo "ok: $case_name, $(grep '^end at tick' "$out/a.log")"
