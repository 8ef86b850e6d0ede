#pragma once
// A fingerprint of the whole world: two runs that agree on it agree on every creature, hair
// point, particle, light shaft, mesh cell, the camera and the water colour, bit for bit. It is
// how the native and the Windows builds are shown to run the same world for a seed.

#include <cstdint>
#include <string>

#include "world/world_state.h"

// 64-bit FNV-1a over the world's state as it stands: every number by its exact bit pattern,
// in a fixed order and byte order, so the value does not depend on the compiler or platform.
// Addresses are never hashed: a caterpillar's partner or prey counts as its index in its list,
// and only while the caterpillar's mode reads it.
std::uint64_t WorldDigest(const TWorld& world);

// The digest as 16 lower-case hex digits.
std::string DigestText(std::uint64_t digest);
