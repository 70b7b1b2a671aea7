#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# As many tests at once as the build runs jobs: CMake's own CMAKE_BUILD_PARALLEL_LEVEL, else one
# per core.
ctest --test-dir build --output-on-failure -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --timeout 300
