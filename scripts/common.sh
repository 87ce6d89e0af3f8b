#!/usr/bin/env bash
# Shared by the project's scripts: install what is missing, configure and build.
set -euo pipefail
ORLAVO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=packages.sh
source "$ORLAVO_ROOT/scripts/packages.sh"

orlavo_build() { # build-dir [extra cmake args...]
  local dir="$1"; shift
  local gen=()
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    command -v ninja >/dev/null && gen=(-G Ninja)
    cmake -S "$ORLAVO_ROOT" -B "$dir" "${gen[@]}" "$@" >/dev/null
  else
    cmake -S "$ORLAVO_ROOT" -B "$dir" "$@" >/dev/null
  fi
  cmake --build "$dir" -j "$(nproc)"
}
