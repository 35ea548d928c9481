#!/bin/sh
# The web build's tests, after scripts/test.sh has built the native game:
# installs Chromium and playwright-core, builds the game for the web, and
# runs every test labelled "web" (the browser test and the app scripts
# under node). Here a missing web build fails them instead of skipping.
set -e
cd "$(dirname "$0")/.."
scripts/install-web-test-deps.sh
scripts/web.sh --build-only
export LS_WEB_REQUIRED=1 SDL_AUDIODRIVER=dummy
cd "${LS_BUILD_DIR:-build}"
ctest --output-on-failure --parallel "$(nproc)" -L web "$@"
