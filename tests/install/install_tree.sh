# cmake --install into a scratch prefix: the program, its data, the desktop
# entry, the icons, the metainfo and the manual page land where they belong; the installed
# game runs headless, keeps what it writes in the per-user folder and
# changes nothing under the prefix. The same build's program started with
# --data on the source tree plays from it the same way.
source "$(dirname "$0")/lib.sh"
prefix="$scratch/prefix"
cmake --install "$ZEMTAR_BUILD" --prefix "$prefix" >"$scratch/install.out" 2>&1 || {
  cat "$scratch/install.out"
  fail "cmake --install"
  finish
}
data="$prefix/share/zemtar"
check "bin/zemtar is a program" test -x "$prefix/bin/zemtar"
check "bin/zemtar-server is a program" test -x "$prefix/bin/zemtar-server"
check "share/zemtar/levels holds the star map and 111 levels" \
  test "$(ls "$data/levels" | grep -c '^lvl[0-9][0-9][0-9]\.lvl$')" -eq 111 -a -f "$data/levels/main.lvl"
check "the shipped levels are the committed ones" diff -rq --exclude=README.md "$ZEMTAR_SOURCE/levels" "$data/levels"
for pic in menu.bmp menuAch.bmp AchV.bmp; do check "share/zemtar/_pics/$pic" test -s "$data/_pics/$pic"; done
for snd in prepare denied secret 1_frag 2_frags 3_frags regeneration; do
  check "share/zemtar/_DSounds/$snd.wav" test -s "$data/_DSounds/$snd.wav"
done
# (The menu entry, icons, metainfo and manual page: desktop_metadata.sh.)
for f in applications/zemtar.desktop icons/hicolor/48x48/apps/zemtar.png metainfo/org.example.zemtar.metainfo.xml \
         man/man6/zemtar.6.gz; do
  check "the whole install holds share/$f" test -s "$prefix/share/$f"
done

# First start with a fresh XDG_DATA_HOME.
xdg="$scratch/xdg"
before=$(snapshot "$prefix")
run_headless "$prefix/bin/zemtar"
check_user_folder "$data"
check "nothing under the prefix changed" test "$before" = "$(snapshot "$prefix")"

# A level the player has edited and the achievements stay through the next
# start; a level missing from the user's copy comes back.
user="$xdg/zemtar"
printf 'edited' >"$user/_levels/lvl005.lvl"
printf 'achs' >"$user/_levels/achs.lvl"
rm "$user/_levels/lvl006.lvl"
run_headless "$prefix/bin/zemtar"
check "the second start quit cleanly" test "$game_rc" -eq 0
check "an edited level is kept" test "$(cat "$user/_levels/lvl005.lvl")" = edited
check "the achievements are kept" test "$(cat "$user/_levels/achs.lvl")" = achs
check "a missing level is copied again" cmp -s "$data/levels/lvl006.lvl" "$user/_levels/lvl006.lvl"
check "no half-copied file is left" test -z "$(find "$user" -name '*.part')"
check "nothing under the prefix changed on the second start" test "$before" = "$(snapshot "$prefix")"

# XDG_DATA_HOME unset: the folder is ~/.local/share/zemtar.
home="$scratch/home"
xdg=""
mkdir -p "$home"
run_headless "$prefix/bin/zemtar"
check_user_folder "$data"

# --data on the source tree, from the build's own program.
xdg="$scratch/xdg-data-option"
run_headless "$ZEMTAR_PROGRAM" --data "$ZEMTAR_SOURCE"
check_user_folder "$ZEMTAR_SOURCE"
finish
