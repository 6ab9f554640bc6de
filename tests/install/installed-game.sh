#!/bin/sh
# The installed game: cmake --install into a temporary prefix, then the demo plays from there and
# the game reads its data from the prefix (a broken catalogue there stops it, naming that file).
# Usage: installed-game.sh BUILD_DIR PRODUCT
set -eu
build=$1 product=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/parking "share/$product/cars.json" "share/applications/$product.desktop" \
         "share/icons/hicolor/scalable/apps/$product.svg"; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
grep -qx "Exec=$prefix/bin/parking" "$prefix/share/applications/$product.desktop" ||
  { echo "the desktop entry does not start $prefix/bin/parking"; exit 1; }
cd "$prefix"
"$prefix/bin/parking" --headless --demo >demo.txt || { cat demo.txt; exit 1; }
tail -n 1 demo.txt
echo '{' >"$prefix/share/$product/cars.json"
if "$prefix/bin/parking" --headless --seconds 1 --prefs "$prefix/prefs.db" 2>err.txt; then
  echo "the game ran on a broken catalogue in the prefix: it did not read its data from there"; exit 1
fi
grep -q "$prefix/share/$product/cars.json" err.txt || { cat err.txt; exit 1; }
echo "installed game: runs from $prefix and reads its data there"
