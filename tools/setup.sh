#!/usr/bin/env bash
# Installs the cross compiler, Wine, Xvfb, clang with its sanitizer runtimes,
# clang-format, zip, unzip, file, Python and the GoogleTest sources when any is
# missing, and makes the locales the checker's tests run under; with
# --bench, also the plotting library the bench's picture is drawn with.
# tools/setup.sh [--bench]
set -euo pipefail

need=()
command -v i686-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-i686)
command -v i686-w64-mingw32-g++-win32 >/dev/null || need+=(g++-mingw-w64-i686)
command -v wine >/dev/null || need+=(wine)
dpkg -s wine32:i386 >/dev/null 2>&1 || need+=(wine32:i386)
command -v xvfb-run >/dev/null || need+=(xvfb xauth)
[ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
command -v cmake >/dev/null || need+=(cmake)
command -v zip >/dev/null || need+=(zip)
# The release test unpacks the zip and asks what the Linux checker is linked with.
command -v unzip >/dev/null || need+=(unzip)
command -v file >/dev/null || need+=(file)
command -v clang++ >/dev/null || need+=(clang)
command -v clang-format >/dev/null || need+=(clang-format)
dpkg -s libclang-rt-14-dev >/dev/null 2>&1 || need+=(libclang-rt-14-dev)
# The bench's table is computed by bench/report.py, its smoke run part of the tests.
[ -x /usr/bin/python3 ] || command -v python3 >/dev/null || need+=(python3)
# The checker's tests judge names in the code pages Wine takes from these locales.
[ -d /usr/share/i18n/locales ] || need+=(locales)
locales=(en_US de_DE pl_PL ru_RU el_GR tr_TR ja_JP zh_CN ko_KR)
made=$(locale -a 2>/dev/null)
missing=()
for name in "${locales[@]}"; do
  grep -qx "$name.utf8" <<<"$made" || missing+=("$name")
done
if [ "${1:-}" = --bench ]; then
  dpkg -s python3-matplotlib >/dev/null 2>&1 || need+=(python3-matplotlib)
fi

[ ${#need[@]} -eq 0 ] && [ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  sudo=""
  command -v sudo >/dev/null && sudo -n true 2>/dev/null && sudo="sudo"
  if [ -z "$sudo" ]; then
    [ ${#need[@]} -gt 0 ] && {
      echo "Missing packages: ${need[*]}" >&2
      echo "Install them as root with:" >&2
      echo "  dpkg --add-architecture i386 && apt-get update && apt-get install -y --no-install-recommends ${need[*]}" >&2
    }
    for name in "${missing[@]}"; do
      echo "Missing locale $name.UTF-8; make it as root with: localedef -i $name -f UTF-8 $name.UTF-8" >&2
    done
    exit 1
  fi
else
  sudo=""
fi

if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}"
  $sudo dpkg --add-architecture i386
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
for name in "${missing[@]}"; do
  echo "Making the locale $name.UTF-8"
  $sudo localedef -i "$name" -f UTF-8 "$name.UTF-8"
done
