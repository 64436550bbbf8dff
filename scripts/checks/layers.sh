#!/usr/bin/env bash
# Fails when a source includes a header from a layer it may not depend on.
# Every `#include "…"` line of the C++ sources is checked against the allowed
# directions, lowest layer first:
#   base ← shared ← domain ← feature_billing/src/domain ← data
#        ← feature_billing/src/data ← universal_app_tavrinor ← host
# base (Qt-free, header-only, standard library and nlohmann only) includes
# nothing but itself and every layer may use it; singbox_bridge depends on
# shared only (and is used by the application and the host);
# singbox_bridge/share includes nothing but itself and base (it builds without
# Qt, alone, for the fuzzer and the benchmarks); tests/ and bench/ may include
# anything. An include is resolved next to the including file first,
# then from the project root (as the build's include path does).
set -euo pipefail
cd "$(dirname "$0")/../.."

# folder (longest match wins) → the top-level folders it may include from.
RULES='
base                    base
shared                  base shared
domain                  base shared domain
feature_billing         base shared domain feature_billing/src/domain
feature_billing/src/domain  base shared domain feature_billing/src/domain
feature_billing/src/data    base shared domain feature_billing/src/domain data feature_billing/src/data
data                    base shared domain feature_billing/src/domain data
singbox_bridge          base shared singbox_bridge
singbox_bridge/share    base singbox_bridge/share
universal_app_tavrinor  base shared domain feature_billing data singbox_bridge universal_app_tavrinor
host                    base shared domain feature_billing data singbox_bridge universal_app_tavrinor host
'

# Tracked and new (not ignored) sources, so a file not yet added is checked too.
git ls-files --cached --others --exclude-standard -- '*.h' '*.hpp' '*.cpp' '*.cc' '*.h.in' | sort -u |
  awk -v rules="$RULES" '
    BEGIN {
      n = split(rules, lines, "\n")
      for (i = 1; i <= n; i++) {
        c = split(lines[i], f, /[ \t]+/)
        if (c < 2 || f[1] == "") continue
        folders[++nf] = f[1]
        allowed[f[1]] = ""
        for (j = 2; j <= c; j++) allowed[f[1]] = allowed[f[1]] " " f[j] " "
      }
      status = 0
    }
    # The rule of a path: the longest listed folder it lies in ("" when none).
    function ruleOf(path,   i, best) {
      best = ""
      for (i = 1; i <= nf; i++)
        if (index(path "/", folders[i] "/") == 1 && length(folders[i]) > length(best)) best = folders[i]
      return best
    }
    # a/b/../c → a/c
    function normalise(path,   parts, n, i, out, k) {
      n = split(path, parts, "/")
      k = 0
      for (i = 1; i <= n; i++) {
        if (parts[i] == "." || parts[i] == "") continue
        if (parts[i] == ".." && k > 0) { k--; continue }
        out[++k] = parts[i]
      }
      path = ""
      for (i = 1; i <= k; i++) path = path (i > 1 ? "/" : "") out[i]
      return path
    }
    # The layer an included file belongs to: the longest listed folder of its
    # resolved path ("" for a header outside the layers, which is fine).
    function layerOf(file, target,   dir, local) {
      dir = file
      sub(/\/[^\/]*$/, "", dir)
      if (dir == file) dir = ""
      local = normalise((dir == "" ? "" : dir "/") target)
      if ((getline tmp < local) >= 0) { close(local); return ruleOf(local) }
      return ruleOf(normalise(target))
    }
    # Allowed: the layer or a folder above it is listed for `own`, or it lies
    # inside `own` itself.
    function mayInclude(own, layer,   p) {
      if (index(layer "/", own "/") == 1) return 1
      for (p = layer; p != ""; ) {
        if (index(allowed[own], " " p " ") > 0) return 1
        if (p !~ /\//) break
        sub(/\/[^\/]*$/, "", p)
      }
      return 0
    }
    {
      file = $0
      own = ruleOf(file)
      if (own == "") next  # tests/, bench/, scripts/: anything goes
      lineNo = 0
      while ((getline text < file) > 0) {
        lineNo++
        if (text !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
        target = text
        sub(/^[^"]*"/, "", target)
        sub(/".*$/, "", target)
        layer = layerOf(file, target)
        if (layer == "" || mayInclude(own, layer)) continue
        list = allowed[own]
        gsub(/ +/, " ", list)
        gsub(/^ | $/, "", list)
        printf "%s:%d: %s\n  %s may not include from %s (allowed: %s)\n", file, lineNo, text, own, layer, list > "/dev/stderr"
        status = 1
      }
      close(file)
    }
    END { exit status }
  ' || { echo "layers: an include points against the allowed direction (see above)" >&2; exit 1; }
echo "layers: every include follows the allowed directions"
