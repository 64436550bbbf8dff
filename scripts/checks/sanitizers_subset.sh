#!/usr/bin/env bash
# The part of the sanitizer run (sanitizers.sh: same flags, leak detection on)
# that CI can afford: the test programs labelled `lifetime` (tests of objects
# dropped while their coroutines wait — the connection engine with the fake
# daemon, the stores dropped mid-request, the router's shells, which start the
# application's loads and drop them again; `tavrinor_add_test(... LABEL unit
# lifetime ...)` adds a program) and the screenshot programs (label
# `screenshot`: the application's pages drawn in real windows under xvfb-run,
# where a window's render thread, its frames and its teardown run as in the
# program). Any use of a dropped object afterwards, any undefined behaviour and
# any leak at a test process's exit fails the check.
# Only these programs are built (targets tavrinor_tests_<label>), not the tree
# (that is sanitizers.sh, by hand).
#   BUILD_DIR   build directory (default: build); this one goes to $BUILD_DIR/sanitize
#   JOBS        parallel build and test jobs (default: number of cores)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=${BUILD_DIR:-build}
LABELS=(lifetime screenshot)
targets=$(printf 'tavrinor_tests_%s ' "${LABELS[@]}")
SANITIZE_BUILD_DIR=${SANITIZE_BUILD_DIR:-$BUILD_DIR/sanitize} SANITIZE_TARGETS="${targets% }" \
  SANITIZE_TESTS_REGEX='' SANITIZE_TESTS_LABEL="^($(IFS='|'; echo "${LABELS[*]}"))\$" \
  exec bash scripts/checks/sanitizers.sh
