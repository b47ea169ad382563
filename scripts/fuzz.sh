#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang and runs each for a while, one at a time. Stops at the
# first finding and names its reproducer; every reproducer belongs in the unit-test table of
# its reader.
#   scripts/fuzz.sh SECONDS [TARGET...]     e.g. scripts/fuzz.sh 600 fuzz_betkey_odds
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?seconds per target}; shift
build=build-fuzz

CC=clang CXX=clang++ KULCS_BUILD_TARGET=fuzzers "$root/scripts/setup.sh" "$build" \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKULCS_FUZZ=ON -DKULCS_TESTS=OFF -DKULCS_BENCH=OFF

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$root/$build"/fuzz/fuzz_*; do
    [ -f "$t" ] && [ -x "$t" ] && targets+=("$(basename "$t")")
  done
fi

findings="$root/$build/findings"
mkdir -p "$findings"
for t in "${targets[@]}"; do
  corpus="$root/$build/corpus/$t"
  mkdir -p "$corpus"
  log="$root/$build/$t.log"
  echo "== $t: ${seconds}s"
  if ! "$root/$build/fuzz/$t" "$corpus" "$root/fuzz/seeds/$t" \
       -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
       -print_final_stats=1 -artifact_prefix="$findings/$t-" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "FINDING in $t: reproducer $(ls -t "$findings/$t-"* 2>/dev/null | head -n 1)"
    exit 1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$log" | sed "s/^/   /"
done
echo "no findings"
