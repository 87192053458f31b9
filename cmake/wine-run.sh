#!/bin/sh
# Runs a Windows program under wine in a prefix of its own.
#   wine-run.sh <prefix directory> <program> [arguments...]
# The first use creates the prefix; tests starting at the same time wait
# for it instead of creating it twice.
set -eu

# wine takes only an absolute prefix.
mkdir -p "$(dirname "$1")"
prefix=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift

wine=${PANEL_WINE:-/usr/lib/wine/wine64}
wineserver=$(dirname "$wine")/wineserver

export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No browser or .NET runtime in the prefix: they would be fetched from outside.
export WINEDLLOVERRIDES="mscoree=;mshtml="

ready="$prefix/.ready"
(
    flock 9
    if [ ! -f "$ready" ]; then
        rm -rf "$prefix"
        "$wine" wineboot --init >/dev/null 2>&1
        # The registry is written when the server ends.
        "$wineserver" --wait
        touch "$ready"
    fi
) 9>"$prefix.lock"

exec "$wine" "$@"
