#!/bin/sh
# The Debian packages the browser build needs beyond scripts/install-deps.sh:
# the emscripten toolchain (with its node), tcl for SQLite's one-file source,
# dpkg-dev to unpack Debian source packages, brotli to report transfer sizes.
set -e
PKGS="emscripten tcl dpkg-dev brotli"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
