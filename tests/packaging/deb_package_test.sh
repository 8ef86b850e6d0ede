#!/usr/bin/env bash
# `cpack -G DEB` makes benthorix_<version>_amd64.deb holding the install tree under /usr, with
# dependencies found by dpkg-shlibdeps, XScreenSaver suggested and xdg-utils recommended, and
# lintian has nothing to say about it. The build's one project address (BENTHORIX_HOMEPAGE, the
# second argument) is the package's Homepage and reaches the copyright file's Source, the manual
# page and the dialog's credit link in the program.
set -euo pipefail

BUILD=$1
HOMEPAGE=$2
EXPECTED=$(dirname "$0")/install_tree.txt
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$BUILD" && cpack -G DEB -B "$WORK") >"$WORK/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$WORK/cpack.log")"
shopt -s nullglob
packages=("$WORK"/benthorix_*_amd64.deb)
[ ${#packages[@]} = 1 ] || fail "no benthorix_<version>_amd64.deb among: $(ls "$WORK")"
deb=${packages[0]}

# Files and links only, as "path" or "path -> target" under /usr.
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {
    path = $6; sub(/^\.\/usr\//, "", path)
    if (NF == 8) print path " -> " $8; else print path }' | sort >"$WORK/contents"
diff "$WORK/contents" <(sort "$EXPECTED") || fail "the package's tree differs (< package)"

depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libfltk1.3 libx11-6 libwayland-client0 libwayland-egl1 libegl1; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb --field "$deb" Suggests)" = xscreensaver ] || fail "xscreensaver is not suggested"
[ "$(dpkg-deb --field "$deb" Recommends)" = xdg-utils ] || fail "xdg-utils is not recommended"
[ -n "$(dpkg-deb --field "$deb" Description | sed -n 2p)" ] || fail "no long description"

[ "$(dpkg-deb --field "$deb" Homepage)" = "$HOMEPAGE" ] ||
  fail "the Homepage field is '$(dpkg-deb --field "$deb" Homepage)', not $HOMEPAGE"
dpkg-deb --extract "$deb" "$WORK/tree"
zcat "$WORK/tree/usr/share/man/man6/benthorix.6.gz" | grep -qF "$HOMEPAGE" ||
  fail "the manual page does not give $HOMEPAGE"
grep -qF "$HOMEPAGE" "$WORK/tree/usr/bin/benthorix" || fail "the dialog's link is not $HOMEPAGE"
grep -qxF "Source: $HOMEPAGE" "$WORK/tree/usr/share/doc/benthorix/copyright" ||
  fail "the copyright file's Source is not $HOMEPAGE"
grep -qx 'License: Expat' "$WORK/tree/usr/share/doc/benthorix/copyright" ||
  fail "the package's copyright file does not say 'License: Expat'"

# Not one remark from lintian, even informational (-I: the hardening flags, sections left
# unstripped), pedantic and experimental ones: hardened, stripped, and documented as Debian
# wants. It grumbles about running as root on standard error; only what it finds counts.
lintian -I -E --pedantic --info --fail-on error,warning,info,pedantic "$deb" \
  >"$WORK/lintian.log" 2>/dev/null || fail "lintian failed: $(cat "$WORK/lintian.log")"
[ ! -s "$WORK/lintian.log" ] || fail "lintian had remarks: $(cat "$WORK/lintian.log")"
echo "deb package: ok"
