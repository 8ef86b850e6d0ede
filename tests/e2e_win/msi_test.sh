#!/usr/bin/env bash
# The Windows installer under Wine, in a Wine prefix of its own (it changes the system folder and
# the machine's registry): `msiexec /i ... /qn` puts Benthorix.scr into the 64-bit system folder
# and lists Benthorix under installed apps with its version, publisher, help link and icon; the
# installed screensaver runs full screen (/S) and opens its dialog; a newer build installs over
# it as an upgrade, leaving one entry; the older one then refuses to install over the newer; and
# `msiexec /x ... /qn` takes away everything it installed, but for the user's settings.
#
#   msi_test.sh <Windows build folder> <x11_probe> <benthorix.wxs> <benthorix.ico> <homepage>
#
# The newer build packs the same Benthorix.scr with the same .wxs and the patch number one
# higher, as the next release would.
set -euo pipefail
WXS=$3
ICON=$4
HOMEPAGE=$5
: "${WINEPREFIX:?WINEPREFIX must name a prefix for this test alone}"
bash "$(dirname "$0")/make_prefix.sh" "$WINEPREFIX"
source "$(dirname "$0")/e2e_lib.sh"

shopt -s nullglob
msis=("$WINDOWS_BUILD"/Benthorix-*-x64.msi)
[ ${#msis[@]} = 1 ] || fail "not one Benthorix-<version>-x64.msi in $WINDOWS_BUILD: ${msis[*]}"
MSI=${msis[0]}
VERSION=${MSI##*/Benthorix-}
VERSION=${VERSION%-x64.msi}
IFS=. read -r major minor patch <<<"$VERSION"
NEWER_VERSION=$major.$minor.$((patch + 1))
# What the installer packs: the screensaver stripped of its debugging information.
PACKED_SCR=$WINDOWS_BUILD/msi/Benthorix.scr
[ -f "$PACKED_SCR" ] || fail "$PACKED_SCR is missing: build the Windows tree first"
NEWER_MSI=$WORK/newer/Benthorix-$NEWER_VERSION-x64.msi
# wixl takes the files it packs by names relative to the folder it runs in; "*" makes it a new
# product, as a newer version is.
mkdir "$WORK/newer"
ln -s "$PACKED_SCR" "$WORK/newer/Benthorix.scr"
ln -s "$ICON" "$WORK/newer/benthorix.ico"
(cd "$WORK/newer" && wixl --arch x64 --define Version="$NEWER_VERSION" --define ProductCode='*' \
  --define Scr=Benthorix.scr --define Icon=benthorix.ico --define Homepage="$HOMEPAGE" --output "$NEWER_MSI" "$WXS") \
  >"$WORK/wixl.log" 2>&1 || fail "wixl could not build the newer installer: $(cat "$WORK/wixl.log")"

INSTALLED_SCR=$WINEPREFIX/drive_c/windows/system32/Benthorix.scr
UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# msiexec ARGUMENTS...: runs it and waits for the prefix's Wine server to write the registry
# out; STATUS is msiexec's exit status.
msiexec() {
  STATUS=0
  wine msiexec "$@" >"$WORK/msiexec.log" 2>&1 || STATUS=$?
  timeout 60 wineserver -w || true
}

# benthorix_entries: "KEY|NAME|VERSION|PUBLISHER|HELP LINK" for each uninstall entry named
# Benthorix.
benthorix_entries() {
  wine reg query "$UNINSTALL_KEY" /s 2>/dev/null | tr -d '\r' | awk '
    /^HKEY_/ { if (name == "Benthorix") print key "|" name "|" version "|" publisher "|" help
               key = $0; name = version = publisher = help = "" }
    $1 == "DisplayName" { name = $3 }
    $1 == "DisplayVersion" { version = $3 }
    $1 == "Publisher" { publisher = $3 }
    $1 == "HelpLink" { help = $3 }
    END { if (name == "Benthorix") print key "|" name "|" version "|" publisher "|" help }'
}

# expect_installed VERSION: the system folder holds the packed Benthorix.scr, and installed apps
# list Benthorix once, at VERSION, with the icon Windows Installer keeps for it.
expect_installed() {
  cmp -s "$PACKED_SCR" "$INSTALLED_SCR" || fail "the system folder does not hold the packed Benthorix.scr"
  local entries key
  entries=$(benthorix_entries)
  [ "$(grep -c . <<<"$entries")" = 1 ] || fail "installed apps list Benthorix other than once:
$entries"
  [ "${entries#*|}" = "Benthorix|$1|Quillmark|$HOMEPAGE" ] ||
    fail "the uninstall entry reads '$entries', not Benthorix $1 by Quillmark at $HOMEPAGE"
  key=${entries%%|*}
  PRODUCT_CODE=${key##*\\}
  [ -f "$WINEPREFIX/drive_c/windows/Installer/$PRODUCT_CODE/benthorix.ico" ] ||
    fail "no icon kept for installed apps under C:\\windows\\Installer\\$PRODUCT_CODE"
}

# snapshot NAME: the prefix's files, and the machine's registry values outside the hardware and
# device keys that Wine itself rewrites when a display comes and goes.
snapshot() {
  timeout 60 wineserver -w || true
  (cd "$WINEPREFIX/drive_c" && find . -type f | sort) >"$WORK/$1.files"
  awk '/^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key); next } /^[@"]/ { print key " " $0 }' \
    "$WINEPREFIX/system.reg" |
    grep -v -e '^\[System\\\\CurrentControlSet\\\\Control\\\\Class\\\\' \
      -e '^\[System\\\\CurrentControlSet\\\\Enum\\\\' -e '^\[Hardware\\\\' |
    sort >"$WORK/$1.registry"
}

start_xvfb
snapshot before

echo "install"
msiexec /i "$MSI" /qn
[ "$STATUS" -eq 0 ] || fail "msiexec /i ended with status $STATUS: $(cat "$WORK/msiexec.log")"
expect_installed "$VERSION"
FIRST_PRODUCT_CODE=$PRODUCT_CODE

echo "the installed screensaver, found where Windows looks for screensavers"
SCR='C:\windows\system32\Benthorix.scr'
xdotool mousemove 100 100
start_scr /S
wait_for_frames
xdotool mousemove 200 200
expect_end 30 "the installed screensaver did not end when the mouse moved"
[ "$STATUS" -eq 0 ] || fail "the installed screensaver ended with status $STATUS"
start_scr
dialog=$(find_window "Screensaver configuration") || fail "the installed screensaver's dialog did not open"
[ -n "$dialog" ] || fail "the installed screensaver's dialog did not open"
press_keys "$dialog" Escape
expect_end 30 "the dialog did not close"
settings_key_exists || fail "the dialog made no settings key"
SCR=$WINDOWS_BUILD/Benthorix.scr

echo "upgrade to $NEWER_VERSION"
msiexec /i "$NEWER_MSI" /qn
[ "$STATUS" -eq 0 ] || fail "the upgrade ended with status $STATUS: $(cat "$WORK/msiexec.log")"
expect_installed "$NEWER_VERSION"
[ "$PRODUCT_CODE" != "$FIRST_PRODUCT_CODE" ] || fail "the newer build kept the older's product code"

echo "the older one does not replace the newer"
msiexec /i "$MSI" /qn
[ "$STATUS" -ne 0 ] || fail "the older installer installed over the newer"
expect_installed "$NEWER_VERSION"

echo "uninstall"
msiexec /x "$NEWER_MSI" /qn
[ "$STATUS" -eq 0 ] || fail "msiexec /x ended with status $STATUS: $(cat "$WORK/msiexec.log")"
[ ! -e "$INSTALLED_SCR" ] || fail "Benthorix.scr is still in the system folder"
[ -z "$(benthorix_entries)" ] || fail "installed apps still list Benthorix: $(benthorix_entries)"
snapshot after
diff "$WORK/before.files" "$WORK/after.files" >&2 || fail "files were left or removed (> left)"
diff "$WORK/before.registry" "$WORK/after.registry" >&2 ||
  fail "machine registry values were left or removed (> left)"
grep -qi 'benthorix' "$WINEPREFIX/system.reg" && fail "the machine's registry still names Benthorix"
# Only the user's own settings stay.
others=$(grep -i '^\[.*benthorix' "$WINEPREFIX/user.reg" | grep -vi '^\[Software\\\\Quillmark\\\\Benthorix\]' || true)
[ -z "$others" ] || fail "the user's registry still names Benthorix in: $others"
settings_key_exists || fail "the uninstall took the user's settings"
# The prefix served this test alone; a failed run keeps it to look into.
timeout 60 wineserver -w || true
rm -rf "$WINEPREFIX"
echo "PASS"
