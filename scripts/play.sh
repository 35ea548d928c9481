#!/bin/sh
# Installs what is missing, builds, and starts the game. Extra arguments go to the game.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh --target laststreet
exec "${LS_BUILD_DIR:-build}/app/laststreet" "$@"
