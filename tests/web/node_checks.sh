#!/bin/sh
# The wasm game under node plays like the native one:
#   node_checks.sh NATIVE_GAME WEB_BUILD_DIR WORK_DIR [JOBS]
# every scenario script ends with the exit code it expects, and its recording by the desktop
# build replays under node to the desktop's digest; the store session prints the same
# digests twice and its recording made under node replays under node to the same digests; and
# recordings made by the desktop build replay under node to the desktop's digests: the store
# session's, the window session CTest recorded, and the kept window recording
# (tests/replay/window_play.txt). Prints one line per check and "N passed, N failed".
set -u
native=$1 web=$2 work=$3 jobs=${4:-2}
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$work" || exit 1
node_game="$work/supermarket-node"
printf '#!/bin/sh\nexec node "%s/supermarket-node.js" "$@"\n' "$(cd "$web" && pwd)" >"$node_game"
chmod +x "$node_game"

# Scripts, in parallel: one line per script, "ok NAME" or "FAIL NAME ...". Each script that
# passes is also recorded by the desktop build, and node replays the recording to the
# desktop's digest ("digest.NAME").
mkdir -p "$work/digests"
ls "$root"/tests/scripts/*.txt | xargs -P "$jobs" -n 1 sh -c '
  native=$1 recordings=$2 s=$3 code=0
  case $(head -1 "$s") in "# exit: "*) code=$(head -1 "$s" | cut -c9) ;; esac
  out=$("$0" --headless --script "$s" 2>&1); rc=$?
  n=$(basename "$s" .txt)
  if [ $rc -eq $code ]; then echo "ok   script.$n"; else
    echo "FAIL script.$n: exit $rc, expected $code: $(echo "$out" | grep -m1 "^line")"; fi
  [ $code -eq 0 ] || exit 0
  rec="$recordings/$n.txt"
  "$native" --headless --script "$s" --record "$rec" >/dev/null 2>&1
  if out=$("$0" --headless --script "$rec" 2>&1); then echo "ok   digest.$n"; else
    echo "FAIL digest.$n: $(echo "$out" | grep -m1 "^line")"; fi' \
  "$node_game" "$native" "$work/digests" >"$work/results.log"

check() {
  name=$1; shift
  if out=$("$@" 2>&1); then echo "ok   $name"; else echo "FAIL $name: $out"; fi
}
digests() { grep '^hash ' "$1"; }
replay() {
  name=$1 rec=$2 recorded=$3
  [ -f "$rec" ] || { echo "skip $name (no recording)"; return; }
  if "$node_game" --headless --script "$rec" >"$work/$name.out" 2>&1 &&
     [ -n "$(digests "$recorded")" ] && [ "$(digests "$recorded")" = "$(digests "$work/$name.out")" ]; then
    echo "ok   $name: $(digests "$recorded" | tr '\n' ' ')"
  else
    echo "FAIL $name: $(digests "$recorded" | tr '\n' ' ')/ $(digests "$work/$name.out" | tr '\n' ' ')$(grep -m1 '^line' "$work/$name.out")"
  fi
}
session="$root/tests/replay/store_session.txt"
{
  check replay.same_digest_twice sh "$root/tests/replay/check.sh" twice "$node_game" "$session"
  # The native game records, node replays: the recording's own end check and the same digests.
  rm -rf "$work/native"
  mkdir -p "$work/native"
  "$native" --headless --script "$session" --record "$work/native/recording.txt" \
    >"$work/native/recorded.out" 2>&1
  check replay.script_recording sh "$root/tests/replay/check.sh" replay "$node_game" "$session" \
    "$work/recorded"
  replay replay.native_recording_under_node "$work/native/recording.txt" \
    "$work/native/recorded.out"
  native_dir=$(dirname "$native")
  replay replay.window_recording_under_node "$native_dir/tests/replay/window/recording.txt" \
    "$native_dir/tests/replay/window/recorded.out"
  check replay.window_play_under_node sh "$root/tests/replay/check.sh" pinned "$node_game" \
    "$root/tests/replay/window_play.txt"
} >>"$work/results.log"
cat "$work/results.log"
passed=$(grep -c '^ok' "$work/results.log") failed=$(grep -c '^FAIL' "$work/results.log")
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
