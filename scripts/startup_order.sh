#!/usr/bin/env bash
# Writes universal_app_tavrinor/startup_order.txt: the functions of the
# application library (bin/data/app.so) that run from the process start to
# the first screen and the first seconds after it, then the compiled QML
# files start-up loads, one mangled name per line. The link places them first
# in the library, so start-up touches a few pages of code and QML instead of
# most of them (the kernel maps a library's pages 64 KB at a time). Run it
# again after large changes to what start-up does; a stale list only places
# less well.
#
#   BUILD_DIR   a configured and built tree (default: build)
#
# Needs valgrind (callgrind), gdb and xvfb-run; takes about two minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=universal_app_tavrinor/startup_order.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# valgrind 3.19 cannot read the debug information lld writes: run copies
# without it (the symbol tables stay).
mkdir -p "$work/bin/data"
for file in universal_app_tavrinor libsingbox_bridge_plugin.so data/app.so data/engine_platform.so; do
  objcopy --strip-debug "$BUILD_DIR/bin/$file" "$work/bin/$file"
done

# Each run is a first run in a fresh home, as a new user's; no service to reach.
home="$work/home"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus"
export TAVRINOR_API_HOST_PRIMARY=127.0.0.1:9 TAVRINOR_API_HOST_FALLBACK=127.0.0.1:9 TAVRINOR_API_HOST_DEVELOP=127.0.0.1:9

# run_until_idle <log> <seconds after the first frame> <command...>
run_until_idle() {
  local log=$1 idle=$2
  shift 2
  rm -rf "$home" && mkdir -p "$home"
  xvfb-run -a -s "-screen 0 1280x1024x24" "$@" > "$log" 2>&1 &
  local runner=$!
  for _ in $(seq 1 600); do
    grep -q "First frame" "$log" && break
    kill -0 "$runner" 2>/dev/null || { cat "$log"; echo "startup_order: the program ended early" >&2; exit 1; }
    sleep 0.5
  done
  grep -q "First frame" "$log" || { echo "startup_order: no first frame in 5 minutes" >&2; exit 1; }
  sleep "$idle"
  if [ "$1" = valgrind ]; then
    callgrind_control -d "$work/bin/universal_app_tavrinor" > /dev/null 2>&1
    sleep 2
  fi
  pkill -f "^$work/bin/universal_app_tavrinor" || pkill -f "valgrind.*$work/bin/universal_app_tavrinor" || true
  wait "$runner" 2>/dev/null || true
}

# The functions, under callgrind. There the program runs some fifty times
# slower, so the time after the first frame is waited out that much longer:
# what the first seconds of a normal start do after the first frame (the
# first requests, their failures, the stores they fill) belongs to start-up.
run_until_idle "$work/callgrind.txt" 60 \
  valgrind --tool=callgrind --dump-instr=no --compress-strings=no --compress-pos=no --demangle=no \
  --callgrind-out-file="$work/callgrind.out" "$work/bin/universal_app_tavrinor"

# The compiled QML files: the units the QML engine's loader is given (its
# third argument), in a run at normal speed.
cat > "$work/units.gdb" <<'GDB'
set pagination off
set breakpoint pending on
break QQmlTypeLoader::loadWithCachedUnit
commands
silent
info symbol $rdx
continue
end
break QQmlTypeLoader::loadWithCachedUnitThread
commands
silent
info symbol $rdx
continue
end
run
GDB
run_until_idle "$work/units.txt" 5 gdb -batch -x "$work/units.gdb" "$work/bin/universal_app_tavrinor"

python3 - "$work" "$out" <<'PY'
import glob, re, sys
work, out = sys.argv[1], sys.argv[2]
functions = set()
for dump in glob.glob(work + "/callgrind.out*"):
    obj = None
    for line in open(dump, errors="replace"):
        if line.startswith("ob="):
            obj = line[3:].strip()
        elif line.startswith("fn=") and obj and obj.endswith("/data/app.so"):
            # callgrind marks a recursive call's copy with 'N.
            name = re.sub(r"'\d+$", "", line[3:].strip())
            if not name.startswith("0x"):
                functions.add(name)
units = set()
for line in open(work + "/units.txt", errors="replace"):
    match = re.match(r"QmlCacheGeneratedCode::(\w+)::unit in section", line)
    if match:
        space = match.group(1)
        units.add(f"_ZN21QmlCacheGeneratedCode{len(space)}{space}7qmlDataE")
if not functions or not units:
    sys.exit(f"startup_order: found {len(functions)} functions and {len(units)} QML files; nothing written")
with open(out, "w") as f:
    f.write("".join(name + "\n" for name in sorted(functions) + sorted(units)))
print(f"startup_order: {len(functions)} functions, {len(units)} QML files -> {out}")
PY
