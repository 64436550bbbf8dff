#!/usr/bin/env bash
# Fails when qmllint finds a warning in the application's QML: runs the
# target qt_add_qml_module generates for the module "Tavrinor"
# (tavrinor_app_qmllint), which lints every QML file of the module against
# the types the build registered. What is configured away, and why, is in
# universal_app_tavrinor/.qmllint.ini.
#   BUILD_DIR   build directory (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=${BUILD_DIR:-build}
[ -f "$BUILD_DIR/build.ninja" ] || cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" --target tavrinor_app_qmllint
echo "qmllint: the application's QML has no warnings"
