#!/usr/bin/env bash
# Installs whatever the build, the program and the tests need from Debian 12's packages.
# Used by both README commands; safe to run again.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev libmspack-dev
  fp-utils
  fonts-liberation fonts-urw-base35 fonts-dejavu-core
  xvfb xauth at-spi2-core
  poppler-utils
)
# With --tools, also what a developer uses to look at the program as a candidate would and to
# rebuild faster: a window manager, mouse and key driving, screenshots, window properties, the
# accessibility tree (pyatspi on a session bus) and a compiler cache. The build and the tests
# need none of them.
if [ "${1:-}" = "--tools" ]; then
  packages+=(openbox xdotool imagemagick x11-utils python3-pyatspi dbus-x11 ccache)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
