#!/usr/bin/env bash
# Builds the two fuzzers with clang's libFuzzer and the address and undefined-behaviour
# sanitizers, then runs each for the given seconds (default 120) on the fixtures as seeds.
# Findings land in findings/; each becomes a small case in readers_test.cpp.
set -euo pipefail
cd "$(dirname "$0")"
src=../../../src
seconds=${1:-120}
flags="-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -DQT_NO_KEYWORDS -I$src
    $(pkg-config --cflags Qt6Core libgsf-1) -fPIC"
libs="$(pkg-config --libs Qt6Core libgsf-1) -lshp"
out=${TMPDIR:-/tmp}/tdc_fuzz
mkdir -p "$out" findings
for kind in dbf xls; do
    define=$([ $kind = dbf ] && echo -DFUZZ_DBF || true)
    clang++ $flags $define fuzz_readers.cpp $src/platform/dbf_reader.cpp $src/platform/xls_reader.cpp $libs \
        -o "$out/fuzz_$kind"
    mkdir -p "$out/corpus_$kind"
    if [ $kind = dbf ]; then
        cp ../fixtures/*.dbf "$out/corpus_$kind/"
    else
        cp ../fixtures/*.xls "$out/corpus_$kind/"
        # The hostile workbooks of the tests, written at sizes the fuzzer takes.
        clang++ -std=c++20 -O1 -fPIC $(pkg-config --cflags Qt6Core) hostile_seeds.cpp ../hostile_workbooks.cpp \
            $(pkg-config --libs Qt6Core) -o "$out/hostile_seeds"
        "$out/hostile_seeds" "$out/corpus_$kind"
    fi
    # The container library leaks a directory entry of some damaged files that it refuses
    # (fixtures/fuzz_bad_directory.xls), so leaks are looked for in the dBase reader only.
    leaks=$([ $kind = dbf ] && echo 1 || echo 0)
    ASAN_OPTIONS=detect_leaks=$leaks "$out/fuzz_$kind" -detect_leaks=$leaks -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=5 -max_len=262144 \
        -artifact_prefix=findings/${kind}_ "$out/corpus_$kind" || true
done
