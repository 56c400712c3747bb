#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing; with --web also the browser build's
# compiler, with --tests everything the tests need (a real window under Xvfb, the Debian package, the
# fuzzers, the browser build and two browser engines), with --lint the checkers of the Debian package and the
# desktop entry (run by hand, not by the tests).
set -euo pipefail

packages=(
  g++ make cmake pkg-config
  libgtest-dev googletest
  zlib1g-dev libsdl2-dev libx11-dev
  xfonts-shinonome xfonts-efont-unicode xfonts-jisx0213
  xdg-utils
  gettext
)
case "${1:-}" in
  --web) packages+=(emscripten node-acorn) ;;
  --lint) packages+=(lintian desktop-file-utils) ;;
  --tests)
    packages+=(
      xvfb xdotool xauth
      dpkg-dev file
      clang libclang-rt-dev
      emscripten node-acorn
      chromium python3-websocket webkit2gtk-driver
    )
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
