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

# Another process installing or updating packages (an automatic upgrade, a set-up in another
# shell) holds the package manager's locks while it works, and apt-get finding one held stops at
# once (exit 100). The set-up waits for them instead, half an hour at most, and says so.
lock_wait_s=1800
locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)

# The first of the locks another process holds, if any. apt and dpkg take them as record locks,
# which the kernel lists in /proc/locks by device (major:minor, hexadecimal) and inode.
held_lock() {
  local f dev ino
  for f in "${locks[@]}"; do
    read -r dev ino < <(stat -c '%D %i' "$f" 2>/dev/null) || continue
    dev=$((16#$dev))
    if grep -q " $(printf '%02x:%02x' $(((dev >> 8) & 0xfff)) $(((dev & 0xff) | ((dev >> 12) & 0xfff00)))):$ino " /proc/locks; then
      echo "$f"
      return 0
    fi
  done
  return 1
}

wait_for_locks() {
  local f waited=0 said=""
  while f=$(held_lock); do
    if [ -z "$said" ]; then
      echo "Waiting for another process to release the package manager's lock ($f)..."
      said=1
    fi
    if ((waited >= lock_wait_s)); then
      echo "The package manager's lock ($f) is still held after $lock_wait_s seconds." >&2
      exit 100
    fi
    sleep 2
    waited=$((waited + 2))
  done
}

# Runs apt-get once the locks are free, and again when another process took one in the moment
# between (apt-get update has no wait of its own; install waits through DPkg::Lock::Timeout).
apt_get() {
  local status
  while :; do
    wait_for_locks
    $SUDO apt-get -o DPkg::Lock::Timeout="$lock_wait_s" "$@" && return 0
    status=$?
    held_lock >/dev/null || return "$status"
  done
}

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  apt_get update -qq
  # Only what each package needs: the recommended extras (a whole compiler suite beside the help
  # compiler, for one) serve nothing here.
  DEBIAN_FRONTEND=noninteractive apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi
