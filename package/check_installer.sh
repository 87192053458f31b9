#!/bin/sh
# Runs the pilots' installer and its uninstaller under wine on a made-up
# simulator folder that already holds another add-on's GaugeSound.dll, a
# switch.wav of its own and an aircraft with its own panel.cfg:
#   check_installer.sh <setup.exe> <package zip> <package name> <work folder> <wine runner>
# Entries that would reach outside the Aircraft folder, a folder without
# Gauges and a second install are refused without a change. After the
# install every package file is in place, the old files are kept and the
# other GaugeSound.dll is untouched. Then the pilot changes some installed
# files (the table below); after the uninstall each changed file is kept
# where the table says and named in the log, and without the kept files and
# the log the folder is byte for byte what it was. A second, bare simulator
# folder has the installer make the folders it needs: one still holding a
# changed file stays.
set -eu

setup=$1 zip=$2 name=$3 work=$4 runner=$5
failures=0
fail() {
    printf 'installer: %s\n' "$*"
    failures=$((failures + 1))
}

rm -rf "$work/sim" "$work/bare-sim" "$work/package" "$work/manifests"
mkdir -p "$work/manifests"
prefix=$work/prefix
sim=$work/sim
jet="$sim/Aircraft/Test Jet"
# wine sees the whole file system as drive Z:.
windows_path() {
    printf 'Z:%s' "$1" | tr / '\\'
}
win_sim=$(windows_path "$sim")

unzip -q "$zip" -d "$work/package"
# Package files that meet files of the same name already in the folder.
first_gauge=$(cd "$work/package" && find Gauges -name '*.gau' | LC_ALL=C sort | sed -n 1p)
second_gauge=$(cd "$work/package" && find Gauges -name '*.gau' | LC_ALL=C sort | sed -n 2p)
third_gauge=$(cd "$work/package" && find Gauges -name '*.gau' | LC_ALL=C sort | sed -n 3p)
face=$(cd "$work/package" && find panel -name '*.bmp' | LC_ALL=C sort | sed -n 1p)
[ -n "$third_gauge" ] && [ -n "$face" ] || fail "the package lacks the gauges or faces the cases below change"
[ "$(wc -c <"$work/package/$face")" -gt 65536 ] || fail "$face is too small to change past its first 64 KiB"

mkdir -p "$sim/Gauges" "$sim/sound" "$jet/panel" "$sim/Outside"
printf 'another add-on sound library\n' >"$sim/GaugeSound.dll"
printf 'RIFF another switch sound\n' >"$sim/sound/switch.wav"
printf 'RIFF a sound of the simulator\n' >"$sim/sound/engine.wav"
printf 'another gauge\n' >"$sim/Gauges/other.gau"
printf '[Window Titles]\r\nWindow00=Main Panel\r\n' >"$jet/panel/panel.cfg"
printf '[fltsim.0]\r\ntitle=Test Jet\r\n' >"$jet/aircraft.cfg"
printf 'not a simulator\n' >"$sim/Outside/readme.txt"
printf 'RIFF a switch sound the pilot kept aside\n' >"$sim/sound/switch.wav.modified"
printf 'an older copy of this gauge\n' >"$sim/$second_gauge"
printf 'an older copy of this gauge\n' >"$sim/$third_gauge"
cp "$sim/GaugeSound.dll" "$work/manifests/GaugeSound.dll.before"
cp "$jet/panel/panel.cfg" "$work/manifests/panel.cfg.before"

# Every folder and file under the simulator folder (or the one given) with
# its hash.
manifest() {
    (
        cd "${1:-$sim}"
        find . -type d | LC_ALL=C sort | sed 's/^/folder /'
        find . -type f | LC_ALL=C sort | while IFS= read -r file; do
            printf '%s %s\n' "$(sha256sum <"$file" | cut -d' ' -f1)" "$file"
        done
    )
}

# Runs a program under wine and waits until every process it started (the
# uninstaller runs a copy of itself) has ended.
run() {
    status=0
    "$runner" "$prefix" "$@" >"$work/wine.log" 2>&1 || status=$?
    WINEPREFIX=$prefix /usr/lib/wine/wineserver --wait 2>/dev/null || true
    return "$status"
}

manifest >"$work/manifests/before"

# Refused with exit code 2, each leaving the folder as it was; the Outside
# folder and the aircraft exist, so only the path rule refuses them. Each
# start of wine under qemu takes long: the cases run side by side (a case
# let through installs, and the others then meet the first install).
refusals='parent folder|sim|..\Outside
parent folder inside the path|sim|Test Jet\..\..\Outside
forward-slash parent folder|sim|Test Jet/../../Outside
absolute path|sim|'"$(windows_path "$jet")"'
drive-relative path|sim|Z:Outside
leading separator|sim|\Test Jet
no aircraft folder given|sim|
aircraft folder that does not exist|sim|No Such Jet
simulator folder without Gauges|Aircraft|Test Jet'
case_number=0
printf '%s\n' "$refusals" | {
while IFS='|' read -r label folder aircraft; do
    case_number=$((case_number + 1))
    case $folder in
        sim) target=$win_sim ;;
        *) target=$(windows_path "$sim/$folder") ;;
    esac
    (
        status=0
        if [ -z "$aircraft" ]; then
            "$runner" "$prefix" "$setup" /S "/D=$target" >/dev/null 2>&1 || status=$?
        else
            "$runner" "$prefix" "$setup" /S "/AIRCRAFT=$aircraft" "/D=$target" >/dev/null 2>&1 || status=$?
        fi
        echo "$status" >"$work/manifests/refusal.$case_number"
    ) &
done
wait
}
WINEPREFIX=$prefix /usr/lib/wine/wineserver --wait 2>/dev/null || true
case_number=0
printf '%s\n' "$refusals" | while IFS='|' read -r label folder aircraft; do
    case_number=$((case_number + 1))
    status=$(cat "$work/manifests/refusal.$case_number" 2>/dev/null || echo none)
    [ "$status" = 2 ] || echo "$label: exit code $status, not 2 (refused)" >>"$work/manifests/refusal.failures"
done
if [ -s "$work/manifests/refusal.failures" ]; then
    while IFS= read -r line; do fail "$line"; done <"$work/manifests/refusal.failures"
fi
manifest >"$work/manifests/refused"
cmp -s "$work/manifests/before" "$work/manifests/refused" ||
    fail "a refused install changed the folder: $(diff "$work/manifests/before" "$work/manifests/refused" | grep '^[<>]' | tr '\n' ' ')"

if ! run "$setup" /S "/AIRCRAFT=Test Jet" "/D=$win_sim"; then
    fail "the install failed: $(cat "$work/wine.log")"
fi

# Where INSTALL.txt puts each file of the package.
(cd "$work/package" && find Gauges sound panel -type f) | LC_ALL=C sort >"$work/manifests/package_files"
[ -s "$work/manifests/package_files" ] || fail "the package holds no files"
while IFS= read -r file; do
    case $file in
        panel/*) installed="$jet/$file" ;;
        *) installed="$sim/$file" ;;
    esac
    cmp -s "$work/package/$file" "$installed" || fail "$file is not installed as $installed"
done <"$work/manifests/package_files"
cmp -s "$work/manifests/GaugeSound.dll.before" "$sim/GaugeSound.dll" || fail "the existing GaugeSound.dll was replaced"
[ "$(cat "$sim/Gauges/other.gau")" = "another gauge" ] || fail "another add-on's gauge changed"
[ "$(cat "$sim/sound/engine.wav")" = "RIFF a sound of the simulator" ] || fail "a sound of the simulator changed"
backup="$sim/$name-backup"
[ "$(cat "$backup/sound/switch.wav" 2>/dev/null)" = "RIFF another switch sound" ] || fail "the replaced switch.wav was not kept"
cmp -s "$work/manifests/panel.cfg.before" "$backup/panel/panel.cfg" || fail "the aircraft's panel.cfg was not kept"
[ -f "$sim/$name-uninstall.exe" ] || fail "no uninstaller in the simulator folder"
# The registry file doubles each backslash of a key or value.
uninstall_key="Uninstall\\\\$name]"
grep -qF "$uninstall_key" "$prefix/system.reg" || fail "no Uninstall key $name in the registry"
grep -F '"QuietUninstallString"=' "$prefix/system.reg" | grep -qF "\\\\$name-uninstall.exe\\\" /S\"" ||
    fail "the Uninstall key does not name the uninstaller with /S"

manifest >"$work/manifests/installed"
status=0
run "$setup" /S "/AIRCRAFT=Test Jet" "/D=$win_sim" || status=$?
[ "$status" = 2 ] || fail "a second install over the first: exit code $status, not 2 (refused)"
manifest >"$work/manifests/second"
cmp -s "$work/manifests/installed" "$work/manifests/second" || fail "the refused second install changed the folder"

# Checks the log of kept files left in a simulator folder, then removes it:
#   check_kept_log <log> <simulator folder as wine names it> <expected lines>
# It is UTF-16 with a byte order mark, as Notepad writes it: a heading, then
# one line for each kept file, in any order.
check_kept_log() {
    if [ "$(head -c 2 "$1" 2>/dev/null | od -An -tx1 | tr -d ' ')" != fffe ]; then
        fail "no UTF-16 log of the kept files at $1"
        return
    fi
    iconv -f UTF-16 -t UTF-8 "$1" | tr -d '\r' >"$work/manifests/kept.log"
    case $(sed -n 1p "$work/manifests/kept.log") in
        "$name "*" removed from $2 on "*) ;;
        *) fail "the log of kept files has no heading: $(sed -n 1p "$work/manifests/kept.log")" ;;
    esac
    LC_ALL=C sort "$3" >"$work/manifests/kept.expected.sorted"
    sed 1d "$work/manifests/kept.log" | LC_ALL=C sort >"$work/manifests/kept.logged.sorted"
    cmp -s "$work/manifests/kept.expected.sorted" "$work/manifests/kept.logged.sorted" ||
        fail "the log of kept files differs: $(diff "$work/manifests/kept.expected.sorted" "$work/manifests/kept.logged.sorted" | grep '^[<>]' | tr '\n' ' ')"
    rm -f "$1"
}

# What the pilot does to installed files before removing the panel, and
# where the uninstaller must keep each changed file: "in place" when it
# replaced nothing, beside the original put back under a name not yet taken
# when it did (sound already holds a switch.wav.modified), and nowhere when
# it is as installed or gone. Every row's file, whatever it was before the
# install, is what it was again after it.
#   label|package file|change|kept as
changes='a gauge line added to panel.cfg, which replaced the aircraft'"'"'s|panel/panel.cfg|append gauge|.modified
a replaced sound changed, its .modified name taken|sound/switch.wav|append noise|.modified.2
a new gauge changed|'"$first_gauge"'|append noise|in place
a new face changed past its first 64 KiB, same size|'"$face"'|flip last byte|in place
a gauge that replaced an older copy, deleted|'"$second_gauge"'|delete|
a gauge that replaced an older copy, unchanged|'"$third_gauge"'|none|'
printf '%s\n' "$changes" >"$work/manifests/changes"
installed_path() {
    case $1 in
        panel/*) printf '%s' "$jet/$1" ;;
        *) printf '%s' "$sim/$1" ;;
    esac
}
case_number=0
while IFS='|' read -r label file change kept; do
    case_number=$((case_number + 1))
    installed=$(installed_path "$file")
    case $change in
        'append gauge') printf 'gauge99=Pilot_Gauges!Clock, 10,10\r\n' >>"$installed" ;;
        'append noise') printf 'pilot' >>"$installed" ;;
        'flip last byte')
            size=$(wc -c <"$installed")
            last=$(tail -c 1 "$installed" | od -An -tu1 | tr -d ' ')
            printf "\\$(printf '%03o' $(((last + 1) % 256)))" |
                dd of="$installed" bs=1 seek=$((size - 1)) conv=notrunc 2>/dev/null
            [ "$(wc -c <"$installed")" = "$size" ] || fail "$label: the change altered the size"
            ;;
        delete) rm -f "$installed" ;;
    esac
    [ "$change" = none ] || [ "$change" = delete ] || ! cmp -s "$work/package/$file" "$installed" ||
        fail "$label: the change left the file as installed"
    if [ -f "$installed" ]; then cp "$installed" "$work/manifests/changed.$case_number"; fi
done <"$work/manifests/changes"

run "$sim/$name-uninstall.exe" /S || fail "the uninstall failed: $(cat "$work/wine.log")"

# The log of kept files: a heading, then one line per kept file naming where
# it went. wine's paths are Z:\...
log="$sim/$name-kept-files.txt"
: >"$work/manifests/kept.expected"
case_number=0
while IFS='|' read -r label file change kept; do
    case_number=$((case_number + 1))
    installed=$(installed_path "$file")
    case $kept in
        '') ;;
        'in place')
            cmp -s "$work/manifests/changed.$case_number" "$installed" || fail "$label: not kept in place"
            printf '%s: changed since it was installed, kept in place\n' "$(windows_path "$installed")" \
                >>"$work/manifests/kept.expected"
            rm -f "$installed"
            ;;
        *)
            cmp -s "$work/manifests/changed.$case_number" "$installed$kept" || fail "$label: not kept as $installed$kept"
            printf '%s: changed since it was installed, kept as %s\n' "$(windows_path "$installed")" \
                "$(windows_path "$installed$kept")" >>"$work/manifests/kept.expected"
            rm -f "$installed$kept"
            ;;
    esac
done <"$work/manifests/changes"
check_kept_log "$log" "$win_sim" "$work/manifests/kept.expected"

# Without the kept files and the log, the folder is what it was.
manifest >"$work/manifests/after"
cmp -s "$work/manifests/before" "$work/manifests/after" ||
    fail "after the uninstall the folder differs: $(diff "$work/manifests/before" "$work/manifests/after" | grep '^[<>]' | tr '\n' ' ')"
grep -qF "$uninstall_key" "$prefix/system.reg" && fail "the Uninstall key is still there"

# A simulator folder without a sound folder or GaugeSound.dll, and an
# aircraft without a panel folder: the installer makes both folders and
# installs its GaugeSound.dll. After a change to panel.cfg the uninstall
# keeps the panel folder with panel.cfg in it, removes the emptied sound
# folder and the library, and leaves the rest as it was.
bare=$work/bare-sim
bare_jet="$bare/Aircraft/Bare Jet"
mkdir -p "$bare/Gauges" "$bare_jet"
printf '[fltsim.0]\r\ntitle=Bare Jet\r\n' >"$bare_jet/aircraft.cfg"
manifest "$bare" >"$work/manifests/bare.before"
if run "$setup" /S "/AIRCRAFT=Bare Jet" "/D=$(windows_path "$bare")"; then
    [ -f "$bare/GaugeSound.dll" ] && [ -d "$bare/sound" ] || fail "no GaugeSound.dll or sound folder installed in a bare folder"
    printf 'gauge99=Pilot_Gauges!Clock, 10,10\r\n' >>"$bare_jet/panel/panel.cfg"
    cp "$bare_jet/panel/panel.cfg" "$work/manifests/bare.changed"
    run "$bare/$name-uninstall.exe" /S || fail "the uninstall from a bare folder failed: $(cat "$work/wine.log")"
    cmp -s "$work/manifests/bare.changed" "$bare_jet/panel/panel.cfg" ||
        fail "the changed panel.cfg in a panel folder the installer made was not kept"
    printf '%s: changed since it was installed, kept in place\n' "$(windows_path "$bare_jet/panel/panel.cfg")" \
        >"$work/manifests/bare.expected"
    check_kept_log "$bare/$name-kept-files.txt" "$(windows_path "$bare")" "$work/manifests/bare.expected"
    rm -f "$bare_jet/panel/panel.cfg"
    rmdir "$bare_jet/panel" 2>/dev/null || fail "the panel folder holds more than the kept panel.cfg"
    manifest "$bare" >"$work/manifests/bare.after"
    cmp -s "$work/manifests/bare.before" "$work/manifests/bare.after" ||
        fail "after the uninstall the bare folder differs: $(diff "$work/manifests/bare.before" "$work/manifests/bare.after" | grep '^[<>]' | tr '\n' ' ')"
else
    fail "the install into a bare folder failed: $(cat "$work/wine.log")"
fi

if [ "$failures" -gt 0 ]; then
    echo "installer: $failures problems"
    exit 1
fi
echo "installer: $(wc -l <"$work/manifests/package_files") files installed, kept files put back, changed files kept and logged, folders as before"
