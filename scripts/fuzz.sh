#!/bin/sh
# Builds the libFuzzer targets (clang, AddressSanitizer and UndefinedBehavior-
# Sanitizer) into build-fuzz/ (or $LS_FUZZ_DIR) and runs each for SECONDS
# (default 30), seeded from the shipped content. A crash stops the run and
# leaves its input as build-fuzz/crash-*. For a long run: scripts/fuzz.sh 3600
#   LS_JOBS   build jobs, and two fuzzers at once when 2 or more (default: every core)
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
ROOT="$(pwd)"
SECONDS_EACH="${1:-30}"
DIR="${LS_FUZZ_DIR:-build-fuzz}"
JOBS="${LS_JOBS:-$(nproc)}"
FLAGS="-O1 -g1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
[ -f "$DIR/CMakeCache.txt" ] || cmake -S . -B "$DIR" -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLS_FUZZ=ON -DLS_BUILD_BENCH=OFF \
  -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$DIR" --parallel "$JOBS" --target fuzz_all

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run() {
  name="$1"
  shift
  corpus="$DIR/corpus/$name"
  mkdir -p "$corpus"
  # New finds go to the first folder; the seeds after it are only read.
  if ! (cd "$DIR" && "./tests/fuzz/$name" -max_total_time="$SECONDS_EACH" -max_len=65536 \
        -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 "corpus/$name" "$@" >"$name.log" 2>&1); then
    echo "$name: CRASH; see $DIR/$name.log" >&2
    tail -n 30 "$DIR/$name.log" >&2
    exit 1
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$DIR/$name.log")"
  echo "$name: ${runs:-?} executions in ${SECONDS_EACH} s, no crash"
}
# Each fuzzer uses one core: with two or more, two run at a time, each for
# the same time as alone.
running=""
finish() {
  failed=0
  for pid in $running; do wait "$pid" || failed=1; done
  running=""
  [ "$failed" = 0 ] || exit 1
}
start() {
  run "$@" &
  running="$running $!"
  if [ "$JOBS" -lt 2 ] || [ "$(echo $running | wc -w)" -ge 2 ]; then finish; fi
}
start fuzz_tables "$ROOT/content/config"
start fuzz_records "$ROOT/tests/fuzz/seeds/records"
start fuzz_script "$ROOT/tests/screens" "$ROOT/tests/app"
start fuzz_settings "$ROOT/tests/fuzz/seeds/settings" "$ROOT/content/settings"
finish
