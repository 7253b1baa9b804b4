#!/usr/bin/env bash
# Installs what is missing, checks the formatting, then runs a short fuzzing session and every test twice:
# under AddressSanitizer and UndefinedBehaviorSanitizer, and as released.
set -euo pipefail
cd "$(dirname "$0")/.."

build_and_test() {
    local folder=$1
    shift
    cmake -S . -B "$folder" -G Ninja "$@"
    cmake --build "$folder"
    ctest --test-dir "$folder" --parallel "$(nproc)" --output-on-failure --no-tests=error
}

scripts/install-packages.sh
scripts/check-format.sh
scripts/fuzz.sh
build_and_test build-sanitize -DCMAKE_BUILD_TYPE=Debug -DZARMENIA_SANITIZE=ON
build_and_test build -DCMAKE_BUILD_TYPE=Release
