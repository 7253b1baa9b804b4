#!/usr/bin/env bash
# Fails when code outside src/platform includes a header of SDL, Cairo, Pango, SQLite, curl or litehtml, or a header
# of src/platform that brings one in: the game sees these libraries only through the runtime layer. The naive drawing
# in bench/yardstick/, which the renderer is measured against, draws with Cairo itself.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

backend='(litehtml/|SDL[A-Za-z0-9_]*\.h|SDL2/|cairo[A-Za-z0-9_-]*\.h|cairo/|pango[A-Za-z0-9_-]*\.h|pango/|sqlite3[a-z]*\.h|curl/)'
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'

# The platform's headers that include a backend, directly or through one another.
exposing=$(grep -rlE "$include$backend" src/platform --include='*.h' | sed 's|^src/||' || true)
while :; do
    pattern=$(printf '%s\n' $exposing | sed 's/[.]/[.]/g' | paste -sd'|' -)
    [[ -z $pattern ]] && break
    more=$(grep -rlE "$include($pattern)\"" src/platform --include='*.h' | sed 's|^src/||' || true)
    grown=$(printf '%s\n' $exposing $more | sort -u)
    [[ $grown == "$(printf '%s\n' $exposing | sort -u)" ]] && break
    exposing=$grown
done

forbidden=$backend
if [[ -n $exposing ]]; then
    forbidden="($backend|($(printf '%s\n' $exposing | sed 's/[.]/[.]/g' | paste -sd'|' -))\")"
fi
folders=()
for folder in src tests bench; do [[ -d $folder ]] && folders+=("$folder"); done
found=$(grep -rnE "$include$forbidden" "${folders[@]}" --include='*.h' --include='*.cpp' --include='*.hpp' |
    grep -v '^src/platform/' | grep -v '^bench/yardstick/' || true)
if [[ -n $found ]]; then
    echo "Only src/platform may include the headers of SDL, Cairo, Pango, SQLite and curl, or its own that bring them in:" >&2
    echo "$found" >&2
    exit 1
fi
echo "The backends stay behind src/platform."
