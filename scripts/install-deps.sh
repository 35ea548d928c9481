#!/bin/sh
# Installs the Debian packages the game, its tests and tools need, if missing.
set -e
PKGS="build-essential cmake ninja-build pkg-config
libsdl2-dev libsdl2-mixer-dev libglm-dev nlohmann-json3-dev libsqlite3-dev
libgl1-mesa-dri libegl-dev libgles-dev libstb-dev libpng-dev fonts-wqy-microhei librsvg2-bin
libgtest-dev libgmock-dev libbenchmark-dev libssl-dev libcurl4-openssl-dev libmd-dev
clang libclang-rt-14-dev lld"
exec "$(dirname "$0")/apt-install-missing.sh" $PKGS
