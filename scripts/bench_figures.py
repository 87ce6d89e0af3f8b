#!/usr/bin/env python3
"""Turns Google Benchmark JSON into "name value unit" lines.

Each benchmark prints its real time per iteration; user counters are printed as
their own figures (the counter name carries the unit after the last underscore
when it has one, e.g. first_audio_ms)."""
import json
import sys

UNITS = ("ms", "us", "ns", "s", "pct", "ratio", "count", "mbps", "MBps", "MB", "KB", "bytes", "x")


def unit_of(key):
    """The unit is the last part of the name that names a unit (word_sync_ms_p95 -> ms)."""
    for part in reversed(key.split("_")):
        if part in UNITS:
            return part
    return key.rsplit("_", 1)[1] if "_" in key else "count"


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
            unit = unit_of(key)
            print(f"{key} {value:.3f} {unit}")
