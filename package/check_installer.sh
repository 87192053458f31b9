#!/bin/sh
# Runs the pilots' installer and its uninstaller under wine on a made-up
# simulator folder that already holds another add-on's GaugeSound.dll, a
# switch.wav of its own and an aircraft with its own panel.cfg:
#   check_installer.sh <setup.exe> <package zip> <package name> <work folder> <wine runner>
# Entries that would reach outside the Aircraft folder, a folder without
# Gauges and a second install are refused without a change. After the
# install every package file is in place, the old files are kept and the
# other GaugeSound.dll is untouched; after the uninstall the folder is
# byte for byte what it was.
set -eu

setup=$1 zip=$2 name=$3 work=$4 runner=$5
failures=0
fail() {
    printf 'installer: %s\n' "$*"
    failures=$((failures + 1))
}

rm -rf "$work/sim" "$work/package" "$work/manifests"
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

mkdir -p "$sim/Gauges" "$sim/sound" "$jet/panel" "$sim/Outside"
printf 'another add-on sound library\n' >"$sim/GaugeSound.dll"
printf 'RIFF another switch sound\n' >"$sim/sound/switch.wav"
printf 'RIFF a sound of the simulator\n' >"$sim/sound/engine.wav"
printf 'another gauge\n' >"$sim/Gauges/other.gau"
printf '[Window Titles]\r\nWindow00=Main Panel\r\n' >"$jet/panel/panel.cfg"
printf '[fltsim.0]\r\ntitle=Test Jet\r\n' >"$jet/aircraft.cfg"
printf 'not a simulator\n' >"$sim/Outside/readme.txt"
cp "$sim/GaugeSound.dll" "$work/manifests/GaugeSound.dll.before"
cp "$jet/panel/panel.cfg" "$work/manifests/panel.cfg.before"

# Every folder and file under the simulator folder with its hash.
manifest() {
    (
        cd "$sim"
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

run "$sim/$name-uninstall.exe" /S || fail "the uninstall failed: $(cat "$work/wine.log")"
manifest >"$work/manifests/after"
cmp -s "$work/manifests/before" "$work/manifests/after" ||
    fail "after the uninstall the folder differs: $(diff "$work/manifests/before" "$work/manifests/after" | grep '^[<>]' | tr '\n' ' ')"
grep -qF "$uninstall_key" "$prefix/system.reg" && fail "the Uninstall key is still there"

if [ "$failures" -gt 0 ]; then
    echo "installer: $failures problems"
    exit 1
fi
echo "installer: $(wc -l <"$work/manifests/package_files") files installed, kept files put back, folder as before"
