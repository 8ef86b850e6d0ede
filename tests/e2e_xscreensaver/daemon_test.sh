#!/usr/bin/env bash
# Benthorix under the real XScreenSaver daemon: installed with `cmake --install`, put in the
# list of a throwaway user by the installed benthorix-xscreensaver-add, started by
# `xscreensaver-command -activate` (its frames appear on screen and change) and ended by
# `-deactivate` (no benthorix process stays behind), with its Frame rate slider moved (--delay).
# The settings saved by Benthorix's own dialog play no part.
#
# XScreenSaver will not start hacks as root, so the daemon and its commands run as the user
# nobody (uid 65534) with an empty environment; the files they read are made readable to it.
# Arguments: the build folder and the x11_probe helper.
set -euo pipefail

BUILD=$1
PROBE=$2
USER_ID=65534
WORK=$(mktemp -d)
chmod 755 "$WORK"
PREFIX=$WORK/prefix
INSTALLED=$PREFIX/bin/benthorix
STARTED=()
PROGRAM_NAME=xscreensaver
source "$(dirname "$0")/../e2e_common/x_session.sh"

# The processes that descend from PID, children first.
descendants() {
  local child
  for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
    descendants "$child"
    echo "$child"
  done
}

# Ids of the running processes of the installed benthorix, found by the prefix in their
# command line (so that another run of this test is not mistaken for ours). One that has ended
# but is not yet reaped does not count: XScreenSaver's graphics process may leave before its
# hack, which then waits for the system's first process to collect it.
benthorix_pids() {
  ps -u $USER_ID -o pid=,stat=,args= |
    awk -v prefix="$PREFIX/" 'index($0, prefix) && $2 !~ /^Z/ && /benthorix/ { print $1 }'
}
benthorix_running() { [ -n "$(benthorix_pids)" ]; }
benthorix_gone() { [ -z "$(benthorix_pids)" ]; }

cleanup() {
  local pid all=()
  for pid in "${STARTED[@]}"; do all+=($(descendants "$pid") "$pid"); done
  for pid in "${all[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${STARTED[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

# as_user COMMAND...: runs COMMAND as the throwaway user, with nothing of our environment.
as_user() {
  setpriv --reuid=$USER_ID --regid=$USER_ID --clear-groups \
    env -i HOME="$USER_HOME" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" "$@"
}

# set_option NAME VALUE: sets NAME in ~/.xscreensaver, replacing its line or adding one.
set_option() {
  local file=$USER_HOME/.xscreensaver
  if grep -q "^$1:" "$file"; then
    sed -i "s/^$1:.*/$1:\t\t$2/" "$file"
  else
    printf '%s:\t\t%s\n' "$1" "$2" >>"$file"
  fi
}

# The position of benthorix in the programs: list, counted from 0 as XScreenSaver counts (the
# hacks that are switched off included). Entries end with "\n" inside the continued value.
benthorix_index() {
  awk '
    /^programs:/ { listing = 1 }
    listing {
      line = $0
      sub(/^programs:/, "", line)
      continued = sub(/\\$/, "", line)
      value = value line
      if (!continued) exit
    }
    END {
      count = split(value, entries, /\\n/)
      index_ = 0
      for (i = 1; i <= count; ++i) {
        if (entries[i] ~ /^[ \t]*$/) continue
        if (entries[i] ~ /benthorix/) { print index_; exit }
        ++index_
      }
    }' "$USER_HOME/.xscreensaver"
}

# ---- The installed tree, a private X server, and a user with a fresh home.
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" ||
  fail "cmake --install failed: $(cat "$WORK/install.log")"
chmod -R a+rX "$PREFIX"

Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
STARTED+=("$!")
wait_for 15 test -s "$WORK/display" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=":$(head -n1 "$WORK/display")"

USER_HOME=$WORK/home
mkdir "$USER_HOME"
chown $USER_ID:$USER_ID "$USER_HOME"

# ---- The user's list, made by the installed command; then our hack and no fading, so that
# -activate starts it at once.
as_user "$PREFIX/bin/benthorix-xscreensaver-add" >"$WORK/add.log" 2>&1 ||
  fail "benthorix-xscreensaver-add failed: $(cat "$WORK/add.log")"
grep -q "$PREFIX/libexec/xscreensaver/benthorix --root" "$USER_HOME/.xscreensaver" ||
  fail "~/.xscreensaver does not name the installed hack"
# The Frame rate slider moved off its default, as xscreensaver-settings writes it into the line.
sed -i "s|$PREFIX/libexec/xscreensaver/benthorix --root|& --delay 50000|" "$USER_HOME/.xscreensaver"
grep -q "benthorix --root --delay 50000" "$USER_HOME/.xscreensaver" ||
  fail "could not set the frame rate in ~/.xscreensaver"
index=$(benthorix_index)
[ -n "$index" ] || fail "benthorix is not in the programs: list of ~/.xscreensaver"
set_option mode one
set_option selected "$index"
set_option fade False
set_option unfade False
set_option lock False

# Settings stored by Benthorix's own dialog do not reach the hack under XScreenSaver, whose
# command line is the whole truth (a setting its page leaves at the default is left out of it):
# a stored brightness that a run reading the file would stop at still draws, and the file
# stays as it was.
SETTINGS=$USER_HOME/.config/Quillmark/Benthorix.reg
mkdir -p "$(dirname "$SETTINGS")"
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quillmark\\Benthorix]\r\n"Jasnosc"="5"\r\n' \
  >"$SETTINGS"
cp "$SETTINGS" "$WORK/stored"
chown -R $USER_ID:$USER_ID "$USER_HOME/.config"

# ---- The daemon, as that user. Once, on a loaded machine, it ended without a word before it
# answered; such an end is reported with its status and the daemon is given one more start, since
# what is tested here is Benthorix under it, not the daemon's own start.
daemon_answers() { as_user xscreensaver-command -time >/dev/null 2>&1; }
daemon_ended() { ! kill -0 "$DAEMON_PID" 2>/dev/null; }
start_daemon() {
  as_user xscreensaver --no-splash --verbose >>"$WORK/stderr" 2>&1 &
  DAEMON_PID=$!
  STARTED+=("$DAEMON_PID")
  PROGRAM_PID=$DAEMON_PID
}
start_daemon
for attempt in 1 2; do
  wait_for 60 eval 'daemon_answers || daemon_ended' || fail "the daemon runs but does not answer xscreensaver-command"
  daemon_answers && break
  status=0
  wait "$DAEMON_PID" || status=$?
  echo "the daemon ended before it answered, with status $status" | tee -a "$WORK/stderr" >&2
  [ "$attempt" = 1 ] || fail "the daemon ended twice before it answered"
  start_daemon
done

# ---- -activate starts benthorix, whose frames show on the screen.
blank=$(checksum root)
as_user xscreensaver-command -activate >>"$WORK/stderr" 2>&1 || fail "-activate failed"
wait_for 30 benthorix_running || fail "-activate did not start benthorix"
ps -u $USER_ID -o args= | grep -q -- "benthorix --root --delay 50000" ||
  fail "the hack does not run with the frame rate the page set: $(ps -u $USER_ID -o args=)"
wait_for 30 checksum_differs root "$blank" || fail "benthorix drew nothing on the screen"
for frame in 1 2; do
  before=$(checksum root)
  wait_for 30 checksum_differs root "$before" || fail "the picture stopped changing"
done

# ---- -deactivate ends it, and nothing of it stays behind.
as_user xscreensaver-command -deactivate >>"$WORK/stderr" 2>&1 || fail "-deactivate failed"
asked=$(microseconds)
wait_for 10 benthorix_gone || fail "benthorix still runs after -deactivate: $(benthorix_pids)"
echo "benthorix ended $(( ($(microseconds) - asked) / 1000 )) ms after -deactivate"
kill -0 "$DAEMON_PID" 2>/dev/null || fail "the daemon itself ended"
cmp -s "$SETTINGS" "$WORK/stored" || fail "the hack changed the stored settings"
! grep -q "Invalid data type" "$WORK/stderr" || fail "the hack read the stored settings"
echo "XScreenSaver daemon: ok"
