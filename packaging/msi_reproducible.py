#!/usr/bin/python3
"""Makes the Windows installer the same bytes from the same sources, when SOURCE_DATE_EPOCH is
set (as scripts/release sets it); without it, does nothing.

wixl stamps an installer with the time it was made and a new random package code, and packs the
files with their own modification times. So:

  msi_reproducible.py stamp FILE...   gives the files to pack the time SOURCE_DATE_EPOCH
  msi_reproducible.py fix MSI         puts that time into the installer's summary (created,
                                      last saved) and replaces the package code by one made from
                                      the installer's other bytes: the same installer gets the
                                      same code, and any change to it a new one.
"""

import hashlib
import os
import struct
import sys
import uuid

SUMMARY = "\x05SummaryInformation"
PID_REVISION_NUMBER = 9  # the package code, "{...}"
PID_CREATE_TIME = 12
PID_LAST_SAVED_TIME = 13
VT_LPSTR = 30
VT_FILETIME = 64
# 100-nanosecond steps from 1601-01-01 to 1970-01-01.
FILETIME_UNIX_START = 116444736000000000
# The namespace of the package codes: the upgrade code in benthorix.wxs.
PACKAGE_CODES = uuid.UUID("7C0CAA42-4613-44D0-9216-B084D7699854")


def epoch():
    text = os.environ.get("SOURCE_DATE_EPOCH")
    return int(text) if text else None


def properties(summary):
    """Where each property's value starts in the summary stream: {pid: (type, offset)}."""
    (section_offset,) = struct.unpack_from("<I", summary, 28 + 16)
    _, count = struct.unpack_from("<II", summary, section_offset)
    found = {}
    for i in range(count):
        pid, offset = struct.unpack_from("<II", summary, section_offset + 8 + 8 * i)
        (kind,) = struct.unpack_from("<I", summary, section_offset + offset)
        found[pid] = (kind, section_offset + offset + 4)
    return found


def fix(path, seconds):
    import olefile  # python3-olefile; only a reproducible build needs it

    with olefile.OleFileIO(path, write_mode=True) as msi:
        summary = bytearray(msi.openstream(SUMMARY).read())
        found = properties(summary)
        stamp = struct.pack("<Q", FILETIME_UNIX_START + seconds * 10000000)
        for pid in (PID_CREATE_TIME, PID_LAST_SAVED_TIME):
            kind, at = found[pid]
            if kind != VT_FILETIME:
                sys.exit(f"msi_reproducible.py: property {pid} of {path} is not a time")
            summary[at:at + 8] = stamp
        kind, at = found[PID_REVISION_NUMBER]
        (length,) = struct.unpack_from("<I", summary, at)
        if kind != VT_LPSTR or length != 39:
            sys.exit(f"msi_reproducible.py: {path} has no package code where one belongs")
        code_at = at + 4
        summary[code_at:code_at + 38] = b"{" + b"0" * 36 + b"}"
        msi.write_stream(SUMMARY, bytes(summary))
    # The code is made from everything else, its own place blanked.
    with open(path, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    code = "{" + str(uuid.uuid5(PACKAGE_CODES, digest)).upper() + "}"
    summary[code_at:code_at + 38] = code.encode("ascii")
    with olefile.OleFileIO(path, write_mode=True) as msi:
        msi.write_stream(SUMMARY, bytes(summary))


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("stamp", "fix"):
        sys.exit(__doc__)
    seconds = epoch()
    if seconds is None:
        return
    if sys.argv[1] == "stamp":
        for name in sys.argv[2:]:
            os.utime(name, (seconds, seconds))
    else:
        fix(sys.argv[2], seconds)


if __name__ == "__main__":
    main()
