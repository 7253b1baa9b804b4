#!/usr/bin/env bash
# Holds the picture of the code's layers (docs/layers.md), and fails with the file and the include that break it:
#
# - Only src/platform includes a header of SDL, Cairo, Pango, SQLite, curl, litehtml, gumbo or MeCab, or a header of its own that
#   brings one in: the game sees these libraries only through the runtime layer. The naive drawing in bench/yardstick/, which
#   the renderer is measured against, draws with Cairo itself.
# - Each folder of src/ includes only its own headers and those of the folders below it, in the order of LAYERS. The
#   screen folders, which share a layer, include none of each other. ALLOWED lists the includes kept on purpose, and a
#   line of it that no include needs any more fails the check too, so that the list stays the true picture.
#
# Usage: check-backends.sh [ROOT]   (the repository, or a tree with only src/ and a list of its own)
# A tree other than the repository (the check's own test has a few) brings its list in ROOT/layer-exceptions, in the
# form of ALLOWED, which then stands in place of ALLOWED.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Lowest first; folders on one line share a layer.
LAYERS=(
    platform
    state
    shell
    media
    parts
    "appraisal town story ads"
    app
)

# "file include" of the includes that go up or across on purpose.
ALLOWED=$(
    cat <<'END'
# A screen that opens another folder's popup or reads its statics, as the game's design has them.
src/appraisal/AppraiseScene.cpp town/TownScene.h
src/appraisal/BuyCheck.cpp story/Help.h
src/town/DayEndFlow.cpp appraisal/AppraiseScene.h
src/town/DayEndFlow.cpp story/DayEnd.h
src/town/DayEndFlow.cpp story/DayEndCheck.h
src/town/MapScene.cpp appraisal/AppraiseScene.h
src/town/MapScene.cpp story/BadEndPlayer.h
src/town/MapScene.cpp story/DayBreak.h
src/town/MapScene.cpp story/SaleFlyer.h
src/town/ShopScene.cpp appraisal/Tavrin.h
src/town/TitleScene.cpp ads/LinePop.h
src/town/TitleScene.cpp story/RestartCheck.h
src/town/TownScene.cpp appraisal/AppraiseScene.h
src/town/TownScene.cpp story/AlbeitCheck.h
END
)
if [[ -f layer-exceptions ]]; then ALLOWED=$(cat layer-exceptions); fi

backend='(litehtml/|mecab\.h|SDL[A-Za-z0-9_]*\.h|SDL2/|cairo[A-Za-z0-9_-]*\.h|cairo/|pango[A-Za-z0-9_-]*\.h|pango/|sqlite3[a-z]*\.h|curl/|gumbo\.h)'
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'
failed=0

# The platform's headers that include a backend, directly or through one another.
exposing=$(grep -rlE "$include$backend" src/platform --include='*.h' 2>/dev/null | sed 's|^src/||' || true)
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
    echo "Only src/platform may include the headers of SDL, Cairo, Pango, SQLite, curl, litehtml, gumbo and MeCab, or its own that bring them in:" >&2
    echo "$found" >&2
    failed=1
fi

# Every include of a header of another folder of src/, as "file:line folder/header", checked against the layers.
ranks=$(for i in "${!LAYERS[@]}"; do for folder in ${LAYERS[$i]}; do echo "$folder $i"; done; done)
upward=$({ grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[A-Za-z0-9_]+/' src --include='*.h' --include='*.cpp' || true; } |
    sed -E 's|^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*|\1:\2 \3|' |
    awk -v ranks="$ranks" -v allowed="$ALLOWED" '
        BEGIN {
            n = split(ranks, lines, "\n")
            for (i = 1; i <= n; i++) { split(lines[i], f, " "); rank[f[1]] = f[2] }
            n = split(allowed, lines, "\n")
            for (i = 1; i <= n; i++) if (lines[i] !~ /^#/ && lines[i] != "") { ok[lines[i]] = 1; listed[++kept] = lines[i] }
        }
        {
            split($1, at, ":"); file = at[1]
            split(file, path, "/"); from = path[2]
            split($2, target, "/"); to = target[1]
            if (from == to || !(to in rank)) next
            if (!(from in rank)) { print $1 " " $2 " (the folder " from " has no layer)"; next }
            if (rank[to] < rank[from]) next
            if ((file " " $2) in ok) { needed[file " " $2] = 1; next }
            print $1 " " $2 (rank[to] == rank[from] ? " (another screen)" : " (a higher layer)")
        }
        END { for (i = 1; i <= kept; i++) if (!(listed[i] in needed)) print "stale " listed[i] }')
stale=$(sed -n 's/^stale //p' <<<"$upward")
upward=$(grep -v '^stale ' <<<"$upward" || true)
if [[ -n $stale ]]; then
    echo "Kept on purpose, but no include that goes up or across needs it any more (drop it from ALLOWED):" >&2
    echo "$stale" >&2
    failed=1
fi
if [[ -n $upward ]]; then
    echo "A folder includes only the folders below it (${LAYERS[*]}), and a screen no other screen:" >&2
    echo "$upward" >&2
    failed=1
fi

if ((failed)); then exit 1; fi
echo "The backends stay behind src/platform, and every include goes down."
