#!/bin/sh
# Builds the benchmarks in Release (./build-release), generates the ten-year shop once
# (cached in build-release/bench-shop), runs every benchmark program and prints one
# table: case, median, floor, ratio, budget.
#
#   scripts/bench.sh           the full run (about a quarter of an hour)
#   scripts/bench.sh --smoke   CI: the test build in ./build, four days of business, one
#                              run of each case; fails when a case cannot run
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seed=1
if [ "${1:-}" = --smoke ]; then
    smoke=1
    build=${LAUNDRYSHOP_BENCH_BUILD:-$root/build}
    length="--days 4"
    shop=$build/bench-shop/smoke
    export LAUNDRYSHOP_BENCH_SMOKE=1
    [ -f "$build/CMakeCache.txt" ] ||
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
else
    smoke=
    build=$root/build-release
    length="--years 10"
    shop=$build/bench-shop/ten-years
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLAUNDRYSHOP_TESTS=OFF \
        >/dev/null
fi
programs="bench_startup bench_lists bench_tags bench_maintenance bench_members bench_goods
    bench_reports bench_receiving
    bench_histories bench_salecounter bench_salesrecords
    bench_recordquery bench_recordwindow bench_factory bench_returndesk bench_debts bench_performance
    bench_overview bench_liststeps bench_listfind bench_daylog bench_memory"
# shellcheck disable=SC2086
cmake --build "$build" --parallel --target shopgen laundryshop $programs

# The shop is made again only when the generator or its arguments change.
key="$length --seed $seed $(cksum <"$build/bench/shopgen" | cut -d' ' -f1)"
if [ ! -f "$shop.stamp" ] || [ "$(cat "$shop.stamp")" != "$key" ]; then
    rm -rf "$shop" "$shop.stamp"
    # shellcheck disable=SC2086
    "$build/bench/shopgen" $length --seed $seed --out "$shop"
    echo "$key" >"$shop.stamp"
fi
if [ -n "$smoke" ]; then
    "$build/bench/shopgen" --check "$shop" >/dev/null
fi

table=$build/bench-table.md
: >"$table"
export LAUNDRYSHOP_BENCH_SHOP="$shop" LAUNDRYSHOP_BENCH_TABLE="$table"
for program in $programs; do
    echo "== $program" >&2
    if { [ "$program" = bench_memory ] || [ "$program" = bench_recordwindow ]; } &&
        [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null && command -v openbox >/dev/null; then
        # The day's round and the record window run as at a shop: on an X display with a
        # window manager.
        "$root/tests/desktop/run-on-desktop.sh" 1366x768 "$build/bench/$program" >&2
    else
        "$build/bench/$program" >&2
    fi
done

echo
echo "Measured $(date +%Y-%m-%d) on $(nproc) cores ($(uname -m)); shop: $length, seed $seed."
echo
echo "| case | median | runs | floor | ratio | budget |"
echo "|---|---|---|---|---|---|"
cat "$table"

# The smoke run only shows that every case still runs; a cold cache the machine cannot
# drop is the machine's limit, not the case's.
if [ -n "$smoke" ] && grep "not run" "$table" | grep -qv "file cache"; then
    echo "bench.sh: a benchmark case did not run" >&2
    exit 1
fi
