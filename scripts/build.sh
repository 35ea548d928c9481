#!/bin/sh
# Configures and builds into build/ (or $LS_BUILD_DIR). LS_CMAKE_ARGS adds
# configure options when the folder is new (.ci/run asks for line tables only).
set -e
cd "$(dirname "$0")/.."
BUILD_DIR="${LS_BUILD_DIR:-build}"
[ -f "$BUILD_DIR/CMakeCache.txt" ] || cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $LS_CMAKE_ARGS
cmake --build "$BUILD_DIR" --parallel "$@"
