#!/usr/bin/env bash
# The layer check passes on a tree whose includes all go down, and fails on one with an include that goes up and one
# that goes across to another screen, naming each file, line and include.
set -uo pipefail
here=$(dirname "$0")
check="$here/../../scripts/check-backends.sh"

if ! out=$("$check" "$here/clean" 2>&1); then
    echo "The clean tree failed:" >&2
    echo "$out" >&2
    exit 1
fi
if out=$("$check" "$here/upward" 2>&1); then
    echo "The tree with upward includes passed:" >&2
    echo "$out" >&2
    exit 1
fi
for expected in "src/state/Stock.h:3 parts/Clock.h (a higher layer)" "src/town/Map.cpp:3 story/Help.h (another screen)"; do
    if ! grep -qF "$expected" <<<"$out"; then
        echo "The failure does not name \"$expected\":" >&2
        echo "$out" >&2
        exit 1
    fi
done
if [[ $(grep -c ' (a higher layer)\| (another screen)' <<<"$out") != 2 ]]; then
    echo "The failure names more than the two includes:" >&2
    echo "$out" >&2
    exit 1
fi
echo "The layer check tells a clean tree from one with upward includes."
