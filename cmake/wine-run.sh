#!/usr/bin/env bash
# Runs a cross-built program under Wine in the build's own prefix, so that a fresh
# prefix never asks to install Mono or Gecko and no user prefix is touched.
# STROBARA_HEADLESS=1 hides any display, so message boxes fail at once.
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$here/build/wineprefix}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEARCH=win32
if [ "${STROBARA_HEADLESS:-0}" = 1 ]; then
  unset DISPLAY WAYLAND_DISPLAY
fi
exec wine "$@"
