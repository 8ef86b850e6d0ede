#!/usr/bin/env bash
# The world is computed the same on 64-bit ARM, where GCC fuses multiply-adds unless told not to:
# for each case of tests/world/world_digest_cases.txt, the ARM64 world_digest under qemu-user must
# print the same digest as the native one.
#
# Arguments: the ARM64 build folder (world_digest) and the native world_digest.
set -euo pipefail

ARM64_DIGEST=$1/world_digest
NATIVE_DIGEST=$2
source "$(dirname "$0")/../world/compare_digests.sh"
if [[ ! -x "$ARM64_DIGEST" ]]; then
  echo "$ARM64_DIGEST is missing: build the ARM64 world first (scripts/test does)" >&2
  exit 1
fi

arm64_digest() { qemu-aarch64 "$ARM64_DIGEST" "$@"; }
compare_digests "$NATIVE_DIGEST" arm64_digest ARM64
