#!/usr/bin/env bash
# Builds the Debian package from this build folder, checks what it holds, unpacks
# it into a temporary folder and plays a level headless from there with a
# temporary HOME: the program finds its assets and writes nothing outside HOME.
#   package_test.sh BUILD_FOLDER
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >/dev/null
deb=$(ls "$work"/out/sidestunt_*.deb)

fail() { echo "FAIL: $*" >&2; exit 1; }
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/games/sidestunt ./usr/share/games/sidestunt/build.json \
            ./usr/share/applications/sidestunt.desktop \
            ./usr/share/icons/hicolor/64x64/apps/sidestunt.png \
            ./usr/share/icons/hicolor/128x128/apps/sidestunt.png \
            ./usr/share/icons/hicolor/256x256/apps/sidestunt.png \
            ./usr/share/metainfo/io.github.sidestunt.SideStunt.metainfo.xml \
            ./usr/share/man/man6/sidestunt.6; do
  grep -qx "$file" <<<"$contents" || fail "the package lacks $file"
done
depends=$(dpkg-deb -f "$deb" Depends)
grep -q "libsdl2-2.0-0" <<<"$depends" || fail "no dependency on SDL's runtime: $depends"
if grep -q -- "-dev" <<<"$depends"; then fail "a -dev package among the dependencies: $depends"; fi

root="$work/root"
dpkg -x "$deb" "$root"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/sidestunt.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain \
    "$root/usr/share/metainfo/io.github.sidestunt.SideStunt.metainfo.xml" >/dev/null ||
    fail "the metainfo does not validate"
fi

"$root/usr/games/sidestunt" --version | grep -q "^sidestunt [0-9]" || fail "--version"

home="$work/home"
mkdir -p "$home" "$work/cwd"
before=$(cd "$work" && find root out | sort)
summary=$(cd "$work/cwd" && env -i PATH=/usr/bin:/bin HOME="$home" ALSOFT_DRIVERS=null \
  ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS} \
  ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS} \
  "$root/usr/games/sidestunt" --headless --scene desert01 --autopilot --frames 90 2>"$work/err") ||
  { cat "$work/err" >&2; fail "the unpacked program did not run"; }
grep -q '"scene":"desert01"' <<<"$summary" || fail "unexpected summary: $summary"
[ -f "$home/.local/share/sidestunt/settings.db" ] || fail "no saved progress under HOME"
after=$(cd "$work" && find root out | sort)
[ "$before" = "$after" ] || fail "the run wrote into the unpacked package"
[ -z "$(ls -A "$work/cwd")" ] || fail "the run wrote into its working folder"
echo "package ok: $deb"
