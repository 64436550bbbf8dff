#!/usr/bin/env bash
# The test suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# (-fsanitize=address,undefined -fno-sanitize-recover=undefined) in a build
# directory of its own and run with leak detection on. Any memory error, any
# undefined behaviour and any leak at the exit of a test process (the fixture
# programs included) fails the test it happens in.
#   SANITIZE_BUILD_DIR    build directory (default: build-asan)
#   SANITIZE_TESTS_REGEX  run only the tests whose names match (ctest -R)
#   SANITIZE_TESTS_LABEL  run only the tests with a matching label (ctest -L:
#                         unit, integration, qml, e2e, lifetime, ...)
#   SANITIZE_TARGETS      build only these targets (blank-separated; default: all;
#                         tavrinor_tests_<label> builds the test programs with that
#                         label); without a regex or label, the tests run are those
#                         of these targets (GoogleTest executables)
#   JOBS                  parallel build and test jobs (default: number of cores)
#   SANITIZE_BUILD_ONLY   1: build, run nothing (scripts/test.sh builds the
#                         subset beside the main test run, then runs this again)
# Suppressions of third-party findings: tests/support/sanitizers/.
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT=${SANITIZE_BUILD_DIR:-build-asan}
JOBS=${JOBS:-$(nproc)}
SUPPORT=$PWD/tests/support/sanitizers
# The reports' files and lines (below, where the tests run).
SYMBOLIZER=$(command -v llvm-symbolizer || command -v llvm-symbolizer-14 || true)
ASAN_SYMBOLIZE=$(command -v asan_symbolize || command -v asan_symbolize-14 || true)
if [ -z "$SYMBOLIZER" ] || [ -z "$ASAN_SYMBOLIZE" ]; then
  echo "sanitizers: llvm-symbolizer or asan_symbolize not found (scripts/install-deps.sh installs them)" >&2
  exit 1
fi

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# g++ 12 reports -Wmaybe-uninitialized wrongly on instrumented code (moves of
# std::optional<QString> and similar); the ordinary build keeps the warning.
warnings="-Wno-maybe-uninitialized"
started=$(date +%s)
# -O1: a fraction of the -O2 compile time, and stack traces that still read
# well. It replaces the build type's own -O2 (an empty build type is not
# possible: the tree then picks RelWithDebInfo); the tree adds line tables in
# split .dwo files, which llvm-symbolizer reads for the reports (below).
# The QML compiler's C++ is left out (byte code only, TAVRINOR_QML_TO_CPP): it
# is Qt's generated code, some 200 files of a few seconds each, and what these
# runs check is our C++ under it.
cmake -S . -B "$OUT" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVRINOR_QML_TO_CPP=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" \
  -DCMAKE_CXX_FLAGS="$sanitize $warnings" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" \
  -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" \
  -DTAVRINOR_BUILD_BENCH=OFF >/dev/null
targets=()
for target in ${SANITIZE_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$OUT" -j "$JOBS" "${targets[@]}"
built=$(date +%s)
if [ "${SANITIZE_BUILD_ONLY:-0}" = 1 ]; then
  echo "sanitizers: build $((built - started)) s (build only)"
  exit 0
fi

# Only some targets built: their own test cases, found by their suite names
# (the cases of targets not built are not in the tree's test list).
if [ -n "${SANITIZE_TARGETS:-}" ] && [ -z "${SANITIZE_TESTS_REGEX:-}${SANITIZE_TESTS_LABEL:-}" ]; then
  suites=()
  for target in $SANITIZE_TARGETS; do
    binary=$(find "$OUT/tests" -type f -name "$target" -perm -u+x | head -n 1)
    [ -n "$binary" ] || { echo "sanitizers: no test executable $target" >&2; exit 1; }
    while IFS= read -r suite; do suites+=("${suite%.}"); done < <(
      ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen "$binary" --gtest_list_tests | grep -E '^[^ #]')
  done
  SANITIZE_TESTS_REGEX="^($(IFS='|'; echo "${suites[*]}"))\\."
fi

filters=()
[ -n "${SANITIZE_TESTS_REGEX:-}" ] && filters+=(-R "$SANITIZE_TESTS_REGEX")
[ -n "${SANITIZE_TESTS_LABEL:-}" ] && filters+=(-L "$SANITIZE_TESTS_LABEL")

# Mesa's software GL driver (the screenshot tests and the real-window test
# draw with it under Xvfb) is unloaded before the leak check at exit, and what
# it keeps in its globals would show as leaks of no known library: a small
# preloaded dlclose, built without sanitizers, leaves the driver loaded
# (tests/support/sanitizers/keep_gl_driver.c). ASan would refuse a library
# preloaded ahead of its runtime; the check is only about that order.
keep_gl_driver="$(cd "$OUT" && pwd)/keep_gl_driver.so"
cc -shared -fPIC -O1 -Wall -Wextra -Werror -o "$keep_gl_driver" "$SUPPORT/keep_gl_driver.c" -ldl
export LD_PRELOAD="$keep_gl_driver${LD_PRELOAD:+ $LD_PRELOAD}"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:verify_asan_link_order=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$SUPPORT/ubsan.supp"
export LSAN_OPTIONS="suppressions=$SUPPORT/lsan.supp:print_suppressions=0"
# Sanitized code (the fixture programs too) runs several times slower: the
# tests' scaled waits get three times the room, and a generous time-out.
export TAVRINOR_TEST_TIME_STRETCH=${TAVRINOR_TEST_TIME_STRETCH:-3}
# g++ 12's runtime names a report's frames with its own reader (libbacktrace),
# which does not read the split .dwo line tables: function names only, and it
# never hands a frame to an external symbolizer. So the output goes through
# asan_symbolize (from clang), which has each frame left without a file and
# line named again by llvm-symbolizer; suppressions still match the runtime's
# own names.
set +e
QT_QPA_PLATFORM=offscreen ctest --test-dir "$OUT" --output-on-failure -j "$JOBS" --timeout 600 "${filters[@]}" 2>&1 |
  PYTHONUNBUFFERED=1 LLVM_SYMBOLIZER_PATH="$SYMBOLIZER" "$ASAN_SYMBOLIZE" -d
statuses=("${PIPESTATUS[@]}")
set -e
status=${statuses[0]}
if [ "${statuses[1]}" -ne 0 ]; then
  echo "sanitizers: asan_symbolize failed (exit ${statuses[1]})" >&2
  [ "$status" -ne 0 ] || status=${statuses[1]}
fi
finished=$(date +%s)
echo "sanitizers: build $((built - started)) s, tests $((finished - built)) s"
exit $status
