#!/usr/bin/env bash
# A shipped file: PE32 for i386 (a DLL unless --exe), no exported symbol, system
# DLLs only, and its version resource.
set -euo pipefail
kind=dll
[ "${1:-}" = --exe ] && { kind=exe; shift; }
module=$1
want_version=${2:?the version the files carry, as CMake has it}
dump=$(i686-w64-mingw32-objdump -p "$module")
fail=0
grep -q '^Magic[[:space:]]*010b' <<<"$dump" || { echo "not a PE32 image"; fail=1; }
grep -q 'file format pei-i386' <<<"$dump" || { echo "not i386"; fail=1; }
if [ $kind = dll ]; then
  grep -q 'DLL$' <<<"$(grep -A8 '^Characteristics' <<<"$dump")" || { echo "not a DLL"; fail=1; }
fi
# The export directory's two counts: addresses and names. GNU ld leaves an empty one.
for count in $(sed -n '/^The Export Tables/,/^Table Addresses/p' <<<"$dump" |
               grep -E '(Export Address Table|Name Pointer/Ordinal\] Table)' | awk '{print $NF}'); do
  if [ $((16#$count)) -ne 0 ]; then echo "exports $((16#$count)) symbols"; fail=1; fi
done
imports=$(grep 'DLL Name:' <<<"$dump" | awk '{print tolower($3)}' | sort -u)
for dll in $imports; do
  case "$kind:$dll" in
    *:kernel32.dll|*:user32.dll|*:msvcrt.dll) ;;
    exe:shell32.dll) ;; # the checker splits its wide command line there
    *) echo "imports a non-system DLL: $dll"; fail=1 ;;
  esac
done
echo "imports: $(echo $imports)"
# The version resource that Windows' Properties > Details shows: each key's text
# stands right after it (UTF-16).
version=$(i686-w64-mingw32-strings -el -n 3 "$module" | sed -n '/^StringFileInfo$/,/^VarFileInfo$/p')
value() { awk -v key="$1" 'found { print; exit } $0 == key { found = 1 }' <<<"$version"; }
for pair in "FileVersion=$want_version" "ProductVersion=$want_version" "ProductName=Strobara"; do
  key=${pair%%=*} want=${pair#*=}
  [ "$(value "$key")" = "$want" ] || { echo "version resource: $key is '$(value "$key")', not '$want'"; fail=1; }
done
[ -n "$(value FileDescription)" ] || { echo "version resource: no FileDescription"; fail=1; }
[ $fail -eq 0 ] && echo "$(basename "$module") ok"
exit $fail
