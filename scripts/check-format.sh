#!/usr/bin/env bash
# Fails, naming the files, when a source file of src/, tests/ or bench/ is not formatted as .clang-format says.
# To format them: clang-format -i FILE...
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

unformatted=$(git ls-files -z -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' |
    xargs -0 -r -n 40 -P "$(nproc)" clang-format --dry-run 2>&1 |
    sed -nE 's/^(.+):[0-9]+:[0-9]+: (warning|error): .*/\1/p' | sort -u)
if [[ -n $unformatted ]]; then
    echo "Not formatted with clang-format (clang-format -i FILE):" >&2
    echo "$unformatted" >&2
    exit 1
fi
echo "Every source file is formatted."
