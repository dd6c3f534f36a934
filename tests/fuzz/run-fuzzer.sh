#!/usr/bin/env bash
# Runs the data-line fuzzer for a number of seconds: run-fuzzer.sh FUZZER CORPUS SEEDS SECONDS.
# New inputs go into CORPUS (kept between runs); crashes into CORPUS/../fuzz-crashes.
set -euo pipefail
fuzzer=$1 corpus=$2 seeds=$3 seconds=$4
crashes=$(dirname "$corpus")/fuzz-crashes
mkdir -p "$corpus" "$crashes"
here=$(cd "$(dirname "$0")" && pwd)
regressions=$here/regressions
dirs=("$corpus" "$seeds")
[ -d "$regressions" ] && dirs+=("$regressions")
exec "$fuzzer" -max_total_time="$seconds" -max_len=2048 -print_final_stats=1 \
  -artifact_prefix="$crashes/" "${dirs[@]}"
