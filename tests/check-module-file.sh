#!/usr/bin/env bash
# The shipped module: PE32 DLL for i386, no exported symbol, system DLLs only.
set -euo pipefail
module=$1
dump=$(i686-w64-mingw32-objdump -p "$module")
fail=0
grep -q '^Magic[[:space:]]*010b' <<<"$dump" || { echo "not a PE32 image"; fail=1; }
grep -q 'file format pei-i386' <<<"$dump" || { echo "not i386"; fail=1; }
grep -q 'DLL$' <<<"$(grep -A8 '^Characteristics' <<<"$dump")" || { echo "not a DLL"; fail=1; }
# The export directory's two counts: addresses and names. GNU ld leaves an empty one.
for count in $(sed -n '/^The Export Tables/,/^Table Addresses/p' <<<"$dump" |
               grep -E '(Export Address Table|Name Pointer/Ordinal\] Table)' | awk '{print $NF}'); do
  if [ $((16#$count)) -ne 0 ]; then echo "exports $((16#$count)) symbols"; fail=1; fi
done
imports=$(grep 'DLL Name:' <<<"$dump" | awk '{print tolower($3)}' | sort -u)
for dll in $imports; do
  case "$dll" in
    kernel32.dll|user32.dll|msvcrt.dll|advapi32.dll|ntdll.dll) ;;
    *) echo "imports a non-system DLL: $dll"; fail=1 ;;
  esac
done
echo "imports: $(echo $imports)"
[ $fail -eq 0 ] && echo "module file ok"
exit $fail
