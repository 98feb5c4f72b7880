# How the installed game describes itself to the desktop: the component
# "desktop" (the menu entry, the icons, the AppStream metainfo and the
# manual page) installed alone into a scratch prefix and checked with the
# tools a distribution checks them with. Skipped (77) where a tool is
# missing; scripts/setup.sh test installs them.
source "$(dirname "$0")/lib.sh"
for tool in desktop-file-validate appstreamcli man; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
prefix="$scratch/prefix"
cmake --install "$ZEMTAR_BUILD" --component desktop --prefix "$prefix" >"$scratch/install.out" 2>&1 || {
  cat "$scratch/install.out"
  fail "cmake --install --component desktop"
  finish
}

desktop="$prefix/share/applications/zemtar.desktop"
check "desktop-file-validate accepts $desktop" desktop-file-validate "$desktop"
check "the desktop entry starts zemtar" grep -qx 'Exec=zemtar' "$desktop"
check "the desktop entry names the icon" grep -qx 'Icon=zemtar' "$desktop"
for key in Name GenericName Comment Keywords; do
  check "the desktop entry has $key in Russian" grep -q "^$key\\[ru\\]=." "$desktop"
done
for size in 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/zemtar.png"
  check "icon ${size}x${size}" bash -c "file '$icon' | grep -q 'PNG image data, $size x $size, 8-bit/color RGBA'"
done

# The metainfo, as a software centre reads it. No network: the screenshots'
# addresses are not fetched.
metainfo="$prefix/share/metainfo/org.example.zemtar.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo"
check "appstreamcli validate --no-net accepts the metainfo" test $? -eq 0
appstreamcli validate-tree --no-net "$prefix"
check "appstreamcli validate-tree --no-net accepts the installed tree" test $? -eq 0
check "its launchable is the installed desktop entry" grep -q '<launchable type="desktop-id">zemtar.desktop</launchable>' "$metainfo"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
check "its newest release ($newest) is the project's version $ZEMTAR_VERSION" test "$newest" = "$ZEMTAR_VERSION"
check "its home page is the package's, $ZEMTAR_HOMEPAGE" grep -qF "<url type=\"homepage\">$ZEMTAR_HOMEPAGE</url>" "$metainfo"
for binary in $(grep -o '<binary>[^<]*' "$metainfo" | cut -d'>' -f2); do
  check "the binary it provides, $binary, is a program of this build" test -x "$ZEMTAR_BUILD/$binary"
done
shots=$(grep -o '<image>[^<]*' "$metainfo" | cut -d'>' -f2)
check "it names screenshots" test -n "$shots"
for shot in $shots; do
  check "screenshot $shot is a picture committed in docs/" \
    test "${shot#"${ZEMTAR_HOMEPAGE}"docs/}" != "$shot" -a -f "$ZEMTAR_SOURCE/docs/${shot#"${ZEMTAR_HOMEPAGE}"docs/}"
done
# Every text a centre shows in English has its Russian beside it.
for element in name summary p li caption developer_name; do
  english=$(grep -c "<$element>" "$metainfo")
  russian=$(grep -c "<$element xml:lang=\"ru\">" "$metainfo")
  check "every <$element> ($english) has a Russian one ($russian)" test "$english" -gt 0 -a "$english" -eq "$russian"
done
# The validator reads neither the rating's ids nor its values, and a centre
# takes an id it does not know for "none": both are held to OARS 1.1.
check "it rates the content with OARS 1.1" grep -q '<content_rating type="oars-1.1">' "$metainfo"
oars_ids=" violence-cartoon violence-fantasy violence-realistic violence-bloodshed violence-sexual
  violence-desecration violence-slavery violence-worship drugs-alcohol drugs-narcotics drugs-tobacco
  sex-nudity sex-themes sex-homosexuality sex-prostitution sex-adultery sex-appearance
  language-profanity language-humor language-discrimination social-chat social-info social-audio
  social-location social-contacts money-purchasing money-gambling "
while read -r id value; do
  check "the rating's $id is an OARS 1.1 attribute" grep -q " $id " <<<"${oars_ids//$'\n'/ }"
  check "the rating's $id is $value, an OARS value" grep -qxE 'none|mild|moderate|intense' <<<"$value"
done < <(sed -n 's|.*<content_attribute id="\([^"]*\)">\([^<]*\)<.*|\1 \2|p' "$metainfo")

# The manual page: installed where man looks, rendered without a warning,
# for this version, and documenting every option the program lists.
page="$prefix/share/man/man6/zemtar.6.gz"
check "the manual page is share/man/man6/zemtar.6.gz" test -f "$page"
man --warnings -l "$page" >"$scratch/man.txt" 2>"$scratch/man.err"
cat "$scratch/man.err"
check "man -l renders it" test -s "$scratch/man.txt"
check "groff warns of nothing in it" test ! -s "$scratch/man.err"
check "it is zemtar(6)" grep -q '^ZEMTAR(6)' "$scratch/man.txt"
check "it names the game" grep -q 'zemtar - real-time space strategy game' "$scratch/man.txt"
check "it is the manual of Zemtar $ZEMTAR_VERSION" grep -q "Zemtar $ZEMTAR_VERSION" "$scratch/man.txt"
check "man finds it under the prefix's MANPATH" \
  test "$(MANPATH="$prefix/share/man" man -w 6 zemtar)" = "$page"
check "man 6 zemtar shows it" bash -c "MANPATH='$prefix/share/man' man 6 zemtar | cmp -s - '$scratch/man.txt'"
"$ZEMTAR_PROGRAM" --help >"$scratch/help.txt"
options=$(grep -oE '^ +--[a-z]+' "$scratch/help.txt" | tr -d ' ')
check "zemtar --help lists options" test -n "$options"
for option in $options; do
  check "the manual page documents $option" grep -qE "^ +$option( |,|$)" "$scratch/man.txt"
done
finish
