#!/usr/bin/env bash
# The layer check passes on a tree whose includes all go down or are listed, and fails on one with an include that goes
# up and one that goes across to another screen, naming each file, line and include. It fails too on a listed
# include that no include needs: one that is gone, and one that goes down.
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

stale=$(mktemp -d)
trap 'rm -rf "$stale"' EXIT
cp -r "$here/clean/." "$stale"
printf '%s\n' "src/state/Day.h parts/Clock.h" "src/parts/Clock.h state/Day.h" >>"$stale/layer-exceptions"
if out=$("$check" "$stale" 2>&1); then
    echo "The clean tree with two exceptions that no include needs passed:" >&2
    echo "$out" >&2
    exit 1
fi
if [[ $(grep -xF -e "src/state/Day.h parts/Clock.h" -e "src/parts/Clock.h state/Day.h" <<<"$out" | wc -l) != 2 ]] ||
    grep -qF "src/town/Map.cpp story/Help.h" <<<"$out"; then
    echo "The failure does not name just the two exceptions that no include needs:" >&2
    echo "$out" >&2
    exit 1
fi
echo "The layer check tells a clean tree from one with upward includes, and from one with exceptions no include needs."
