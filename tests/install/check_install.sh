#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR (or unpacks the Debian package into a scratch root),
# flies mission 1 with the test pilot from there (no source tree in reach: another folder, another
# PATH, the build tree hidden), and validates the menu entry, the metadata, the icons and the
# manual page.
# Usage: check_install.sh BUILD_DIR|PACKAGE.deb SOURCE_DIR
set -euo pipefail
source=$(cd "$2" && pwd)
app_id=example.skyrend.Skyrend
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_install: $*" >&2; exit 1; }

usr="$work/root/usr"
if [[ "$1" == *.deb ]]; then
  dpkg-deb -x "$1" "$work/root" || fail "$1 does not unpack"
  # Debian's games go to /usr/games (Policy 11.11); the licence and the changelog to its doc folder.
  bindir=games
  for f in share/doc/skyrend/copyright share/doc/skyrend/changelog.gz; do
    [ -f "$usr/$f" ] || fail "not in the package: /usr/$f"
  done
  [ -e "$usr/bin" ] && fail "the package has a /usr/bin"
else
  build=$(cd "$1" && pwd)
  DESTDIR="$work/root" cmake --install "$build" --prefix /usr --strip >"$work/install.log" ||
    { cat "$work/install.log"; fail "cmake --install failed"; }
  bindir=bin
fi
for f in $bindir/skyrend share/skyrend/appconfig.txt share/skyrend/scenes/Boot.json \
         share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
         share/icons/hicolor/64x64/apps/$app_id.png share/icons/hicolor/256x256/apps/$app_id.png \
         share/man/man6/skyrend.6.gz; do
  [ -f "$usr/$f" ] || fail "not installed: /usr/$f"
done
[ -e "$usr/share/skyrend/README.md" ] && fail "the asset folder's README.md is installed"

# The installed program, run from an empty folder with a PATH that holds only it and the system.
mkdir -p "$work/run" "$work/home"
cd "$work/run"
out=$(env -i PATH="$usr/$bindir:/usr/bin:/bin" HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} \
        skyrend --headless --mission 1 --autopilot --verbose 2>&1) || { echo "$out" | tail -20; fail "the installed program failed"; }
grep -qx "\[debug\] assets: $usr/share/skyrend" <<<"$out" || { echo "$out" | grep -m3 "assets" ; fail "the installed program did not use its own assets ($usr/share/skyrend)"; }
grep -q "^result: VICTORY mission=1 " <<<"$out" || { echo "$out" | tail -20; fail "the test pilot did not win mission 1 with the installed program"; }
echo "installed program: $(grep '^result:' <<<"$out")"
# The default data folder is SDL's preference path.
[ -d "$work/home/data/Skyrend" ] || fail "no data folder at \$XDG_DATA_HOME/Skyrend"

# A copy of the installed program with nothing of the tree beside it says what it looked for.
mkdir -p "$work/alone"
cp "$usr/$bindir/skyrend" "$work/alone/"
configured=$("$usr/$bindir/skyrend" --help | sed -n 's/.* beside the program, then \(.*\))$/\1/p')
if [ -f "$configured/appconfig.txt" ]; then
  echo "check_install: not checking a program without assets: $configured holds an installed copy"
else
  if err=$("$work/alone/skyrend" --headless --frames 1 2>&1); then fail "a program without assets started"; fi
  grep -qF "no asset folder found (looked for appconfig.txt in $work/alone/assets, $work/share/skyrend, $configured)" <<<"$err" \
    || fail "unclear error without assets: $err"
fi

# The icons are the generator's, in every size it makes.
python3 "$source/tools/gen_icon.py" --check || fail "dist/icons differ from tools/gen_icon.py (rerun it)"
for size in 16 24 32 48 64 128 256; do
  [ -f "$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" ] || fail "no ${size}px icon installed"
done

# The manual names every option --help lists.
man_text=$(zcat "$usr/share/man/man6/skyrend.6.gz")
for opt in $("$usr/$bindir/skyrend" --help | grep -o -- '--[a-z-]*' | sort -u); do
  grep -qF -- "${opt//-/\\-}" <<<"$man_text" || fail "the manual page does not describe $opt"
done
if command -v groff >/dev/null; then
  warnings=$(zcat "$usr/share/man/man6/skyrend.6.gz" | groff -man -Tutf8 -ww -z 2>&1) || true
  [ -z "$warnings" ] || fail "the manual page has groff warnings: $warnings"
fi

# The release in the metadata and the manual are the program's version.
version=$("$usr/$bindir/skyrend" --version | awk '{print $2}')
grep -q "<release version=\"$version\"" "$usr/share/metainfo/$app_id.metainfo.xml" \
  || fail "the metainfo has no release entry for version $version"
grep -q "^\.TH SKYREND 6 .* \"Skyrend $version\"" <<<"$man_text" || fail "the manual page is not for version $version"
if [[ "$1" == *.deb ]]; then
  package_version=$(dpkg-deb -f "$1" Version)
  [ "$package_version" = "$version" ] || fail "the package is version $package_version (debian/changelog), the program $version"
fi

desktop-file-validate "$usr/share/applications/$app_id.desktop" || fail "desktop-file-validate failed"
appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate failed"
echo "check_install: ok"
