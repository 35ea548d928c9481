#!/bin/sh
# Installs what the browser tests need, if missing: Debian's Chromium and
# node with npm, then the pinned playwright-core of tests/web (npm ci).
set -e
cd "$(dirname "$0")/.."
missing=""
command -v chromium >/dev/null 2>&1 || missing="$missing chromium"
command -v node >/dev/null 2>&1 || missing="$missing nodejs"
command -v npm >/dev/null 2>&1 || missing="$missing npm"
if [ -n "$missing" ]; then
  echo "installing:$missing"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
fi
# npm ci again only when the lock file changed since the last install.
stamp=tests/web/node_modules/.installed-lock
if ! cmp -s tests/web/package-lock.json "$stamp" 2>/dev/null; then
  npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
  cp tests/web/package-lock.json "$stamp"
fi
