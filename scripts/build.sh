#!/usr/bin/env bash
# Configures and builds into build/ (or $KRM_BUILD_DIR); extra arguments go to cmake.
# KRM_BUILD_TARGETS (space-separated) builds only those targets; by default everything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KRM_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KRM_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
read -r -a targets <<< "${KRM_BUILD_TARGETS:-}"
ninja -C "$build" ${targets[@]+"${targets[@]}"}
