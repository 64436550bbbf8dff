#!/usr/bin/env bash
# Builds everything and runs every test suite; the one command CI runs.
#   BUILD_DIR   build directory (default: build)
#   JOBS        parallel build/test jobs (default: number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}

# How long each step took, printed at the end (also when a step fails), so a
# run's log shows where its time went.
timings=()
step_started=$(date +%s)
step_done() {
  local now
  now=$(date +%s)
  timings+=("$1 $((now - step_started)) s")
  step_started=$now
}
trap 'echo "test.sh: ${timings[*]/%/;}"' EXIT

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" -j "$JOBS"
step_done build
QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 300
step_done tests

# Extra checks (cross-compile checks, short fuzz runs, ...): one script each.
# sanitizers.sh is left out: it is a second full build of the tree and a
# slower run of the whole suite, which would take CI past its time budget; run
# it by hand (README).
for check in scripts/checks/*.sh; do
  [ -e "$check" ] || continue
  [ "$(basename "$check")" = sanitizers.sh ] && continue
  echo "== $check"
  BUILD_DIR="$BUILD_DIR" bash "$check"
  step_done "$(basename "$check" .sh)"
done
