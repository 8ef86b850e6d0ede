#pragma once
// The six pictures of the scene. All are white or grey: the scene's colours come from materials
// and vertex colours, which the textures modulate.

#include "picture.h"

Picture DrawSwiatlo();  // 128 x 128 RGBA: star-like glow with thin rays, opaque heart, clear edges
Picture DrawSnop();     // 64 x 64 RGBA: vertical light streaks, strongest near the bottom edge
Picture DrawTlo();      // 512 x 512 RGB: tiling light-grey marbling with bright veins, 201..255
Picture DrawSyf();      // 128 x 128 RGBA: four-pointed sparkle on transparent
Picture DrawWaz();      // 512 x 512 RGB: tiling organic pattern of wavy ridges, 24..255
Picture DrawBabel();    // 128 x 128 RGBA: faint bubble outline, clear centre, alpha at most 134
