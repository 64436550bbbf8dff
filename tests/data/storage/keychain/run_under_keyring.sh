#!/usr/bin/env bash
# Runs a test binary inside its own D-Bus session with a fresh, unlocked
# gnome-keyring (Secret Service) in a throw-away home folder, so the real
# keychain code path is exercised without touching anybody's keyring.
# Without the tools the binary still runs and its keyring tests skip.
set -u
binary="$1"
shift
for tool in dbus-run-session gnome-keyring-daemon dbus-send; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    export TAVRINOR_KEYRING_SKIP="$tool is not installed (Debian packages dbus, gnome-keyring)"
    exec "$binary" "$@"
  fi
done

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_CONFIG_HOME="$home/config"
export XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY

timeout 120 dbus-run-session -- bash -c '
  printf "keyring-test" | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
  daemon=$!
  for _ in $(seq 100); do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
         org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true; then
      export TAVRINOR_KEYRING_READY=1
      break
    fi
    sleep 0.05
  done
  [ -n "${TAVRINOR_KEYRING_READY:-}" ] || export TAVRINOR_KEYRING_SKIP="gnome-keyring did not come up on the session bus"
  "$@"
  rc=$?
  kill "$daemon" 2>/dev/null
  wait "$daemon" 2>/dev/null
  exit $rc
' run-under-keyring "$binary" "$@"
