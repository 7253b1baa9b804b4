#!/bin/sh
# Builds the libFuzzer targets into build-fuzz/ and runs each. Usage: scripts/fuzz.sh [SECONDS]
# The parsers of the master files and saves (state_fuzzer), and the web view's page code (page_fuzzer: HTML and PNG
# bytes in, laid out and painted at a view's size). The inputs that each has learnt stay in build-fuzz/*corpus/; one
# that fails is written to build-fuzz/crash-*.
set -eu
cd "$(dirname "$0")/.."

out=build-fuzz
mkdir -p "$out/corpus" "$out/page_corpus"
flags="-std=c++20 -O1 -g -Isrc -D_GLIBCXX_ASSERTIONS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all"
clang++ $flags \
    tests/fuzz/StateFuzzer.cpp src/platform/text/NumberText.cpp \
    src/state/MasterRow.cpp src/state/MasterText.cpp src/state/Numbers.cpp \
    src/state/StoreCodec.cpp src/state/StoreValue.cpp \
    -o "$out/state_fuzzer"
# shellcheck disable=SC2046
clang++ $flags $(pkg-config --cflags pangocairo gumbo) \
    tests/fuzz/PageFuzzer.cpp src/platform/web/HtmlPage.cpp src/platform/web/PageBounds.cpp \
    -llitehtml $(pkg-config --libs pangocairo gumbo) \
    -o "$out/page_fuzzer"

"$out/state_fuzzer" -max_total_time="${1:-10}" -max_len=512 -verbosity=0 -print_final_stats=1 \
    -dict=tests/fuzz/StateFuzzer.dict -artifact_prefix="$out/" "$out/corpus"
# The seeds are the pages that once took the game down or held it up; the fonts' caches live to the end.
ASAN_OPTIONS=detect_leaks=0 "$out/page_fuzzer" -max_total_time="${1:-10}" -max_len=65536 -rss_limit_mb=1024 \
    -verbosity=0 -print_final_stats=1 -artifact_prefix="$out/page-" "$out/page_corpus" tests/fuzz/page_seeds
