#!/usr/bin/env bash
# Builds the Debian package from an existing build folder and checks it as a
# user would meet it: the control fields, the files it installs, that nothing
# in it points back into the build, that the desktop entry and the AppStream
# data validate, and that the installed program, unpacked into a clean folder
# tree, runs a batch job against a small installation and writes its picture.
#
#   scripts/test-package.sh [BUILD_FOLDER] [--lintian]
#
# --lintian also runs lintian on the package (needs the lintian package) and
# fails on its errors; warnings are printed.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=build
lintian=no
for arg in "$@"; do
  case "$arg" in
    --lintian) lintian=yes ;;
    -*) echo "test-package.sh: unknown option $arg" >&2; exit 2 ;;
    *) build=$arg ;;
  esac
done
build=$(cd "$build" && pwd)
app_id=dk.brondaviks.Kurvato

fail() { echo "FAIL: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || fail "$1 is missing (package $2)"; }
need dpkg-deb dpkg
need dpkg-shlibdeps dpkg-dev
need desktop-file-validate desktop-file-utils
need appstreamcli appstream

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"

# The program and the manual page are all the package needs built; both are
# up to date after a full build, so this costs nothing there.
cmake --build "$build" --target kurvato kurvato_docs >/dev/null

work="$build/package-check"
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/out" >cpack.log 2>&1) \
  || { cat "$work/cpack.log" >&2; fail "cpack"; }
arch=$(dpkg --print-architecture)
deb="$work/out/kurvato_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $deb"
echo "package: $deb"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kurvato ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), not $version"
[ "$(field Section)" = science ] || fail "Section is $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
echo "Depends: $depends"
# The package names in Depends, alternatives included, without versions.
depends_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/:.*//; s/[[:space:]]//g')
has_dependency() { grep -qxF "$1" <<<"$depends_names"; }
for p in fonts-liberation qt6-translations-l10n; do
  has_dependency "$p" || fail "Depends lacks $p"
done
# The Qt platform plugins the program asks for come from packages Depends
# names: xcb (X11, XWayland) and wayland (a Wayland session without X).
for plugin in libqxcb.so libqwayland-generic.so; do
  owner=$(dpkg -S "*/qt6/plugins/platforms/$plugin" 2>/dev/null | head -n1 | cut -d: -f1)
  [ -n "$owner" ] || fail "no installed package holds the Qt platform plugin $plugin (scripts/install-deps.sh installs it)"
  has_dependency "$owner" || fail "Depends lacks $owner, which holds the Qt platform plugin $plugin"
done
# Information pages open through xdg-open.
grep -qw xdg-utils <<<"$(field Recommends)" || fail "Recommends lacks xdg-utils"

# Unpack into a clean tree.
tree="$work/root"
dpkg-deb -x "$deb" "$tree"
program="$tree/usr/bin/kurvato"
for f in \
  usr/bin/kurvato \
  usr/share/applications/$app_id.desktop \
  usr/share/metainfo/$app_id.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/$app_id.svg \
  usr/share/icons/hicolor/16x16/apps/$app_id.png \
  usr/share/icons/hicolor/48x48/apps/$app_id.png \
  usr/share/icons/hicolor/256x256/apps/$app_id.png \
  usr/share/man/man1/kurvato.1.gz \
  usr/share/doc/kurvato/README.md \
  usr/share/doc/kurvato/copyright \
  usr/share/doc/kurvato/changelog.gz; do
  [ -f "$tree/$f" ] || fail "the package lacks /$f"
done
unexpected=$(cd "$tree" && find . -type f | grep -v -E \
  '^\./usr/(bin/kurvato|share/(applications|metainfo|icons/hicolor|man/man1|doc/kurvato)/)' || true)
[ -z "$unexpected" ] || fail "the package holds unexpected files: $unexpected"

# Every library the program links comes from a package the Depends field names.
owner_of() {
  local path=$1 real candidate owner
  real=$(readlink -f "$path")
  for candidate in "$path" "/usr$path" "$real" "$(dirname "$path")/$(basename "$real")"; do
    owner=$(dpkg -S "$candidate" 2>/dev/null | head -n1 | cut -d: -f1) && [ -n "$owner" ] \
      && { echo "$owner"; return; }
  done
}
linked=$(ldd "$program")
for lib in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  # The dynamic loader is named by its own path, with no arrow.
  path=$(awk -v l="$lib" '$1 == l && $2 == "=>" { print $3; exit }
    $2 != "=>" && substr($1, length($1) - length(l)) == "/" l { print $1; exit }' <<<"$linked")
  [ -n "$path" ] && [ -f "$path" ] || fail "$lib, linked by the program, is not installed here"
  owner=$(owner_of "$path")
  [ -n "$owner" ] || fail "no package owns $path"
  has_dependency "$owner" || fail "Depends lacks $owner (for $lib)"
done

# Nothing installed may lead back into the build or the source folder.
if readelf -d "$program" | grep -q -E '\((RPATH|RUNPATH)\)'; then
  fail "the program carries a library search path: $(readelf -d "$program" | grep -E 'RPATH|RUNPATH')"
fi
for dir in "$build" "$root"; do
  if grep -r -l -a -F "$dir" "$tree" >/dev/null; then
    fail "installed files name $dir: $(grep -r -l -a -F "$dir" "$tree" | tr '\n' ' ')"
  fi
done
if zcat "$tree/usr/share/man/man1/kurvato.1.gz" | grep -q '@'; then
  fail "the manual page holds an unfilled @...@ placeholder"
fi

# Desktop entry and AppStream data; the metainfo lists this version.
desktop-file-validate "$tree/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net --explain "$tree/usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" \
  || { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
grep -q "<release version=\"$version\"" "$tree/usr/share/metainfo/$app_id.metainfo.xml" \
  || fail "the metainfo file has no release entry for $version"
zcat "$tree/usr/share/doc/kurvato/changelog.gz" | head -n1 | grep -q -F "kurvato ($version)" \
  || fail "the changelog's latest entry is not $version"

# The declared dependencies are installable here (a simulated install).
if command -v apt-get >/dev/null; then
  apt-get install -s -qq "$deb" >"$work/apt.log" 2>&1 \
    || { cat "$work/apt.log" >&2; fail "the package's dependencies cannot be installed"; }
fi

if [ "$lintian" = yes ]; then
  need lintian lintian
  lintian --info "$deb" | tee "$work/lintian.log" || true
  if grep -q '^E:' "$work/lintian.log"; then fail "lintian reports errors"; fi
fi

# The installed program, without the build's environment and with no display.
run() { env -i PATH=/usr/bin:/bin HOME="$work" LC_ALL=C.UTF-8 "$program" "$@"; }
out=$(run --version)
[ "$out" = "kurvato $version" ] || fail "--version printed '$out'"
echo "installed program: $out"

if ! run --help 2>/dev/null | grep -q AUTORUN; then
  echo "this build has no batch run yet: checked --version only"
  exit 0
fi

# A small installation: the system file names its data folder relative to the
# working folder, one station with one month of rows, and a job.
site="$work/site"
mkdir -p "$site/anlaeg/Data2013"
printf 'anlaeg\\DATA2013\\\r\n\r\n\r\n\r\n\r\n\r\n\r\n' >"$site/PROVE.bib"
{
  printf 'PS1\r\n5.5300N\r\n12.1500E\r\n'
  printf 'Flow:C_3\r\nm3/h\r\n100\r\n0\r\n0\r\n'
} >"$site/anlaeg/Pumpestation.cfg"
for i in 0 1 2 3 4 5; do
  flow=$((20 + 7 * i))
  printf '    %4d 05-03 14:%02d:00%7s%7s%7s%7s%7s%7s 0000000%d\r\n' \
    $((100 + i)) $((10 * i)) "$flow.50" "" "" "" "" "" $((i % 2))
done >"$site/anlaeg/Data2013/PS11303m.dat"
printf 'PROVE\r\ngraf\\\r\nProve\r\nAUTO\r\n3,0,100 ; one hour\r\nPS1,A1,\r\n' >"$site/job.run"

status=0
(cd "$site" && env -i PATH=/usr/bin:/bin HOME="$work" LC_ALL=C.UTF-8 \
  "$program" AUTORUN job) >"$work/batch.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work/batch.log" >&2; fail "the batch run ended with status $status"; }
picture="$site/graf/prove.jpg"
[ -f "$picture" ] || { cat "$work/batch.log" >&2; fail "the batch run wrote no $picture"; }
bytes=$(od -An -tx1 -v "$picture" | tr -d ' \n')
[ "${bytes:0:6}" = ffd8ff ] || fail "$picture is no JPEG file"
# Baseline frame header: 8 bits, height 430 (01ae), width 573 (023d).
[[ "$bytes" == *ffc000110801ae023d* ]] || fail "$picture is not a 573 x 430 baseline JPEG"
echo "batch run from the installed program wrote $(stat -c %s "$picture") bytes to graf/prove.jpg"
