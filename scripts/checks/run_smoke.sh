#!/usr/bin/env bash
# The README's run command on a fresh data directory: the client draws its
# first frame, is still running a few seconds later and has printed no script
# error of its QML; then it is stopped (scripts/run.sh stops its fake backend
# and fake daemon with it).
#   BUILD_DIR  build directory (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
export BUILD_DIR=${BUILD_DIR:-build}
if [ ! -f host/CMakeLists.txt ]; then
  echo "run_smoke: skipped: this tree has no host program yet"
  exit 0
fi

work=$(mktemp -d)
pid=""
finish() {
  local status=$?
  set +e
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill -TERM -- "-$pid" 2>/dev/null
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL -- "-$pid" 2>/dev/null
  fi
  rm -rf "$work"
  exit "$status"
}
trap finish EXIT

# Without a display, as on a new machine's console (run.sh then uses xvfb-run),
# and without a keychain service (a session bus address that cannot connect).
env -u DISPLAY -u WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" \
  XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" \
  setsid bash -c 'bash scripts/install-deps.sh && bash scripts/run.sh' >"$work/run.log" 2>&1 &
pid=$!

for _ in $(seq 1 1800); do
  grep -q "First frame" "$work/run.log" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q "First frame" "$work/run.log"; then
  echo "run_smoke: no first frame was logged:" >&2
  tail -n 40 "$work/run.log" >&2
  exit 1
fi
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
  echo "run_smoke: the client did not keep running:" >&2
  tail -n 40 "$work/run.log" >&2
  exit 1
fi
if grep -E "TypeError|ReferenceError|Cannot read property" "$work/run.log" >"$work/qml-errors.log"; then
  echo "run_smoke: the client's QML failed:" >&2
  cat "$work/qml-errors.log" >&2
  exit 1
fi
grep -E "demo account|First frame" "$work/run.log"
echo "run_smoke: the client runs"
