#!/bin/sh
# Installs what the balance report needs beyond the game's own packages:
# Debian's matplotlib for the plots. The game and its tests never need it.
set -e
PKGS="python3 python3-matplotlib"
exec "$(dirname "$0")/../../scripts/apt-install-missing.sh" $PKGS
