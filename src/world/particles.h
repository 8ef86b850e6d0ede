#pragma once
// Bubbles: textured billboards that wobble upward and vanish above the surface.

#include <cstdint>

#include "world/vector_math.h"

// What an emitter asks for: an ordinary bubble, or one of a burst, which flies apart faster the
// bigger it is.
enum class TParticleKind : std::uint8_t {
  Bubble = 2,
  Burst = 3,
};

// The one movement rule every particle has: rise with a sideways wobble.
inline constexpr std::uint8_t RisingMotion = 3;

struct TParticle {
  double X = 0, Y = 0, Z = 0;     // world units
  double VX = 0, VY = 0, VZ = 0;  // units per tick
  double Size = 0;                // half the billboard's width, world units
  double Life = 0;                // opacity, copied into Colour's alpha
  std::uint8_t Motion = RisingMotion;  // movement rule
  double Angle = 0;               // texture rotation, degrees
  TVector4f Colour;               // the emitter's colour; alpha is Life
};

inline constexpr TVector4f BubbleColour{0.9f, 0.9f, 1.0f, 1.0f};

// Asks for one particle; the bubble-quantity setting lets one request in 11 - N through.
void EmitParticle(const TVector4f& colour, TParticleKind kind, double x, double y, double z,
                  double size);

// One tick of one particle; false once it has risen above the surface.
bool MoveParticle(TParticle& p);

// The particle pass: move each, drop those above the surface, keep the order.
void UpdateParticles();
