#!/bin/sh
# run.sh FUZZER SEEDS WORK SECONDS: replays every seed (crashing inputs found earlier are seeds
# too), then fuzzes for SECONDS with new inputs going to WORK, never into the tree. A crash
# leaves its input in WORK as crash-* and fails the test.
set -eu
fuzzer=$1 seeds=$2 work=$3 seconds=$4
mkdir -p "$work"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$work/" "$work" "$seeds"
