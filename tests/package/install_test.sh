#!/usr/bin/env bash
# Builds the .deb from a built tree, unpacks it into a temporary root with dpkg -x and runs the
# installed game headless from an unrelated folder, with its save kept under XDG_DATA_HOME.
set -euo pipefail
build=$(cd "${1:?usage: install_test.sh BUILD_DIR}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "install_test: $*" >&2; exit 1; }

# The package as shipped but for two slow steps that change none of its files: CPack's
# dependency scan, which runs `file` on each of the ~500 packed files to find the executable
# (dpkg-shlibdeps is asked about it directly below), and the compression.
(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pack" \
  -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF -D CPACK_DEBIAN_COMPRESSION_TYPE=none \
  >"$tmp/cpack.log" 2>&1) ||
  { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
debs=("$tmp"/pack/*.deb)
[[ -f ${debs[0]} ]] || fail "cpack made no .deb"
# Read the whole header first: grep -q quitting early would break dpkg-deb's pipe.
info=$(dpkg-deb --field "${debs[0]}" Package)
[[ $info == bowrider ]] || fail "not the bowrider package: '$info'"

root=$tmp/root
dpkg -x "${debs[0]}" "$root"
share=$root/usr/share
for f in usr/bin/bowrider usr/share/bowrider/data/services.json \
  usr/share/applications/bowrider.desktop usr/share/icons/hicolor/256x256/apps/bowrider.png; do
  [[ -f $root/$f ]] || fail "the package lacks /$f"
done
[[ -d $share/bowrider/assets/Sprites ]] || fail "the package lacks the generated sprites"
[[ -z $(find "$share/bowrider/assets" -name '.*.stamp') ]] || fail "build stamps packed"
icon=$share/icons/hicolor/256x256/apps/bowrider.png
[[ $(head -c 4 "$icon" | od -An -tx1 | tr -d ' \n') == 89504e47 ]] || fail "the icon is not a PNG"
[[ $(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n') == 0000010000000100 ]] || fail "the icon is not 256x256"

# Every library the game links comes from a package, so the real package can depend on it.
mkdir -p "$tmp/shlibs/debian"
: >"$tmp/shlibs/debian/control"
deps=$(cd "$tmp/shlibs" && dpkg-shlibdeps --ignore-missing-info -O "$root/usr/bin/bowrider" \
  2>"$tmp/shlibdeps.log") || { cat "$tmp/shlibdeps.log" >&2; fail "dpkg-shlibdeps failed"; }
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libbox2d2 \
  libsqlite3-0 libcurl4; do
  [[ $deps == *"$lib "* ]] || fail "the game's dependencies lack $lib: $deps"
done

# No environment hints: the installed binary must find its own files.
mkdir -p "$tmp/elsewhere" "$tmp/home" "$tmp/xdg"
cd "$tmp/elsewhere"
status=0
env -u BOWRIDER_DATA -u BOWRIDER_ASSETS HOME="$tmp/home" XDG_DATA_HOME="$tmp/xdg" \
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$root/usr/bin/bowrider" --headless --seconds 2 >"$tmp/out.log" 2>"$tmp/err.log" || status=$?
if [[ $status -ne 0 ]]; then
  cat "$tmp/out.log" "$tmp/err.log" >&2
  fail "the installed game exited with $status"
fi
grep -qx "screen: Menu" "$tmp/out.log" || { cat "$tmp/out.log" >&2; fail "no 'screen: Menu' line"; }
grep -q "RESOURCE: data from $share/bowrider/data, assets from $share/bowrider/assets" \
  "$tmp/err.log" || { cat "$tmp/err.log" >&2; fail "the game did not use its installed files"; }
if grep -q "RESOURCE: .*not found\|IMAGE\|no font" "$tmp/err.log"; then
  cat "$tmp/err.log" >&2
  fail "the installed game missed some of its files"
fi
[[ -f $tmp/xdg/bowrider/save.db ]] || fail "no save under XDG_DATA_HOME/bowrider"
echo "install_test: ok"
