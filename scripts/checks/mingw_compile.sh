#!/usr/bin/env bash
# Compile check of the Windows-only sources (*_win.cpp) with Debian's
# mingw-w64 cross compiler: each file is compiled to an object with the
# project's warning flags. These files hold plain C++ and Win32 code only (no
# Qt, which has no mingw build here); the Qt side of each Windows feature is
# ordinary code that every build compiles.
#   BUILD_DIR  build directory (default: build); objects go to $BUILD_DIR/mingw
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=${BUILD_DIR:-build}
OUT="$BUILD_DIR/mingw"

CXX=$(command -v x86_64-w64-mingw32-g++-posix || command -v x86_64-w64-mingw32-g++ || true)
if [ -z "$CXX" ]; then
  echo "mingw_compile: x86_64-w64-mingw32-g++ not found (scripts/install-deps.sh installs g++-mingw-w64-x86-64)" >&2
  exit 1
fi

mapfile -t sources < <(find . \( -name .git -o -name 'build*' -o -path "./${BUILD_DIR#./}" \) -prune -o \
                         -name '*_win.cpp' -type f -print | sort)
if [ ${#sources[@]} -eq 0 ]; then
  echo "mingw_compile: no Windows-only sources"
  exit 0
fi

mkdir -p "$OUT"
status=0
for source in "${sources[@]}"; do
  object="$OUT/$(echo "${source#./}" | tr '/' '_').o"
  if "$CXX" -std=c++20 -Wall -Wextra -Werror -DUNICODE -D_UNICODE -D_WIN32_WINNT=0x0A00 \
       -I. -c "$source" -o "$object"; then
    echo "mingw_compile: ok $source"
  else
    echo "mingw_compile: FAILED $source" >&2
    status=1
  fi
done
exit $status
