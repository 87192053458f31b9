#!/bin/sh
# Unpacks the pilots' package and checks it against what the build made:
#   check_package.sh <zip> <objdump> <check_gauge_library.cmake> <module,module,...>
# Gauges/ holds exactly the modules, each a gauge library with our version
# resource; sound/ holds exactly the wav files the modules name, each
# 22,050 Hz mono PCM; GaugeSound.dll exports exactly its three entries and
# imports only system libraries; panel/panel.cfg places every module, and
# only modules of the package, and every bitmap it names lies beside it as a
# 24-bit BMP; INSTALL.txt names every file.
set -eu

zip=$1 objdump=$2 library_check=$3 modules=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "package: $*"
    failures=$((failures + 1))
}

unzip -q "$zip" -d "$work"
cd "$work"

echo "$modules" | tr ',' '\n' | sort >expected_modules
ls Gauges | sed 's/\.gau$//' | sort >packed_modules
cmp -s expected_modules packed_modules || fail "Gauges/ differs from the module list: $(diff expected_modules packed_modules | grep '^[<>]' | tr '\n' ' ')"

for module in Gauges/*.gau; do
    exports=Linkage,ImportTable
    [ "$(basename "$module")" = panel_call_button.gau ] && exports=$exports,_Linkage,_ImportTable
    cmake -DOBJDUMP="$objdump" -DLIBRARY="$module" -DFORMAT=pei-i386 -DEXPORTS=$exports \
        -DSAME_ADDRESS=_Linkage:Linkage,_ImportTable:ImportTable -P "$library_check" >/dev/null 2>&1 ||
        fail "$module does not load as a gauge module should"
done
cmake -DOBJDUMP="$objdump" -DLIBRARY=GaugeSound.dll -DFORMAT=pei-i386 \
    -DEXPORTS=GaugePlaySound,GaugeStopSound,TerminateSounds -P "$library_check" >/dev/null 2>&1 ||
    fail "GaugeSound.dll: wrong exports or imports"
# Its sounds play on wave-out handles of their own: it never calls the
# one-shot player, whose next sound would cut off the modules' own.
"$objdump" -p GaugeSound.dll | grep -qE '[[:space:]](PlaySound|sndPlaySound)' &&
    fail "GaugeSound.dll imports the one-shot sound player"

# Version resources: product name, copyright and version strings (UTF-16).
for library in Gauges/*.gau GaugeSound.dll; do
    text=$(strings -el "$library")
    for wanted in "Airliner Panel Gauges" "Copyright (C) " "FileVersion" "ProductVersion"; do
        echo "$text" | grep -qF "$wanted" || fail "$library: no '$wanted' in its version resource"
    done
done

# Every wav file a module names, and no other, with its format.
strings -a Gauges/*.gau | grep -o 'sound\\[A-Za-z0-9_]*\.wav' | sed 's/^sound\\//' | sort -u >named_sounds
ls sound | sort >packed_sounds
[ -s named_sounds ] || fail "no module names a wav file"
cmp -s named_sounds packed_sounds || fail "sound/ differs from the sounds the modules play: $(diff named_sounds packed_sounds | grep '^[<>]' | tr '\n' ' ')"
for wav in sound/*.wav; do
    # RIFF/WAVE, format 1 (PCM), 1 channel, 22050 samples per second.
    header=$(od -A n -t x1 -N 28 "$wav" | tr -d ' \n')
    case $header in
        52494646????????57415645666d7420????????0100010022560000) ;;
        *) fail "$wav is not 22,050 Hz mono PCM" ;;
    esac
done

tr -d '\r' <panel/panel.cfg | grep -o '^gauge[0-9]*=[^!]*' | sed 's/^gauge[0-9]*=//' | sort -u >placed_modules
cmp -s expected_modules placed_modules || fail "panel.cfg places other modules than the package holds: $(diff expected_modules placed_modules | grep '^[<>]' | tr '\n' ' ')"
tr -d '\r' <panel/panel.cfg | grep -q '^\[Window Titles\]$' || fail "panel.cfg has no [Window Titles]"

# Every background bitmap panel.cfg names, and no other file, lies beside
# it: "BM", then 24 bits per pixel at byte 28.
tr -d '\r' <panel/panel.cfg | sed -n 's/^file\(_[0-9]*\)\{0,1\}=//p' | sort -u >named_faces
[ -s named_faces ] || fail "panel.cfg names no background bitmap"
ls panel | grep -v '^panel\.cfg$' | sort >packed_faces
cmp -s named_faces packed_faces || fail "panel/ differs from the bitmaps panel.cfg names: $(diff named_faces packed_faces | grep '^[<>]' | tr '\n' ' ')"
for face in $(cat named_faces); do
    [ -f "panel/$face" ] || continue
    [ "$(head -c 2 "panel/$face")" = BM ] && [ "$(od -A n -t u2 -j 28 -N 2 "panel/$face" | tr -d ' ')" = 24 ] ||
        fail "panel/$face is not a 24-bit BMP"
done

for name in $(cat packed_modules); do
    grep -qF "$name.gau" INSTALL.txt || fail "INSTALL.txt does not name $name.gau"
done
for name in $(cat packed_sounds) $(cat packed_faces) GaugeSound.dll panel.cfg; do
    grep -qF "$name" INSTALL.txt || fail "INSTALL.txt does not name $name"
done

if [ "$failures" -gt 0 ]; then
    echo "package: $zip: $failures problems"
    exit 1
fi
echo "package: $zip: $(wc -l <packed_modules) modules, $(wc -l <packed_sounds) sounds, GaugeSound.dll, panel.cfg with $(wc -l <packed_faces) bitmaps, INSTALL.txt"
