#!/bin/sh
# Configures and builds into ./build (Ninja, RelWithDebInfo): everything, or only the
# target given as the first argument (for example `laundryshop`).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ $# -gt 0 ]; then
    cmake --build "$root/build" --parallel --target "$1"
else
    cmake --build "$root/build" --parallel
fi
