#!/usr/bin/env bash
# The release zip, laid out for the game folder.
# make-dist.sh BUILD [NATIVE] [OUT]: the cross build, the native build (the Linux
# checker), the folder the zip goes to (dist).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-build}")
native=$(realpath "${2:-$here/build-native}")
out=$(realpath -m "${3:-$here/dist}")
stage=$build/dist-stage
rm -rf "$stage" && mkdir -p "$stage" "$out"
cp "$build/module/Strobara.asi" "$stage/Strobara.asi"
cp "$build/check/strobara-check.exe" "$stage/strobara-check.exe"
install -m 755 "$native/strobara-check" "$stage/strobara-check"
# Players open these in Notepad: CR LF line ends.
sed 's/$/\r/' "$here/examples/Strobara.dat" > "$stage/Strobara.dat"
sed 's/$/\r/' "$here/docs/Strobara-readme.txt" > "$stage/Strobara-readme.txt"
sed 's/$/\r/' "$here/LICENSE" > "$stage/LICENSE.txt"
sed 's/$/\r/' "$here/CHANGELOG.md" > "$stage/Changelog.txt"
# The version CMake made from cmake/Version.cmake.
version=$(sed -n 's/^#define STROBARA_VERSION_TEXT "\(.*\)"$/\1/p' "$build/generated/strobara/Version.h")
zip=$out/Strobara-$version.zip
rm -f "$zip"
files=(Strobara.asi Strobara.dat Strobara-readme.txt strobara-check.exe strobara-check
  LICENSE.txt Changelog.txt)
(cd "$stage" && zip -q -X "$zip" "${files[@]}")
echo "$zip:"
unzip -l "$zip" | sed -n "4,$((3 + ${#files[@]}))p"
