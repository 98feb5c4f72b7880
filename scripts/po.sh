#!/usr/bin/env bash
# The game's texts and their translations (po/):
#   scripts/po.sh pot FILE   extracts every text the game shows into FILE
#   scripts/po.sh update     remakes po/zemtar.pot and merges it into every
#                            po/LANG.po listed in po/LINGUAS
#   scripts/po.sh check      fails when po/zemtar.pot is not what the sources
#                            give, or a catalogue has an untranslated or
#                            fuzzy entry, or a translation loses a place
#                            ({1}, %s) of its text
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

extract() {
  # Every text given to Tr, TrN, Say or SayN, or marked N_, in the order the
  # sources are listed.
  find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$1.files"
  xgettext --from-code=UTF-8 --language=C++ --keyword --keyword=Tr:1 --keyword=TrN:1,2 \
    --keyword=Say:1 --keyword=SayN:1,2 --keyword=N_:1 --add-comments=TRANSLATORS: \
    --package-name=zemtar --package-version=1.0.0 --msgid-bugs-address=zemtar@example.org \
    --add-location=file \
    --files-from="$1.files" --output="$1" 2>&1 |
    # The menus' tooltips break their lines with "\r", as the game draws them.
    { grep -v "should not contain the '\\\\r' escape sequence" >&2 || true; }
  rm -f "$1.files"
  # The date of the extraction would make every run differ.
  sed -i '/^"POT-Creation-Date:/d' "$1"
}

case "${1:-}" in
  pot)
    extract "$2"
    ;;
  update)
    extract po/zemtar.pot
    while read -r lang; do
      [ -n "$lang" ] || continue
      msgmerge --quiet --update --backup=none --no-fuzzy-matching --no-wrap po/"$lang".po po/zemtar.pot
    done < po/LINGUAS
    ;;
  check)
    tmp="$(mktemp -d)"
    trap 'rm -rf "$tmp"' EXIT
    extract "$tmp/zemtar.pot"
    if ! cmp -s "$tmp/zemtar.pot" po/zemtar.pot; then
      echo "po/zemtar.pot is not what the sources give: run scripts/po.sh update (or the target update-po)"
      diff -u po/zemtar.pot "$tmp/zemtar.pot" | head -40
      exit 1
    fi
    failed=0
    while read -r lang; do
      [ -n "$lang" ] || continue
      # Every text of the sources, and nothing untranslated or fuzzy.
      msgcmp po/"$lang".po po/zemtar.pot || failed=1
      stats="$(LC_ALL=C msgfmt --check --statistics --output-file=/dev/null po/"$lang".po 2>&1)"
      echo "$lang: $stats"
      case "$stats" in
        *untranslated* | *fuzzy*) echo "po/$lang.po has untranslated or fuzzy entries"; failed=1 ;;
      esac
    done < po/LINGUAS
    exit "$failed"
    ;;
  *)
    echo "usage: scripts/po.sh pot FILE | update | check" >&2
    exit 2
    ;;
esac
