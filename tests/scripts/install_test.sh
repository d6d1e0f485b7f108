#!/usr/bin/env bash
# cmake --install into a prefix of its own: every file goes below it, and the
# programs, the data folder, the desktop entry and its icon are there (and the
# Python module, in a build with it), the batch runner working from there.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/log"
fail() { echo "FAIL: $*" >&2; exit 1; }

manifest=$build/install_manifest.txt
[ -s "$manifest" ] || fail "no install manifest"
while read -r file; do
    case $file in "$prefix"/*) ;; *) fail "installed outside the prefix: $file" ;; esac
done <"$manifest"

for file in bin/halvane-batch share/halvane/setups/routing.hvn share/halvane/tsplib/kroA100.tsp \
            share/halvane/tsplib/optima.csv share/halvane/cvrplib/X-n101-k25.vrp; do
    [ -f "$prefix/$file" ] || fail "missing $file"
done
if grep -q '^HALVANE_BUILD_GUI:BOOL=ON' "$build/CMakeCache.txt"; then
    [ -x "$prefix/bin/halvane" ] || fail "missing bin/halvane"
    desktop=$prefix/share/applications/halvane.desktop
    [ -f "$desktop" ] || fail "missing the desktop entry"
    grep -qx 'Exec=halvane %f' "$desktop" || fail "the desktop entry does not run halvane"
    grep -qx 'Icon=halvane' "$desktop" || fail "the desktop entry names no icon"
    [ -f "$prefix/share/pixmaps/halvane.xpm" ] || fail "missing the icon"
fi
if grep -q '^HALVANE_PYTHON:BOOL=ON' "$build/CMakeCache.txt"; then
    module=$(find "$prefix" -name 'halvane*.so' | head -n 1)
    [ -n "$module" ] || fail "missing the Python module"
fi

# The installed runner, away from the tree, on the installed preset and instance.
cd "$work"
"$prefix/bin/halvane-batch" --setup "$prefix/share/halvane/setups/routing.hvn" \
    --import "$prefix/share/halvane/tsplib/berlin52.tsp" --generations 2 >out.txt
grep -q '^Cities: 52 Trucks: 1 Best Pop: 1$' out.txt || fail "the installed runner: $(cat out.txt)"
echo "install ok"
