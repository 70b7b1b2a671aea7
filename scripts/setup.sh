#!/usr/bin/env bash
# Installs from Debian 12's packages what the program needs to be built and run; with --tests,
# also what the tests need; with --tools, also what a developer uses to look at the program.
# Used by both README commands; safe to run again.
set -euo pipefail
packages=(
  # The build: compiler, CMake, and pkg-config to find libmspack; Qt's widgets with moc (its
  # own OpenGL headers come with qt6-base-dev); SQLite; libmspack, which reads the help file.
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools
  libsqlite3-dev libmspack-dev
  # The faces that stand in for the designed ones (Screen.cpp's substitutions): text is
  # measured and fitted in them, on screen and in the tests alike.
  fonts-liberation fonts-urw-base35 fonts-dejavu-core
)
for arg in "$@"; do
  case "$arg" in
    # The tests: GoogleTest; chmcmd, which compiles the help files the help tests open (and
    # data/help/build-chm.sh); pdftotext and pdftoppm, which read back the printed PDFs.
    --tests) packages+=(libgtest-dev fp-utils poppler-utils) ;;
    # What a developer uses to look at the program as a candidate would and to rebuild faster:
    # a virtual display (Xvfb, with xauth for xvfb-run), a window manager, mouse and key
    # driving, screenshots, window properties, the accessibility tree (pyatspi over the AT-SPI
    # bus of at-spi2-core, on a session bus), a compiler cache, which the build then uses,
    # valgrind, whose callgrind counts the benchmark's instructions, gdb and the sqlite3 shell,
    # which stop the program at a chosen call and read its database as it stood there, and
    # debootstrap, which makes the fresh Debian 12 system the README's build figures come from.
    --tools) packages+=(xvfb xauth openbox xdotool imagemagick x11-utils at-spi2-core python3-pyatspi dbus-x11 ccache valgrind gdb sqlite3 debootstrap) ;;
    *) echo "usage: scripts/setup.sh [--tests] [--tools]" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  # Only what each package needs: the recommended extras (a whole compiler suite beside the help
  # compiler, for one) serve nothing here.
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
