#!/usr/bin/env bash
# Prepares and starts the program on the sample question bank.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec build/trivane/trivane "$@"
