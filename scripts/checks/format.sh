#!/usr/bin/env bash
# Fails when a C++ source is not in the project's clang-format style.
# Fix with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/../.."
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
echo "format: all sources follow .clang-format"
