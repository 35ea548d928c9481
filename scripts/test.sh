#!/bin/sh
# Installs what is missing, builds everything, and runs every test.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export SDL_AUDIODRIVER=dummy
cd "${LS_BUILD_DIR:-build}"
ctest --output-on-failure --parallel "$(nproc)" "$@"
# How many game scripts ran (the check that every script under tests/ runs says so).
grep -h "scripts under tests/ run under CTest" Testing/Temporary/LastTest.log || true
