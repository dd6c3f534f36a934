#!/usr/bin/env bash
# The release as players get it: the zip's files; one version in the module's
# Properties, both checkers' --version, the zip's name, the changelog's newest
# entry and the readme's title; the Linux checker running where nothing else is
# installed; a report saved with --save holding the window's text line for line.
# check-release.sh BUILD NATIVE
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "$1")
native=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
wrong() { echo "$*"; fail=1; }

# The zip and what it holds.
"$here/tools/make-dist.sh" "$build" "$native" "$work/dist" >/dev/null
zips=("$work"/dist/Strobara-*.zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || { echo "no single release zip"; exit 1; }
zip_version=$(basename "${zips[0]}" .zip); zip_version=${zip_version#Strobara-}
want="Changelog.txt LICENSE.txt Strobara-readme.txt Strobara.asi Strobara.dat strobara-check strobara-check.exe"
have=$(unzip -Z1 "${zips[0]}" | sort | tr '\n' ' ' | sed 's/ $//')
[ "$have" = "$want" ] || wrong "the zip holds: $have; wanted: $want"
mkdir "$work/unzipped"
(cd "$work/unzipped" && unzip -q "${zips[0]}")
[ -x "$work/unzipped/strobara-check" ] || wrong "the Linux checker is not executable once unzipped"

# One version everywhere.
resource=$(i686-w64-mingw32-strings -el -n 3 "$work/unzipped/Strobara.asi" |
  awk 'found { print; exit } $0 == "FileVersion" { found = 1 }')
windows=$(WINEDEBUG=-all wine "$work/unzipped/strobara-check.exe" --version | tr -d '\r')
linux=$("$work/unzipped/strobara-check" --version)
changelog=$(sed -n 's/^## \([0-9][0-9.]*\).*/\1/p' "$here/CHANGELOG.md" | head -1)
readme=$(head -1 "$here/docs/Strobara-readme.txt" | sed -n 's/^Strobara \([0-9.]*\) .*/\1/p')
for pair in "the module's Properties=$resource" "strobara-check.exe --version=${windows#strobara-check }" \
  "strobara-check --version=${linux#strobara-check }" "the changelog's newest entry=$changelog" \
  "the readme's title=$readme"; do
  [ "${pair#*=}" = "$zip_version" ] || wrong "${pair%%=*} says '${pair#*=}', the zip's name $zip_version"
done
tail -c 2 "$work/unzipped/Changelog.txt" | od -An -c | grep -q '\\r  \\n' ||
  wrong "Changelog.txt has no CR LF line ends"

# The Linux checker alone: no loader to run it with, no library beside it.
if file "$work/unzipped/strobara-check" | grep -q 'dynamically linked'; then
  wrong "the Linux checker is dynamically linked: $(file -b "$work/unzipped/strobara-check")"
fi
if [ "$(id -u)" = 0 ]; then
  root=$work/root
  mkdir -p "$root/game/Strobara"
  cp "$work/unzipped/strobara-check" "$root/strobara-check"
  : > "$root/game/gta_sa.exe"
  printf '420\n' > "$root/game/Strobara.dat"
  # No copy beside it, so exit 1 ("nothing reads it there"); anything else is a failure.
  code=0
  out=$(cd "$root" && chroot "$root" /strobara-check /game/Strobara.dat 2>&1) || code=$?
  [ $code -le 1 ] ||
    wrong "in a root that holds nothing else, the Linux checker failed ($code): $out"
  grep -q '^Strobara will load 1 model number from /game/Strobara.dat$' <<<"$out" ||
    wrong "in a root that holds nothing else, the Linux checker said: $out"
else
  echo "not root: the Linux checker was not run in an empty root"
fi

# --save: the same text, line for line, as Notepad reads it (CR LF, UTF-8), into a
# folder named in another script than ASCII, with the mark of a saved report last.
game=$work/game
mkdir -p "$game/Polícia"
: > "$game/gta_sa.exe"
printf '420\n438 ; cab\n' > "$game/Polícia/Strobara.dat"
for build_of in windows linux; do
  if [ $build_of = windows ]; then
    shown=$(cd "$game" && WINEDEBUG=-all wine "$work/unzipped/strobara-check.exe" \
      --save 'Polícia\saved.txt' 'Polícia\Strobara.dat' | tr -d '\r') || true
  else
    shown=$(cd "$game" && "$work/unzipped/strobara-check" --save Polícia/saved.txt \
      Polícia/Strobara.dat) || true
  fi
  [ -f "$game/Polícia/saved.txt" ] || { wrong "$build_of: --save wrote no file"; continue; }
  grep -q $'\r$' "$game/Polícia/saved.txt" || wrong "$build_of: the saved report has no CR LF line ends"
  if grep -qv $'\r$' "$game/Polícia/saved.txt"; then wrong "$build_of: a saved line without CR"; fi
  # The window's text, then the line that tells a saved report by its content.
  saved=$(tr -d '\r' < "$game/Polícia/saved.txt")
  [ "$saved" = "$shown"$'\n(saved by strobara-check)' ] ||
    wrong "$build_of: the saved report differs from the window:"$'\n'"$(diff <(echo "$saved") <(echo "$shown"))"
  grep -q 'Polícia' "$game/Polícia/saved.txt" || wrong "$build_of: the saved report lost the name Polícia"
  rm -f "$game/Polícia/saved.txt"
done
[ $fail -eq 0 ] && echo "release $zip_version ok"
exit $fail
