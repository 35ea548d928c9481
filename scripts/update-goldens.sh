#!/bin/sh
# Stores the golden images anew from this build's screenshots. Run it when a
# change to the boot menu, the HUD or the settlement is meant; look at the
# new pictures (tests/*/golden/), then commit them with the change.
set -e
cd "$(dirname "$0")/.."
build="${LS_BUILD_DIR:-build}"
cmake --build "$build" --target laststreet golden_compare
cd "$build"
SDL_AUDIODRIVER=dummy LS_UPDATE_GOLDENS=1 ctest -L golden --output-on-failure
cd ..
git status --short -- 'tests/*/golden/*'
