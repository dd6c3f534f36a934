#!/usr/bin/env bash
# make bench: the siren query and the load, each measured side by side with its
# baselines in one run, printed as a table and written to
# BUILD/bench-run/results.md (BUILD/bench-smoke for --smoke).
# bench/run.sh BUILD [--smoke|--save]   (--smoke: a few quick iterations;
# --save: also keep the run as bench/results.md, to be committed)
set -euo pipefail
build=$(realpath "${1:-build}")
smoke=${2:-}
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=$build/wineprefix STROBARA_HEADLESS=1
wine_run=$here/cmake/wine-run.sh
# The smoke run of make test has a folder of its own, so it never wipes the
# results of a full run.
work=$build/bench-run
[ "$smoke" = --smoke ] && work=$build/bench-smoke
rm -rf "$work" && mkdir -p "$work"

results=$work/results.md
if [ "$smoke" = --smoke ]; then
  reps=1 min_ms=1 load_reps=1 lists=(1 16) files=(10 1000)
else
  # The whole load moves by a tenth from process to process: many rounds, the two
  # modules alternated in each, and the median.
  reps=9 min_ms=25 load_reps=21 lists=(1 16 256 4096) files=(10 1000 100000)
fi

game() { # folder with the bench as the game, the module, the empty module
  local dir=$work/$1
  mkdir -p "$dir"
  cp "$build/bench/bench.exe" "$dir/gta_sa.exe"
  cp "$build/module/Strobara.asi" "$build/bench/Empty.asi" "$dir/"
  echo "$dir"
}
value() { grep "^$1 " <<<"$2" | head -1 | awk '{print $2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
median() { tr ' ' '\n' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Identifiers 1000, 1001, ... are neither built in nor the unlisted model 999.
query_rows=()
query_ratios=()
for n in "${lists[@]}"; do
  dir=$(game "query-$n")
  seq 1000 $((1000 + n - 1)) > "$dir/Strobara.dat"
  out=$(cd "$dir" && "$wine_run" gta_sa.exe query "$reps" "$min_ms" 1000 $((1000 + n - 1)) | tr -d '\r')
  if grep -q '^error' <<<"$out"; then echo "$out" >&2; exit 1; fi
  bare=$(value query-bare "$out")
  game_own=$(value query-game-builtin "$out")
  for case in builtin first last unlisted; do
    ns=$(value "query-$case" "$out")
    # The bench's own ratio: the bare call ran beside the query in every round.
    vs_bare=$(grep "^query-$case " <<<"$out" | head -1 | awk '{printf "%.2f", $3}')
    query_rows+=("| $n | $case | $ns | $vs_bare | $(ratio "$ns" "$game_own") |")
    query_ratios+=("$vs_bare $n $case")
  done
  query_rows+=("| $n | bare thiscall, before the load | $bare | 1.00 | $(ratio "$bare" "$game_own") |")
  query_rows+=("| $n | game's own query, before the load | $game_own | $(ratio "$game_own" "$bare") | 1.00 |")
done

load_rows=()
loader_rows=()
declare -A load_ms
for lines in "${files[@]}"; do
  dir=$(game "load-$lines")
  awk -v n="$lines" 'BEGIN { for (i = 0; i < n; i++) printf "%d ; listed vehicle\n", 1000 + i % 30000 }' > "$dir/Strobara.dat"
  module_ms=() empty_ms=() peak=() round_ratios=()
  for ((r = 0; r < load_reps; r++)); do
    out=$(cd "$dir" && "$wine_run" gta_sa.exe load Empty.asi | tr -d '\r')
    empty_ms+=("$(value load-ms "$out")")
    out=$(cd "$dir" && "$wine_run" gta_sa.exe load Strobara.asi | tr -d '\r')
    if grep -q '^error' <<<"$out"; then echo "$out" >&2; exit 1; fi
    module_ms+=("$(value load-ms "$out")")
    peak+=("$(value peak-kb "$out")")
    # Each round's own ratio: the machine's drift from round to round cancels out.
    round_ratios+=("$(ratio "${module_ms[-1]}" "${empty_ms[-1]}")")
  done
  m=$(echo "${module_ms[@]}" | median)
  e=$(echo "${empty_ms[@]}" | median)
  p=$(echo "${peak[@]}" | median)
  rr=$(echo "${round_ratios[@]}" | median)
  load_rows+=("| $lines | $m | $e | $rr | $p |")
  [ "$lines" = 1000 ] && load1000=$rr peak1000=$p
  [ "$lines" = 10 ] && peak10=$p
  load_ms[$lines]=$m
  out=$(cd "$dir" && "$wine_run" gta_sa.exe loader "$reps" | tr -d '\r')
  l=$(value loader-ms "$out")
  phys=$(value physical-ms "$out")
  plain=$(value plainloop-ms "$out")
  loader_rows+=("| $lines | $l | $phys | $(ratio "$l" "$phys") | $plain | $(ratio "$l" "$plain") |")
  [ "$lines" = 1000 ] && loader1000=$(ratio "$l" "$phys")
done

# Peak memory with a data file of comments far larger than any list: the reader's
# memory must not grow with the file. Against the module's load of a 10-line file.
dir=$(game "memory-comments")
comments_mb=100
[ "$smoke" = --smoke ] && comments_mb=2
awk -v n="$comments_mb" 'BEGIN { line = "# " sprintf("%97s", ""); gsub(/ /, "x", line)
  for (i = 0; i < n * 10486; i++) print line; print "420" }' > "$dir/Strobara.dat"
comment_peak=()
for ((r = 0; r < load_reps; r++)); do
  out=$(cd "$dir" && "$wine_run" gta_sa.exe load Strobara.asi | tr -d '\r')
  if grep -q '^error' <<<"$out"; then echo "$out" >&2; exit 1; fi
  comment_peak+=("$(value peak-kb "$out")")
done
comments_kb=$(echo "${comment_peak[@]}" | median)
comments_above=$((comments_kb - peak10))
comments_bytes=$(stat -c %s "$dir/Strobara.dat")

# The drop-in search in a modloader tree of 300 mod folders and 10,000 files, five
# of them drop-ins, against one plain walk of the same tree in the same rounds.
dir=$(game "dropins")
printf '420\n' > "$dir/Strobara.dat"
mods=300 per_mod=33
[ "$smoke" = --smoke ] && mods=10
for ((m = 0; m < mods; m++)); do
  mkdir -p "$dir/modloader/Mod$m/data" "$dir/modloader/Mod$m/models"
  # As a vehicle mod holds them: models and textures, a readme, one IDE file.
  printf 'cars\n%d, mod%d, mod%d, car, MOD\nend\n' $((15000 + m)) "$m" "$m" > "$dir/modloader/Mod$m/data/Mod$m.ide"
  for ((f = 1; f < per_mod; f++)); do
    case $((f % 3)) in
      0) : > "$dir/modloader/Mod$m/file$f.txt" ;;
      1) : > "$dir/modloader/Mod$m/models/file$f.txd" ;;
      2) : > "$dir/modloader/Mod$m/models/file$f.dff" ;;
    esac
  done
done
for m in 1 50 100 150 200; do
  [ -d "$dir/modloader/Mod$m" ] && printf '%d\n' $((15000 + m)) > "$dir/modloader/Mod$m/Mod$m.strobara"
done
# Mod Loader, as Ultimate ASI Loader loads it; and, put in place for some of the
# rounds, a modloader.ini of 50 IgnoreMods patterns (none matches a mod here) and
# five profiles.
: > "$dir/modloader/modloader.asi"
{
  printf '[Folder.Config]\nProfile=Default\n'
  for p in Default Night Day Race Cops; do
    printf '[Profiles.%s.Config]\nParents=Default\nExcludeAllMods=false\n' "$p"
    printf '[Profiles.%s.IgnoreMods]\n' "$p"
    for ((i = 0; i < 10; i++)); do printf 'Off%s%d\n*_%s%d\n' "$p" "$i" "$p" "$i"; done | head -n 10
  done
} > "$dir/modloader/modloader.ini.off"
out=$(cd "$dir" && "$wine_run" gta_sa.exe dropins "$reps" ini | tr -d '\r')
dropin_ms=$(value dropin-search-ms "$out")
dropin_ini_ms=$(value dropin-search-ini-ms "$out")
dropin_ini_ratio=$(ratio "$dropin_ini_ms" "$dropin_ms")
walk_ms=$(value plain-walk-ms "$out")
walk_entries=$(value entries "$out")
dropin_ratio=$(ratio "$dropin_ms" "$walk_ms")

# Mod Loader's settings as careless mods leave them: each modloader.ini is put in
# place for half the rounds of the drop-in search in a tree of 20 mods with long
# names, an empty modloader.ini standing there in the other half.
ini_reps=5 ini_scale=1
[ "$smoke" = --smoke ] && ini_reps=1 ini_scale=10
ini_rows=() ini_results=()
ini_case() { # NAME TARGET_MS, the modloader.ini on standard input
  local name=$1 target=$2 dir out with without m mod
  dir=$(game "ini-${#ini_rows[@]}")
  for ((m = 0; m < 20; m++)); do
    mod=$dir/modloader/Police_Cruiser_With_Lightbar_And_Siren_Pack_Version_$m
    mkdir -p "$mod" && printf '%d\n' $((15000 + m)) > "$mod/pack.strobara"
  done
  : > "$dir/modloader/modloader.asi"
  cat > "$dir/modloader/modloader.ini.off"
  printf '420\n' > "$dir/Strobara.dat"
  out=$(cd "$dir" && "$wine_run" gta_sa.exe dropins "$ini_reps" ini | tr -d '\r')
  if grep -q '^error' <<<"$out"; then echo "$out" >&2; exit 1; fi
  with=$(value dropin-search-ini-ms "$out")
  without=$(value dropin-search-ms "$out")
  ini_rows+=("| $name | $(stat -c %s "$dir/modloader/modloader.ini.off") | $with | $without | $(ratio "$with" "$without") |")
  ini_results+=("$target|$with|$name")
}
# Each ini_case reads its file from a process substitution: in a pipe it would run
# in a subshell, and its rows would be lost.
n=$((10000 / ini_scale))
ini_case "$n empty profiles" 200 < <(awk -v n=$n 'BEGIN { for (i = 0; i < n; i++) printf "[Profiles.P%d.Config]\n", i }')
n=$((47720 / ini_scale))
ini_case "$n profiles" 500 < <(awk -v n=$n 'BEGIN { for (i = 0; i < n; i++)
  printf "[Profiles.P%d.Config]\nExcludeAllMods=false\n", i }')
for n in $((10000 / ini_scale)) $((20000 / ini_scale)) $((30176 / ini_scale)); do
  ini_case "a Parents chain $n deep" 200 < <(awk -v n=$n 'BEGIN {
    printf "[Folder.Config]\nProfile=P%d\n[Profiles.P0.Config]\nIgnoreAllMods=false\n", n - 1
    for (i = 1; i < n; i++) printf "[Profiles.P%d.Config]\nParents=P%d\n", i, i - 1 }')
done
n=$((21623 / ini_scale))
ini_case "$n IgnoreMods patterns, 20 long-named mods" 200 < <(awk -v n=$n 'BEGIN {
  print "[Profiles.Default.IgnoreMods]"
  for (i = 0; i < n; i++) if (i % 2) printf "*_Siren_Pack_Version_%d_old\n", i; else printf "Old_Pack_%d\n", i }')

# Thousands of lists in one mod: the module's whole list loader against its
# physical limit (one walk of modloader, each list opened and read), in the same
# rounds; then the checker's report against that loader.
lists_count=20000 list_rounds=3
[ "$smoke" = --smoke ] && lists_count=500 list_rounds=1
lists_dir=$(game "lists")
printf '420\n' > "$lists_dir/Strobara.dat"
mkdir -p "$lists_dir/modloader/Big"
: > "$lists_dir/modloader/modloader.asi"
(cd "$lists_dir/modloader/Big" && awk -v n=$lists_count 'BEGIN { for (i = 0; i < n; i++) {
  f = sprintf("list%05d.strobara", i); printf "%d\n", 1000 + i % 30000 > f; close(f) } }')
out=$(cd "$lists_dir" && "$wine_run" gta_sa.exe lists "$list_rounds" | tr -d '\r')
if grep -q '^error' <<<"$out"; then echo "$out" >&2; exit 1; fi
lists_loader_ms=$(value lists-loader-ms "$out")
lists_physical_ms=$(value lists-physical-ms "$out")
lists_ratio=$(ratio "$lists_loader_ms" "$lists_physical_ms")

# The checker's report, under Wine, against one plain walk of the same game folder
# (FindFirstFileExW, every folder listed once), the checker's start (its --help)
# taken off. Each round runs the three one after the other, and its own ratio
# counts: processes under Wine move by half from one second to the next, so a
# median of the rounds' ratios says more than a ratio of medians.
ms_of() { local start end; start=$(date +%s%N); "$@" >/dev/null 2>&1; end=$(date +%s%N); echo $(((end - start) / 1000)) | awk '{printf "%.1f", $1 / 1000}'; }
# The Wine server stays up between the runs, so no run pays for starting it.
wineserver -p 20 2>/dev/null || true
tree_rows=()
declare -A tree_ratio tree_ms
report_tree() { # NAME DIR ROUNDS: the checker's net ms and its ratio to one plain walk
  local name=$1 dir=$2 rounds=$3 nets=() walks=() ratios=() out start report walk
  cp "$build/check/strobara-check.exe" "$dir/"
  [ -e "$dir/Strobara.asi" ] || cp "$build/module/Strobara.asi" "$dir/"
  [ -e "$dir/Strobara.dat" ] || printf '420\n' > "$dir/Strobara.dat"
  (cd "$dir" && "$wine_run" strobara-check.exe --help >/dev/null 2>&1)
  for ((r = 0; r < rounds; r++)); do
    start=$(cd "$dir" && ms_of "$wine_run" strobara-check.exe --help)
    report=$(cd "$dir" && ms_of "$wine_run" strobara-check.exe)
    out=$(cd "$dir" && "$wine_run" gta_sa.exe walk 1 | tr -d '\r')
    walk=$(value plain-walk-ms "$out")
    nets+=("$(awk -v a="$report" -v b="$start" 'BEGIN { printf "%.1f", a - b }')")
    walks+=("$walk")
    ratios+=("$(ratio "${nets[-1]}" "$walk")")
  done
  local net
  net=$(echo "${nets[@]}" | median)
  walk=$(echo "${walks[@]}" | median)
  tree_ms[$name]=$net
  tree_ratio[$name]=$(echo "${ratios[@]}" | median)
  tree_rows+=("| $name | $(value entries "$out") | $net | $walk | ${tree_ratio[$name]} |")
}

# The install of the drop-in search above (Strobara in the game folder); the
# Linux build beside it, against find over the tree.
cp "$build/check/strobara-check.exe" "$dir/"
install_rounds=9
[ "$smoke" = --smoke ] && install_rounds=1
report_tree "$mods mod folders, an IDE file in each" "$dir" "$install_rounds"
install_ratio=${tree_ratio["$mods mod folders, an IDE file in each"]}
report_linux=() find_linux=()
for ((r = 0; r < 5; r++)); do
  report_linux+=("$(cd "$dir" && ms_of "$here/dist/strobara-check")")
  find_linux+=("$(cd "$dir" && ms_of find modloader)")
done
linux_report_ms=$(echo "${report_linux[@]}" | median)
linux_find_ms=$(echo "${find_linux[@]}" | median)

# The report of the tree of many lists, against the module's list loader run in
# the same round.
cp "$build/check/strobara-check.exe" "$lists_dir/"
list_report_ratios=() list_report_nets=()
for ((r = 0; r < list_rounds; r++)); do
  start=$(cd "$lists_dir" && ms_of "$wine_run" strobara-check.exe --help)
  report=$(cd "$lists_dir" && ms_of "$wine_run" strobara-check.exe)
  out=$(cd "$lists_dir" && "$wine_run" gta_sa.exe lists 1 | tr -d '\r')
  list_report_nets+=("$(awk -v a="$report" -v b="$start" 'BEGIN { printf "%.1f", a - b }')")
  list_report_ratios+=("$(ratio "${list_report_nets[-1]}" "$(value lists-loader-ms "$out")")")
done
list_report_ms=$(echo "${list_report_nets[@]}" | median)
list_report_ratio=$(echo "${list_report_ratios[@]}" | median)

# Trees players have made slow: a chain of nested folders under modloader, a mod
# of 50,000 empty folders, a gta.dat naming 1,000 IDE files beside 5,000 files.
rounds=3 chain=1000 empty=50000 ide_lines=1000 top_files=5000
[ "$smoke" = --smoke ] && rounds=1 chain=100 empty=500 ide_lines=50 top_files=100
dir=$(game "tree-chain")
path=$dir/modloader
for ((i = 0; i < chain; i++)); do path=$path/d; done
mkdir -p "$path"
report_tree "a chain of $chain nested folders under modloader" "$dir" "$rounds"
chain_ms=${tree_ms["a chain of $chain nested folders under modloader"]}
dir=$(game "tree-empty")
mkdir -p "$dir/modloader/Big"
(cd "$dir/modloader/Big" && seq -f 'f%g' "$empty" | xargs mkdir)
report_tree "$empty empty folders in one mod" "$dir" "$rounds"
empty_ratio=${tree_ratio["$empty empty folders in one mod"]}
dir=$(game "tree-ide")
mkdir -p "$dir/data/maps"
(cd "$dir" && seq -f 'file%g.txt' "$top_files" | xargs touch)
for ((i = 0; i < ide_lines; i++)); do printf 'IDE DATA\\MAPS\\X%d.IDE\r\n' "$i"; done > "$dir/data/gta.dat"
report_tree "gta.dat naming $ide_lines IDE files, $top_files files in the game folder" "$dir" "$rounds"
ide_ms=${tree_ms["gta.dat naming $ide_lines IDE files, $top_files files in the game folder"]}

# A ratio against its target: at most (le) or at least (ge).
verdict() {
  awk -v v="$1" -v t="$3" -v how="$2" 'BEGIN {
    ok = (how == "le") ? v <= t : v >= t
    printf "%s (%s %.2f)", ok ? "met" : "missed", ok ? "room" : "off by", ok ? (how == "le" ? t - v : v - t) : (how == "le" ? v - t : t - v) }'
}
module_bytes=$(stat -c %s "$build/module/Strobara.asi")
module_kb=$(awk -v b="$module_bytes" 'BEGIN { printf "%.1f", b / 1024 }')
target_rows=()
for entry in "${query_ratios[@]}"; do
  read -r r n case <<<"$entry"
  target_rows+=("| siren query, $case model, $n-identifier list: at most 1.3 times the bare thiscall | $r | $(verdict "$r" le 1.3) |")
done
target_rows+=(
  "| module file: at most 256 KB | $module_kb KB | $(verdict "$module_kb" le 256) |"
  "| peak private memory of a 1,000-line load: at most 400 KB | ${peak1000:-n/a} KB | $([ -n "${peak1000:-}" ] && verdict "$peak1000" le 400) |"
  "| list loader, 1,000 lines: at most 1.5 times the physical limit of the same work | ${loader1000:-n/a} | $([ -n "${loader1000:-}" ] && verdict "$loader1000" le 1.5) |"
  "| whole load, 1,000 lines: at most 2 times the empty module | ${load1000:-n/a} | $([ -n "${load1000:-}" ] && verdict "$load1000" le 2) |"
  "| install report under Wine, $mods mod folders and $walk_entries entries: at most 1.5 times one plain walk of the tree, the checker's start taken off | $install_ratio | $(verdict "$install_ratio" le 1.5) |"
  "| install report under Wine, a chain of $chain nested folders under modloader: within 2 s (2000 ms) | $chain_ms ms | $(verdict "$chain_ms" le 2000) |"
  "| install report under Wine, $empty empty folders in one mod: at most 1.5 times one plain walk | $empty_ratio | $(verdict "$empty_ratio" le 1.5) |"
  "| install report under Wine, gta.dat naming $ide_lines IDE files beside $top_files files: within 1 s (1000 ms) | $ide_ms ms | $(verdict "$ide_ms" le 1000) |"
  "| drop-in search, $mods mod folders and $walk_entries entries under modloader: at most 1.3 times one plain walk of the tree | $dropin_ratio | $(verdict "$dropin_ratio" le 1.3) |"
  "| drop-in search of that tree with a modloader.ini of 50 IgnoreMods patterns and 5 profiles: at most 1.1 times the search without it | $dropin_ini_ratio | $(verdict "$dropin_ini_ratio" le 1.1) |"
  "| peak private memory with a ${comments_mb} MB file of comments: at most 1 MB (1024 KB) above a 10-line load's | $comments_above KB | $(verdict "$comments_above" le 1024) |"
  "| list loader with $lists_count lists in one mod: at most 1.5 times its physical limit (one walk, each list opened and read) | $lists_ratio | $(verdict "$lists_ratio" le 1.5) |"
  "| install report under Wine of those $lists_count lists: at most 1.5 times the module's list loader, the checker's start taken off | $list_report_ratio | $(verdict "$list_report_ratio" le 1.5) |"
)
for entry in "${ini_results[@]}"; do
  IFS='|' read -r target with name <<<"$entry"
  target_rows+=("| drop-in search with a modloader.ini of $name: within $target ms | $with ms | $(verdict "$with" le "$target") |")
done
growth=""
if [ -n "${load_ms[100000]:-}" ]; then
  growth=$(awk -v a="${load_ms[1000]}" -v b="${load_ms[100000]}" 'BEGIN {
    per = (b - a) / 99; printf "From 1,000 to 100,000 lines the load grows by %.3f ms per 1,000 lines, linearly: %.0f ns a line on top of a fixed %.2f ms.", per, per * 1000, a - per }')
fi

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')
{
  echo "# Strobara benchmarks"
  echo
  echo "Run $(date -u '+%Y-%m-%d %H:%M UTC') on $cpu, $(nproc) cores, $(wine --version) (32-bit), $(i686-w64-mingw32-g++-win32 --version | head -1) for the module ($(i686-w64-mingw32-g++-posix --version | head -1) for the bench)."
  echo "Every ratio compares numbers measured in the same run; medians of $reps runs (loads: $load_reps processes)."
  echo
  echo "## Targets"
  echo
  echo "| target | this run | |"
  echo "|---|---|---|"
  printf '%s\n' "${target_rows[@]}"
  echo
  echo "## Siren query, per call through the patched site at 0x6D8470"
  echo
  echo "Each query's ratio to the bare thiscall comes from rounds in which the two ran one right after the other; the game's own query can only be measured before the load, beside the bare call of that time."
  echo
  echo "| list size | model | ns per call | vs bare thiscall | vs game's own query |"
  echo "|---|---|---|---|---|"
  printf '%s\n' "${query_rows[@]}"
  echo
  echo "## Load"
  echo
  echo "Whole LoadLibrary of the module with a data file of that many lines, against an empty module built the same way:"
  echo
  echo "| lines | Strobara.asi ms | empty module ms | ratio (median of the rounds' own) | module's peak private memory KB |"
  echo "|---|---|---|---|---|"
  printf '%s\n' "${load_rows[@]}"
  echo
  [ -n "$growth" ] && { echo "$growth"; echo; }
  echo "Finding the drop-ins of a modloader tree of $mods mod folders ($walk_entries entries): $dropin_ms ms, against $walk_ms ms for one plain walk of it (FindFirstFileExW with FindExInfoBasic and FIND_FIRST_EX_LARGE_FETCH, every folder listed once); $dropin_ini_ms ms with Mod Loader's modloader.ini of 50 IgnoreMods patterns and 5 profiles to read and apply."
  echo
  echo "The drop-in search of 20 mods with long names under each modloader.ini below, against the same search with an empty modloader.ini, in alternate rounds:"
  echo
  echo "| modloader.ini | bytes | search ms | with an empty one ms | ratio |"
  echo "|---|---|---|---|---|"
  printf '%s\n' "${ini_rows[@]}"
  echo
  echo "With $lists_count lists in one mod, the whole list loader took $lists_loader_ms ms against $lists_physical_ms ms for its physical limit (one walk of modloader, each list opened and read); the checker's report of that game, its start taken off, $list_report_ms ms."
  echo
  echo "The checker's report of that install, the Linux build: $linux_report_ms ms, against $linux_find_ms ms for find over the tree. It lists each folder once, for copies of Strobara, for drop-ins and for IDE files alike."
  echo
  echo "The checker's report under Wine, the checker's start (its --help) taken off, against one plain walk of the whole game folder in a process of its own, run one after the other in each round; the ratio is the median of the rounds' own ($install_rounds rounds for the first tree, $rounds for the others):"
  echo
  echo "| tree | entries walked | report ms | plain walk ms | ratio |"
  echo "|---|---|---|---|---|"
  printf '%s\n' "${tree_rows[@]}"
  echo
  echo "With a data file of $comments_bytes bytes of comments and one number, the module's load peaks at $comments_kb KB of private memory, against $peak10 KB with a 10-line file: the reader takes the file in pieces of 64 KiB."
  echo
  echo "The list loader alone (open, read and judge the data file, look for drop-ins, write and close the log) against the physical limit of the same work (one read of the data file, one listing of the folder for *.strobara and one look for modloader, one write of the same log bytes over the last run's log, ended there), and, for reference, a plain loop that reads the file line by line with a 512-byte buffer:"
  echo
  echo "| lines | loader ms | physical limit ms | vs limit | plain loop ms | vs plain loop |"
  echo "|---|---|---|---|---|---|"
  printf '%s\n' "${loader_rows[@]}"
  echo
  echo "Module file: $module_bytes bytes. Where the time and the bytes go: [notes.md](notes.md)."
} > "$results"
# results.md points to the notes beside it.
cp "$here/bench/notes.md" "$work/notes.md"
# On the terminal, the targets alone, one short line each; the rest is in the file.
echo "Targets ($(grep -c 'met (' <<<"$(printf '%s\n' "${target_rows[@]}")") of ${#target_rows[@]} met):"
printf '%s\n' "${target_rows[@]}" | awk -F' [|] ' '{
  name = substr($1, 3); value = $2; verdict = $3; sub(/ [|]$/, "", verdict)
  unit = value ~ / KB$/ ? " KB" : value ~ / ms$/ ? " ms" : ""
  n = split(verdict, w, /[ ()]+/); amount = w[n - 1]
  if (value !~ / (KB|ms)$/) value = value "x"
  printf "  %-6s %-11s %s\n", w[1], value, "(" amount unit (w[1] == "met" ? " to spare" : " over") "): " name
}'
echo
echo "Written to $results"
if [ "$smoke" = --save ]; then
  cp "$results" "$here/bench/results.md"
  echo "Kept as bench/results.md"
fi
