#!/usr/bin/env bash
# Figures of the whole program against the floor program, measured side by side in one
# run (see app_bench.py). Argument: the build folder.
exec python3 "$(dirname "${BASH_SOURCE[0]}")/app_bench.py" "$1"
