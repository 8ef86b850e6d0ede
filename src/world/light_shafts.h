#pragma once
// Seven coloured spotlights on the surface or floor that fade in, shine, fade out and move on.

#include <cstdint>
#include <vector>

#include "world/vector_math.h"

enum class TShaftState : std::uint8_t {
  FadingIn = 0,
  Lit = 1,
  FadingOut = 2,  // and, once dark, waiting to be moved elsewhere
};

struct TLightShaft {
  TVector4f Position;    // w = 1: a positional light
  TVector4f Direction;   // made unit length every tick; w = 1
  TVector4f Colour;      // BaseColour * Fade
  TVector4f BaseColour;  // random r, g, b; alpha 0.3
  double ConeRadius = 0; // drawn cone's far radius, world units
  double Length = 0;     // drawn cone's length, 50..249 world units
  double Cutoff = 0;     // spot cutoff, degrees, 10..89
  double Spin = 0;       // drawn cone's turn about its axis, degrees
  double SpinSpeed = 0;  // degrees per tick
  double Fade = 0;       // brightness, 0..1: +0.005 a tick fading in, -0.04 fading out
  TShaftState State = TShaftState::FadingIn;
};

using TSwiatla = std::vector<TLightShaft>;

void ResetLightShaft(std::int32_t index);
void UpdateLightShafts();
