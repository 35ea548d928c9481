#!/bin/sh
# The Debian packages the browser build needs beyond scripts/install-deps.sh:
# the emscripten toolchain (with its node), tcl for SQLite's one-file source,
# dpkg-dev to unpack Debian source packages, brotli to report transfer sizes.
set -e
PKGS="emscripten tcl dpkg-dev brotli"
exec "$(dirname "$0")/apt-install-missing.sh" $PKGS
