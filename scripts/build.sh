#!/usr/bin/env bash
# Configures and builds into build/; the program folder is build/trivane/.
#   scripts/build.sh            everything: the program, its tools, the tests and the benchmark
#   scripts/build.sh --program  only the program and what its folder needs
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "")
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIVANE_TESTS=ON >/dev/null
    cmake --build build -j"$(nproc)"
    ;;
  --program)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j"$(nproc)" --target programfolder
    ;;
  *) echo "usage: scripts/build.sh [--program]" >&2; exit 2 ;;
esac
