#!/usr/bin/env bash
# Runs a fuzzer for a number of seconds: run-fuzzer.sh FUZZER CORPUS SEEDS SECONDS [MAX_LEN].
# New inputs go into CORPUS (kept between runs); crashes into CORPUS/../fuzz-crashes.
# An input that takes longer than FUZZ_INPUT_SECONDS (default 5) is a failure too:
# whatever the module reads runs while the game waits to start.
set -euo pipefail
fuzzer=$1 corpus=$2 seeds=$3 seconds=$4 max_len=${5:-2048}
crashes=$(dirname "$corpus")/fuzz-crashes
mkdir -p "$corpus" "$crashes"
here=$(cd "$(dirname "$0")" && pwd)
regressions=$here/regressions
dirs=("$corpus" "$seeds")
[ -d "$regressions" ] && dirs+=("$regressions")
# Its own lines go to a log; what it came to is one line.
log=$(dirname "$corpus")/$(basename "$fuzzer").log
status=0
"$fuzzer" -max_total_time="$seconds" -max_len="$max_len" -timeout="${FUZZ_INPUT_SECONDS:-5}" \
  -print_final_stats=1 \
  -artifact_prefix="$crashes/" "${dirs[@]}" >"$log" 2>&1 || status=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
if [ "$status" -eq 0 ]; then
  echo "$(basename "$fuzzer"): clean after ${runs:-0} runs ($seconds s; log: $log)"
else
  saved=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
  echo "$(basename "$fuzzer"): failed; the input is saved as ${saved:-nothing (see $log)}"
fi
exit "$status"
