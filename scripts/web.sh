#!/bin/sh
# Builds the game for the browser into build-web/ and serves it.
#   scripts/web.sh               build, then serve on http://127.0.0.1:8080/
#   scripts/web.sh --port 9000   serve on another port
#   scripts/web.sh --build-only  build only (CI)
# Installs what is missing (Debian's emscripten), unpacks the Debian sources
# of the libraries once under build-web/third_party, and reuses them after.
# LS_JOBS caps the build jobs (default: all cores).
set -e
cd "$(dirname "$0")/.."
PORT=8080
SERVE=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) PORT="$2"; shift 2 ;;
    --build-only) SERVE=0; shift ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
JOBS=${LS_JOBS:-$(nproc)}
OUT=build-web
HOST=${LS_HOST_BUILD:-build}

scripts/install-deps.sh
scripts/install-web-deps.sh
scripts/web-sources.sh "$OUT/third_party"

# The icon atlas is drawn by a desktop tool; the desktop build tree has it.
[ -f "$HOST/CMakeCache.txt" ] || cmake -S . -B "$HOST" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$HOST" -j"$JOBS" icon_atlas

# Debian's node does not look in the folder where its acorn (the JS optimiser's
# parser) lives.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Configured every time (about a second): a configure that failed half-way
# leaves a cache behind that must not be trusted.
emcmake cmake -S . -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DLS_BUILD_TESTS=OFF -DLS_BUILD_BENCH=OFF \
  -DLS_WEB_THIRD_PARTY="$(cd "$OUT/third_party" && pwd)" \
  -DLS_WEB_ATLAS_DIR="$(cd "$HOST" && pwd)/content_generated/atlas" >/dev/null
ninja -C "$OUT" -j"$JOBS" laststreet_web laststreet_node
scripts/web-size.sh "$OUT/site"

[ "$SERVE" = 1 ] || exit 0
echo "serving http://127.0.0.1:$PORT/"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$OUT/site"
