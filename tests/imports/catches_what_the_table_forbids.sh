#!/bin/sh
# scripts/check_imports on a small tree of empty folders: allowed includes pass, an include
# back up the table, a backend reached from game code and a folder missing from the table fail.
#   catches_what_the_table_forbids.sh CHECK_IMPORTS
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
for d in platform/settings platform/physics platform/nav platform/gfx platform/engine \
         platform/services platform/scene platform/sdl platform/client data core audio ads ui \
         art economy market player inventory conversation customers checkout ordering staff tasks \
         content bot app; do
    mkdir -p "$tree/$d"
done
printf '#include "market/Item.h"\n#include "platform/scene/Physics.h"\n' > "$tree/player/A.h"
sh "$check" "$tree" >/dev/null || { echo "allowed includes were refused"; exit 1; }

expect_refused() {  # FILE TEXT WHY
    printf '%s\n' "$2" > "$tree/$1"
    out=$(sh "$check" "$tree") && { echo "not refused: $3"; exit 1; }
    echo "$out" | grep -q "$1" || { echo "refused without naming $1: $out"; exit 1; }
    rm "$tree/$1"
}
expect_refused market/B.h '#include "player/A.h"' "market including player"
expect_refused ui/C.cpp '#include "platform/gfx/Renderer.h"' "game code reaching the renderer"
expect_refused platform/gfx/D.h '#include "platform/scene/Physics.h"' "gfx including scene"
mkdir "$tree/extra" && printf '\n' > "$tree/extra/E.h"
sh "$check" "$tree" | grep -q "extra/: a folder of code missing" || { echo "new folder not reported"; exit 1; }
echo "check_imports refuses what the table forbids"
