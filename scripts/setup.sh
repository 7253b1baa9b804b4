#!/usr/bin/env bash
# Installs what is missing and builds the game into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target zarmenia
echo "Start the game with ./build/zarmenia"
