#!/usr/bin/env bash
# Builds the Debian package from the build with cpack, as scripts/package.sh
# does, and checks it: its files and dependencies (dpkg-deb), kvplus carried
# unstripped with its package, and, where the tools are there, lintian,
# appstreamcli and desktop-file-validate on what it holds.
# Usage: deb_test.sh BUILD_DIR. Status 77 (skipped) without dpkg-dev.
set -uo pipefail
BUILD=$1
source "$(dirname "$0")/checks.sh"
for tool in cpack dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: package not built"; exit 77; }
done
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kv-deb-XXXXXX")
trap 'rm -rf "$tmp"' EXIT

if ! (cd "$BUILD" && timeout 600 cpack --config CPackConfig.cmake -B "$tmp/out") >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log" >&2
  echo "cpack failed" >&2
  exit 1
fi
debs=("$tmp"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "cpack made no single .deb: ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}
expect_eq "package file name" "$(basename "$deb")" \
  "korvell-plus_$(dpkg-deb -f "$deb" Version)_$(dpkg --print-architecture).deb"

# --- Control fields.
expect_eq "Package" "$(dpkg-deb -f "$deb" Package)" korvell-plus
depends=$(dpkg-deb -f "$deb" Depends)
depended=$(sed 's/([^)]*)//g; s/ //g' <<<"$depends" | tr ',' '\n')
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libqt6printsupport6 \
  libsodium23 libxlsxwriter4 libshp2 libgsf-1-114 fonts-liberation2; do
  grep -qxF -- "$lib" <<<"$depended" || fail "Depends lacks $lib: $depends"
done
# Lowest versions only, never one exact build.
case "$depends" in *"(="* | *"(<<"* | *"(<="*) fail "Depends pins versions: $depends" ;; esac
expect_contains "Maintainer" "$(dpkg-deb -f "$deb" Maintainer)" "@"

# --- Files: everything under /usr, in its place.
files=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for f in /usr/bin/kvplus /usr/bin/kvplus-cli /usr/lib/korvell-plus/VLXRUN30.RTS \
  /usr/lib/korvell-plus/kvplus-cli-qt /usr/share/applications/korvell-plus.desktop \
  /usr/share/mime/packages/korvell-plus.xml /usr/share/icons/hicolor/scalable/apps/korvell-plus.svg \
  /usr/share/metainfo/io.github.korvellplus.KorvellPlus.metainfo.xml /usr/share/man/man1/kvplus.1.gz \
  /usr/share/man/man1/kvplus-cli.1.gz /usr/share/bash-completion/completions/kvplus-cli \
  /usr/share/korvell-plus/help/contents.html /usr/share/doc/korvell-plus/copyright \
  /usr/share/doc/korvell-plus/changelog.gz; do
  grep -qx -- "$f" <<<"$files" || fail "the package lacks $f"
done
outside=$(grep -v '^/usr/' <<<"$files" | grep -vx '/')
[ -z "$outside" ] || fail "files outside /usr: $outside"
owners=$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u)
expect_eq "owner of every file" "$owners" "root/root"

dpkg-deb -x "$deb" "$tmp/root"
cmp -s "$BUILD/bin/kvplus" "$tmp/root/usr/bin/kvplus" || fail "the packaged kvplus differs from the built one"
expect_eq "menu entry" "$(grep '^Exec=' "$tmp/root/usr/share/applications/korvell-plus.desktop")" \
  "Exec=/usr/bin/kvplus %f"
for f in usr/bin/kvplus-cli usr/lib/korvell-plus/VLXRUN30.RTS usr/lib/korvell-plus/kvplus-cli-qt; do
  case "$(file -b "$tmp/root/$f")" in *", stripped"*) ;; *) fail "$f is not stripped" ;; esac
done

# --- Debian's and the desktop's own checks, where installed.
if command -v lintian >/dev/null; then
  out=$(timeout 300 lintian --fail-on error "$deb" 2>&1) ||
    fail "lintian: $out"
  errors=$(grep '^E:' <<<"$out")
  [ -z "$errors" ] || fail "lintian errors: $errors"
  echo "$out"
else
  echo "lintian is not installed: not run"
fi
if command -v appstreamcli >/dev/null; then
  out=$(appstreamcli validate --no-net "$tmp/root/usr/share/metainfo/"*.metainfo.xml 2>&1) ||
    fail "appstreamcli validate: $out"
else
  echo "appstreamcli is not installed: not run"
fi
if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$tmp/root/usr/share/applications/korvell-plus.desktop" 2>&1)
  [ $? -eq 0 ] && [ -z "$out" ] || fail "desktop-file-validate: $out"
else
  echo "desktop-file-validate is not installed: not run"
fi

finish
