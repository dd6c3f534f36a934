#!/usr/bin/env bash
# Loads Strobara.asi into the stand-in game with the example data file and shows
# what the game's siren query answers before and after, then the log.
set -euo pipefail
build=$(realpath "${1:-build}")
here=$(cd "$(dirname "$0")/.." && pwd)
game=$build/demo-game
rm -rf "$game" && mkdir -p "$game"
cp "$build/game/host.exe" "$game/gta_sa.exe"
cp "$build/module/Strobara.asi" "$game/Strobara.asi"
cp "$here/examples/Strobara.dat" "$game/Strobara.dat"
# A vehicle mod that brings its own siren list, and Mod Loader (as Ultimate ASI
# Loader loads it from modloader; the stand-in game's loaders don't), which makes
# the game use the mods.
mkdir -p "$game/modloader/FireLadder"
: > "$game/modloader/modloader.asi"
cp "$here/examples/FireLadder.strobara" "$game/modloader/FireLadder/"

models=(596 416 601 420 438 552 525 544 408 411)
declare -A name=([596]="police car (built in)" [416]="ambulance (built in)"
                 [601]="SWAT truck (built in)" [420]="taxi (listed)" [438]="cab (listed)"
                 [552]="utility van (listed)" [525]="tow truck (listed)"
                 [544]="fire truck (a mod's list)"
                 [408]="garbage truck (not listed)" [411]="sports car (not listed)")
args=(site)
for m in "${models[@]}"; do args+=(query "$m"); done
args+=(loaders site)
for m in "${models[@]}"; do args+=(query "$m"); done

cd "$game"
export WINEPREFIX=$build/wineprefix
out=$(STROBARA_HEADLESS=1 "$here/cmake/wine-run.sh" gta_sa.exe "${args[@]}" | tr -d '\r')

echo "Demo game folder: $game"
echo "  gta_sa.exe (stand-in game), Strobara.asi, Strobara.dat (the example file),"
echo "  modloader\\FireLadder\\FireLadder.strobara (a vehicle mod's own siren list)"
echo
sites=$(grep '^site ' <<<"$out")
echo "Game code at 0x6D8470 before the load: $(sed -n 1p <<<"$sites" | cut -d' ' -f2-9)"
echo "Loader:                                $(grep '^load ' <<<"$out")"
echo "Game code at 0x6D8470 after the load:  $(sed -n 2p <<<"$sites" | cut -d' ' -f2-9)"
echo
printf '%-6s %-28s %-22s %-22s\n' model vehicle "siren before" "siren after"
answers=$(grep '^query ' <<<"$out")
# "query 420 = 1 game-code=no ..." as "yes (Strobara)"
say() {
  [[ $1 == *"= 1 "* ]] && echo -n yes || echo -n no
  [[ $1 == *game-code=yes* ]] && echo " (game's code)" || echo " (Strobara)"
}
count=${#models[@]}
for i in "${!models[@]}"; do
  m=${models[$i]}
  before=$(sed -n "$((i + 1))p" <<<"$answers")
  after=$(sed -n "$((i + 1 + count))p" <<<"$answers")
  printf '%-6s %-28s %-22s %-22s\n' "$m" "${name[$m]}" "$(say "$before")" "$(say "$after")"
done
echo
echo "Strobara.log:"
tr -d '\r' < Strobara.log | sed 's/^/  /'
echo
