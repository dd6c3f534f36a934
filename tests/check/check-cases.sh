#!/usr/bin/env bash
# strobara-check against a table of data files: exit code and a line it must print;
# with AGREE_WITH (the other build's checker), the whole report of both builds alike.
# Usage: check-cases.sh EXAMPLE_FILE COMMAND...   (COMMAND runs the checker)
#        ONLY="row name" check-cases.sh ...         (that row alone)
set -uo pipefail
example=$1
shift
# The DLLs that stand in for loaders and other DLLs players have (tools/fixtures).
fixtures=${STROBARA_FIXTURES:?set STROBARA_FIXTURES to the fixtures folder of the build}
# The module itself: the report tells a copy of Strobara by its content.
module=${STROBARA_MODULE:-$fixtures/../module/Strobara.asi}
[ -f "$module" ] || { echo "no module at $module (set STROBARA_MODULE)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
long_comment="#$(printf 'x%.0s' $(seq 600))"

# name | file bytes (printf format; MISSING: no file; FOLDER: a folder; LOWER: the
# bytes that follow, written as strobara.dat) | exit | expected line part
cases=(
  "three lines|420\n# comment\n438, word\n|0|Strobara.dat line 3: adds 438"
  "verdict counts|420\n# comment\n438, word\n|0|Strobara will load 2 model numbers from Strobara.dat"
  "skipped comment|420\n# comment\n|0|Strobara.dat line 2: skipped (comment)"
  "skipped empty line|420\n\n|0|Strobara.dat line 2: skipped (empty line)"
  "indented comment|420\n  # note\n|1|Strobara.dat line 2: refuses the load: a comment must start in the first column: \"  # note\""
  "indented comment in UTF-8|420\n  # Polícia\n|1|Strobara.dat line 2: refuses the load: a comment must start in the first column: \"  # Polícia\""
  "a byte beyond ASCII that is no UTF-8|420\n  # Pol\xedcia\n|1|Strobara.dat line 2: refuses the load: a comment must start in the first column: \"  # Pol\\xEDcia\""
  "lone comma|,\n|1|Strobara.dat line 1: refuses the load: no number at the start of the line: \",\""
  "word|word\n420\n|1|Strobara will not load: Strobara.dat line 1: no number at the start of the line"
  "bad line after numbers|420\nsiren\n|1|Strobara will not load: Strobara.dat line 2: no number at the start of the line"
  "blanks only|420\n \t \n|1|Strobara.dat line 2: refuses the load: no number at the start of the line: \" \\t \""
  "byte-order mark|\xEF\xBB\xBF420\n|1|Strobara.dat line 1: refuses the load: byte-order mark"
  "long comment line|${long_comment}\n420\n|1|Strobara.dat line 1: refuses the load: line longer than 511 characters: the rest is read as a new line"
  "second number|420 438\n|0|Strobara.dat line 1: warning: only the first number on a line counts; \" 438\" is ignored"
  "no such vehicle|40000\n|0|Strobara.dat line 1: warning: 40000 matches no vehicle: model numbers go up to 32767"
  "hexadecimal|0x1A4\n|0|Strobara.dat line 1: warning: hexadecimal numbers are not read: this line adds 0 &! is ignored"
  "hexadecimal after blanks the reader skips|\v\f0x1A4\n|0|Strobara.dat line 1: warning: hexadecimal numbers are not read: this line adds 0 &! is ignored"
  "hexadecimal, then a second number|0x1A4 438\n|0|Strobara.dat line 1: warning: only the first number on a line counts; \" 438\" is ignored"
  "duplicate|420\n# x\n420\n|0|Strobara.dat line 3: warning: 420 is listed already on line 1"
  "built in|596\n|0|Strobara.dat line 1: warning: 596 has a siren in the game already"
  "comments only|# only\n\n; more\n|1|Strobara will not load: Strobara.dat holds no model number"
  "empty file||1|Strobara will not load: Strobara.dat holds no model number"
  "crlf lines|420\r\n\r\n438\r\n|0|Strobara will load 2 model numbers from Strobara.dat"
  "ctrl-z ends the file|420\n\x1a""438\n|0|Strobara will load 1 model number from Strobara.dat"
  "ctrl-z with data after it|420\n\x1a""438\n|0|Strobara.dat line 2: warning: Ctrl-Z ends the file here: Strobara does not read the 4 bytes after it"
  "nul inside a line|420\x00\r\nword\r\n|1|Strobara.dat line 2: refuses the load: no number at the start of the line: \"word\""
  "nul inside a line adds|420\x00\r\nword\r\n|1|Strobara.dat line 1: adds 420"
  "nul first|\x00 420\n438\n|0|Strobara.dat line 1: skipped (nothing before a NUL byte, where the line ends for Strobara)"
  "utf-16 without mark|4\x002\x000\x00\r\x00\n\x008\x00\r\x00\n\x00|0|Strobara.dat lines 2 to 3: skipped (nothing before a NUL byte"
  "beyond 32 bits|4294967296\n|0|Strobara.dat line 1: warning: \"4294967296\" is beyond 4294967295, the largest number Strobara reads: it stores 4294967295"
  "negative|-5\n|0|Strobara.dat line 1: warning: \"-5\" is negative: no vehicle has a negative number; Strobara stores 4294967291"
  "minus zero|-0\n|0|Strobara.dat line 1: adds 0"
  "far beyond 32 bits|99999999999\n|0|Strobara.dat line 1: adds 4294967295"
  "negative beyond 32 bits|-4294967296\n|0|Strobara.dat line 1: adds 1"
  "name in other case|LOWER:420\n|0|Strobara will load 1 model number from Strobara.dat"
  "last line without line end|420\n438|0|Strobara.dat line 2: adds 438"
  "missing file|MISSING|2|There is no Strobara.dat in "
  "utf-16 refused|\xff\xfe4\x002\x000\x00\r\x00\n\x00|1|Strobara will not load: Strobara.dat is saved as UTF-16: save it as plain text (ANSI or UTF-8)"
  "a long line quoted short|420\n  #$(printf 'x%.0s' $(seq 200))\n|1|refuses the load: a comment must start in the first column: \"  #$(printf 'x%.0s' $(seq 57))...\""
  "utf-16 told|\xff\xfe4\x002\x000\x00\r\x00\n\x00|1|Strobara.dat: warning: the file is saved as UTF-16, and Strobara reads it as plain text"
  "folder of that name|FOLDER|1|Strobara will not load: Strobara.dat could not be opened (error 5)"
  "a link to a device that never ends|ZERO|1|Strobara will not load: Strobara.dat is not a file on the disk (a device or a pipe)"
  "a FIFO|FIFO|1|Strobara will not load: Strobara.dat is not a file on the disk (a device or a pipe)"
)

passed=0
failed=0
# wanted NAME: whether the row runs (ONLY names one row, or none).
wanted() { [ -z "${ONLY:-}" ] || [ "$1" = "$ONLY" ]; }
# run_case NAME WANT_EXIT WANT_LINE [ARGUMENT]: the checker in $work/case.
run_case() {
  local name=$1 want_exit=$2 want_line=$3
  shift 3
  wanted "$name" || return 0
  # Into a file, not a pipe: a Wine server started by the checker would hold a
  # pipe open, and reading it would wait for the server to exit.
  (cd "$work/case/${run_in:-}" && "${checker[@]}" "$@" >"$work/out.txt" 2>&1)
  local code=$?
  local out
  out=$(tr -d '\r' <"$work/out.txt")
  # {/} is the checker's separator of folders.
  want_line=${want_line//\{\/\}/$sep}
  # "PART &! NOT": the line must hold PART, and no line may hold NOT.
  local must_not=""
  if [[ "$want_line" == *" &! "* ]]; then
    must_not=${want_line#* &! }
    want_line=${want_line%% &! *}
  fi
  # With AGREE_WITH (the other build's checker), both builds must give one report
  # but for the separator and the game folder's own path, and one exit code.
  local disagree=""
  if [ -n "${AGREE_WITH:-}" ]; then
    (cd "$work/case/${run_in:-}" && $AGREE_WITH "$@" >"$work/other.txt" 2>&1)
    local other_code=$?
    # Names beyond ASCII under Mod Loader wait on the code page, which the Linux
    # build does not take yet: where either build speaks of it, the two may differ.
    if grep -qF "code page" "$work/out.txt" "$work/other.txt"; then
      other_code=$code
      cp "$work/out.txt" "$work/other.txt"
    fi
    local case_dir=$work/case
    norm() { tr -d '\r' | tr '\\' '/' | sed -e "s|Z:$case_dir|{G}|g" -e "s|$case_dir|{G}|g"; }
    if [ "$other_code" != "$code" ] || ! diff <(norm <"$work/out.txt") <(norm <"$work/other.txt") >"$work/diff.txt"; then
      disagree="the two builds differ (exit $code and $other_code):"$'\n'"$(cat "$work/diff.txt")"
    fi
  fi
  if [ "$code" = "$want_exit" ] && grep -qF -- "$want_line" <<<"$out" &&
     { [ -z "$must_not" ] || ! grep -qF -- "$must_not" <<<"$out"; } && [ -z "$disagree" ]; then
    passed=$((passed + 1))
  elif [ -n "$disagree" ]; then
    failed=$((failed + 1))
    echo "FAILED: $name: $disagree"
  else
    failed=$((failed + 1))
    echo "FAILED: $name (exit $code, wanted $want_exit; wanted the line: $want_line${must_not:+; and no line with: $must_not})"
    sed 's/^/    /' <<<"$out"
  fi
}
checker=("$@")
windows=no sep=/
[[ "${checker[*]}" == *wine* ]] && windows=yes sep='\'

for entry in "${cases[@]}"; do
  IFS='|' read -r name bytes want_exit want_line <<<"$entry"
  dir=$work/case
  rm -rf "$dir" && mkdir -p "$dir"
  case "$bytes" in
    MISSING) ;;
    FOLDER) mkdir "$dir/Strobara.dat" ;;
    ZERO) ln -s /dev/zero "$dir/Strobara.dat" ;;
    FIFO) mkfifo "$dir/Strobara.dat" ;;
    LOWER:*) printf -- "${bytes#LOWER:}" > "$dir/strobara.dat" ;;
    *) printf -- "$bytes" > "$dir/Strobara.dat" ;;
  esac
  run_case "$name" "$want_exit" "$want_line" Strobara.dat
done

# What the Strobara.log beside the data file tells. name | log bytes (printf format;
# FOLDER: a folder) | the log older than the data file (yes/no) | expected line part
title='------------------TALMIR Debugging------------------\r\nThu Dec 17 09:05:12 2026\r\n\r\n\r\n'
log_cases=(
  "log of a load|${title}\r\n[DEBUG]: \tFound Strobara.dat\r\n[DEBUG]: \tEverything went successful|no|Strobara.log: the run of Thu Dec 17 09:05:12 2026 loaded Strobara"
  "log of a refusal|${title}\r\n[DEBUG]: \tFound Strobara.dat\r\n[ERROR]: \tStrobara.dat line 2: no number at the start of the line|no|Strobara.log: the run of Thu Dec 17 09:05:12 2026 ended with [ERROR]: Strobara.dat line 2: no number at the start of the line"
  "log cut short|${title}\r\n[DEBUG]: \tFound Strobara.dat\r\n[DEBUG]: \tAdded pol|no|Strobara.log: the run of Thu Dec 17 09:05:12 2026 left the log in the middle of an entry: the disk may be full"
  "log older than the data|${title}\r\n[DEBUG]: \tEverything went successful|yes|Strobara.dat is newer than Strobara.log: the game has not run Strobara since the data file changed"
  "log that is a folder|FOLDER|no|Strobara.log is a folder: Strobara can't write its log there"
  "not a log|hello|no|Strobara.log: not a log Strobara wrote"
)
for entry in "${log_cases[@]}"; do
  IFS='|' read -r name bytes older want_line <<<"$entry"
  dir=$work/case
  rm -rf "$dir" && mkdir -p "$dir"
  printf '420\n' > "$dir/Strobara.dat"
  if [ "$bytes" = FOLDER ]; then mkdir "$dir/Strobara.log"; else printf -- "$bytes" > "$dir/Strobara.log"; fi
  if [ "$older" = yes ]; then touch -d '2 hours ago' "$dir/Strobara.log"; else touch -d '2 hours ago' "$dir/Strobara.dat"; fi
  # The data file loads, whatever its log says.
  run_case "$name" 0 "$want_line"
done

# Drop-ins: name | Strobara.dat bytes | the drop-in's path (under modloader\Mod when
# it has no folder of its own) | its bytes | the file checked ("-": Strobara.dat) |
# exit | expected line part
dropin_cases=(
  "comments and a drop-in|# mine\n|Beside.strobara|500\n|-|0|Strobara will load 1 model number from Beside.strobara"
  "a drop-in adds|420\n|Beside.strobara|500\n|-|0|Strobara will add 1 model number from Beside.strobara"
  "a bad drop-in|420\n|Beside.strobara|  # soon\n500\n|-|0|Strobara will skip Beside.strobara whole: line 1: a comment must start in the first column"
  "a bad drop-in's line|420\n|Beside.strobara|  # soon\n|-|0|Beside.strobara line 1: skips this file: a comment must start in the first column"
  "comments and a bad drop-in|# mine\n|Beside.strobara|# soon\n|-|1|Strobara will not load: Strobara.dat holds no model number, nor does any mod list (.strobara file)"
  "a mod's drop-in|420\n|modloader/Police/Police.strobara|15001\n|-|0|Police.strobara line 1: adds 15001"
  "a switched-off mod's|420\n|modloader/.Police/Police.strobara|15001\n|-|0|Strobara will load 1 model number from Strobara.dat"
  "a drop-in given|420\n|Beside.strobara|\xEF\xBB\xBF500\n|Beside.strobara|1|Strobara will skip Beside.strobara whole: line 1: byte-order mark"
  "a good drop-in given|420\n|Beside.strobara|500\n|Beside.strobara|0|Strobara will add 1 model number from Beside.strobara"
  "a drop-in in UTF-16|420\n|Beside.strobara|\xff\xfe5\x000\x000\x00\r\x00\n\x00|-|0|Strobara will skip Beside.strobara whole: it is saved as UTF-16: save it as plain text"
  "a drop-in in UTF-16 without a mark|420\n|Beside.strobara|5\x000\x000\x00\r\x00\n\x00|-|0|Strobara will skip Beside.strobara whole: it is saved as UTF-16"
  "a ModLoader folder in another case|420\n|ModLoader/Police/Police.strobara|15001\n|-|0|Police.strobara line 1: adds 15001"
  "a MODLOADER folder|# none\n|MODLOADER/Police/Police.strobara|15001\n|-|0|Strobara will load 1 model number from  &! model number from Strobara.dat"
  "a drop-in that never ends|420\n|modloader/Zero/zero.strobara|ZERO|-|0|zero.strobara whole: it is not a file on the disk (a device or a pipe)"
  "a drop-in that is a FIFO|420\n|modloader/Pipe/pipe.strobara|FIFO|-|0|pipe.strobara whole: it is not a file on the disk (a device or a pipe)"
  "a drop-in named AUX|420\n|modloader/Odd/AUX.strobara|TOUCH|-|0|AUX.strobara: Windows keeps the name AUX for a device, so Strobara does not open it"
  "a drop-in named com1|420\n|modloader/Odd/com1.strobara|TOUCH|-|0|com1.strobara: Windows keeps the name COM1 for a device, so Strobara does not open it"
  "a drop-in named CON and a blank|420\n|modloader/Odd/CON .strobara|TOUCH|-|0|CON .strobara: Windows keeps the name CON for a device, so Strobara does not open it"
  "a drop-in named LPT and a superscript|420\n|modloader/Odd/LPT¹.strobara|TOUCH|-|0|LPT¹.strobara: Windows keeps the name LPT¹ for a device, so Strobara does not open it"
  "a mod folder named COM3|420\n|modloader/Odd/COM3/x.strobara|15001\n|-|0|COM3: Windows keeps the name COM3 for a device"
  "a list named like a device, adds|420\n|modloader/Odd/Console.strobara|15001\n|-|0|Console.strobara line 1: adds 15001"
  # Names Windows can't hold, from a Linux file system: as the module meets them
  # under Wine.
  "a list named with a question mark|420\n|modloader/Odd/a?.strobara|15001\n|-|0|Strobara will skip modloader{/}Odd{/}a?.strobara whole: it could not be opened (error 123)"
  "a list named with an angle bracket|420\n|modloader/Odd/a<b.strobara|15001\n|-|0|a<b.strobara whole: it could not be opened (error 123)"
  "a mod folder ending in a dot|420\n|modloader/Odd./x.strobara|15001\n|-|0|Strobara will not look inside modloader{/}Odd.: the folder can't be listed"
  "a mod folder with a star|420\n|modloader/Od*d/x.strobara|15001\n|-|0|Strobara will not look inside modloader{/}Od*d: the folder can't be listed"
  # A name of bytes that are no UTF-8 is told as the log tells it, with U+FFFD.
  "a name that is no UTF-8|420\n|modloader/Odd/a"$'\xff'"b.strobara|15001\n|-|0|Odd{/}a"$'\xef\xbf\xbd'"b.strobara"
  "a drop-in named NUL given|420\n|NUL.strobara|TOUCH|NUL.strobara|1|Strobara will skip NUL.strobara: Windows keeps the name NUL for a device, so Strobara does not open it"
)
for entry in "${dropin_cases[@]}"; do
  IFS='|' read -r name data dropin bytes checked want_exit want_line <<<"$entry"
  dir=$work/case
  rm -rf "$dir" && mkdir -p "$dir/$(dirname "$dropin")"
  : > "$dir/gta_sa.exe"
  : > "$dir/modloader.asi" # Mod Loader, so that the game uses the mods
  printf -- "$data" > "$dir/Strobara.dat"
  case "$bytes" in
    ZERO) ln -s /dev/zero "$dir/$dropin" ;;
    FIFO) mkfifo "$dir/$dropin" ;;
    TOUCH) : > "$dir/$dropin" ;;
    *) printf -- "$bytes" > "$dir/$dropin" ;;
  esac
  [ "$checked" = - ] && checked=Strobara.dat
  run_case "$name" "$want_exit" "$want_line" "$checked"
done

# A mod list skipped whole is said to be so before its lines.
dir=$work/case
rm -rf "$dir" && mkdir -p "$dir"
: > "$dir/gta_sa.exe"
printf '420\n' > "$dir/Strobara.dat"
printf '15003\nsiren\n' > "$dir/Beside.strobara"
run_case "a skipped mod list, first" 0 "Strobara will skip Beside.strobara whole: line 2: no number at the start of the line" Strobara.dat
if wanted "a skipped mod list, first"; then
  skip_at=$(grep -n "Strobara will skip Beside.strobara whole" "$work/out.txt" | cut -d: -f1)
  line_at=$(grep -n "Beside.strobara line 1: adds 15003" "$work/out.txt" | cut -d: -f1)
  if [ -n "$skip_at" ] && [ -n "$line_at" ] && [ "$skip_at" -lt "$line_at" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1)); echo "FAILED: a skipped mod list is told after its lines"; sed 's/^/    /' "$work/out.txt"
  fi
fi

# What a player may give the checker: name | the files, PATH=BYTES (printf format)
# separated by ';' | the argument | exit | expected line part
argument_cases=(
  "a folder|scripts/Strobara.dat=420\n|scripts|0|Strobara will load 1 model number from scripts"
  "a folder with a slash|scripts/Strobara.dat=420\n|scripts/|0|Strobara will load 1 model number from scripts"
  "the current folder|Strobara.dat=420\n|.|0|Strobara will load 1 model number from ."
  "a folder without a data file|scripts/x.txt=|scripts|2|There is no Strobara.dat in scripts"
  "a folder with a near miss|scripts/Strobara.dat.txt=420\n|scripts|2|Strobara.dat.txt: rename it to Strobara.dat"
  "a missing file with a near miss|Strobara.dat.txt=420\n|Strobara.dat|2|Found Strobara.dat.txt: rename it to Strobara.dat"
  "a missing file|x.txt=|Strobara.dat|2|There is no Strobara.dat in "
  "a file of another name|Strobara.dat.txt=420\n|Strobara.dat.txt|1|Strobara.dat.txt: Strobara reads only a file named Strobara.dat; rename it"
  "a file of another name, read|Strobara.dat.txt=420\n|Strobara.dat.txt|1|Strobara.dat.txt line 1: adds 420"
  "a program|Strobara.asi=MZ\x90\x00\x03\x00\x00\x00|Strobara.asi|2|Strobara.asi is a program, not a list of model numbers"
  "a binary file|x.bin=\x01\x02\x03\x04\x05\x06\x07\x08\x00\x00|x.bin|2|x.bin is not a text file"
  # A file given alone is judged in its place first.
  "a list in a switched-off mod given|gta_sa.exe=;data/x=;modloader.asi=;modloader/modloader.ini=[Profiles.Default.IgnoreMods]\nCop\n;modloader/Cop/cop.strobara=15001\n|modloader/Cop/cop.strobara|1|Strobara will pass over modloader/Cop/cop.strobara: Mod Loader has Cop switched off (IgnoreMods in profile Default)"
  "a list in a dot mod given|gta_sa.exe=;data/x=;modloader.asi=;modloader/.Cop/cop.strobara=15001\n|modloader/.Cop/cop.strobara|1|Strobara will pass over modloader/.Cop/cop.strobara: Mod Loader passes over every name that starts with '.' or '*'"
  "help|x=|/?|0|usage: strobara-check [--game-args \"ARGUMENTS\"] [--save FILE] [FILE or FOLDER]"
  "help, short|x=|-h|0|usage: strobara-check [--game-args \"ARGUMENTS\"] [--save FILE] [FILE or FOLDER]"
  "help, long|x=|--help|0|usage: strobara-check [--game-args \"ARGUMENTS\"] [--save FILE] [FILE or FOLDER]"
)
for entry in "${argument_cases[@]}"; do
  IFS='|' read -r name files argument want_exit want_line <<<"$entry"
  dir=$work/case
  rm -rf "$dir" && mkdir -p "$dir"
  IFS=';' read -ra items <<<"$files"
  for item in "${items[@]}"; do
    mkdir -p "$dir/$(dirname "${item%%=*}")"
    printf -- "${item#*=}" > "$dir/${item%%=*}"
  done
  run_case "$name" "$want_exit" "$want_line" "$argument"
done

# What the game gives a listed vehicle, by the kind its IDE file gives it.
kinds='data/vehicles.ide=cars\n525, towtruck, towtruck, car, TOWTRUCK\n420, taxi, taxi, car, TAXI\n581, bf400, bf400, bike, BF400\n509, bike, bike, bmx, BIKE\n472, coastg, coastg, boat, COASTG\n473, dinghy, dinghy, boat, DINGHY\n497, polmav, polmav, heli, POLMAV\n519, shamal, shamal, plane, SHAMAL\n537, freight, freight, train, FREIGHT\n435, artict1, artict1, trailer, ARTICT1\n596, copcarla, copcarla, car, COPCARLA\nend\n'

# Whole installs, the checker run without a file in the game folder: name | the
# files, PATH=BYTES (printf format) separated by ';' | exit | expected line part
install_cases=(
  # A copy whose load is refused does nothing and releases its claim: the next one
  # loads, no box shows, and the advice is to delete the first, never to give it
  # the other's data file.
  "a first copy without Strobara.dat lets the next work|Strobara.asi=;scripts/Strobara.asi=;scripts/Strobara.dat=420\n|0|and does nothing: there is no Strobara.dat beside it, so its load is refused; delete it: scripts &! move it next to Strobara.asi"
  "the copy that does nothing is not asked for a data file|Strobara.asi=;scripts/Strobara.asi=;scripts/Strobara.dat=420\n|0|It has no Strobara.dat and needs none: delete it &! Strobara would not load without it"
  "the copy after one without Strobara.dat works|Strobara.asi=;scripts/Strobara.asi=;scripts/Strobara.dat=420\n|0|Strobara.asi loads (dinput8.dll &! Detected another instance"
  "a first copy whose Strobara.dat refuses lets the next work|Strobara.asi=;Strobara.dat=siren\n;scripts/Strobara.asi=;scripts/Strobara.dat=420\n|0|and does nothing: its Strobara.dat refuses the load (below); delete it: scripts &! Detected another instance"
  "a first copy whose Strobara.dat is UTF-16 lets the next work|Strobara.asi=;Strobara.dat=\xff\xfe4\x002\x000\x00\r\x00\n\x00;scripts/Strobara.asi=;scripts/Strobara.dat=420\n|0|and does nothing: its Strobara.dat refuses the load (below)"
  # The loaders' order: Ultimate ASI Loader lists a folder in name order; Mod Loader
  # installs mods by priority, then the shorter name.
  "(Linux) a copy in a mod named with a star|modloader.asi=;modloader/*Strobara/Strobara.asi=;modloader/*Strobara/Strobara.dat=420\n|2|Strobara will not work: there is no Strobara.asi"
  "copies in subfolders of scripts load in name order|scripts/Echo/Strobara.asi=;scripts/Echo/Strobara.dat=420\n;scripts/Alpha/Strobara.asi=;scripts/Alpha/Strobara.dat=420\n;scripts/Charlie/Strobara.asi=;scripts/Charlie/Strobara.dat=420\n|1|scripts{/}Alpha{/}Strobara.asi loads"
  "copies in folders named beyond ASCII load in Windows' order|scripts/Éb/Strobara.asi=;scripts/Éb/Strobara.dat=420\n;scripts/éa/Strobara.asi=;scripts/éa/Strobara.dat=420\n|1|scripts{/}éa{/}Strobara.asi loads"
  "Mod Loader installs the shorter name first|modloader.asi=;modloader/Alphabet/Strobara.asi=;modloader/Alphabet/Strobara.dat=420\n;modloader/Zed/Strobara.asi=;modloader/Zed/Strobara.dat=420\n|0|modloader{/}Zed{/}Strobara.asi loads (Mod Loader)"
  "Mod Loader installs the lower priority first|modloader.asi=;modloader/modloader.ini=[Profiles.Default.Priority]\nAlphabet=10\n;modloader/Alphabet/Strobara.asi=;modloader/Alphabet/Strobara.dat=420\n;modloader/Zed/Strobara.asi=;modloader/Zed/Strobara.dat=420\n|0|modloader{/}Alphabet{/}Strobara.asi loads (Mod Loader)"
  "Mod Loader takes a mod's files by their paths in it|modloader.asi=;modloader/Cop/Strobara.asi=;modloader/Cop/Strobara.dat=420\n;modloader/Cop/b/Strobara.asi=;modloader/Cop/b/Strobara.dat=420\n|0|modloader{/}Cop{/}b{/}Strobara.asi loads (Mod Loader)"
  "two copies that work show the box|Strobara.asi=;Strobara.dat=420\n;scripts/Strobara.asi=;scripts/Strobara.dat=420\n|1|Detected another instance of this plugin"
  "a car without a light bar|Strobara.asi=;Strobara.dat=525\n;${kinds}|0|Strobara.dat line 1: adds 525 (towtruck, car): siren sound, and the horn key switches the siren; the game draws no siren lights for this model"
  "a taxi|Strobara.asi=;Strobara.dat=420\n;${kinds}|0|Strobara.dat line 1: adds 420 (taxi, car): siren sound, and the horn key switches the siren; the game draws only its taxi roof light, no siren lights"
  "a car with a light bar|Strobara.asi=;Strobara.dat=596\n;${kinds}|0|Strobara.dat line 1: warning: 596 has a siren in the game already"
  "a bike|Strobara.asi=;Strobara.dat=581\n;${kinds}|0|Strobara.dat line 1: adds 581 (bf400, bike): siren sound, and the horn key switches the siren; the game draws no siren lights for this model, and traffic does not give way to bikes"
  "a bicycle|Strobara.asi=;Strobara.dat=509\n;${kinds}|0|Strobara.dat line 1: adds 509 (bike, bmx): siren sound, and the horn key switches the siren; the game draws no siren lights"
  "a boat|Strobara.asi=;Strobara.dat=472\n;${kinds}|0|Strobara.dat line 1: warning: the game sounds no siren for boats: listing one does nothing"
  "a helicopter|Strobara.asi=;Strobara.dat=497\n;${kinds}|0|Strobara.dat line 1: warning: the game sounds no siren for helicopters and planes"
  "a plane|Strobara.asi=;Strobara.dat=519\n;${kinds}|0|Strobara.dat line 1: warning: the game sounds no siren for helicopters and planes"
  "a train|Strobara.asi=;Strobara.dat=537\n;${kinds}|0|Strobara.dat line 1: warning: the game sounds no siren for trains"
  "a trailer|Strobara.asi=;Strobara.dat=435\n;${kinds}|0|Strobara.dat line 1: warning: a trailer has no driver and no horn"
  "a model no IDE file defines|Strobara.asi=;Strobara.dat=15000\n;${kinds}|0|Strobara.dat line 1: warning: no vehicle of this game has the number 15000"
  "a second of a kind is not told again|Strobara.asi=;Strobara.dat=472\n473\n;${kinds}|0|Strobara.dat line 2: adds 473 (dinghy, boat)"
  "the summary|Strobara.asi=;Strobara.dat=525\n420\n472\n473\n497\n;${kinds}|0|Strobara.dat: what its vehicles get in the game: 1 car: siren sound, no siren lights; 1 taxi: siren sound, the taxi roof light only; 2 boats: nothing; 1 aircraft: nothing"
  "a mod's list told too|Strobara.asi=;Strobara.dat=420\n;modloader.asi=;modloader/Boat/boat.strobara=472\n;${kinds}|0|boat.strobara line 1: warning: the game sounds no siren for boats"
  "no loader|NOLOADER;Strobara.asi=;Strobara.dat=420\n|1|Loader: none found. The game loads no .asi file without an ASI loader"
  "no loader, no load|NOLOADER;Strobara.asi=;Strobara.dat=420\n|1|Strobara.asi: Strobara.asi is not loaded: no ASI loader runs"
  "a file of a loader's name|NOLOADER;dinput8.dll=;Strobara.asi=;Strobara.dat=420\n|1|Loader: dinput8.dll is not a Windows DLL, so no ASI loader"
  "Ultimate ASI Loader|Strobara.asi=;Strobara.dat=420\n|0|Loader: dinput8.dll is Ultimate ASI Loader 9.7.2"
  "Ultimate ASI Loader loads the copy|Strobara.asi=;Strobara.dat=420\n|0|Strobara.asi: Strobara.asi loads (dinput8.dll, Ultimate ASI Loader)"
  "Ultimate ASI Loader as vorbisFile.dll, as CLEO 5 installs it|NOLOADER;vorbisFile.dll=FIXTURE:ual;Strobara.asi=;Strobara.dat=420\n|0|Loader: vorbisFile.dll is Ultimate ASI Loader 9.7.2"
  "Ultimate ASI Loader under a name the game doesn't load|NOLOADER;winmm.dll=FIXTURE:ual;Strobara.asi=;Strobara.dat=420\n|1|Loader: gta_sa.exe does not load winmm.dll itself: it runs only if another program or plug-in loads it"
  "two Ultimate ASI Loaders|vorbisFile.dll=FIXTURE:ual;Strobara.asi=;Strobara.dat=420\n|0|Loader: vorbisFile.dll is a second Ultimate ASI Loader: it loads no plug-in, dinput8.dll does; keep one"
  "Silent's ASI Loader|NOLOADER;vorbisFile.dll=FIXTURE:silent;vorbisHooked.dll=FIXTURE:gamevorbis;Strobara.asi=;Strobara.dat=420\n|0|Loader: vorbisFile.dll is Silent's ASI Loader"
  "Silent's ASI Loader without vorbisHooked.dll|NOLOADER;vorbisFile.dll=FIXTURE:silent;Strobara.asi=;Strobara.dat=420\n|1|Loader: vorbisHooked.dll is missing: Silent's ASI Loader loads no plug-in without it"
  "Silent's ASI Loader reads no plugins folder|NOLOADER;vorbisFile.dll=FIXTURE:silent;vorbisHooked.dll=FIXTURE:gamevorbis;plugins/Strobara.asi=;plugins/Strobara.dat=420\n|1|is not loaded: Silent's ASI Loader loads plug-ins only from the game folder, scripts and scripts\\gta_sa; move Strobara.asi and Strobara.dat to scripts or the game folder"
  "Silent's ASI Loader loads scripts/gta_sa|NOLOADER;vorbisFile.dll=FIXTURE:silent;vorbisHooked.dll=FIXTURE:gamevorbis;scripts/gta_sa/Strobara.asi=;scripts/gta_sa/Strobara.dat=420\n|0|loads (Silent's ASI Loader)"
  "Silent's loader hands back a second copy|NOLOADER;vorbisFile.dll=FIXTURE:silent;vorbisHooked.dll=FIXTURE:gamevorbis;Strobara.asi=;Strobara.dat=420\n;scripts/Strobara.asi=;scripts/Strobara.dat=420\n|0|is not loaded again (Silent's ASI Loader): it loads plug-ins by file name, and Windows hands back the copy loaded already (no box); delete it: Strobara.asi is the copy that works"
  "two ASI loaders|vorbisFile.dll=FIXTURE:silent;vorbisHooked.dll=FIXTURE:gamevorbis;Strobara.asi=;Strobara.dat=420\n|1|Loader: two ASI loaders, Ultimate ASI Loader and Silent's: each loads the plug-ins"
  "the game's own vorbisFile.dll|NOLOADER;vorbisFile.dll=FIXTURE:gamevorbis;Strobara.asi=;Strobara.dat=420\n|1|Loader: vorbisFile.dll is the game's own Ogg Vorbis library, not an ASI loader"
  "ENBSeries as d3d9.dll|NOLOADER;d3d9.dll=FIXTURE:enb;Strobara.asi=;Strobara.dat=420\n|1|Loader: d3d9.dll is not an ASI loader (its version resource names it ENBSeries)"
  "ReShade as d3d9.dll|NOLOADER;d3d9.dll=FIXTURE:reshade;Strobara.asi=;Strobara.dat=420\n|1|Loader: d3d9.dll is not an ASI loader (its version resource names it ReShade)"
  "LoadPlugins=0|scripts/global.ini=[GlobalSets]\nLoadPlugins=0\n;Strobara.asi=;Strobara.dat=420\n|1|sets LoadPlugins=0: Ultimate ASI Loader loads no plug-in"
  "LoadFromScriptsOnly=1|dinput8.ini=[GlobalSets]\nLoadFromScriptsOnly=1 ; the scripts only\n;Strobara.asi=;Strobara.dat=420\n|1|Loader: dinput8.ini sets LoadFromScriptsOnly=1: no plug-in loads from the game folder itself"
  "LoadFromScriptsOnly=true is 0|dinput8.ini=[GlobalSets]\nLoadFromScriptsOnly=true\n;Strobara.asi=;Strobara.dat=420\n|0|Strobara.asi: Strobara.asi loads"
  "the last ini wins|dinput8.ini=[GlobalSets]\nLoadPlugins=0\n;scripts/global.ini=[globalsets]\nloadplugins=1\n;Strobara.asi=;Strobara.dat=420\n|0|Strobara.asi: Strobara.asi loads"
  # The loaders read their ini files through Windows' profile calls: UTF-16 is read,
  # a UTF-8 mark hides the first section from Windows.
  "a loader's ini in UTF-16|dinput8.ini=UTF16:[GlobalSets]\r\nLoadPlugins=0\r\n;Strobara.asi=;Strobara.dat=420\n|1|Loader: dinput8.ini sets LoadPlugins=0: Ultimate ASI Loader loads no plug-in"
  "a loader's ini with a UTF-8 mark|dinput8.ini=\xef\xbb\xbf[GlobalSets]\r\nLoadPlugins=0\r\n;Strobara.asi=;Strobara.dat=420\n|0|Loader: dinput8.ini starts with a UTF-8 byte-order mark: Windows reads its first line as no section, so the loader ignores the keys of [GlobalSets] (Wine reads them); save it as ANSI &! sets LoadPlugins=0"
  "no subfolders|scripts/global.ini=[GlobalSets]\nLoadRecursively=0\n;scripts/Sirens/Strobara.asi=;scripts/Sirens/Strobara.dat=420\n|1|is not loaded: Ultimate ASI Loader's LoadRecursively=0 keeps the folders inside scripts out; move Strobara.asi and Strobara.dat to scripts"
  "mod loader|modloader/modloader.asi=;modloader/Strobara/Strobara.asi=;modloader/Strobara/Strobara.dat=420\n|0|modloader.asi), loaded by Ultimate ASI Loader (LoadExtraPlugins)"
  "mod loader in the game folder|modloader.asi=;modloader/Strobara/Strobara.asi=;modloader/Strobara/Strobara.dat=420\n|0|Loader: Mod Loader (modloader.asi in the game folder), loaded by the ASI loader"
  "mod loader in modloader without Ultimate ASI Loader|NOLOADER;vorbisFile.dll=FIXTURE:silent;vorbisHooked.dll=FIXTURE:gamevorbis;modloader/modloader.asi=;modloader/Strobara/Strobara.asi=;modloader/Strobara/Strobara.dat=420\n|1|only Ultimate ASI Loader loads it from there (LoadExtraPlugins), so it does not run"
  "LoadExtraPlugins without Mod Loader|global.ini=[GlobalSets]\nLoadExtraPlugins=other.asi\n;modloader/modloader.asi=;modloader/Strobara/Strobara.asi=;modloader/Strobara/Strobara.dat=420\n|1|is not loaded: Mod Loader does not run"
  "Mod Loader skips a second copy|modloader.asi=;Strobara.asi=;Strobara.dat=420\n;modloader/Strobara/Strobara.asi=;modloader/Strobara/Strobara.dat=420\n|0|is skipped (Mod Loader): a plug-in of that name is loaded already (Mod Loader's log says so); delete it: "
  "a plug-in named like a device makes Ultimate ASI Loader fault the game|Strobara.asi=;Strobara.dat=420\n;CON.asi=MODULE|1|Strobara will not work: the game crashes as it starts, because Ultimate ASI Loader meets CON.asi, a plug-in named like a Windows device; delete or rename it &! delete it: Strobara.asi"
  "Silent's loader passes over a plug-in named like a device|NOLOADER;vorbisFile.dll=FIXTURE:silent;vorbisHooked.dll=FIXTURE:gamevorbis;Strobara.asi=;Strobara.dat=420\n;CON.asi=MODULE|0|Plug-in: CON.asi: Silent's ASI Loader can't load it (Windows keeps the name CON for a device) and goes on with the others; delete or rename it &! delete it: Strobara.asi"
  "the only copy in a folder named like a device|scripts/COM1/Strobara.asi=;scripts/COM1/Strobara.dat=420\n|2|Strobara will not work: there is no Strobara.asi where a loader can read it; scripts{/}COM1 is named like a device, so nothing in it is read: move its files to the folder it is in"
  "a copy in a mod that IgnoreFiles names never loads|modloader.asi=;modloader/modloader.ini=[Profiles.Default.IgnoreFiles]\nStrobara.asi\ntaxi.strobara\n;modloader/Cop/Strobara.asi=;modloader/Cop/Strobara.dat=420\n;modloader/Cop/taxi.strobara=15001\n|1|modloader{/}Cop{/}Strobara.asi is not loaded: Mod Loader ignores this file (IgnoreFiles in profile Default); take Strobara.asi out of IgnoreFiles in modloader.ini &! loads (Mod Loader)"
  "a list beside a copy in a mod obeys its IgnoreFiles|modloader.asi=;modloader/modloader.ini=[Profiles.Default.IgnoreFiles]\ntaxi.strobara\n;modloader/Cop/Strobara.asi=;modloader/Cop/Strobara.dat=420\n;modloader/Cop/taxi.strobara=15001\n|0|Strobara will pass over modloader{/}Cop{/}taxi.strobara: Mod Loader ignores this file (IgnoreFiles in profile Default) &! adds 15001"
  "a second copy in a mod that IgnoreFiles names is ignored, not skipped|modloader.asi=;modloader/modloader.ini=[Profiles.Default.IgnoreFiles]\nStrobara.asi\n;Strobara.asi=;Strobara.dat=420\n;modloader/Cop/Strobara.asi=;modloader/Cop/Strobara.dat=420\n|0|modloader{/}Cop{/}Strobara.asi is not loaded: Mod Loader ignores this file (IgnoreFiles in profile Default) &! a plug-in of that name is loaded already"
  "a copy in a switched-off mod|modloader.asi=;modloader/modloader.ini=[Profiles.Default.IgnoreMods]\nstrobara\n;modloader/Strobara/Strobara.asi=;modloader/Strobara/Strobara.dat=420\n|1|is not loaded: Mod Loader has Strobara switched off (IgnoreMods in profile Default)"
  "Silent's excludes|NOLOADER;vorbisFile.dll=FIXTURE:silent;vorbisHooked.dll=FIXTURE:gamevorbis;scripts/gta_sa/settings.ini=[excludes]\nStrobara.asi\n;Strobara.asi=;Strobara.dat=420\n;scripts/Strobara.asi=;scripts/Strobara.dat=420\n|0|Strobara.asi: Strobara.asi is not loaded: scripts\\gta_sa\\settings.ini excludes it ([excludes])"
  "Silent's excludes, one file each|NOLOADER;vorbisFile.dll=FIXTURE:silent;vorbisHooked.dll=FIXTURE:gamevorbis;scripts/gta_sa/settings.ini=[excludes]\nStrobara.asi\n;Strobara.asi=;Strobara.dat=420\n;scripts/Strobara.asi=;scripts/Strobara.dat=420\n|0|Strobara.asi loads (Silent's ASI Loader)"
  "the update folder stands in|Strobara.asi=;Strobara.dat=siren\n;update/Strobara.dat=420\n|0|Strobara.dat stands in for Strobara.dat (Ultimate ASI Loader's update folder): Strobara reads it"
  "a copy in update|update/Strobara.asi=;update/Strobara.dat=420\n|0|Strobara.asi loads (dinput8.dll, Ultimate ASI Loader)"
  "the log beside the copy whose data file update stands in for|Strobara.asi=;Strobara.dat=siren\n;update/Strobara.dat=420\n;Strobara.log=------------------TALMIR Debugging------------------\r\nThu Dec 17 09:05:12 2026\r\n\r\n\r\n\r\n[DEBUG]: \tEverything went successful|0|Strobara.log: the run of Thu Dec 17 09:05:12 2026 loaded Strobara"
  "no code at the site|gta_sa.exe=NOSITE;Strobara.asi=;Strobara.dat=420\n|1|holds no code at 0x6D8470, where Strobara redirects the siren query"
  "code for two bytes of the jump's five|gta_sa.exe=SHORTSITE;Strobara.asi=;Strobara.dat=420\n|1|holds no code at 0x6D8470, where Strobara redirects the siren query"
  "the loaded copy's verdict|Strobara.asi=;Strobara.dat=420\n|0|Strobara will load 1 model number from Strobara.dat"
  "the release from the disk|Strobara.asi=;Strobara.dat=420\n|0|Game: gta_sa.exe is 1.0 US (12,800 bytes), the release Strobara is for"
  "another release|gta_sa.exe=RELEASE:0x8252FC;Strobara.asi=;Strobara.dat=420\n|1|Game: gta_sa.exe is 1.01 US. Strobara needs 1.0 US; this is 1.01 US"
  "no release mark|gta_sa.exe=RELEASE:0x825000;Strobara.asi=;Strobara.dat=420\n|0|is no release Strobara can tell apart (none of the marks of 1.0 US, 1.01, 3.0 or a later release is in it): Strobara takes it for 1.0 US and patches it"
  "no executable|gta_sa.exe=hello;Strobara.asi=;Strobara.dat=420\n|1|Game: gta_sa.exe (5 bytes) is not a Windows executable"
  "an executable cut short|gta_sa.exe=MZ\x00\x00;Strobara.asi=;Strobara.dat=420\n|1|Game: gta_sa.exe is cut short (4 bytes)"
  "notepad's .txt|scripts/Strobara.asi=;scripts/Strobara.dat.txt=420\n|1|Strobara.dat.txt: rename it to Strobara.dat: Windows hides known file extensions"
  "notepad's .txt in UTF-16|Strobara.asi=;Strobara.dat.txt=\xff\xfe4\x002\x000\x00\r\x00\n\x00|1|Found Strobara.dat.txt: rename it to Strobara.dat: Windows hides known file extensions; it is saved as UTF-16: save it as plain text (ANSI or UTF-8)"
  "another extension|Strobara.asi=;Strobara.dat.bak=420\n|1|Found Strobara.dat.bak: rename it to Strobara.dat"
  "strobara.txt|Strobara.asi=;Strobara.txt=420\n|1|Found Strobara.txt: rename it to Strobara.dat"
  "a data file elsewhere goes beside the last copy loaded|Strobara.asi=;scripts/Strobara.asi=;plugins/Sirens/Strobara.dat=420\n|1|Found plugins{/}Sirens{/}Strobara.dat: move it next to Strobara.asi in scripts &! move it next to Strobara.asi in the game folder"
  "data file in the game folder|scripts/Strobara.asi=;Strobara.dat=420\n|1|Found Strobara.dat: move it next to Strobara.asi in scripts"
  "a folder named Strobara.dat|Strobara.asi=;Strobara.dat/x=|1|Strobara will not load: Strobara.dat could not be opened (error 5)"
  "a folder named Strobara.dat, said|Strobara.asi=;Strobara.dat/x=|1|Strobara.dat is a folder, not a file: put the data file in its place"
  "two copies|Strobara.asi=;Strobara.dat=420\n;scripts/Strobara.asi=;scripts/Strobara.dat=438\n|1|scripts{/}Strobara.asi is loaded too (dinput8.dll, Ultimate ASI Loader), so it shows the box \"Detected another instance of this plugin\" at every start and stays unloaded; delete it: Strobara.asi is the copy that works"
  "three copies|Strobara.asi=;Strobara.dat=420\n;plugins/Sirens/Strobara.asi=;plugins/Sirens/Strobara.dat=438\n;modloader/Strobara/Strobara.asi=;modloader/Strobara/Strobara.dat=490\n|1|Strobara.asi is not loaded: Mod Loader does not run"
  "one copy refuses|Strobara.asi=;Strobara.dat=siren\n|1|Strobara will not load: "
  "a copy that never loads refuses|modloader.asi=;Strobara.asi=;Strobara.dat=420\n;modloader/Old/Strobara.asi=;modloader/Old/Strobara.dat=siren\n|0|Strobara does not read modloader{/}Old{/}Strobara.dat: this copy does not run &! Strobara will not load"
  "a switched-off copy|Strobara.asi=;Strobara.dat=420\n;modloader/.Old/Strobara.asi=|0|Strobara will load 1 model number from Strobara.dat"
  "names from vehicles.ide|Strobara.asi=;Strobara.dat=420\n;data/vehicles.ide=cars\n420, taxi, taxi, car, TAXI, TAXI, null, poorfamily, 10\nend\n|0|Strobara.dat line 1: adds 420 (taxi, car)"
  "a number no vehicle has|Strobara.asi=;Strobara.dat=15000\n;data/vehicles.ide=cars\n420, taxi, taxi, car\nend\n|0|Strobara.dat line 1: warning: no vehicle of this game has the number 15000 (read: data"
  "an IDE line of gta.dat|Strobara.asi=;Strobara.dat=552\n;data/GTA.DAT=IDE DATA\\\\CARS2.IDE\n;data/cars2.ide=CARS\n552\tutility\tutility\tcar\n|0|Strobara.dat line 1: adds 552 (utility, car)"
  "a mod's IDE file|Strobara.asi=;Strobara.dat=15001\n;modloader.asi=;modloader/Cop/data/cop.ide=cars\n15001, copcar, copcar, bike\nend\n|0|Strobara.dat line 1: adds 15001 (copcar, bike)"
  # Only the mods Mod Loader uses define vehicles.
  "an IDE file without Mod Loader|Strobara.asi=;Strobara.dat=15001\n;data/vehicles.ide=cars\n420, taxi, taxi, car\n;modloader/Cop/cop.ide=cars\n15001, copcar, copcar, car\n|0|no vehicle of this game has the number 15001"
  "an IDE file of a mod IgnoreMods switches off|Strobara.asi=;Strobara.dat=15001\n;modloader.asi=;modloader/modloader.ini=[Profiles.Default.IgnoreMods]\nCop\n;data/vehicles.ide=cars\n420, taxi, taxi, car\n;modloader/Cop/cop.ide=cars\n15001, copcar, copcar, car\n|0|no vehicle of this game has the number 15001"
  # Windows holds no '*' in a name (Wine shows a Linux one as another letter): such
  # rows are the Linux checker's.
  "(Linux) an IDE file of a mod named with a star|Strobara.asi=;Strobara.dat=15001\n;modloader.asi=;data/vehicles.ide=cars\n420, taxi, taxi, car\n;modloader/*Cop/cop.ide=cars\n15001, copcar, copcar, car\n|0|no vehicle of this game has the number 15001"
  "an IDE file in a linked folder of a mod|Strobara.asi=;Strobara.dat=15001\n;modloader.asi=;Elsewhere/cop.ide=cars\n15001, copcar, copcar, car\n;modloader/Cop/Linked=LINK:Elsewhere|0|Strobara.dat line 1: adds 15001 (copcar, car)"
  "a switched-off mod's IDE file|Strobara.asi=;Strobara.dat=15001\n;data/vehicles.ide=cars\n420, taxi, taxi, car\n;modloader/.Cop/cop.ide=cars\n15001, copcar, copcar, car\n|0|no vehicle of this game has the number 15001"
  "malformed IDE lines|Strobara.asi=;Strobara.dat=420\n;data/vehicles.ide=cars\n601, swatvan, swatvan, car\n420\n,,,,\n420, , , car\n4200000000, x, y, car\n420, ta\xffxi, t, car\n420, taxi, taxi, spaceship\n|0|no vehicle of this game has the number 420"
  "an IDE file in UTF-16|Strobara.asi=;Strobara.dat=420\n;data/vehicles.ide=c\x00a\x00r\x00s\x00\n\x004\x002\x000\x00,\x00t\x00\n\x00|0|Strobara will load 1 model number from Strobara.dat"
  "a folder named vehicles.ide|Strobara.asi=;Strobara.dat=420\n;data/vehicles.ide/x=|0|Strobara will load 1 model number from Strobara.dat"
  "a copy's last log|Strobara.asi=;Strobara.dat=420\n;Strobara.log=${title}\r\n[DEBUG]: \tEverything went successful|0|Strobara.log: the run of Thu Dec 17 09:05:12 2026 loaded Strobara"
  "a copy's last log in a folder|scripts/Strobara.asi=;scripts/Strobara.dat=420\n;scripts/Strobara.log=${title}\r\n[ERROR]: \tStrobara.dat holds no model number|0|Strobara.log: the run of Thu Dec 17 09:05:12 2026 ended with [ERROR]: Strobara.dat holds no model number"
  "Mod Loader not installed|Strobara.asi=;Strobara.dat=420\n;modloader/Cop/cop.strobara=15001\n|0|Mod Loader: not installed (no modloader.asi in the game folder, nor in modloader)"
  "Mod Loader not installed, no lists|Strobara.asi=;Strobara.dat=420\n;modloader/Cop/cop.strobara=15001\n|0|Strobara will not read the lists under modloader: Mod Loader is not installed"
  "Mod Loader in modloader|Strobara.asi=;Strobara.dat=420\n;modloader/modloader.asi=;modloader/Cop/cop.strobara=15001\n|0|cop.strobara line 1: adds 15001"
  "a mod switched off|Strobara.asi=;Strobara.dat=420\n;modloader.asi=;modloader/modloader.ini=[Profiles.Default.IgnoreMods]\ncop\n;modloader/Cop/cop.strobara=15001\n|0|cop.strobara: Mod Loader has Cop switched off (IgnoreMods in profile Default)"
  "a mod switched off, the count|Strobara.asi=;Strobara.dat=420\n;modloader.asi=;modloader/modloader.ini=[Profiles.Default.IgnoreMods]\ncop\n;modloader/Cop/cop.strobara=15001\n|0|Strobara will load 1 model number from Strobara.dat"
  "the profile in use|Strobara.asi=;Strobara.dat=420\n;modloader.asi=;modloader/modloader.ini=[Folder.Config]\nProfile=Night\n;modloader/.profiles/night.ini=[Profiles.Night.IgnoreMods]\ncop\n;modloader/Cop/cop.strobara=15001\n|0|Mod Loader: profile Night ([Folder.Config] Profile in modloader.ini)"
  "a profile of .profiles|Strobara.asi=;Strobara.dat=420\n;modloader.asi=;modloader/modloader.ini=[Folder.Config]\nProfile=Night\n;modloader/.profiles/night.ini=[Profiles.Night.IgnoreMods]\ncop\n;modloader/Cop/cop.strobara=15001\n|0|cop.strobara: Mod Loader has Cop switched off (IgnoreMods in profile Night)"
  "the defaults without modloader.ini|Strobara.asi=;Strobara.dat=420\n;modloader.asi=;modloader/.data/modloader.ini.0=[Profiles.Default.IgnoreMods]\n_ignore\n;modloader/_ignore/x.strobara=15001\n|0|x.strobara: Mod Loader has _ignore switched off (IgnoreMods in profile Default)"
  # UseIfModule: a module every game has loaded chooses the profile, as the module
  # judges it; of any other the report can't know, and says so.
  "UseIfModule naming a DLL the game imports|Strobara.asi=;Strobara.dat=420\n;modloader.asi=;modloader/modloader.ini=[Profiles.Night.Config]\nUseIfModule=d3d9.dll\n[Profiles.Night.IgnoreMods]\ncop\n;modloader/Cop/cop.strobara=15001\n|0|cop.strobara: Mod Loader has Cop switched off (IgnoreMods in profile Night)"
  "UseIfModule naming Strobara|Strobara.asi=;Strobara.dat=420\n;modloader.asi=;modloader/modloader.ini=[Profiles.Night.Config]\nUseIfModule=Strobara.asi\n;modloader/Cop/cop.strobara=15001\n|0|Mod Loader: profile Night (UseIfModule: Strobara.asi is loaded)"
  "UseIfModule naming another module|Strobara.asi=;Strobara.dat=420\n;modloader.asi=;modloader/modloader.ini=[Profiles.Night.Config]\nUseIfModule=samp.dll\n|0|Mod Loader: profile Night is used instead when samp.dll is loaded as the game starts (UseIfModule); this report takes it as not loaded"
  "no command line assumed|Strobara.asi=;Strobara.dat=420\n;modloader.asi=;modloader/Cop/cop.strobara=15001\n|0|Mod Loader: this report takes the game as started without options"
  "a list directly in modloader|Strobara.asi=;Strobara.dat=420\n;modloader.asi=;modloader/top.strobara=15001\n|0|top.strobara: it lies in modloader itself, in no mod's folder, so Mod Loader doesn't use it"
  # A copy is told by its content: its version resource names it, whatever its
  # file's name; a file named Strobara.asi that is no DLL never starts.
  "a renamed copy with megabytes appended is a copy|Strobara.asi=;Strobara.dat=420\n;scripts/Police.asi=MODULE+ZEROS:5M|1|Strobara will work from Strobara.asi, but scripts{/}Police.asi shows the box"
  "a renamed copy whose version resource is damaged is a copy|Strobara.asi=;Strobara.dat=420\n;scripts/Police.asi=MODULE-NOVERSION|1|Strobara will work from Strobara.asi, but scripts{/}Police.asi shows the box"
  "a renamed copy loads first|Strobara (1).asi=MODULE;Strobara.asi=;Strobara.dat=420\n|1|Strobara (1).asi loads (dinput8.dll, Ultimate ASI Loader)"
  "a renamed copy, the box|Strobara (1).asi=MODULE;Strobara.asi=;Strobara.dat=420\n|1|Strobara.asi: Strobara.asi is loaded too (dinput8.dll, Ultimate ASI Loader), so it shows the box"
  "a renamed copy, the verdict|Strobara_old.asi=MODULE;Strobara.asi=;Strobara.dat=420\n|1|Strobara will work from Strobara.asi, but Strobara_old.asi shows the box"
  "another plug-in's .asi|Strobara.asi=;Strobara.dat=420\n;Other.asi=FIXTURE:enb|0|Strobara will work: Strobara.asi loads 1 model number from Strobara.dat &! Other.asi"
  "an empty Strobara.asi|Strobara.asi=EMPTY;Strobara.dat=420\n|1|Strobara will not work: Strobara.asi does nothing: it is not a Windows plug-in: download Strobara again"
  "a web page saved as Strobara.asi|Strobara.asi=<!DOCTYPE html><html>Download</html>\n;Strobara.dat=420\n|1|and does nothing: it is not a Windows plug-in"
  "a Strobara.asi cut short|Strobara.asi=CUT;Strobara.dat=420\n|1|and does nothing: it is not a Windows plug-in"
  "an empty Strobara.asi lets the next work|Strobara.asi=EMPTY;scripts/Strobara.asi=;scripts/Strobara.dat=420\n|0|Strobara will work: scripts{/}Strobara.asi loads"
  # The system's loader hands back a module loaded already from the same file.
  "a symbolic link to the copy|Strobara.asi=;Strobara.dat=420\n;scripts/Strobara.asi=LINK:Strobara.asi|0|scripts{/}Strobara.asi is the same file as Strobara.asi (a link) &! Detected another instance"
  "a hard link to the copy|Strobara.asi=;Strobara.dat=420\n;plugins/Strobara.asi=HARDLINK:Strobara.asi|0|plugins{/}Strobara.asi is the same file as Strobara.asi (a link)"
  # Ultimate ASI Loader enters dot folders and linked folders in scripts and plugins.
  "a linked folder in plugins|Elsewhere/Strobara.asi=;Elsewhere/Strobara.dat=420\n;plugins/Linked=LINK:Elsewhere|0|plugins{/}Linked{/}Strobara.asi loads (dinput8.dll, Ultimate ASI Loader)"
  "no profile line where no mod matters|modloader.asi=;Strobara.asi=;Strobara.dat=420\n|0|Strobara will work &! Mod Loader: profile"
  "a dot folder in scripts|scripts/.hidden/Strobara.asi=;scripts/.hidden/Strobara.dat=420\n|0|scripts{/}.hidden{/}Strobara.asi loads (dinput8.dll, Ultimate ASI Loader)"
  # Only files on the disk are read: a device that never ends is not.
  "the game's executable a device|gta_sa.exe=DEVZERO;Strobara.asi=;Strobara.dat=420\n|1|Game: gta_sa.exe can't be read"
  "vehicles.ide a device|data/vehicles.ide=DEVZERO;Strobara.asi=;Strobara.dat=420\n|0|Strobara will work: Strobara.asi loads 1 model number from Strobara.dat"
  "gta.dat a device|data/gta.dat=DEVZERO;Strobara.asi=;Strobara.dat=420\n|0|Strobara will work: Strobara.asi loads 1 model number from Strobara.dat"
  "a loader's DLL a device|d3d9.dll=DEVZERO;Strobara.asi=;Strobara.dat=420\n|0|Strobara will work: Strobara.asi loads 1 model number from Strobara.dat"
  "the log a device|Strobara.log=DEVZERO;Strobara.asi=;Strobara.dat=420\n|0|Strobara will work: Strobara.asi loads 1 model number from Strobara.dat"
  "a loader's ini a device|dinput8.ini=DEVZERO;Strobara.asi=;Strobara.dat=420\n|0|Strobara will work: Strobara.asi loads 1 model number from Strobara.dat"
  "no copy|Strobara.dat=420\n|2|Strobara will not work: there is no Strobara.asi in the game folder, scripts, plugins or a mod folder under modloader; nothing to check"
)
# put_bytes FILE OFFSET BYTES (printf format)
put_bytes() { printf -- "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }
# The least an executable of a release is: a 32-bit PE image based at 0x400000
# whose first section (0x424000 to 0x426000) holds the release mark, by default 1.0
# US's at 0x82457C, and the import table of the DLLs the game loads itself
# (vorbisFile.dll, dinput8.dll, d3d9.dll), and whose second section is code at
# 0x6D8000 to 0x6D9000, where the siren query is (file bytes 0x2200 to 0x3200); make_exe FILE [MARK_ADDRESS].
make_exe() {
  : > "$1" && truncate -s 12800 "$1"
  put_bytes "$1" 0 'MZ'
  put_bytes "$1" $((0x3C)) '\x40'
  put_bytes "$1" $((0x40)) 'PE\x00\x00\x4c\x01\x02\x00'
  put_bytes "$1" $((0x54)) '\xe0\x00\x02\x01\x0b\x01'
  put_bytes "$1" $((0x74)) '\x00\x00\x40\x00'
  put_bytes "$1" $((0xB4)) '\x10\x00\x00\x00'
  put_bytes "$1" $((0xC0)) '\x00\x41\x42\x00\x50\x00\x00\x00'
  put_bytes "$1" $((0x138)) '.relmark\x00\x20\x00\x00\x00\x40\x42\x00\x00\x20\x00\x00\x00\x02\x00\x00'
  put_bytes "$1" $((0x160)) '.game\x00\x00\x00\x00\x10\x00\x00\x00\x80\x2d\x00\x00\x10\x00\x00\x00\x22\x00\x00'
  put_bytes "$1" $((0x160 + 36)) '\x20\x00\x00\x60'
  put_bytes "$1" $((0x200 + ${2:-0x82457C} - 0x824000)) '\xbf\x94\x00\x00'
  # Three import descriptors (only their names are read), then an empty one.
  put_bytes "$1" $((0x300 + 12)) '\x00\x42\x42\x00'
  put_bytes "$1" $((0x300 + 32)) '\x0f\x42\x42\x00'
  put_bytes "$1" $((0x300 + 52)) '\x1b\x42\x42\x00'
  put_bytes "$1" $((0x400)) 'vorbisFile.dll\x00dinput8.dll\x00d3d9.dll\x00'
  put_bytes "$1" $((0x2200 + 0x470)) '\x55\x8b\xec\xc3'
}
# make_install FILES: a game folder in $work/case of the files, PATH=BYTES
# separated by ';'.
make_install() {
  local files=$1 item items
  dir=$work/case
  rm -rf "$dir" && mkdir -p "$dir"
  make_exe "$dir/gta_sa.exe"
  # Ultimate ASI Loader as dinput8.dll, as most installs have it, unless NOLOADER.
  [[ ";$files;" == *";NOLOADER;"* ]] || cp "$fixtures/ual/dinput8.dll" "$dir/"
  IFS=';' read -ra items <<<"$files"
  for item in "${items[@]}"; do
    [ "$item" = NOLOADER ] && continue
    mkdir -p "$dir/$(dirname "${item%%=*}")"
    case "${item#*=}" in
      RELEASE:*) make_exe "$dir/${item%%=*}" "${item#*=RELEASE:}" ;;
      NOSITE) make_exe "$dir/${item%%=*}" && put_bytes "$dir/${item%%=*}" $((0x160 + 36)) '\x40\x00\x00\xc0' ;;
      # The file's code ends two bytes into the site: the jump's other three lie past it.
      SHORTSITE) make_exe "$dir/${item%%=*}" && put_bytes "$dir/${item%%=*}" $((0x160 + 16)) '\x72\x04\x00\x00' ;;
      # Strobara.asi written as empty is the module, as is MODULE under any name;
      # EMPTY is a file of no bytes.
      EMPTY) : > "$dir/${item%%=*}" ;;
      # A DLL that stands in for what players have, from the build's fixtures.
      FIXTURE:*) cp "$(ls "$fixtures/${item#*=FIXTURE:}"/*.dll)" "$dir/${item%%=*}" ;;
      MODULE) cp "$module" "$dir/${item%%=*}" ;;
      # The module whose version resource names no file: its OriginalFilename key
      # damaged, as a broken tool leaves it.
      MODULE-NOVERSION) cp "$module" "$dir/${item%%=*}" &&
        perl -0777 -pi -e 's/O\0r\0i\0g\0i\0n\0a\0l\0F\0i\0l\0e\0n\0a\0m\0e\0/O\0r\0i\0g\0i\0n\0a\0l\0F\0i\0l\0e\0n\0a\0m\0X\0/g' "$dir/${item%%=*}" ;;
      # The module with so many zero bytes appended, as a broken tool leaves it.
      MODULE+ZEROS:*) cp "$module" "$dir/${item%%=*}" && truncate -s "+${item#*=MODULE+ZEROS:}" "$dir/${item%%=*}" ;;
      # Text saved as UTF-16 with its mark, as Notepad's "Unicode" saves it.
      UTF16:*) { printf '\xff\xfe'; printf -- "${item#*=UTF16:}" | iconv -f UTF-8 -t UTF-16LE; } > "$dir/${item%%=*}" ;;
      # The module cut short, as a download that broke off leaves it.
      CUT) head -c 4096 "$module" > "$dir/${item%%=*}" ;;
      # A symbolic or a hard link to another file of the game folder.
      LINK:*) ln -s "$dir/${item#*=LINK:}" "$dir/${item%%=*}" ;;
      DEVZERO) rm -f "$dir/${item%%=*}" && ln -s /dev/zero "$dir/${item%%=*}" ;;
      HARDLINK:*) ln "$dir/${item#*=HARDLINK:}" "$dir/${item%%=*}" ;;
      *) if [[ "$item" == Strobara.asi= || "$item" == */Strobara.asi= ]]; then cp "$module" "$dir/${item%%=*}"; else printf -- "${item#*=}" > "$dir/${item%%=*}"; fi ;;
    esac
  done
}
for entry in "${install_cases[@]}"; do
  IFS='|' read -r name files want_exit want_line <<<"$entry"
  [[ "$name" == "(Linux) "* && $windows == yes ]] && continue
  wanted "$name" || continue
  make_install "$files"
  run_case "$name" "$want_exit" "$want_line"
done

# Whole reports: every line as the report must write it ({G} the game folder, {/}
# the separator, lines split by \n): a row fails when any line differs.
whole_reports=(
  "a copy that refuses lets the next work|Strobara.asi=;scripts/Strobara.asi=;scripts/Strobara.dat=420\n|0|Strobara will work: scripts{/}Strobara.asi loads 1 model number from scripts{/}Strobara.dat\nGame folder: {G}\nGame: gta_sa.exe is 1.0 US (12,800 bytes), the release Strobara is for\nLoader: dinput8.dll is Ultimate ASI Loader 9.7.2\nStrobara.asi: Strobara.asi is loaded (dinput8.dll, Ultimate ASI Loader) and does nothing: there is no Strobara.dat beside it, so its load is refused; delete it: scripts{/}Strobara.asi is the copy that works\nStrobara.asi: scripts{/}Strobara.asi loads (dinput8.dll, Ultimate ASI Loader)\n\nStrobara.asi:\nIt has no Strobara.dat and needs none: delete it; scripts{/}Strobara.asi is the copy that works\n\nscripts{/}Strobara.asi:\nscripts{/}Strobara.dat line 1: adds 420\nStrobara will load 1 model number from scripts{/}Strobara.dat\n\nStrobara will work: scripts{/}Strobara.asi loads 1 model number from scripts{/}Strobara.dat"
  "a renamed copy|Strobara (1).asi=MODULE;Strobara.dat=420\n;Strobara.asi=|1|Strobara will work from Strobara (1).asi, but Strobara.asi shows the box \"Detected another instance of this plugin\" at every start: keep one copy\nGame folder: {G}\nGame: gta_sa.exe is 1.0 US (12,800 bytes), the release Strobara is for\nLoader: dinput8.dll is Ultimate ASI Loader 9.7.2\nStrobara.asi: Strobara (1).asi loads (dinput8.dll, Ultimate ASI Loader)\nStrobara.asi: Strobara.asi is loaded too (dinput8.dll, Ultimate ASI Loader), so it shows the box \"Detected another instance of this plugin\" at every start and stays unloaded; delete it: Strobara (1).asi is the copy that works\n\nStrobara (1).asi:\nStrobara.dat line 1: adds 420\nStrobara will load 1 model number from Strobara.dat\n\nStrobara.asi:\nStrobara does not read Strobara.dat: this copy does not run\n\nStrobara will work from Strobara (1).asi, but Strobara.asi shows the box \"Detected another instance of this plugin\" at every start: keep one copy"
  "Silent's loader and a copy in plugins|NOLOADER;vorbisFile.dll=FIXTURE:silent;vorbisHooked.dll=FIXTURE:gamevorbis;plugins/Strobara.asi=;plugins/Strobara.dat=420\n|1|Strobara will not work: no loader loads any copy of it; move Strobara.asi and Strobara.dat to scripts or the game folder\nGame folder: {G}\nGame: gta_sa.exe is 1.0 US (12,800 bytes), the release Strobara is for\nLoader: vorbisFile.dll is Silent's ASI Loader\nStrobara.asi: plugins{/}Strobara.asi is not loaded: Silent's ASI Loader loads plug-ins only from the game folder, scripts and scripts\gta_sa; move Strobara.asi and Strobara.dat to scripts or the game folder\n\nplugins{/}Strobara.asi:\nIf a loader loaded it:\nplugins{/}Strobara.dat line 1: adds 420\nStrobara will load 1 model number from plugins{/}Strobara.dat\n\nStrobara will not work: no loader loads any copy of it; move Strobara.asi and Strobara.dat to scripts or the game folder"
  "a copy that is no DLL|Strobara.asi=EMPTY;Strobara.dat=420\n|1|Strobara will not work: Strobara.asi does nothing: it is not a Windows plug-in: download Strobara again\nGame folder: {G}\nGame: gta_sa.exe is 1.0 US (12,800 bytes), the release Strobara is for\nLoader: dinput8.dll is Ultimate ASI Loader 9.7.2\nStrobara.asi: Strobara.asi is loaded (dinput8.dll, Ultimate ASI Loader) and does nothing: it is not a Windows plug-in (empty, cut short, or a saved web page); download Strobara again\n\nStrobara.asi:\nStrobara does not read Strobara.dat: Windows can't load this copy\n\nStrobara will not work: Strobara.asi does nothing: it is not a Windows plug-in: download Strobara again"
  "counts per source|modloader.asi=;Strobara.asi=;Strobara.dat=420\n438\n;modloader/PoliceCar/PoliceCar.strobara=15001\n|0|Strobara will work: Strobara.asi loads 3 model numbers: 2 from Strobara.dat, 1 from modloader{/}PoliceCar{/}PoliceCar.strobara\nGame folder: {G}\nGame: gta_sa.exe is 1.0 US (12,800 bytes), the release Strobara is for\nLoader: dinput8.dll is Ultimate ASI Loader 9.7.2\nLoader: Mod Loader (modloader.asi in the game folder), loaded by the ASI loader\nMod Loader: profile Default (no profile chosen, so Default)\nMod Loader: this report takes the game as started without options; if your shortcut adds some (such as -mod Cop), check again with --game-args \"-mod Cop\"\nStrobara.asi: Strobara.asi loads (dinput8.dll, Ultimate ASI Loader)\n\nStrobara.asi:\nStrobara.dat line 1: adds 420\nStrobara.dat line 2: adds 438\nmodloader{/}PoliceCar{/}PoliceCar.strobara line 1: adds 15001\nStrobara will add 1 model number from modloader{/}PoliceCar{/}PoliceCar.strobara\nStrobara will load 3 model numbers: 2 from Strobara.dat, 1 from modloader{/}PoliceCar{/}PoliceCar.strobara\n\nStrobara will work: Strobara.asi loads 3 model numbers: 2 from Strobara.dat, 1 from modloader{/}PoliceCar{/}PoliceCar.strobara"
  "no loader|NOLOADER;Strobara.asi=;Strobara.dat=420\n|1|Strobara will not work: no loader loads any copy of it; install one: Ultimate ASI Loader saved as dinput8.dll in the game folder\nGame folder: {G}\nGame: gta_sa.exe is 1.0 US (12,800 bytes), the release Strobara is for\nLoader: none found. The game loads no .asi file without an ASI loader (for instance Ultimate ASI Loader saved as dinput8.dll in the game folder)\nStrobara.asi: Strobara.asi is not loaded: no ASI loader runs; install one: Ultimate ASI Loader saved as dinput8.dll in the game folder\n\nStrobara.asi:\nIf a loader loaded it:\nStrobara.dat line 1: adds 420\nStrobara will load 1 model number from Strobara.dat\n\nStrobara will not work: no loader loads any copy of it; install one: Ultimate ASI Loader saved as dinput8.dll in the game folder"
)
for entry in "${whole_reports[@]}"; do
  IFS='|' read -r name files want_exit want <<<"$entry"
  wanted "$name" || continue
  make_install "$files"
  (cd "$dir" && "${checker[@]}" >"$work/out.txt" 2>&1)
  code=$?
  got=$(tr -d '\r' <"$work/out.txt" | sed 's/^Game folder: .*/Game folder: {G}/')
  want=${want//\{\/\}/$sep}
  want=${want//\\n/$'\n'}
  if [ "$code" = "$want_exit" ] && [ "$got" = "$want" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: the whole report of $name (exit $code, wanted $want_exit); the differences:"
    diff <(printf '%s\n' "$want") <(printf '%s\n' "$got") | sed 's/^/    /'
  fi
done

# A data file given alone, beside a copy its loader never loads: said first.
make_install "NOLOADER;vorbisFile.dll=FIXTURE:silent;vorbisHooked.dll=FIXTURE:gamevorbis;plugins/Strobara.asi=;plugins/Strobara.dat=420\n"
run_case "a data file given where its loader does not look" 1 "Strobara.asi: plugins{/}Strobara.asi is not loaded: Silent's ASI Loader loads plug-ins only from the game folder, scripts and scripts\\gta_sa" plugins/Strobara.dat
run_case "a folder given where its loader does not look" 1 "Strobara.asi: plugins{/}Strobara.asi is not loaded: Silent's ASI Loader loads plug-ins only from" plugins

# Run in scripts, where a copy of gta_sa.exe lies: the game is the folder above,
# which holds the game's data folder.
dir=$work/case
rm -rf "$dir" && mkdir -p "$dir/data" "$dir/scripts"
make_exe "$dir/gta_sa.exe"
make_exe "$dir/scripts/gta_sa.exe"
cp "$fixtures/ual/dinput8.dll" "$dir/"
cp "$module" "$dir/scripts/Strobara.asi"
printf '420\n' > "$dir/scripts/Strobara.dat"
run_in=scripts run_case "a copy of gta_sa.exe in scripts" 0 ", which holds the game's data folder"
run_in=scripts run_case "a copy of gta_sa.exe in scripts, both named" 0 "Two folders hold gta_sa.exe: "
run_in=scripts run_case "a copy of gta_sa.exe in scripts, the copy" 0 "Strobara will load 1 model number from scripts"

# The game's command line, as the player gives it.
dir=$work/case
rm -rf "$dir" && mkdir -p "$dir/modloader/Cop" "$dir/modloader/Taxi"
make_exe "$dir/gta_sa.exe"
cp "$fixtures/ual/dinput8.dll" "$dir/"
cp "$module" "$dir/Strobara.asi" && : > "$dir/modloader.asi"
printf '420\n' > "$dir/Strobara.dat"
printf '15001\n' > "$dir/modloader/Cop/cop.strobara"
printf '15002\n' > "$dir/modloader/Taxi/taxi.strobara"
run_case "-mod on the command line" 0 "taxi.strobara: Mod Loader has Taxi switched off (-mod on the game's command line names other mods)" --game-args "-mod Cop"
run_case "-mod on the command line, the profile" 0 "Mod Loader: profile (command line) (-mod on the game's command line)" --game-args "-mod Cop"
run_case "-nomods on the command line" 0 "cop.strobara: Mod Loader uses no mod (-nomods on the game's command line)" --game-args "-nomods" Strobara.dat
run_case "--game-args without its value" 2 "usage: strobara-check" --game-args
run_case "--save without its value" 2 "usage: strobara-check" --save

# A long list of one kind: the sentence once, a count at the end.
dir=$work/case
rm -rf "$dir" && mkdir -p "$dir/data"
make_exe "$dir/gta_sa.exe"
cp "$fixtures/ual/dinput8.dll" "$dir/"
cp "$module" "$dir/Strobara.asi"
{ echo cars; for ((i = 10000; i < 12000; i++)); do echo "$i, boat$i, boat$i, boat, BOAT"; done; echo end; } > "$dir/data/vehicles.ide"
seq 10000 11999 > "$dir/Strobara.dat"
run_case "a long list of boats, the summary" 0 "Strobara.dat: what its vehicles get in the game: 2000 boats: nothing"
if wanted "a long list of boats, the summary"; then
  if [ "$(grep -c 'no siren for boats' "$work/out.txt")" = 1 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1)); echo "FAILED: a long list of boats told the sentence $(grep -c 'no siren for boats' "$work/out.txt") times"
  fi
fi

# Names in any script, each as the game folder, a list beside Strobara, a mod
# folder, a drop-in and an argument: Latin-1 that code page 1252 holds, Greek that
# it doesn't, Cyrillic, CJK, and an emoji (a surrogate pair in UTF-16). Strobara
# reads every name, Mod Loader only those of its code page: the Windows checker, in
# Wine's 1252, passes over the others; the Linux one can't know the code page and
# says so.
names=("São Andreas" "Ελλάδα" "Документы" "日本語" "🚓 Police")
for name in "${names[@]}"; do
  dir=$work/case
  rm -rf "$dir" && mkdir -p "$dir/$name/modloader/$name" "$dir/$name/data"
  make_exe "$dir/$name/gta_sa.exe"
  cp "$fixtures/ual/dinput8.dll" "$dir/$name/"
  cp "$module" "$dir/$name/Strobara.asi"
  printf '420\n' > "$dir/$name/Strobara.dat"
  printf '15002\n' > "$dir/$name/$name.strobara"
  printf '15001\n' > "$dir/$name/modloader/$name/$name.strobara"
  : > "$dir/$name/modloader.asi"
  models=3
  [ $windows = yes ] && [ "$name" != "São Andreas" ] && models=2
  if wanted "the install in \"$name\""; then
    (cd "$dir/$name" && "${checker[@]}" >"$work/out.txt" 2>&1)
    code=$?
    out=$(tr -d '\r' <"$work/out.txt")
    mod_line="Strobara will add 1 model number from modloader"
    if [ $windows = no ] && [ "$name" != "São Andreas" ]; then
      mod_line="Strobara will read modloader/$name/$name.strobara only if Windows' code page holds the script of its name"
    elif [ $windows = yes ] && [ "$name" != "São Andreas" ]; then
      models=2 mod_line="Strobara will pass over modloader\\$name: Mod Loader can't read a name in a script outside the system's code page"
    fi
    if [ $code = 0 ] && grep -qF "$mod_line" <<<"$out" &&
       grep -qF "Strobara will add 1 model number from $name.strobara" <<<"$out" &&
       grep -qF "$name" <(grep '^Game folder: ' <<<"$out"); then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
      echo "FAILED: the install in \"$name\" (exit $code; wanted the line: $mod_line)"; sed 's/^/    /' <<<"$out"
    fi
  fi
  mv "$dir/$name" "$dir/game"
  # Given alone, a mod's list is judged in its place: the Windows checker knows
  # Mod Loader passes over a name its code page lacks.
  if [ $windows = yes ] && [ "$name" != "São Andreas" ]; then
    run_case "\"$name\" as an argument" 1 "Strobara will pass over game/modloader/$name/$name.strobara: Mod Loader can't read a name in a script outside the system's code page" \
      "game/modloader/$name/$name.strobara"
  else
    run_case "\"$name\" as an argument" 0 "Strobara will add 1 model number from" \
      "game/modloader/$name/$name.strobara"
  fi
  run_case "\"$name\" as a folder given" 0 "Strobara will load $models model numbers: 1 from game{/}Strobara.dat, 1 from $name.strobara" "game"
done

# The example file of the demo and the release.
rm -rf "$work/case" && mkdir -p "$work/case" && cp "$example" "$work/case/Strobara.dat"
run_case "example file" 0 "Strobara will load 4 model numbers from Strobara.dat" Strobara.dat

if [ -n "${ONLY:-}" ] && [ $((passed + failed)) = 0 ]; then
  echo "no row named \"$ONLY\""; exit 1
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
