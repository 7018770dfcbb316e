#!/bin/sh
# Record and replay checks for the scenario scripts.
#   check.sh twice  GAME SCRIPT        the script run twice prints the same digests
#   check.sh replay GAME SCRIPT DIR [WINDOW...]
#                                      the script (in a window when a prefix to run it under a
#                                      display is given) recorded, then replayed headless:
#                                      the replay passes its end check and prints the same digests
#   check.sh saves  GAME SCRIPT DIR    the same, recorded on a data folder that already holds
#                                      the saves of a first run; the replay uses a fresh folder
#   check.sh pinned GAME RECORDING     a kept recording replays to the digest it ends with
#   check.sh refresh GAME RECORDING    writes the digest GAME now ends the recording with into
#                                      it (after a change to the game's results on purpose)
set -u
mode=$1 game=$2 script=$3
digests() { grep '^hash ' "$1"; }
if [ "$mode" = pinned ]; then
    if out=$("$game" --headless --script "$script" 2>&1); then
        echo "replays to $(grep '^expect hash' "$script")"
        exit 0
    fi
    echo "$out" | tail -3
    echo "If the game's results changed on purpose: tests/replay/check.sh refresh GAME $script"
    exit 1
fi
if [ "$mode" = refresh ]; then
    tmp=$(mktemp) || exit 1
    sed 's/^expect hash .*/hash/' "$script" >"$tmp"
    now=$("$game" --headless --script "$tmp" | grep '^hash ' | tail -1 | cut -d' ' -f2)
    rm -f "$tmp"
    [ -n "$now" ] || { echo "the replay printed no digest"; exit 1; }
    sed -i "s/^expect hash .*/expect hash $now/" "$script"
    echo "$script now ends at $now"
    exit 0
fi
if [ "$mode" = twice ]; then
    tmp=$(mktemp -d) || exit 1
    "$game" --headless --script "$script" >"$tmp/a" || { echo "first run failed"; exit 1; }
    "$game" --headless --script "$script" >"$tmp/b" || { echo "second run failed"; exit 1; }
    a=$(digests "$tmp/a") b=$(digests "$tmp/b")
    rm -rf "$tmp"
    [ -n "$a" ] || { echo "no digest printed"; exit 1; }
    [ "$a" = "$b" ] || { printf 'digests differ:\n%s\n--\n%s\n' "$a" "$b"; exit 1; }
    echo "same digests: $a"
    exit 0
fi
dir=$4
shift 4
mkdir -p "$dir" || exit 1
rec="$dir/recording.txt"
if [ "$mode" = saves ]; then
    rm -rf "$dir/data"
    "$game" --headless --script "$script" --data-dir "$dir/data" >/dev/null || { echo "first run failed"; exit 1; }
    "$game" --headless --script "$script" --data-dir "$dir/data" --record "$rec" >"$dir/recorded.out" || {
        echo "recorded run failed"; exit 1; }
elif [ $# -gt 0 ]; then
    # A small window: software rendering under the virtual display costs by the pixel.
    "$@" "$game" --width 640 --height 360 --script "$script" --record "$rec" >"$dir/recorded.out" || { echo "recorded run failed"; exit 1; }
else
    "$game" --headless --script "$script" --record "$rec" >"$dir/recorded.out" || { echo "recorded run failed"; exit 1; }
fi
"$game" --headless --script "$rec" >"$dir/replayed.out" 2>"$dir/replayed.err" || {
    echo "replay failed:"; cat "$dir/replayed.err"; exit 1; }
a=$(digests "$dir/recorded.out") b=$(digests "$dir/replayed.out")
[ -n "$a" ] || { echo "no digest printed"; exit 1; }
[ "$a" = "$b" ] || { printf 'digests differ:\n%s\n--\n%s\n' "$a" "$b"; exit 1; }
echo "replay matches: $a"
