#!/usr/bin/env bash
# The release zip, laid out for the game folder.
set -euo pipefail
build=$(realpath "${1:-build}")
here=$(cd "$(dirname "$0")/.." && pwd)
stage=$build/dist-stage
rm -rf "$stage" && mkdir -p "$stage" "$here/dist"
cp "$build/module/Strobara.asi" "$stage/Strobara.asi"
cp "$build/check/strobara-check.exe" "$stage/strobara-check.exe"
# Players open these in Notepad: CR LF line ends.
sed 's/$/\r/' "$here/examples/Strobara.dat" > "$stage/Strobara.dat"
sed 's/$/\r/' "$here/docs/Strobara-readme.txt" > "$stage/Strobara-readme.txt"
# The version CMake made from project(Strobara VERSION ...).
version=$(sed -n 's/^#define STROBARA_VERSION_TEXT "\(.*\)"$/\1/p' "$build/generated/strobara/Version.h")
zip=$here/dist/Strobara-$version.zip
rm -f "$zip"
(cd "$stage" && zip -q -X "$zip" Strobara.asi Strobara.dat Strobara-readme.txt strobara-check.exe)
echo "$zip:"
unzip -l "$zip" | sed -n '4,7p'
