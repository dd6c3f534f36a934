#!/usr/bin/env bash
# Runs a command under a fresh Xvfb with a Wine server of its own: a server started
# without a display would keep serving without one.
set -euo pipefail
export WINEPREFIX=$1
shift
wineserver -k 2>/dev/null || true
status=0
xvfb-run -a "$@" || status=$?
wineserver -k 2>/dev/null || true
exit $status
