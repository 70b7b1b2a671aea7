#!/usr/bin/env bash
# Prepares and starts the program on the sample question bank: builds only the program and its
# folder (scripts/test.sh builds the rest).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh --program
exec build/trivane/trivane "$@"
