#!/usr/bin/env bash
# Builds the share-link import's libFuzzer target with clang in its own build
# directory (-O1 -g with ASan and UBSan, see tests/singbox_bridge/share/fuzz)
# and runs it for a bounded time. Any crash, sanitizer report, leak,
# exception other than ShareParseException or slow input fails the check; the
# input that caused it is kept in $BUILD_DIR/fuzz/artifacts.
#   BUILD_DIR     build directory (default: build); the fuzzer goes to $BUILD_DIR/fuzz
#   FUZZ_SECONDS  run time in seconds (default: 45; longer runs by hand)
#   JOBS          parallel compile jobs (default: 4)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=${BUILD_DIR:-build}
FUZZ_SECONDS=${FUZZ_SECONDS:-45}
JOBS=${JOBS:-4}
OUT="$BUILD_DIR/fuzz"
SRC=tests/singbox_bridge/share/fuzz

CXX=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$CXX" ]; then
  echo "fuzz_share: clang++ not found (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

cmake -S "$SRC" -B "$OUT" -G Ninja -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_BUILD_TYPE= >/dev/null
cmake --build "$OUT" -j "$JOBS"

mkdir -p "$OUT/corpus" "$OUT/artifacts"
# Seeds: the golden inputs of the unit tests.
"$OUT/share_parser_fuzzer" -merge=1 "$OUT/corpus" tests/singbox_bridge/share/golden >/dev/null 2>&1 || true

LOG="$OUT/last_run.log"
set +e
"$OUT/share_parser_fuzzer" "$OUT/corpus" \
  -dict="$SRC/share.dict" \
  -max_total_time="$FUZZ_SECONDS" \
  -max_len=8192 \
  -timeout=10 \
  -rss_limit_mb=2048 \
  -artifact_prefix="$OUT/artifacts/" \
  -print_final_stats=1 >"$LOG" 2>&1
status=$?
set -e
grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==|SUMMARY|Done|INFO: Running)" "$LOG" || true
if [ "$status" -ne 0 ]; then
  echo "fuzz_share: the fuzzer found a problem (exit $status); see $OUT/artifacts and $LOG" >&2
  exit "$status"
fi
# The rate over the whole run (seed corpus included), to compare runs and builds.
units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$LOG")
echo "fuzz_share: ${FUZZ_SECONDS}s without findings, ${units:-?} inputs ($(( ${units:-0} / FUZZ_SECONDS ))/s)"
