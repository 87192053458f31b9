#!/bin/sh
# Flies every scenario on the Linux modules with panelsim, one process each,
# and on the Windows modules with panelbatch under wine, one process for
# all, and requires each Windows trace to equal its Linux trace line for line.
#   conformance.sh <panelsim> <linux gauges> <scenarios dir> <out dir>
#                  <windows gauges> <wine runner> [runner arguments...] <panelbatch.exe>
set -eu

panelsim=$1 linux_gauges=$2 scenarios=$3 out=$4 windows_gauges=$5
shift 5

rm -rf "$out"
mkdir -p "$out/linux" "$out/windows"
set -- "$@" --gauges "$windows_gauges" --traces "$out/windows"
count=0
for scenario in "$scenarios"/*.toml; do
    name=$(basename "$scenario" .toml)
    "$panelsim" run "$scenario" --gauges "$linux_gauges" --trace "$out/linux/$name.jsonl" >/dev/null
    set -- "$@" "$scenario"
    count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "no scenarios in $scenarios" >&2; exit 1; }

"$@"

differing=0
for linux_trace in "$out"/linux/*.jsonl; do
    name=$(basename "$linux_trace" .jsonl)
    windows_trace=$out/windows/$name.jsonl
    if cmp -s "$linux_trace" "$windows_trace"; then
        echo "$name: $(wc -l <"$linux_trace") lines, equal"
    else
        differing=$((differing + 1))
        echo "$name: the Windows trace differs from Linux (first differences, < Linux, > Windows):"
        diff "$linux_trace" "$windows_trace" | head -n 12 || true
    fi
done
echo "$((count - differing)) passed, $differing failed"
[ "$differing" -eq 0 ]
