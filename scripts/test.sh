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

# The test run leaves cores idle (the real-window programs run one at a time,
# most tests wait on loopback peers), so the sanitizer subset's build starts
# beside it at the lowest priority, where the scheduler gives the tests the
# cores they ask for first. When the tests end it is stopped (ninja keeps what
# it finished) and its check below builds the rest with every core.
sanitize_build_pid=
if [ -e scripts/checks/sanitizers_subset.sh ]; then
  BUILD_DIR="$BUILD_DIR" SANITIZE_BUILD_ONLY=1 setsid nice -n 19 bash scripts/checks/sanitizers_subset.sh \
    > "$BUILD_DIR/sanitizers_subset_build.log" 2>&1 &
  sanitize_build_pid=$!
fi
tests_status=0
QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 300 || tests_status=$?
step_done tests
if [ -n "$sanitize_build_pid" ]; then
  kill -TERM -- "-$sanitize_build_pid" 2>/dev/null || true
  wait "$sanitize_build_pid" 2>/dev/null || true
  echo "test.sh: sanitizer subset built beside the tests as far as: $(tail -n 1 "$BUILD_DIR/sanitizers_subset_build.log")"
fi
[ "$tests_status" -eq 0 ] || exit "$tests_status"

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
