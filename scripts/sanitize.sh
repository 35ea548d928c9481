#!/bin/sh
# Builds the game and its tests with AddressSanitizer and UndefinedBehavior-
# Sanitizer into build-asan/ (or $LS_ASAN_DIR), runs the whole test suite with
# leak checks on, then a short autoplay soak on each of the seven maps. Any
# sanitizer report fails the run. Leaks of Mesa and the system libraries are
# suppressed in scripts/lsan.supp, nothing of ours.
#   LS_JOBS      build and test jobs (default: every core)
#   LS_SOAK_SECONDS  game seconds per map (default 120)
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
ROOT="$(pwd)"
DIR="${LS_ASAN_DIR:-build-asan}"
JOBS="${LS_JOBS:-$(nproc)}"
SOAK="${LS_SOAK_SECONDS:-120}"
FLAGS="-O1 -g1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"
[ -f "$DIR/CMakeCache.txt" ] || cmake -S . -B "$DIR" -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DLS_BUILD_BENCH=OFF -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$DIR" --parallel "$JOBS"

export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
# Mesa unloads its driver before the leak check runs, which leaves its leaks
# nameless; loaded up front it stays, and the suppressions can name it.
DRI="$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1)"
PRELOAD=""
[ -n "$DRI" ] && PRELOAD="$(${CXX:-c++} -print-file-name=libasan.so) $DRI"

# The web tests run node and the browser build, none of our native code; node
# under the preloaded sanitizer reports its own leaks. Loading Mesa costs every
# process a tenth of a second, so the tests labelled headless (no GL context)
# run without it.
(cd "$DIR" && env LD_PRELOAD="$PRELOAD" ctest --output-on-failure --parallel "$JOBS" --label-exclude "web|headless")
(cd "$DIR" && env LD_PRELOAD="$(${CXX:-c++} -print-file-name=libasan.so)" ctest --output-on-failure --parallel "$JOBS" \
  --label-regex headless --label-exclude web)

# First level of each map (config/Table_LevelMG); the autoplayer plays on
# from there with a fixed seed.
map=0
for level in 1 6 11 16 21 26 30; do
  map=$((map + 1))
  data="$DIR/soak/map$map"
  rm -rf "$data"
  mkdir -p "$data"
  if ! env LD_PRELOAD="$PRELOAD" "$DIR/app/laststreet" --headless --autoplay --start-level "$level" --seconds "$SOAK" \
        --seed "$map" --data-dir "$data" --dump "$data/state.json" >"$data/out.log" 2>&1; then
    echo "soak on map $map (level $level) failed; see $data/out.log" >&2
    tail -n 40 "$data/out.log" >&2
    exit 1
  fi
  echo "soak map $map: $SOAK game seconds, clean"
done
