#!/bin/sh
# Builds the libFuzzer target into build-fuzz/ and runs it. Usage: scripts/fuzz.sh [SECONDS]
# The inputs that it has learnt stay in build-fuzz/corpus/; one that fails is written to build-fuzz/crash-*.
set -eu
cd "$(dirname "$0")/.."

out=build-fuzz
mkdir -p "$out/corpus"
clang++ -std=c++20 -O1 -g -Isrc -D_GLIBCXX_ASSERTIONS \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    tests/fuzz/StateFuzzer.cpp src/platform/text/NumberText.cpp \
    src/state/MasterRow.cpp src/state/MasterText.cpp src/state/Numbers.cpp \
    src/state/StoreCodec.cpp src/state/StoreValue.cpp \
    -o "$out/state_fuzzer"

"$out/state_fuzzer" -max_total_time="${1:-10}" -max_len=512 -verbosity=0 -print_final_stats=1 \
    -dict=tests/fuzz/StateFuzzer.dict -artifact_prefix="$out/" "$out/corpus"
