#!/usr/bin/env bash
# Runs every fuzz target (or the TARGETs named) for SECONDS each (default
# 60), one after the other, with the address and undefined-behaviour
# sanitizers and a memory limit.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# Builds with clang in build-fuzz/; seeds are files the program writes.
# Inputs that crash, hang, leak or use too much memory are kept in
# build-fuzz/findings/TARGET/; the corpus grows in build-fuzz/corpus/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
bash scripts/deps.sh --fuzz
BUILD_DIR=${KV_FUZZ_BUILD_DIR:-build-fuzz}
TARGETS=(datafile settings package module entries dates jsonscan)
if [ $# -gt 1 ]; then TARGETS=("${@:2}"); fi
JOBS=${KV_JOBS:-2}

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 "${launcher[@]}" -DKV_BUILD_FUZZ=ON -DKV_BUILD_TESTS=OFF \
  -DKV_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" --target kvplus-cli fuzz_seeds "${TARGETS[@]/#/fuzz_}"

# Seeds: settings, modules, a package and typed entries from fuzz_seeds; data
# files saved by kvplus-cli, each behind the byte that picks the regional
# settings, and as they are for the JSON readers.
SEEDS="$BUILD_DIR/seeds"
rm -rf "$SEEDS"
"$BUILD_DIR/fuzz/fuzz_seeds" "$SEEDS"
mkdir -p "$SEEDS/datafile" "$SEEDS/jsonscan"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cli="$BUILD_DIR/bin/kvplus-cli"
i=0
for args in \
  "--freq monthly --method 360 --start 2004-01-01 --years 25" \
  "--freq weekly --method exact2 --start 2004-01-01 --first 2004-01-08 --years 5 --lumpsum 2004-03-10 1000.00" \
  "--freq semi-monthly --method exact1 --start 2004-01-31 --first 2004-02-15 --years 3 --note extra --rate-change-payments 2004-06-15 7" \
  "--freq quarterly --method 360 --start 2004-01-01 --years 10 --compounding semi-annual --lock 2" \
  "--freq monthly --method exact2 --start 2004-01-01 --first 2004-02-01 --years 3 --until 2006-06-20 --lumpsum 2004-05-10 -50 --set-payment 8 0 --delete 8 8 --lumpsum-existing 2005-03-01 90000"; do
  # shellcheck disable=SC2086
  "$cli" --locale en_US schedule --amount 100000 --rate 6 $args --save "$tmp/s.kvp" >/dev/null
  { printf "\\x0$((i % 6))"; cat "$tmp/s.kvp"; } >"$SEEDS/datafile/s$i"
  cp "$tmp/s.kvp" "$SEEDS/jsonscan/s$i"
  i=$((i + 1))
done

printf '%-10s %12s %9s\n' target executions findings
for t in "${TARGETS[@]}"; do
  corpus="$BUILD_DIR/corpus/$t"
  findings="$BUILD_DIR/findings/$t"
  mkdir -p "$corpus" "$findings"
  log="$BUILD_DIR/findings/$t.log"
  # A reader must stay within a small multiple of the file size: 2 GB of
  # memory in all and 512 MB in one allocation is far beyond that.
  "$BUILD_DIR/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -timeout=10 -max_len=1048576 -artifact_prefix="$findings/" -print_final_stats=1 \
    "$corpus" "$SEEDS/$t" >"$log" 2>&1 || true
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  found=$(find "$findings" -type f | wc -l)
  printf '%-10s %12s %9s\n' "$t" "${runs:-?}" "$found"
done
