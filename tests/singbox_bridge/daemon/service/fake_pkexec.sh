#!/bin/sh
# Stand-in for pkexec in tests: writes its arguments to $FAKE_PKEXEC_LOG, one
# per line, and exits with $FAKE_PKEXEC_EXIT (default 0).
: > "$FAKE_PKEXEC_LOG"
for argument in "$@"; do
  printf '%s\n' "$argument" >> "$FAKE_PKEXEC_LOG"
done
exit "${FAKE_PKEXEC_EXIT:-0}"
