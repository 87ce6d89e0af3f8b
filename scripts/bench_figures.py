#!/usr/bin/env python3
"""Turns Google Benchmark JSON into "name value unit" lines.

Each benchmark prints its real time per iteration; user counters are printed as
their own figures (the counter name carries the unit after the last underscore
when it has one, e.g. first_audio_ms)."""
import json
import sys

data = json.load(sys.stdin)
for b in data.get("benchmarks", []):
    if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
        continue
    name = b["name"].replace("/", "_")
    print(f"{name} {b['real_time']:.3f} {b.get('time_unit', 'ns')}")
    for key, value in b.items():
        if key in ("name", "run_name", "run_type", "repetitions", "repetition_index", "threads",
                   "iterations", "real_time", "cpu_time", "time_unit", "family_index",
                   "per_family_instance_index", "aggregate_name", "aggregate_unit", "label",
                   "error_occurred", "error_message"):
            continue
        if isinstance(value, (int, float)):
            unit = key.rsplit("_", 1)[1] if "_" in key else "count"
            print(f"{key} {value:.3f} {unit}")
