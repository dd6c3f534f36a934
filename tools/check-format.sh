#!/usr/bin/env bash
# The sources must read as the committed .clang-format writes them; names the files
# that don't (clang-format -i FILE mends one).
set -uo pipefail
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h')
off=()
for file in $files; do
  clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || off+=("$file")
done
if [ ${#off[@]} -gt 0 ]; then
  echo "Not formatted with .clang-format:"
  printf '  %s\n' "${off[@]}"
  echo "To mend them: clang-format -i ${off[*]}"
  exit 1
fi
echo "format ok: $(wc -w <<<"$files") files"
