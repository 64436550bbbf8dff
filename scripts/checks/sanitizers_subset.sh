#!/usr/bin/env bash
# The part of the sanitizer run (sanitizers.sh: same flags, leak detection on)
# that CI can afford: the tests of objects dropped while their coroutines
# wait — the connection engine with the fake daemon, the stores dropped
# mid-request (sign-in, tickets, directory, settings, proxies) and the
# router's shells, which start the application's loads and drop them again.
# Any use of a dropped object afterwards, any undefined behaviour and any
# leak at a test process's exit fails the check. Only these targets are
# built, not the tree (that is sanitizers.sh, by hand).
#   BUILD_DIR   build directory (default: build); this one goes to $BUILD_DIR/sanitize
#   JOBS        parallel build and test jobs (default: number of cores)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=${BUILD_DIR:-build}
TARGETS=(vpn_unit_tests vpn_integration_tests app_auth_tests app_tickets_tests app_directory_tests
  app_settings_tests app_proxy_store_tests router_tests)
SANITIZE_BUILD_DIR=${SANITIZE_BUILD_DIR:-$BUILD_DIR/sanitize} SANITIZE_TARGETS="${TARGETS[*]}" \
  SANITIZE_TESTS_REGEX='' SANITIZE_TESTS_LABEL='' exec bash scripts/checks/sanitizers.sh
