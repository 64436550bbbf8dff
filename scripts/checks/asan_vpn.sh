#!/usr/bin/env bash
# Builds the tests whose objects die while their coroutines are suspended —
# the connection engine's (tests/universal_app_tavrinor/vpn, with the fake
# daemon) and the stores' that are dropped mid-request (sign-in, tickets,
# directory, settings) — with AddressSanitizer in their own build directory
# and runs them. Any use of a dropped object afterwards, any other memory
# error or a leak fails the check. Only these targets are built, not the tree.
#   BUILD_DIR   build directory (default: build); this one goes to $BUILD_DIR/asan
#   ASAN_BUILD_DIR  this build's own directory instead
#   JOBS        parallel compile jobs (default: number of cores)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
OUT=${ASAN_BUILD_DIR:-$BUILD_DIR/asan}
TESTS=(vpn_unit_tests vpn_integration_tests app_auth_tests app_tickets_tests app_directory_tests
  app_settings_tests)

# GCC 12's flow analysis sees through ASan's instrumentation poorly and reports
# moved-from std::variant members as maybe-uninitialized; -Werror would stop the
# build on those false alarms, the ordinary build keeps the warning.
FLAGS="-fsanitize=address -fno-omit-frame-pointer -O1 -Wno-maybe-uninitialized"
# Line tables only (-g1): enough for the reports' file:line, and a fraction of
# the disk full debug information takes on a CI machine.
cmake -S . -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVRINOR_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address \
  -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address >/dev/null
cmake --build "$OUT" -j "$JOBS" --target "${TESTS[@]}"

status=0
for name in "${TESTS[@]}"; do
  binary=$(find "$OUT/tests" -type f -name "$name" -perm -u+x | head -n 1)
  log="$OUT/$name.log"
  if ! QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 "$binary" >"$log" 2>&1 ||
    grep -q 'Sanitizer' "$log"; then
    echo "asan_vpn: $name failed under AddressSanitizer (log: $log)" >&2
    grep -A40 -m1 -E 'ERROR: |FAILED' "$log" >&2 || tail -n 40 "$log" >&2
    status=1
  else
    echo "asan_vpn: $name: $(grep -E '^\[  PASSED  \]' "$log")"
  fi
done
exit "$status"
