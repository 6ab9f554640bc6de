#!/bin/sh
# The installed game: cmake --install into a temporary prefix, then the demo plays from there and
# the game reads its data from the prefix (a broken catalogue there stops it, naming that file).
# The desktop entry and the metainfo pass their validators where those are installed
# (desktop-file-utils, appstream), and the icons are there at every size.
# Usage: installed-game.sh BUILD_DIR PRODUCT
set -eu
build=$1 product=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
cd "$prefix"
entry="$prefix/share/applications/$product.desktop"
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml 2>/dev/null | head -n 1)
for f in bin/parking "share/$product/cars.json" "share/applications/$product.desktop" \
         "share/icons/hicolor/scalable/apps/$product.svg" share/man/man6/parking.6 \
         "share/doc/$product/LICENSE"; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
[ -n "$metainfo" ] || { echo "not installed: share/metainfo/*.metainfo.xml"; exit 1; }
if command -v rsvg-convert >/dev/null; then
  for size in 16 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$product.png"
    [ -e "$png" ] || { echo "not installed: $png"; exit 1; }
    # The PNG's width and height, from its header.
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "${size}x${size}" ] || { echo "$png is $dims, not ${size}x${size}"; exit 1; }
  done
fi
grep -qx "Exec=$prefix/bin/parking" "$entry" ||
  { echo "the desktop entry does not start $prefix/bin/parking"; exit 1; }
grep -qx "StartupWMClass=$product" "$entry" ||
  { echo "the desktop entry's StartupWMClass is not the window's class, $product"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || { echo "desktop-file-validate refuses $entry"; exit 1; }
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$metainfo" >validate.txt 2>&1 ||
    { cat validate.txt; echo "appstreamcli refuses $metainfo"; exit 1; }
fi
"$prefix/bin/parking" --version | grep -qx "parking [0-9]*\.[0-9]*\.[0-9]*" ||
  { echo "the installed game's --version is not \"parking X.Y.Z\""; exit 1; }
"$prefix/bin/parking" --headless --demo >demo.txt || { cat demo.txt; exit 1; }
tail -n 1 demo.txt
echo '{' >"$prefix/share/$product/cars.json"
if "$prefix/bin/parking" --headless --seconds 1 --prefs "$prefix/prefs.db" 2>err.txt; then
  echo "the game ran on a broken catalogue in the prefix: it did not read its data from there"; exit 1
fi
grep -q "$prefix/share/$product/cars.json" err.txt || { cat err.txt; exit 1; }
echo "installed game: runs from $prefix and reads its data there"
