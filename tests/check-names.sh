#!/usr/bin/env bash
# Names a Linux disk holds and Windows can't (a line end, a control character, a
# backslash in a name): the module under Wine, the Windows checker and the Linux
# checker meet them alike, and the log stays one entry a line.
# check-names.sh BUILD NATIVE
set -euo pipefail
build=$(realpath "$1")
native=$(realpath "$2")
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
fail=0
wrong() { echo "$*"; fail=1; }

cp "$build/game/host.exe" "$game/gta_sa.exe"
cp "$build/module/Strobara.asi" "$game/Strobara.asi"
printf '420\n' > "$game/Strobara.dat"
mkdir -p "$game/modloader/Police/n"$'\n'"l" "$game/modloader/Police/tab"$'\t'"bed"
: > "$game/modloader/modloader.asi"
printf '15001\n' > "$game/modloader/Police/n"$'\n'"l/x.strobara"
printf '15002\n' > "$game/modloader/Police/a"$'\n'"b.strobara"
printf '15003\n' > "$game/modloader/Police/c\\d.strobara"
printf '15004\n' > "$game/modloader/Police/e"$'\x01'"f.strobara"
printf '15005\n' > "$game/modloader/Police/tab"$'\t'"bed/t.strobara"
printf '15006\n' > "$game/modloader/Police/plain.strobara"

# The module: only the list it can open counts.
run=$(cd "$game" && WINEDEBUG=-all wine gta_sa.exe load Strobara.asi query 15001 query 15002 \
  query 15003 query 15004 query 15005 query 15006 | tr -d '\r')
for want in "query 15001 = 0" "query 15002 = 0" "query 15003 = 0" "query 15004 = 0" \
  "query 15005 = 0" "query 15006 = 1"; do
  grep -q "^$want " <<<"$run" || wrong "the module: no '$want' in: $run"
done
# Every line of the log after its header is an entry of its own.
log=$(tr -d '\r' < "$game/Strobara.log" | tail -n +6)
while IFS= read -r line; do
  case "$line" in
    "[DEBUG]: "*|"[WARNING]: "*|"[ERROR]: "*|"[INFO]: "*|"") ;;
    *) wrong "a log line that is no entry: [$line]" ;;
  esac
done <<<"$log"
grep -qF 'modloader\Police\a\x0Ab.strobara' <<<"$log" || wrong "the log does not name a\\x0Ab.strobara: $log"

# Both checkers: one report, but for the separator (no name here holds a '/').
windows=$(cd "$game" && WINEDEBUG=-all wine "$build/check/strobara-check.exe" Strobara.dat |
  tr -d '\r') || true
linux=$(cd "$game" && "$native/strobara-check" Strobara.dat) || true
[ "$windows" = "$(tr '/' '\\' <<<"$linux")" ] ||
  wrong "the two checkers differ:"$'\n'"$(diff <(echo "$windows") <(tr '/' '\\' <<<"$linux"))"
grep -q 'Strobara will load 2 model numbers' <<<"$linux" || wrong "the Linux checker: $linux"
[ $fail -eq 0 ] && echo "names ok"
exit $fail
