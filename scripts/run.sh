#!/usr/bin/env bash
# Runs the client (builds it first when needed).
#
#   bash scripts/run.sh               against a local fake backend with a demo account and a fake
#                                     daemon, on free loopback ports; the account is printed
#   bash scripts/run.sh --configured  against the API hosts this build was configured with
#
# Further arguments go to the program. Without a display the program runs under xvfb-run.
#   BUILD_DIR  build directory (default: build)
#   JOBS       parallel build jobs (default: number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}

configured=0
if [ "${1:-}" = "--configured" ]; then
  configured=1
  shift
fi

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$BUILD_DIR" -j "$JOBS" --target universal_app_tavrinor app fake_backend fake_singbox_bridge_daemon

program="$BUILD_DIR/bin/universal_app_tavrinor"
display=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  display=(xvfb-run -a -s "-screen 0 1280x1024x24")
fi

if [ "$configured" = 1 ]; then
  exec "${display[@]}" "$program" "$@"
fi

work=$(mktemp -d)
backend_pid=""
program_pid=""
daemon=("$BUILD_DIR/bin/singbox-bridge-daemon")
cleanup() {
  local status=$?
  set +e
  trap - EXIT INT TERM
  # The program runs in its own process group (with xvfb-run and its X server when there is no display).
  [ -n "$program_pid" ] && kill -- "-$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  [ -n "$backend_pid" ] && kill "$backend_pid" 2>/dev/null && wait "$backend_pid" 2>/dev/null
  TAVRINOR_FAKE_DAEMON_HOME="$work/daemon" "${daemon[@]}" service uninstall >/dev/null 2>&1 || true
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The fake backend over TLS with a throw-away CA, serving the demo data set and
# the public services of the proxy check and the speed test.
email="demo@tavrinor.test"
password="Demo-$(openssl rand -hex 4)-7"
FAKE_BACKEND_DEMO_PASSWORD="$password" "$BUILD_DIR/tests/fixtures/fake_backend/fake_backend" \
  --port 0 --tls --cert-dir "$work/certs" --demo "$email" --public-services >"$work/backend.log" 2>"$work/backend.err" &
backend_pid=$!
for _ in $(seq 1 200); do
  [ -s "$work/backend.log" ] && break
  kill -0 "$backend_pid" 2>/dev/null || break
  sleep 0.05
done
backend_port=$(head -n 1 "$work/backend.log" | sed -n 's/.*"port": *\([0-9]*\).*/\1/p')
if [ -z "$backend_port" ]; then
  echo "run: the fake backend did not start: $(cat "$work/backend.err")" >&2
  exit 1
fi

# The fake daemon, installed and running as a service on a free port.
mkdir -p "$work/daemon"
echo '{"maxLifetimeMs": 86400000}' >"$work/daemon/config.json"
export TAVRINOR_FAKE_DAEMON_HOME="$work/daemon"
"${daemon[@]}" service install --listen 127.0.0.1:0 >/dev/null
daemon_port=$(sed -n 's/.*"port": *\([0-9]*\).*/\1/p' "$work/daemon/service.json")
if [ -z "$daemon_port" ]; then
  echo "run: the fake daemon did not start" >&2
  exit 1
fi

host="127.0.0.1:$backend_port"
export TAVRINOR_API_HOST_PRIMARY="$host" TAVRINOR_API_HOST_FALLBACK="$host" TAVRINOR_API_HOST_DEVELOP="$host"
export TAVRINOR_IP_INFO_HOST="$host" TAVRINOR_IP_ECHO_HOST="$host" TAVRINOR_SPEED_TEST_HOST="$host"
export TAVRINOR_EXTRA_CA_FILE="$work/certs/ca.pem"
export TAVRINOR_DAEMON_CONTROL_PORT="$daemon_port"

echo "run: fake backend on https://$host, fake daemon on 127.0.0.1:$daemon_port"
echo "run: demo account  e-mail: $email  password: $password"
echo "run: demo coupon   DEMO10 (10 % off an order; any other coupon takes nothing off)"
echo "run: password recovery code of the demo account: 123456"
setsid "${display[@]}" "$program" "$@" &
program_pid=$!
status=0
wait "$program_pid" || status=$?
program_pid=""
exit "$status"
