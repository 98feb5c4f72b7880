# The Debian package: made by CPack from this build, named
# zemtar_<version>_amd64.deb, declaring its runtime dependencies; unpacked
# with dpkg -x, the game inside runs headless with a fresh XDG_DATA_HOME.
source "$(dirname "$0")/lib.sh"
cpack -G DEB --config "$ZEMTAR_BUILD/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.out" 2>&1 || {
  cat "$scratch/cpack.out"
  fail "cpack -G DEB"
  finish
}
arch=$(dpkg --print-architecture)
deb="$scratch/out/zemtar_${ZEMTAR_VERSION}_${arch}.deb"
check "the package is $(basename "$deb")" test -f "$deb"
check "the package is for amd64 on this amd64 machine" test "$arch" = amd64
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for dep in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libcairo2 libenet7 fonts-dejavu-core; do
  check "it depends on $dep" grep -q "\\b$dep\\b" <<<"$depends"
done
check "its home page is $ZEMTAR_HOMEPAGE" test "$(dpkg-deb -f "$deb" Homepage)" = "$ZEMTAR_HOMEPAGE"
dpkg-deb -c "$deb" >"$scratch/contents"
for f in bin/zemtar bin/zemtar-server share/zemtar/levels/main.lvl share/applications/zemtar.desktop \
         share/icons/hicolor/48x48/apps/zemtar.png share/metainfo/org.example.zemtar.metainfo.xml \
         share/man/man6/zemtar.6.gz; do
  check "it installs /usr/$f" grep -q " ./usr/$f\$" "$scratch/contents"
done

root="$scratch/root"
dpkg -x "$deb" "$root"
xdg="$scratch/xdg"
before=$(snapshot "$root")
run_headless "$root/usr/bin/zemtar"
check_user_folder "$root/usr/share/zemtar"
check "nothing in the unpacked tree changed" test "$before" = "$(snapshot "$root")"
finish
