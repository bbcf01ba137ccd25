#!/bin/sh
# Configures and builds into the folder given (default: build). Extra
# arguments go to cmake's configure step.
set -e
cd "$(dirname "$0")/.."
dir=${1:-build}
[ $# -gt 0 ] && shift
cmake -S . -B "$dir" "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
