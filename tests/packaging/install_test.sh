#!/usr/bin/env bash
# `cmake --install` under another prefix, and staged with DESTDIR, gives the tree in
# install_tree.txt; the installed hack runs through XScreenSaver's link, and the installed
# benthorix-xscreensaver-add names that hack by its path; the README lists every installed file
# and the manual every environment variable the programs read.
set -euo pipefail

BUILD=$1
EXPECTED=$(dirname "$0")/install_tree.txt
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# tree FOLDER: its files and links, one a line, relative to FOLDER, links with their targets.
tree() {
  (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n' | sort | while read -r path; do
    if [ -L "$path" ]; then echo "$path -> $(readlink "$path")"; else echo "$path"; fi
  done)
}

cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" ||
  fail "cmake --install failed: $(cat "$WORK/install.log")"
diff <(tree "$WORK/prefix") "$EXPECTED" || fail "the installed tree differs (< installed, > expected)"

DESTDIR=$WORK/stage cmake --install "$BUILD" --prefix /opt/benthorix >"$WORK/stage.log" ||
  fail "the DESTDIR install failed: $(cat "$WORK/stage.log")"
[ "$(find "$WORK/stage" -mindepth 1 -maxdepth 1)" = "$WORK/stage/opt" ] ||
  fail "DESTDIR put files outside its prefix"
diff <(tree "$WORK/stage/opt/benthorix") "$EXPECTED" || fail "the staged tree differs"

HACK=$WORK/prefix/libexec/xscreensaver/benthorix
"$HACK" --help >"$WORK/usage" || fail "the hack does not run through its link"
grep -q "^Usage: benthorix" "$WORK/usage" || fail "the hack printed: $(cat "$WORK/usage")"

mkdir "$WORK/home"
printf '*programs: \\\n\tmaze --root \\n\n' >"$WORK/defaults"
HOME=$WORK/home "$WORK/prefix/bin/benthorix-xscreensaver-add" --defaults "$WORK/defaults" >/dev/null
grep -q "^  GL:[[:space:]]*$HACK --root" "$WORK/home/.xscreensaver" ||
  fail "the list does not name the installed hack: $(cat "$WORK/home/.xscreensaver")"
# What a user reads about the installation: the README's table names every installed file, and
# the manual's ENVIRONMENT names every variable the programs read.
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
while read -r path _; do
  grep -qF "\`$path\`" "$SOURCE/README.md" || fail "the README's install table lacks $path"
done <"$EXPECTED"
environment=$(zcat "$WORK/prefix/share/man/man6/benthorix.6.gz" | sed -n '/^\.SH ENVIRONMENT/,/^\.SH /p')
variables=$(grep -rhoE 'getenv\("[A-Z_]+"\)|Variable = "[A-Z_]+"' "$SOURCE/src" "$SOURCE/tools" |
  grep -oE '"[A-Z_]+"' | tr -d '"' | sort -u)
[ -n "$variables" ] || fail "found no variable the programs read"
for variable in $variables; do
  grep -qE "^\.BR? .*\b$variable\b" <<<"$environment" || fail "the manual's ENVIRONMENT lacks $variable"
done
echo "install: ok"
