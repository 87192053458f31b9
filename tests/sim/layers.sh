#!/bin/sh
# layers.sh SOURCE_DIR: each folder of sim/ includes only the folders before
# it in the order below, never one after it. Names every include that breaks
# the order, with its file and line, and fails if there is one.
set -eu
order="base loader record systems host render flight film web cli batch"

rank() {
    i=0
    for folder in $order; do
        [ "$folder" = "$1" ] && { echo "$i"; return; }
        i=$((i + 1))
    done
    echo -1
}

cd "$1"
[ -d sim ] || { echo "layers.sh: no sim/ folder in $1" >&2; exit 2; }
status=0
for dir in sim/*/; do
    folder=$(basename "$dir")
    own=$(rank "$folder")
    if [ "$own" -lt 0 ]; then
        echo "sim/$folder/ is not in the order of folders: $order"
        status=1
        continue
    fi
    # file:line:#include "sim/<folder>/..."
    matches=$(grep -rnE --include='*.h' --include='*.cpp' --include='*.inc' \
        '^[[:space:]]*#[[:space:]]*include[[:space:]]*"sim/[a-z_]+/' "$dir" || true)
    [ -n "$matches" ] || continue
    while IFS= read -r match; do
        included=$(printf '%s\n' "$match" | sed -E 's|^[^:]*:[0-9]+:.*"sim/([a-z_]+)/.*|\1|')
        theirs=$(rank "$included")
        location=$(printf '%s\n' "$match" | cut -d: -f1,2)
        include=$(printf '%s\n' "$match" | cut -d: -f3- | sed -E 's/^[[:space:]]+//')
        if [ "$theirs" -lt 0 ]; then
            echo "$location: $include: sim/$included/ is not in the order of folders ($order)"
            status=1
        elif [ "$theirs" -gt "$own" ]; then
            echo "$location: $include: sim/$folder/ may include only folders before it ($order)"
            status=1
        fi
    done <<MATCHES
$matches
MATCHES
done
[ "$status" -eq 0 ] && echo "sim/: every include goes to a folder before its own"
exit "$status"
