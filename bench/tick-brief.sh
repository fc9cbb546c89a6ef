#!/usr/bin/env bash
# Runs the tick benchmarks briefly and prints the tick's cost against its
# floor. Figures only: nothing here fails on time.
set -euo pipefail
bench="$1"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$bench" --benchmark_min_time="${K52_BENCH_MIN_TIME:-0.05}" --benchmark_format=json >"$out"
python3 - "$out" <<'PY'
import json, sys
runs = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
tick, floor = runs["BM_SteadyTick"], runs["BM_LocalTimeFloor"]
listing = runs["BM_ListingTick"]
print(f"steady tick {tick['cpu_time']:.0f} {tick['time_unit']}, floor {floor['cpu_time']:.0f} {floor['time_unit']}, "
      f"ratio {tick['cpu_time'] / floor['cpu_time']:.2f} (aim: at most 1.5)")
print(f"steady tick allocations: {tick['allocs_per_tick']:.3f} calls, {tick['bytes_per_tick']:.1f} bytes per tick")
print(f"listing tick: {listing['rows_listed_per_tick']:.1f} rows listed, "
      f"{listing['allocs_per_tick']:.2f} allocations, {listing['bytes_per_tick']:.0f} bytes per tick")
PY
