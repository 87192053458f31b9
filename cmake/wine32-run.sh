#!/bin/sh
# Runs a 32-bit Windows program under wine through qemu-i386-static, for
# machines that cannot run 32-bit x86 code themselves.
#   wine32-run.sh <prefix directory> <program> [arguments...]
# The first use lays out a private loader folder beside the prefix
# (<prefix>/../wine32/lib/wine): copies of Debian's wine loaders, links to
# its libraries, and a `wine` script that starts the 32-bit loader under
# qemu. wine-run.sh then runs the program with it.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$(dirname "$1")"
loader_dir=$(cd "$(dirname "$1")" && pwd)/wine32/lib/wine
wine=$loader_dir/wine

mkdir -p "$(dirname "$loader_dir")"
(
    flock 9
    if [ ! -x "$wine" ]; then
        rm -rf "$loader_dir"
        mkdir -p "$loader_dir"
        # Copies, not links: wine finds its libraries from its own file's place.
        cp /usr/lib/wine/wine64 "$loader_dir/wine64"
        cp /usr/lib/wine/wine "$loader_dir/wine.i386"
        ln -s /usr/lib/wine/wineserver "$loader_dir/wineserver"
        ln -s /usr/lib/x86_64-linux-gnu "$loader_dir/../x86_64-linux-gnu"
        ln -s /usr/lib/i386-linux-gnu "$loader_dir/../i386-linux-gnu"
        ln -s /usr/share "$loader_dir/../../share"
        # Without the address-space reservation each start takes over a minute.
        cat >"$wine.tmp" <<SCRIPT
#!/bin/sh
export WINELOADER="$wine"
export WINELOADERNOEXEC=1
exec qemu-i386-static -R 0x81000000 -0 "$wine" "$loader_dir/wine.i386" "\$@"
SCRIPT
        chmod +x "$wine.tmp"
        mv "$wine.tmp" "$wine"
    fi
) 9>"$loader_dir.lock"

PANEL_WINE=$wine exec "$here/wine-run.sh" "$@"
