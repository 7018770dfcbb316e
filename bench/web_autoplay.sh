#!/bin/sh
# The headless checkout bot natively and in the wasm build under node, taken in turns (a
# benchmark, not a test; docs/web.md "Figures"):
#   bench/web_autoplay.sh NATIVE_GAME WEB_BUILD_DIR [RUNS] [CUSTOMERS] [SEED]
# (WEB_BUILD_DIR may also name a supermarket-node.js of its own.)
# Each run is the same game (30 customers at seed 3 by default); prints each run's bot seconds
# (the game's own wall_seconds, from the bot's start to its last customer) and the whole
# process's seconds (boot and, under node, compiling the wasm included), then the medians and
# the ratios of node to native.
set -eu
native=$1 web=$2 runs=${3:-5} customers=${4:-30} seed=${5:-3}
js=$web/supermarket-node.js
[ -f "$web" ] && js=$web
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {  # run NAME COMMAND...: appends "bot_seconds process_seconds" to $work/NAME
  name=$1; shift
  start=$(date +%s.%N)
  out=$("$@" --headless --autoplay --customers "$customers" --seed "$seed" 2>/dev/null | tail -1)
  end=$(date +%s.%N)
  bot=$(echo "$out" | sed -n 's/.*"wall_seconds":\([0-9.]*\).*/\1/p')
  echo "$bot $(echo "$end - $start" | bc)" >>"$work/$name"
  echo "$name: $out"
}
i=0
while [ $i -lt "$runs" ]; do
  run native "$native"
  run node node "$js"
  i=$((i + 1))
done
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
for col in 1 2; do
  n=$(cut -d' ' -f$col "$work/native" | median)
  w=$(cut -d' ' -f$col "$work/node" | median)
  label=bot; [ $col -eq 2 ] && label=process
  echo "$label seconds, median of $runs: native $n, node $w, node/native $(echo "scale=2; $w / $n" | bc)"
done
