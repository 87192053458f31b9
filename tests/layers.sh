#!/bin/sh
# layers.sh SOURCE_DIR: the folders of the tree stand in layers, lowest
# first. A file includes from its own folder and from folders of layers
# below its own; the folders of one layer include nothing of each other (the
# gauge modules and the host meet only in host/). Inside sim/, each folder
# includes only the folders before it in sim's own order. Names every
# include that breaks the rules, with its file and line, and fails if there
# is one.
set -eu

# Layers, lowest first; the folders of one layer are joined by commas.
layers="host,platform,sound,flights frame,gauge_sound,art callouts,radar,instruments,autopilot,radios,engines,airframe,sim faces,bench tests"
sim_order="base loader record systems host render flight film web cli batch"

cd "$1"
[ -d sim ] && [ -d host ] || { echo "layers.sh: $1 is not the source tree" >&2; exit 2; }

# Every C and C++ file of the tree, build folders and hidden ones aside.
sources=$(find . \( -path ./build -o -path './.*' -o -name node_modules \) -prune -o -type f \
    \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cpp' -o -name '*.inc' \) -print | sed 's|^\./||' | sort)
folders=$(printf '%s\n' "$sources" | sed -n 's|/.*||p' | sort -u)
sim_folders=$(printf '%s\n' "$sources" | sed -n 's|^sim/\([^/]*\)/.*|\1|p' | sort -u)

# file:line:#include "folder/..." (or <folder/...>)
printf '%s\n' "$sources" | xargs grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][A-Za-z0-9_.-]+/' /dev/null |
awk -v layers="$layers" -v sim_order="$sim_order" -v folders="$(echo $folders)" -v sim_folders="$(echo $sim_folders)" '
BEGIN {
    n = split(layers, layer, " ")
    for (i = 1; i <= n; i++) {
        m = split(layer[i], member, ",")
        for (j = 1; j <= m; j++)
            rank[member[j]] = i
        shown = shown (i > 1 ? " < " : "") layer[i]
    }
    gsub(",", " ", shown)
    n = split(sim_order, part, " ")
    for (i = 1; i <= n; i++)
        sim_rank[part[i]] = i
    split(sim_folders, part, " ")
    for (i in part)
        if (!(part[i] in sim_rank)) {
            print "sim/" part[i] "/ is not in the order of sim/ (" sim_order ")"
            status = 1
        }
    split(folders, folder, " ")
    for (i in folder) {
        ours[folder[i]] = 1
        if (!(folder[i] in rank)) {
            print folder[i] "/ is in no layer (" shown ")"
            status = 1
        }
    }
}
{
    file = $0; sub(/:.*/, "", file)
    line = $0; sub(/^[^:]*:/, "", line); sub(/:.*/, "", line)
    text = $0; sub(/^[^:]*:[0-9]+:/, "", text); sub(/^[[:space:]]+/, "", text)
    path = text; sub(/^[^"<]*["<]/, "", path); sub(/[">].*/, "", path)
    to = path; sub(/\/.*/, "", to)
    from = file; sub(/\/.*/, "", from)
    if (!(to in ours) || !(from in rank) || from == file)
        next
    where = file ":" line ": " text ": "
    if (from == to) {
        if (from != "sim")
            next
        mine = file; sub(/^sim\//, "", mine); sub(/\/.*/, "", mine)
        theirs = path; sub(/^sim\//, "", theirs); sub(/\/.*/, "", theirs)
        if (!(theirs in sim_rank) || !(mine in sim_rank)) {
            print where "sim/" (mine in sim_rank ? theirs : mine) "/ is not in the order of sim/ (" sim_order ")"
            status = 1
        } else if (sim_rank[theirs] > sim_rank[mine]) {
            print where "sim/" mine "/ may include only folders before it (" sim_order ")"
            status = 1
        }
    } else if (!(to in rank)) {
        next  # named once above
    } else if (rank[to] > rank[from]) {
        print where from "/ may include only folders of layers below its own (" shown ")"
        status = 1
    } else if (rank[to] == rank[from]) {
        print where from "/ and " to "/ are of one layer and include nothing of each other (" shown ")"
        status = 1
    }
}
END {
    if (status == 0)
        print "every include goes to its own folder or to a layer below (" shown ")"
    exit status
}'
