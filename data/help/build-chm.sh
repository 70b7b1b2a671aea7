#!/usr/bin/env bash
# Rebuilds Trivane.chm from the HTML pages of this folder with the CHM compiler of Debian's
# fp-utils package (chmcmd). Run it after changing a page; the .chm is committed.
set -euo pipefail
cd "$(dirname "$0")"
if ! command -v chmcmd >/dev/null; then
  echo "build-chm.sh: chmcmd not found; install the fp-utils package (scripts/setup.sh does)" >&2
  exit 1
fi
rm -f Trivane.chm
chmcmd --no-html-scan Trivane.hhp
test -s Trivane.chm
echo "Wrote $(pwd)/Trivane.chm"
