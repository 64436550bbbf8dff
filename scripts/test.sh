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
  # Three jobs in four: a sanitized unity file takes up to 3 GB to compile,
  # beside the tests' own memory.
  BUILD_DIR="$BUILD_DIR" JOBS=$((JOBS * 3 / 4 > 0 ? JOBS * 3 / 4 : 1)) SANITIZE_BUILD_ONLY=1 \
    setsid nice -n 19 bash scripts/checks/sanitizers_subset.sh \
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
# The sanitizer subset is the long one and keeps every core busy; the others
# mostly wait on one core (the fuzzer's timed run, programs under wine, the
# linters), so they run beside it. It runs a step below them in priority, so
# the fuzzer gets a whole core for its timed run as it would alone. Each
# check's output is printed in order once all have ended.
check_dir="$BUILD_DIR/checks"
rm -rf "$check_dir"
mkdir -p "$check_dir"
side_checks=()
for check in scripts/checks/*.sh; do
  [ -e "$check" ] || continue
  name=$(basename "$check" .sh)
  case "$name" in sanitizers | sanitizers_subset) continue ;; esac
  side_checks+=("$name")
  (
    began=$(date +%s)
    status=0
    BUILD_DIR="$BUILD_DIR" bash "$check" >"$check_dir/$name.log" 2>&1 || status=$?
    echo "$status $(($(date +%s) - began))" >"$check_dir/$name.status"
  ) &
done
checks_status=0
if [ -e scripts/checks/sanitizers_subset.sh ]; then
  echo "== scripts/checks/sanitizers_subset.sh (${side_checks[*]} beside it)"
  BUILD_DIR="$BUILD_DIR" nice -n 5 bash scripts/checks/sanitizers_subset.sh || checks_status=$?
  step_done sanitizers_subset
fi
wait
for name in "${side_checks[@]}"; do
  echo "== scripts/checks/$name.sh"
  cat "$check_dir/$name.log"
  read -r status seconds <"$check_dir/$name.status" || { status=1 seconds=?; }
  timings+=("$name $seconds s")
  if [ "$status" -ne 0 ]; then
    echo "test.sh: $name failed (exit $status)"
    checks_status=1
  fi
done
step_done side_checks_after_sanitizers
exit "$checks_status"
