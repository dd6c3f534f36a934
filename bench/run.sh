#!/usr/bin/env bash
# make bench: the siren query and the load, each measured side by side with its
# baselines in one run. This script makes the games and runs them; every sample
# goes into BUILD/bench-run/samples.txt (BUILD/bench-smoke for --smoke), from
# which bench/report.py computes the medians, the ratios and the verdicts, writes
# results.md and its picture beside it, and prints the targets.
# bench/run.sh BUILD [--smoke|--save]   (--smoke: a few quick iterations;
# --save: also keep the run in bench/ (results.md, results.svg, samples.txt), to
# be committed)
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
samples=$work/samples.txt
: > "$samples"
# Each line of a bench's output goes in as "CASE NAME SAMPLE...".
record() { # CASE, the output on standard input
  local out
  out=$(tr -d '\r')
  if grep -q '^error' <<<"$out"; then echo "$out" >&2; exit 1; fi
  awk -v c="$1" 'NF > 1 { print c, $0 }' <<<"$out" >> "$samples"
}
put() { echo "$*" >> "$samples"; } # CASE NAME VALUE...
meta() { echo "meta $*" >> "$samples"; } # CASE KEY TEXT...

# Identifiers 1000, 1001, ... are neither built in nor the unlisted model 999.
for n in "${lists[@]}"; do
  dir=$(game "query-$n")
  seq 1000 $((1000 + n - 1)) > "$dir/Strobara.dat"
  (cd "$dir" && "$wine_run" gta_sa.exe query "$reps" "$min_ms" 1000 $((1000 + n - 1))) | record "query-$n"
done

for lines in "${files[@]}"; do
  dir=$(game "load-$lines")
  awk -v n="$lines" 'BEGIN { for (i = 0; i < n; i++) printf "%d ; listed vehicle\n", 1000 + i % 30000 }' > "$dir/Strobara.dat"
  # The two modules alternated, a process each: the pairs' own ratios count.
  for ((r = 0; r < load_reps; r++)); do
    (cd "$dir" && "$wine_run" gta_sa.exe load Empty.asi) | sed 's/^/empty-/' | record "load-$lines"
    (cd "$dir" && "$wine_run" gta_sa.exe load Strobara.asi) | record "load-$lines"
  done
  # A round is a millisecond or two, and the machine's phases move one by half:
  # as many rounds as the loads take processes.
  (cd "$dir" && "$wine_run" gta_sa.exe loader "$load_reps") | record "loader-$lines"
done

# Peak memory with a data file of comments far larger than any list: the reader's
# memory must not grow with the file. Against the module's load of a 10-line file.
dir=$(game "memory-comments")
comments_mb=100
[ "$smoke" = --smoke ] && comments_mb=2
awk -v n="$comments_mb" 'BEGIN { line = "# " sprintf("%97s", ""); gsub(/ /, "x", line)
  for (i = 0; i < n * 10486; i++) print line; print "420" }' > "$dir/Strobara.dat"
for ((r = 0; r < load_reps; r++)); do
  (cd "$dir" && "$wine_run" gta_sa.exe load Strobara.asi) | record memory-comments
done
put memory-comments bytes "$(stat -c %s "$dir/Strobara.dat")"
meta memory-comments megabytes "$comments_mb"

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
(cd "$dir" && "$wine_run" gta_sa.exe dropins "$reps" ini) | record dropins
meta dropins mods "$mods"

ms_of() { local start end; start=$(date +%s%N); "$@" >/dev/null 2>&1; end=$(date +%s%N); echo $(((end - start) / 1000)) | awk '{printf "%.1f", $1 / 1000}'; }
# The peak resident memory of a command and what it starts, in KB.
max_rss_kb() {
  python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$@"
}
# The Wine server stays up between the runs, so no run pays for starting it.
wineserver -p 20 2>/dev/null || true

# Mod Loader's settings as careless mods leave them: each modloader.ini is put in
# place for half the rounds of the drop-in search in a tree of 20 mods with long
# names, an empty modloader.ini standing there in the other half.
ini_reps=5 ini_scale=1
[ "$smoke" = --smoke ] && ini_reps=1 ini_scale=10
ini_count=0
ini_case() { # NAME TARGET_MS, the modloader.ini on standard input
  local name=$1 target=$2 dir m mod case=ini-$ini_count
  ini_count=$((ini_count + 1))
  dir=$(game "$case")
  for ((m = 0; m < 20; m++)); do
    mod=$dir/modloader/Police_Cruiser_With_Lightbar_And_Siren_Pack_Version_$m
    mkdir -p "$mod" && printf '%d\n' $((15000 + m)) > "$mod/pack.strobara"
  done
  # As many more mods as the case asks for, each an empty folder.
  if [ "${many_mods:-0}" -gt 0 ]; then
    (cd "$dir/modloader" && seq -f 'Police_Pack_%g' 0 $((many_mods - 1)) | xargs mkdir)
  fi
  # Folders named with stars, as Wine lists them, where the case asks for them.
  for ((m = 0; m < ${star_mods:-0}; m++)); do
    mkdir -p "$dir/modloader/a*a*a*a*a*a*a*a*a*a*a*a*$(printf 'a%.0s' {1..60})$m"
  done
  : > "$dir/modloader/modloader.asi"
  cat > "$dir/modloader/modloader.ini.off"
  # Profiles P0.. in files of their own, each naming the next 200 as its parents,
  # where the case asks for them.
  if [ "${profile_files:-0}" -gt 0 ]; then
    mkdir -p "$dir/modloader/.profiles.off"
    (cd "$dir/modloader/.profiles.off" && awk -v n="$profile_files" 'BEGIN { for (p = 0; p < n; p++) {
      f = sprintf("P%d.ini", p); printf "[Profiles.P%d.Config]\nParents=", p > f
      for (k = 1; k <= 200; k++) printf "%sP%d", (k > 1 ? "," : ""), (p + k) % n > f
      printf "\n" > f; close(f) } }')
  fi
  printf '420\n' > "$dir/Strobara.dat"
  (cd "$dir" && "$wine_run" gta_sa.exe dropins "$ini_reps" ini) | record "$case"
  put "$case" bytes "$(cat "$dir/modloader/modloader.ini.off" $(find "$dir/modloader" -path '*/.profiles.off/*' -type f) | wc -c)"
  meta "$case" name "$name"
  meta "$case" target "$target"
  [ -n "${ratio:-}" ] && meta "$case" ratio "$ratio"
  [ "${many_mods:-0}" -gt 0 ] && meta "$case" mods "$many_mods"
  [ "${hostile:-0}" = 1 ] && hostile_settings "$case" "$dir"
  return 0
}
# What a hostile modloader.ini costs beyond an empty one, in the same rounds: the
# module's peak private memory (a process for each), and each checker's report,
# its time and its peak resident memory.
hostile_settings() { # CASE DIR
  local case=$1 dir=$2 r state
  cp "$build/check/strobara-check.exe" "$build/bench/checker-bench.exe" "$dir/"
  (cd "$dir" && "$wine_run" strobara-check.exe --help >/dev/null 2>&1)
  # The Windows checker's own reading of the settings, timed in its process as the
  # search is: its whole report under Wine moves by more than they cost.
  (cd "$dir" && "$wine_run" checker-bench.exe "$ini_reps") | record "$case"
  rm -f "$dir/modloader/modloader.ini"
  # A whole report moves by a tenth from run to run: more rounds than the search.
  local rounds=$((ini_reps == 1 ? 1 : 9))
  for ((r = 0; r < rounds; r++)); do
    # The module's memory as the process's peak resident memory: what Wine gives
    # as private bytes leaves out what its heap takes.
    if [ "$r" -lt 3 ]; then
      put "$case" memory-ini-kb "$(cd "$dir" && max_rss_kb "$wine_run" gta_sa.exe memory ini)"
      put "$case" memory-empty-kb "$(cd "$dir" && max_rss_kb "$wine_run" gta_sa.exe memory)"
    fi
    for state in ini empty; do
      if [ $state = ini ]; then
        mv "$dir/modloader/modloader.ini.off" "$dir/modloader/modloader.ini"
        [ -d "$dir/modloader/.profiles.off" ] && mv "$dir/modloader/.profiles.off" "$dir/modloader/.profiles"
      else
        mv "$dir/modloader/modloader.ini" "$dir/modloader/modloader.ini.off"
        [ -d "$dir/modloader/.profiles" ] && mv "$dir/modloader/.profiles" "$dir/modloader/.profiles.off"
        : > "$dir/modloader/modloader.ini"
      fi
      put "$case" "windows-$state-ms" "$(cd "$dir" && ms_of "$wine_run" strobara-check.exe)"
      put "$case" "linux-$state-ms" "$(cd "$dir" && ms_of "$here/dist/strobara-check")"
      if [ "$r" = 0 ]; then
        put "$case" "windows-$state-kb" "$(cd "$dir" && max_rss_kb "$wine_run" strobara-check.exe)"
        put "$case" "linux-$state-kb" "$(cd "$dir" && max_rss_kb "$here/dist/strobara-check")"
      fi
    done
    rm -f "$dir/modloader/modloader.ini"
  done
  meta "$case" hostile yes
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

# Hostile settings: patterns of stars against folders named with stars; a chain of
# profiles every link of which is named by eight others; thousands of exclusive
# mods in each of twenty profiles.
n=$((2000 / ini_scale)) stars=$((300 / ini_scale))
hostile=1 star_mods=$stars ini_case "$n patterns of stars, $stars folders named with stars" 200 < <(awk -v n=$n 'BEGIN {
  print "[Profiles.Default.IgnoreMods]"
  for (i = 0; i < n; i++) printf "a*a*a*a*a*a*a*a*a*a*b%06d\n", i }')
# Profiles each naming the next 200 as its parents, round in a circle; the same in
# files of their own under .profiles; profiles in circles of eight; a million
# profiles each naming the next.
n=$((5000 / ini_scale))
hostile=1 ini_case "$n profiles of 200 Parents each" 200 < <(awk -v n=$n 'BEGIN {
  printf "[Folder.Config]\nProfile=P0\n"
  for (p = 0; p < n; p++) { printf "[Profiles.P%d.Config]\nParents=", p
    for (k = 1; k <= 200; k++) printf "%sP%d", (k > 1 ? "," : ""), (p + k) % n; printf "\n" } }')
hostile=1 profile_files=$n ini_case "$n .profiles files of 200 Parents each" 200 < <(printf '[Folder.Config]\nProfile=P0\n')
n=$((40000 / ini_scale))
hostile=1 ini_case "$n profiles of 8 Parents, in circles" 200 < <(awk -v n=$n 'BEGIN {
  printf "[Folder.Config]\nProfile=P0\n"
  for (p = 0; p < n; p++) { printf "[Profiles.P%d.Config]\nParents=", p
    for (k = 1; k <= 8; k++) printf "%sP%d", (k > 1 ? "," : ""), (p + k) % n; printf "\n" } }')
hostile=1 ini_case "$n profiles of 8 Parents, each 4999 on from the last" 200 < <(awk -v n=$n 'BEGIN {
  printf "[Folder.Config]\nProfile=P0\n"
  for (p = 0; p < n; p++) { printf "[Profiles.P%d.Config]\nParents=", p
    for (k = 1; k <= 8; k++) printf "%sP%d", (k > 1 ? "," : ""), (p + k * 4999) % n; printf "\n" } }')
n=$((1000000 / ini_scale))
hostile=1 ini_case "$n profiles each naming the next" 200 < <(awk -v n=$n 'BEGIN {
  for (p = 0; p < n; p++) printf "[Profiles.P%d.Config]\nParents=P%d\n", p, (p + 1) % n }')
n=$((3000000 / ini_scale))
hostile=1 ini_case "$n IgnoreFiles names" 200 < <(awk -v n=$n 'BEGIN {
  print "[Profiles.Default.IgnoreFiles]"
  for (i = 0; i < n; i++) printf "file%07d.txt\n", i }')
n=$((20000 / ini_scale))
hostile=1 ini_case "a Parents chain $n long, named whole by 8 profiles" 200 < <(awk -v n=$n 'BEGIN {
  printf "[Folder.Config]\nProfile=a\n[Profiles.a.Config]\nParents=w1,w2,w3,w4,w5,w6,w7,w8\n"
  for (i = 0; i < n; i++) printf "[Profiles.c%d.Config]\nParents=c%d\n", i, i + 1
  for (w = 1; w <= 8; w++) {
    printf "[Profiles.w%d.Config]\n", w
    key = 0; line = ""
    for (i = 0; i <= n; i++) {
      line = line (line == "" ? "" : ",") "c" i
      if (length(line) > 1990 || i == n) {
        k = "Parents"; s = ""
        for (j = 1; j <= 7; j++) { c = substr(k, j, 1); s = s (int(key / 2 ^ (j - 1)) % 2 ? toupper(c) : tolower(c)) }
        printf "%s=%s\n", s, line; key++; line = ""
      }
    }
  } }')
n=$((15000 / ini_scale))
ini_case "20 profiles of $n ExclusiveMods entries" 200 < <(awk -v n=$n 'BEGIN {
  for (p = 0; p < 20; p++) {
    printf "[Profiles.P%d.ExclusiveMods]\n", p
    for (i = 0; i < n; i++) printf "Police_Pack_%d_%d\n", p, i } }')
# The same beside 5,000 mods, which the entries name; 100,000 IgnoreMods entries
# beside them; 3 million entries that name no mod (53 MB), against one read of the
# file split into lines.
mods_count=$((5000 / ini_scale))
hostile=1 many_mods=$mods_count ini_case "20 profiles of $n ExclusiveMods entries, $mods_count mods" 200 < <(awk -v n=$n 'BEGIN {
  for (p = 0; p < 20; p++) {
    printf "[Profiles.P%d.ExclusiveMods]\n", p
    for (i = 0; i < n; i++) printf "Police_Pack_%d\n", p * n + i } }')
n=$((100000 / ini_scale))
hostile=1 many_mods=$mods_count ini_case "$n IgnoreMods entries, $mods_count mods" 200 < <(awk -v n=$n 'BEGIN {
  print "[Profiles.Default.IgnoreMods]"
  for (i = 0; i < n; i++) printf "Police_Pack_%d\n", i }')
n=$((3000000 / ini_scale))
hostile=1 ratio=1.5 ini_case "$n IgnoreMods entries that name no mod" 0 < <(awk -v n=$n 'BEGIN {
  print "[Profiles.Default.IgnoreMods]"
  for (i = 0; i < n; i++) printf "Old_Pack_%07d\n", i }')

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
(cd "$lists_dir" && "$wine_run" gta_sa.exe lists "$list_rounds") | record lists
meta lists count "$lists_count"

# The checker's report, under Wine, against one plain walk of the same game folder
# (FindFirstFileExW, every folder listed once), the checker's start (its --help)
# taken off. Each round runs the three one after the other, and its own ratio
# counts: processes under Wine move by half from one second to the next, so a
# median of the rounds' ratios says more than a ratio of medians.
report_tree() { # NAME DIR ROUNDS CASE: the checker's report, its start, one plain walk
  local name=$1 dir=$2 rounds=$3 case=$4 r
  cp "$build/check/strobara-check.exe" "$dir/"
  [ -e "$dir/Strobara.asi" ] || cp "$build/module/Strobara.asi" "$dir/"
  [ -e "$dir/Strobara.dat" ] || printf '420\n' > "$dir/Strobara.dat"
  (cd "$dir" && "$wine_run" strobara-check.exe --help >/dev/null 2>&1)
  for ((r = 0; r < rounds; r++)); do
    put "$case" start-ms "$(cd "$dir" && ms_of "$wine_run" strobara-check.exe --help)"
    put "$case" report-ms "$(cd "$dir" && ms_of "$wine_run" strobara-check.exe)"
    (cd "$dir" && "$wine_run" gta_sa.exe walk 1 ${walk_args:-}) | record "$case"
  done
  meta "$case" name "$name"
}

# The install of the drop-in search above (Strobara in the game folder); the
# Linux build beside it, against find over the tree.
cp "$build/check/strobara-check.exe" "$dir/"
install_rounds=9
[ "$smoke" = --smoke ] && install_rounds=1
report_tree "$mods mod folders, an IDE file in each" "$dir" "$install_rounds" tree-mods
for ((r = 0; r < 5; r++)); do
  put linux report-ms "$(cd "$dir" && ms_of "$here/dist/strobara-check")"
  put linux find-ms "$(cd "$dir" && ms_of find modloader)"
done

# The report of the tree of many lists, against the module's list loader run in
# the same round.
cp "$build/check/strobara-check.exe" "$lists_dir/"
for ((r = 0; r < list_rounds; r++)); do
  put lists-report start-ms "$(cd "$lists_dir" && ms_of "$wine_run" strobara-check.exe --help)"
  put lists-report report-ms "$(cd "$lists_dir" && ms_of "$wine_run" strobara-check.exe)"
  (cd "$lists_dir" && "$wine_run" gta_sa.exe lists 1) | record lists-report
done

# Trees players have made slow: a chain of nested folders under modloader, a mod
# of 50,000 empty folders, a gta.dat naming 1,000 IDE files beside 5,000 files.
rounds=3 chain=1000 empty=50000 ide_lines=1000 top_files=5000
[ "$smoke" = --smoke ] && rounds=1 chain=100 empty=500 ide_lines=50 top_files=100
dir=$(game "tree-chain")
path=$dir/modloader
for ((i = 0; i < chain; i++)); do path=$path/d; done
mkdir -p "$path"
report_tree "a chain of $chain nested folders under modloader" "$dir" "$rounds" tree-chain
dir=$(game "tree-empty")
mkdir -p "$dir/modloader/Big"
(cd "$dir/modloader/Big" && seq -f 'f%g' "$empty" | xargs mkdir)
report_tree "$empty empty folders in one mod" "$dir" "$rounds" tree-empty
dir=$(game "tree-ide")
mkdir -p "$dir/data/maps"
(cd "$dir" && seq -f 'file%g.txt' "$top_files" | xargs touch)
for ((i = 0; i < ide_lines; i++)); do printf 'IDE DATA\\MAPS\\X%d.IDE\r\n' "$i"; done > "$dir/data/gta.dat"
report_tree "gta.dat naming $ide_lines IDE files, $top_files files in the game folder" "$dir" "$rounds" tree-ide
# 5,000 plug-ins of 663 KB in scripts (another plug-in's DLL, the rest of each file
# sparse): against a walk that opens each and reads its headers.
plugins=5000
[ "$smoke" = --smoke ] && plugins=50
dir=$(game "tree-plugins")
mkdir -p "$dir/scripts"
plugin_dll=$(ls "$build/fixtures/enb/"*.dll)
for ((i = 0; i < plugins; i++)); do
  cp "$plugin_dll" "$dir/scripts/Plugin$i.asi" && truncate -s 663K "$dir/scripts/Plugin$i.asi"
done
walk_args=open report_tree "$plugins plug-ins of 663 KB in scripts" "$dir" "$rounds" tree-plugins
# The Linux build on the same tree, against reading each file as far as the
# plug-in's image goes (its first 16 KiB, one read of the checker's).
for ((r = 0; r < rounds; r++)); do
  put tree-plugins linux-report-ms "$(cd "$dir" && ms_of "$here/dist/strobara-check")"
  put tree-plugins linux-heads-ms "$(cd "$dir" && ms_of sh -c 'find . -type f -print0 | xargs -0 head -q -c 16384')"
done

# A Strobara.dat of 10,000,001 lines (54 MB): the checker's look at the file against
# the module's read of it; and the checker's peak resident memory against a
# one-line file's.
dat_lines=10000001
[ "$smoke" = --smoke ] && dat_lines=100001
dir=$(game "long-dat")
awk -v n=$dat_lines 'BEGIN { for (i = 0; i < n; i++) printf "%d\n", 1000 + i % 30000 }' > "$dir/Strobara.dat"
cp "$build/check/strobara-check.exe" "$dir/"
(cd "$dir" && "$wine_run" gta_sa.exe loader "$rounds") | record long-dat
for ((r = 0; r < rounds; r++)); do
  put long-dat start-ms "$(cd "$dir" && ms_of "$wine_run" strobara-check.exe --help)"
  put long-dat report-ms "$(cd "$dir" && ms_of "$wine_run" strobara-check.exe Strobara.dat)"
  put long-dat linux-ms "$(cd "$dir" && ms_of "$here/dist/strobara-check" Strobara.dat)"
done
put long-dat windows-kb "$(cd "$dir" && max_rss_kb "$wine_run" strobara-check.exe Strobara.dat)"
put long-dat linux-kb "$(cd "$dir" && max_rss_kb "$here/dist/strobara-check" Strobara.dat)"
printf '420\n' > "$dir/Strobara.dat"
put long-dat windows-one-kb "$(cd "$dir" && max_rss_kb "$wine_run" strobara-check.exe Strobara.dat)"
put long-dat linux-one-kb "$(cd "$dir" && max_rss_kb "$here/dist/strobara-check" Strobara.dat)"
meta long-dat lines "$dat_lines"

# What the run ran on, for the results' first lines.
put module bytes "$(stat -c %s "$build/module/Strobara.asi")"
meta run date "$(date -u '+%Y-%m-%d %H:%M UTC')"
meta run cpu "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores"
meta run wine "$(wine --version) (32-bit)"
meta run module-compiler "$(i686-w64-mingw32-g++-win32 --version | head -1)"
meta run bench-compiler "$(i686-w64-mingw32-g++-posix --version | head -1)"
meta run reps "$reps"
meta run load-reps "$load_reps"
meta run install-rounds "$install_rounds"
meta run rounds "$rounds"
meta run chain "$chain"
meta run empty "$empty"
meta run ide-lines "$ide_lines"
meta run top-files "$top_files"

# Debian's python3 holds the plotting library setup installs (tools/setup.sh --bench).
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3
"$python" "$here/bench/report.py" "$samples" "$work"
# results.md points to the notes beside it.
cp "$here/bench/notes.md" "$work/notes.md"
if [ "$smoke" = --save ]; then
  # The samples too: bench/report.py remakes the results from them.
  cp "$work/results.md" "$work/samples.txt" "$here/bench/"
  [ -e "$work/results.svg" ] && cp "$work/results.svg" "$here/bench/results.svg"
  echo "Kept as bench/results.md, with its samples and picture"
fi
