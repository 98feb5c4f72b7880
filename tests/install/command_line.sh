# zemtar --help, --version, --data; a wrong command line prints the usage
# and exits with 2.
source "$(dirname "$0")/lib.sh"
program=$ZEMTAR_PROGRAM

expect() {  # expect RC STREAM PATTERN ARGS...
  local want=$1 stream=$2 pattern=$3
  shift 3
  "$program" "$@" >"$scratch/out" 2>"$scratch/err"
  local rc=$?
  check "zemtar $* exits with $want" test "$rc" -eq "$want"
  check "zemtar $* prints \"$pattern\" on std$stream" grep -q -- "$pattern" "$scratch/$stream"
}

expect 0 out "Usage: zemtar" --help
expect 0 out "^zemtar $ZEMTAR_VERSION\$" --version
expect 2 err "unknown option: --bogus" --bogus
expect 2 err "Usage: zemtar" --bogus
expect 2 err "Usage: zemtar" --fullscreen extra
expect 2 err "needs a folder" --data
expect 2 err "needs a folder" --data=
expect 2 err "needs player or developer" --view
expect 2 err "needs player or developer, not 'spectator'" --view spectator
expect 2 err "Usage: zemtar" --view=
mkdir -p "$scratch/empty"
expect 1 err "holds no game data" --data "$scratch/empty"
check "a refused start leaves nothing in the working folder" test -z "$(ls -A "$scratch/empty")"
finish
