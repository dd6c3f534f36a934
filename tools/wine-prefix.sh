#!/usr/bin/env bash
# Creates a Wine prefix once, so that tests running in parallel never race to make it.
set -euo pipefail
prefix=$(realpath -m "$1")
[ -f "$prefix/system.reg" ] && exit 0
echo "Creating Wine prefix $prefix (once, about 15 seconds)"
export WINEPREFIX=$prefix WINEDLLOVERRIDES=mscoree,mshtml= WINEDEBUG=-all WINEARCH=win32
unset DISPLAY WAYLAND_DISPLAY
wineboot -i >/dev/null 2>&1 || true
wineserver -w
