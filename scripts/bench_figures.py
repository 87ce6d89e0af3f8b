#!/usr/bin/env python3
"""Turns Google Benchmark JSON into "name value unit" lines.

A benchmark's user counters are its figures (the counter name carries the unit, e.g.
first_audio_ms); its run time is only a figure when it has no counters, named without
the harness's settings ("/iterations:1", "/min_time:2.000", "/real_time")."""
import json
import re
import sys

UNITS = ("ms", "us", "ns", "s", "pct", "ratio", "count", "mbps", "MBps", "MB", "KB", "bytes", "x")


def unit_of(key):
    """The unit is the last part of the name that names a unit (word_sync_ms_p95 -> ms); a
    rate names its unit after "per" (spell_words_per_s -> words/s)."""
    rate = re.search(r"([a-z]+)_per_([a-z]+)$", key)
    if rate:
        return f"{rate.group(1)}/{rate.group(2)}"
    for part in reversed(key.split("_")):
        if part in UNITS:
            return part
    return key.rsplit("_", 1)[1] if "_" in key else "count"


data = json.load(sys.stdin)
for b in data.get("benchmarks", []):
    if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
        continue
    counters = []
    for key, value in b.items():
        if key in ("name", "run_name", "run_type", "repetitions", "repetition_index", "threads",
                   "iterations", "real_time", "cpu_time", "time_unit", "family_index",
                   "per_family_instance_index", "aggregate_name", "aggregate_unit", "label",
                   "error_occurred", "error_message"):
            continue
        if isinstance(value, (int, float)):
            counters.append(f"{key} {value:.3f} {unit_of(key)}")
    if counters:
        print("\n".join(counters))
        continue
    name = re.sub(r"/(iterations|min_time|repeats|threads):[^/]*|/(real|manual)_time", "", b["name"])
    print(f"{name.replace('/', '_')} {b['real_time']:.3f} {b.get('time_unit', 'ns')}")
