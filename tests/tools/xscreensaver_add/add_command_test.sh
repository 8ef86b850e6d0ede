#!/usr/bin/env bash
# benthorix-xscreensaver-add on real files: a fresh HOME gets a ~/.xscreensaver made from the
# defaults, an existing file gains exactly one line, a second run changes nothing, --remove
# takes the line out again, and the file's link and permissions stay as they were.
set -euo pipefail

ADD=$1
HACK=$(cd "$(dirname "$ADD")" && pwd)/benthorix  # in a build folder the hack lies beside the command
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# run_add HOME [ARGUMENTS...]: runs the command for that home; OUT holds what it said.
run_add() {
  local home=$1
  shift
  OUT=$(HOME=$home "$ADD" "$@") || fail "the command failed for $home: $OUT"
}

# added_lines OLD NEW: the lines NEW has that OLD has not; fails if NEW lost or changed any.
added_lines() {
  local changes
  changes=$(diff "$1" "$2" || true)  # diff fails when the files differ, as they should
  grep -q '^<' <<<"$changes" && fail "$2 lost or changed lines of $1"
  grep '^>' <<<"$changes" | sed 's/^> //'
}

DEFAULTS=$WORK/XScreenSaver
cat >"$DEFAULTS" <<'DEFAULTS_END'
! The system's defaults
*timeout:		0:10:00
*programs:								      \
				maze --root				    \n\
- GL: 				superquadrics --root			    \n\
				xlyap --root				    \n
*hacks.maze.name:	Maze
DEFAULTS_END
ENTRY_PATTERN="^  GL:[[:space:]]*$HACK --root[[:space:]]*\\\\n\\\\\$"

# A fresh home: the file is made from the defaults' list, Benthorix first in it.
mkdir "$WORK/fresh"
run_add "$WORK/fresh" --defaults "$DEFAULTS"
FILE=$WORK/fresh/.xscreensaver
grep -q "Created $FILE from $DEFAULTS" <<<"$OUT" || fail "it did not say it created the file: $OUT"
grep -q "$ENTRY_PATTERN" "$FILE" || fail "no entry in the new file: $(cat "$FILE")"
sed -n '/^\*programs:/,/xlyap/p' "$DEFAULTS" | sed 's/^\*programs:/programs:/' >"$WORK/list"
[ "$(grep -v benthorix "$FILE" | sed -n '/^programs:/,$p')" = "$(cat "$WORK/list")" ] ||
  fail "the new file's list is not the defaults' list: $(cat "$FILE")"
grep -q "timeout\|hacks\.maze" "$FILE" && fail "the new file took more than the list"

# The second run: not one byte changes, and it says so.
cp "$FILE" "$WORK/before"
run_add "$WORK/fresh" --defaults "$DEFAULTS"
cmp -s "$FILE" "$WORK/before" || fail "the second run changed the file"
grep -q "already in the list .*nothing changed" <<<"$OUT" || fail "the second run said: $OUT"

# A file of the user's, kept behind a link with private permissions: one line more, the same
# link, the same permissions.
mkdir -p "$WORK/home/dotfiles"
cat >"$WORK/home/dotfiles/xscreensaver" <<'USER_END'
# XScreenSaver Preferences File
timeout:	0:05:00
mode:		one
selected:	2
programs:								      \
				maze --root				    \n\
  GL: 				sproingies --root			    \n\
- GL: 				"Fancy" superquadrics --root --wander	    \n

pointerHysteresis:	10
USER_END
printf 'no newline at the end' >>"$WORK/home/dotfiles/xscreensaver"
chmod 600 "$WORK/home/dotfiles/xscreensaver"
ln -s dotfiles/xscreensaver "$WORK/home/.xscreensaver"
cp "$WORK/home/dotfiles/xscreensaver" "$WORK/user-before"
run_add "$WORK/home"
grep -q "Added Benthorix to the list of hacks in $WORK/home/.xscreensaver" <<<"$OUT" ||
  fail "it did not say what it added: $OUT"
[ -L "$WORK/home/.xscreensaver" ] || fail "the link was replaced by a file"
[ "$(stat -c %a "$WORK/home/dotfiles/xscreensaver")" = 600 ] || fail "the permissions changed"
added=$(added_lines "$WORK/user-before" "$WORK/home/dotfiles/xscreensaver")
grep -q "$ENTRY_PATTERN" <<<"$added" && [ "$(wc -l <<<"$added")" = 1 ] ||
  fail "the user's file gained more or other than the entry: $added"
cp "$WORK/home/dotfiles/xscreensaver" "$WORK/user-after"
run_add "$WORK/home"
cmp -s "$WORK/home/dotfiles/xscreensaver" "$WORK/user-after" || fail "a second run changed it"

# --remove gives the user's file back as it was before, byte for byte, behind the same link and
# with the same permissions; a second --remove changes nothing and says so.
run_add "$WORK/home" --remove
grep -q "Removed Benthorix from the list of hacks in $WORK/home/.xscreensaver" <<<"$OUT" ||
  fail "--remove did not say what it removed: $OUT"
cmp -s "$WORK/home/dotfiles/xscreensaver" "$WORK/user-before" ||
  fail "--remove did not give the file back as it was: $(diff "$WORK/user-before" "$WORK/home/dotfiles/xscreensaver")"
[ -L "$WORK/home/.xscreensaver" ] || fail "--remove replaced the link by a file"
[ "$(stat -c %a "$WORK/home/dotfiles/xscreensaver")" = 600 ] || fail "--remove changed the permissions"
run_add "$WORK/home" --remove
grep -q "not in a list of hacks.*nothing changed" <<<"$OUT" || fail "a second --remove said: $OUT"
cmp -s "$WORK/home/dotfiles/xscreensaver" "$WORK/user-before" || fail "a second --remove changed it"
mkdir "$WORK/nofile"
run_add "$WORK/nofile" --remove
[ ! -e "$WORK/nofile/.xscreensaver" ] || fail "--remove made a ~/.xscreensaver"

# A file without a list gets the defaults' list at its end.
mkdir "$WORK/nolist"
printf 'timeout:\t0:05:00\n' >"$WORK/nolist/.xscreensaver"
run_add "$WORK/nolist" --defaults "$DEFAULTS"
[ "$(head -n1 "$WORK/nolist/.xscreensaver")" = "$(printf 'timeout:\t0:05:00')" ] &&
  grep -q "$ENTRY_PATTERN" "$WORK/nolist/.xscreensaver" &&
  grep -q "xlyap --root" "$WORK/nolist/.xscreensaver" || fail "no list was added to the end"

# Bad input says so.
if OUT=$(HOME=$WORK/fresh "$ADD" --frobnicate 2>&1); then fail "an unknown argument passed"; fi
grep -q "unknown argument '--frobnicate'" <<<"$OUT" || fail "the refusal said: $OUT"
echo "benthorix-xscreensaver-add: ok"
