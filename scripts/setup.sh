#!/usr/bin/env bash
# Installs whatever the build, the program and the tests need from Debian 12's packages.
# Used by both README commands; safe to run again.
set -euo pipefail
packages=(
  # The build: compiler, CMake, and pkg-config to find libmspack; Qt's widgets with moc (its
  # own OpenGL headers come with qt6-base-dev); SQLite; libmspack, which reads the help file.
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools
  libsqlite3-dev libmspack-dev
  # The tests: GoogleTest; chmcmd, which compiles the help files the help tests open (and
  # data/help/build-chm.sh); pdftotext and pdftoppm, which read back the printed PDFs.
  libgtest-dev
  fp-utils
  poppler-utils
  # The faces that stand in for the designed ones (Screen.cpp's substitutions): text is
  # measured and fitted in them, on screen and in the tests alike.
  fonts-liberation fonts-urw-base35 fonts-dejavu-core
)
# With --tools, also what a developer uses to look at the program as a candidate would and to
# rebuild faster: a virtual display (Xvfb, with xauth for xvfb-run), a window manager, mouse
# and key driving, screenshots, window properties, the accessibility tree (pyatspi over the
# AT-SPI bus of at-spi2-core, on a session bus) and a compiler cache. The build and the tests
# need none of them: the tests run offscreen.
if [ "${1:-}" = "--tools" ]; then
  packages+=(xvfb xauth openbox xdotool imagemagick x11-utils at-spi2-core python3-pyatspi dbus-x11 ccache)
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
