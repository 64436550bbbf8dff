#!/usr/bin/env bash
# The Windows host program, built with mingw-w64 and run under wine: the host
# core's tests and the Windows-only tests, then smoke runs of
# universal_app_tavrinor.exe with its stub engine (arguments, window
# geometry and style, first-frame rule, exit codes, DPI, title-bar theme).
#   BUILD_DIR  the main build directory (default: build); this check builds in
#              $BUILD_DIR-mingw and keeps its wine prefix in $BUILD_DIR-mingw/wineprefix
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=${BUILD_DIR:-build}
OUT="${BUILD_DIR%/}-mingw"
started=$(date +%s)

for tool in x86_64-w64-mingw32-g++-posix wine xvfb-run jq; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "host_windows: $tool not found (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done

cmake -S . -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  --toolchain "$PWD/cmake/mingw-w64-x86_64.cmake" -DTAVRINOR_BUILD_BENCH=OFF >/dev/null
cmake --build "$OUT" -j "${JOBS:-$(nproc)}" --target universal_app_tavrinor host_core_test host_win32_test dwm_recorder

BIN=$(cd "$OUT/bin" && pwd)
cp "$OUT/tests/host/core/host_core_test.exe" "$BIN/"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEPREFIX="$PWD/$OUT/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8

# One X server and one wine server for every run below.
cat >"$work/runs.sh" <<'RUNS'
set -euo pipefail
BIN=$1 work=$2
failures=0
fail() { echo "host_windows: FAILED: $*" >&2; failures=$((failures + 1)); }
check() { # check <report> <jq expression> <description>
  if ! jq -e "$2" "$1" >/dev/null; then fail "$3"; jq -c '.events[]' "$1" >&2 || true; fi
}
wineboot -i >/dev/null 2>&1 || true
# A crash ends the process with a backtrace on stderr instead of a dialog nobody closes.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1

echo "== host_core_test.exe"
wine "$BIN/host_core_test.exe" --gtest_brief=1 || fail "host_core_test.exe"
echo "== host_win32_test.exe"
wine "$BIN/host_win32_test.exe" --gtest_brief=1 || fail "host_win32_test.exe"

# The program with an application library beside it, as installed.
app="$work/app"
mkdir -p "$app/data"
cp "$BIN/universal_app_tavrinor.exe" "$BIN/singbox_bridge_plugin.dll" "$app/"
: >"$app/data/app.so"
run() { # run <report> [arguments...]; prints the exit code
  local report=$1; shift
  set +e
  TAVRINOR_STUB_ENGINE_REPORT="$(winepath -w "$report")" timeout 60 wine "$app/universal_app_tavrinor.exe" "$@" >/dev/null 2>&1
  echo $?
  set -e
}

echo "== smoke: a normal start and close"
code=$(TAVRINOR_STUB_ENGINE_CLOSE=after-first-frame run "$work/normal.json" a "b c" "" "Привет")
[ "$code" = 0 ] || fail "normal run exited with $code"
r="$work/normal.json"
check "$r" '[.events[] | select(.call == "create")][0].arguments == ["a", "b c", "", "Привет"]' "UTF-8 arguments in order"
check "$r" '[.events[] | select(.call == "create")][0].appLibrary | endswith("\\data\\app.so")' "data beside the program"
check "$r" '[.events[] | select(.call == "registrar") | .name] == ["NetworkConnectivityPlugin", "FirebaseCorePluginCApi", "LocalizationPlugin", "SingboxBridgePluginCApi", "ObjectDatabasePlugin", "SharingPlugin", "UrlOpenerPlugin"]' "seven plugins in order"
check "$r" '[.events[] | select(.call == "forceRedraw")][0].topLevelVisible == false' "hidden before the first frame"
check "$r" '[.events[] | select(.call == "firstFrame")][0] | .topLevelVisible == false and .title == "universal_app_tavrinor" and .className == "HOST_RUNNER_WIN32_WINDOW" and .viewParentIsTopLevel' "first frame drawn in the hidden window"
check "$r" '[.events[] | select(.call == "firstFrame")][0].windowRect == [10, 10, 900, 635]' "890x625 at (10,10)"
# WS_CAPTION 0xC00000, WS_SYSMENU 0x80000, WS_MINIMIZEBOX 0x20000; no WS_MAXIMIZEBOX 0x10000, no WS_THICKFRAME 0x40000.
check "$r" '[.events[] | select(.call == "firstFrame")][0].style as $s | ($s % 131072 >= 65536 | not) and ($s % 524288 >= 262144 | not) and ($s % 16777216 >= 12582912) and ($s % 1048576 >= 524288) and ($s % 262144 >= 131072)' "no maximise box or sizing border"
check "$r" '[.events[] | select(.call == "shown")][0].topLevelVisible == true' "shown after the first frame"
check "$r" '.events[-1].call == "destroy"' "engine ended on close"

echo "== smoke: failures end with 1"
for failure in engine view; do
  code=$(TAVRINOR_STUB_ENGINE_FAIL=$failure run "$work/fail-$failure.json")
  [ "$code" = 1 ] || fail "failing $failure exited with $code"
  check "$work/fail-$failure.json" '[.events[] | select(.call == "registrar")] | length == 0' "no plugins after a failed $failure"
done
rm "$app/data/app.so"
code=$(TAVRINOR_STUB_ENGINE_CLOSE=after-first-frame run "$work/missing.json")
[ "$code" = 1 ] || fail "missing app.so exited with $code"
: >"$app/data/app.so"

echo "== smoke: 144 DPI"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wineserver -k || true
wineserver -w || true # the next run must not meet the server that is still going down
code=$(TAVRINOR_STUB_ENGINE_CLOSE=after-first-frame run "$work/dpi.json")
[ "$code" = 0 ] || fail "144 DPI run exited with $code"
check "$work/dpi.json" '[.events[] | select(.call == "firstFrame")][0] | .dpi == 144 and .windowRect == [15, 15, 1350, 952]' "1335x937 at (15,15) at 144 DPI"
wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true
wineserver -k || true
wineserver -w || true # the next run must not meet the server that is still going down

echo "== smoke: the title bar follows AppsUseLightTheme"
# A recording stand-in for the Desktop Window Manager's attribute call.
cp "$BIN/dwm_recorder.dll" "$app/dwmapi.dll"
for value in 0 1; do
  wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' /v AppsUseLightTheme /t REG_DWORD /d $value /f >/dev/null 2>&1
  set +e
  TAVRINOR_DWM_RECORD="$(winepath -w "$work/dwm-$value.txt")" WINEDLLOVERRIDES="mscoree,mshtml=;dwmapi=n,b" \
    TAVRINOR_STUB_ENGINE_CLOSE=after-first-frame timeout 60 wine "$app/universal_app_tavrinor.exe" >/dev/null 2>&1
  set -e
  expected=$([ $value = 0 ] && echo "20 1" || echo "20 0")
  grep -qx "$expected" "$work/dwm-$value.txt" 2>/dev/null || fail "AppsUseLightTheme=$value: expected attribute '$expected', got '$(cat "$work/dwm-$value.txt" 2>/dev/null)'"
done
wine reg delete 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' /v AppsUseLightTheme /f >/dev/null 2>&1 || true
rm -f "$work/dwm-none.txt"
set +e
TAVRINOR_DWM_RECORD="$(winepath -w "$work/dwm-none.txt")" WINEDLLOVERRIDES="mscoree,mshtml=;dwmapi=n,b" \
  TAVRINOR_STUB_ENGINE_CLOSE=after-first-frame timeout 60 wine "$app/universal_app_tavrinor.exe" >/dev/null 2>&1
set -e
[ ! -s "$work/dwm-none.txt" ] || fail "without AppsUseLightTheme the title bar was changed: $(cat "$work/dwm-none.txt")"

wineserver -k || true
wineserver -w || true # the next run must not meet the server that is still going down
exit $failures
RUNS

status=0
xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/runs.sh" "$BIN" "$work" || status=$?
echo "host_windows: $([ $status = 0 ] && echo ok || echo "$status failure(s)") in $(( $(date +%s) - started )) s"
exit $status
