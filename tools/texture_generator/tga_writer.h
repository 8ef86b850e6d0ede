#pragma once
// Writes a picture as an uncompressed true-colour TGA (image type 2): no image ID, no colour map,
// origin at the lower left, pixels stored B, G, R[, A] from the bottom row up.

#include <string>

#include "picture.h"

// False when the file cannot be written.
bool WriteTga(const std::string& path, const Picture& picture);
