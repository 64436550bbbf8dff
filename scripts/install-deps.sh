#!/usr/bin/env bash
# Installs every Debian (bookworm) package needed to build, run and test Tavrinor.
# Idempotent and non-interactive; waits for the dpkg lock instead of failing.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git ca-certificates openssl
  clang clang-format libclang-rt-14-dev
  g++-mingw-w64-x86-64
  # the Windows host program's check runs it under wine (64-bit only; ~101 MB download)
  wine64 wine jq
  # Qt 6 and QML runtime modules
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-5compat-dev qt6-shadertools-dev qt6-tools-dev qt6-tools-dev-tools
  qml6-module-qtquick qml6-module-qtquick-templates qml6-module-qtquick-controls
  qml6-module-qtquick-layouts qml6-module-qtquick-shapes qml6-module-qtquick-window
  qml6-module-qtqml-workerscript qml6-module-qttest qml6-module-qtqml
  qml6-module-qt5compat-graphicaleffects qml6-module-qtquick-dialogs
  qcoro-qt6-dev qtkeychain-qt6-dev
  # gRPC and protobuf
  libgrpc++-dev libprotobuf-dev protobuf-compiler protobuf-compiler-grpc
  # other libraries
  nlohmann-json3-dev libsqlite3-dev libssl-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl1-mesa fonts-dejavu-core fonts-noto-core
  tinyproxy microsocks
  gnome-keyring dbus dbus-x11 libsecret-tools
  procps psmisc
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
APT=(apt-get -y -q -o DPkg::Lock::Timeout=600 --no-install-recommends)
echo "install-deps: installing ${#missing[@]} packages: ${missing[*]}"
$SUDO apt-get -q -o DPkg::Lock::Timeout=600 update
$SUDO "${APT[@]}" install "${missing[@]}"
# tinyproxy's package starts a system service; tests start their own instances.
if command -v systemctl >/dev/null 2>&1; then $SUDO systemctl disable --now tinyproxy >/dev/null 2>&1 || true; fi
$SUDO service tinyproxy stop >/dev/null 2>&1 || true
echo "install-deps: done"
