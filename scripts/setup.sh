#!/usr/bin/env bash
# Installs the Debian packages that are missing, for what is asked:
#   scripts/setup.sh          to build and play the game (./run.sh)
#   scripts/setup.sh test     also to test it (./test.sh): GoogleTest, Google
#                             Benchmark, clang and its libFuzzer runtime
#                             for the fuzz targets, the tools the
#                             package and install checks use (with the
#                             validators of the desktop entry and the
#                             metainfo, and man for the manual page), and a
#                             private X server with a window manager for
#                             the checks of the real window
#   scripts/setup.sh package  also to make the Debian package
# Works as root or through sudo.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-mixer-dev
  libcairo2-dev libfontconfig1-dev fonts-dejavu-core
  libenet-dev
  # msgfmt compiles the translations at build time.
  gettext
)
# CPack's Debian generator finds the libraries' packages with
# dpkg-shlibdeps (dpkg-dev), and looks at each file with `file`.
package_tools=(dpkg-dev file)
case "${1:-game}" in
  game) ;;
  package) packages+=("${package_tools[@]}") ;;
  test) packages+=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev desktop-file-utils appstream man-db
                   xvfb xdotool openbox x11-utils "${package_tools[@]}") ;;
  *)
    echo "usage: scripts/setup.sh [game|test|package]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
