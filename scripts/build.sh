#!/usr/bin/env bash
# Configures and builds into build/; the program folder is build/trivane/.
#   scripts/build.sh            everything: the program, its tools, the tests and the benchmark
#   scripts/build.sh --program  only the program and what its folder needs
# Builds with as many jobs as CMake's own CMAKE_BUILD_PARALLEL_LEVEL says, else one per core.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
case "${1:-}" in
  "")
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIVANE_TESTS=ON >/dev/null
    cmake --build build -j"$jobs"
    ;;
  --program)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j"$jobs" --target programfolder
    ;;
  *) echo "usage: scripts/build.sh [--program]" >&2; exit 2 ;;
esac
