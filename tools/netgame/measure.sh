#!/usr/bin/env bash
# Measures network battles on the loopback address (not a test: it takes a
# few minutes and its figures go to docs/PERFORMANCE.md):
#   traffic    four seats, scripted players, 60 s of battle: bytes a second
#              each game sends and receives
#   delay0     two seats straight to the server: ticks from an order given
#              to its acting
#   delay100   the same through a relay that holds each packet 50 ms each
#              way (a round trip of 100 ms)
#   rejoin     a game drops out after 10 minutes of battle (12000 ticks,
#              run at 5 ms a tick) and comes back: how long it takes to
#              replay the battle so far and catch up
#   measure.sh BUILD_DIR OUT_DIR
set -u
build=$1
out=$2
mkdir -p "$out"
cd "$build/net-battles" 2> /dev/null || { mkdir -p "$build/net-battles/run"; cd "$build/net-battles"; }
mkdir -p run && cd run
server=$build/zemtar-server
game=$build/zemtar-netgame
relay=$build/zemtar-relay
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2> /dev/null; done; }
trap cleanup EXIT

port_of() {
  for _ in $(seq 100); do
    p=$(sed -n 's/.*listening on port \([0-9]*\).*/\1/p' "$1")
    [ -n "$p" ] && { echo "$p"; return; }
    sleep 0.1
  done
}

# $1 name, $2 seats, $3 limit ticks, $4 tick ms, $5 relay delay (- none); more: options of the last game
battle() {
  local name=$1 seats=$2 limit=$3 tick=$4 delay=$5
  shift 5
  "$server" --port 0 --planets 20 --seats "$seats" --limit "$limit" --tick-ms "$tick" --seed 5 > "$out/$name-server.log" 2>&1 &
  local spid=$!
  pids+=($spid)
  local port
  port=$(port_of "$out/$name-server.log")
  local target=$port
  if [ "$delay" != - ]; then
    "$relay" --listen 0 --to 127.0.0.1:"$port" --delay "$delay" > "$out/$name-relay.log" 2>&1 &
    pids+=($!)
    target=$(port_of "$out/$name-relay.log")
  fi
  local gpids=()
  for s in $(seq "$seats"); do
    local extra=()
    [ "$s" -eq "$seats" ] && extra=("$@")
    "$game" --connect 127.0.0.1:"$target" --name "p$s" --script "${extra[@]}" > "$out/$name-p$s.log" 2>&1 &
    gpids+=($!)
    sleep 0.2
  done
  for p in "${gpids[@]}"; do wait "$p"; done
  wait "$spid"
}

battle traffic 4 1200 50 - &
battle delay0 2 1200 50 - &
battle delay100 2 1200 50 50 &
wait
battle rejoin 2 13000 5 - --drop-at 12000 --back-after 1000
grep -H "traffic:\|commands:\|caught up" "$out"/*-p*.log
