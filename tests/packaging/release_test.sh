#!/usr/bin/env bash
# scripts/release, run twice from the same commit, each time building in a fresh folder of its
# own: both runs give the same five files byte for byte, SHA256SUMS names every other file once,
# in order, in sha256sum's own format and with the right sums, and the time stamps inside the
# archives are the commit's, whenever the release was made.
#   release_test.sh <source tree> <jobs>
set -euo pipefail

SOURCE=$1
JOBS=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
# A source tree from a tarball has no commit to make a release of.
git -C "$SOURCE" rev-parse --verify HEAD >/dev/null 2>&1 || { echo "not a git checkout"; exit 77; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Each run releases whatever HEAD is then: a commit made in this checkout between the two runs
# would give two releases of two commits, which is no fault of the release.
head=$(git -C "$SOURCE" rev-parse HEAD)
for run in first second; do
  "$SOURCE/scripts/release" --jobs "$JOBS" --out "$WORK/$run" >"$WORK/$run.log" 2>&1 ||
    fail "the $run release failed: $(tail -30 "$WORK/$run.log")"
done
[ "$(git -C "$SOURCE" rev-parse HEAD)" = "$head" ] ||
  fail "HEAD moved from $head while the test ran; run it again on a checkout that stands still"

version=$(git -C "$SOURCE" show HEAD:CMakeLists.txt |
  sed -n 's/^project(Benthorix VERSION \([0-9][0-9.]*\).*/\1/p')
expected="Benthorix-$version-x64-scr.zip
Benthorix-$version-x64.msi
SHA256SUMS
benthorix-$version.tar.gz
benthorix_${version}_amd64.deb"
[ "$(ls "$WORK/first")" = "$expected" ] || fail "the release holds: $(ls "$WORK/first")"
for file in $expected; do
  cmp "$WORK/first/$file" "$WORK/second/$file" ||
    fail "$file differs between two releases of the same commit"
done

cd "$WORK/first"
grep -Evq '^[0-9a-f]{64}  [A-Za-z0-9._-]+$' SHA256SUMS &&
  fail "SHA256SUMS has a line not in sha256sum's format: $(cat SHA256SUMS)"
[ "$(cut -c67- SHA256SUMS)" = "$(ls | grep -vx SHA256SUMS | LC_ALL=C sort)" ] ||
  fail "SHA256SUMS does not name each other file once, in order: $(cat SHA256SUMS)"
sha256sum --check --strict --quiet SHA256SUMS || fail "a sum in SHA256SUMS is wrong"

# What makes the bytes the same: the commit's time everywhere, not the time of the run.
stamp=$(TZ=UTC date -d "@$(git -C "$SOURCE" show -s --format=%ct HEAD)" '+%Y-%m-%d %H:%M:%S')
TZ=UTC tar --list --verbose --full-time --gzip --file "benthorix-$version.tar.gz" |
  awk -v stamp="$stamp" '$4 " " $5 != stamp { print; bad = 1 } END { exit bad }' >"$WORK/late" ||
  fail "source files not of the commit's time $stamp: $(head -3 "$WORK/late")"
zip_times=$(TZ=UTC zipinfo -T "Benthorix-$version-x64-scr.zip" | awk '$3 == "unx" { print $7 " " $8 }')
[ "$(echo "$zip_times" | awk '{ print $2 }')" = "$(printf 'Benthorix.scr\nLICENSE.txt')" ] ||
  fail "the zip holds: $zip_times"
epoch=$(git -C "$SOURCE" show -s --format=%ct HEAD)
for time in $(echo "$zip_times" | awk '{ print $1 }'); do
  seconds=$(TZ=UTC date -d "${time:0:8} ${time:9:2}:${time:11:2}:${time:13:2}" +%s)
  # A zip keeps its times to two seconds, rounded up.
  [ $((seconds - epoch)) -ge 0 ] && [ $((seconds - epoch)) -le 2 ] ||
    fail "a zip member has the time $time, not the commit's $stamp"
done
echo "two releases of $(git -C "$SOURCE" rev-parse --short HEAD) are the same"
