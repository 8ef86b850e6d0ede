#pragma once
// Jellyfish: drifting, tumbling spindles and pulsing bells that trail tentacle hairs.

#include <cstdint>
#include <vector>

#include "world/vector_math.h"

enum class TJellyfishKind : std::uint8_t {
  Spindle = 0,  // tumbles about, bounces off the walls, no hairs
  Bell = 1,     // swims by pulsing, turns back at the walls, trails hairs
};

struct TWlosPoint {
  double X = 0, Y = 0, Z = 0;  // world units
  double Link = 0;             // rest distance to the previous point; 0 for the root
};

// One tentacle hair; point 0 is its root on the bell's rim.
struct TWlos {
  std::vector<TWlosPoint> Points;
};

class TRobak {
 public:
  TRobak();  // a newborn on the floor or surface plane
  TRobak(const TRobak&) = delete;
  TRobak& operator=(const TRobak&) = delete;

  double X = 0, Y = 0, Z = 0;     // centre, world units
  double VX = 0, VY = 0, VZ = 0;  // units per tick
  double Pitch = 0;  // degrees, never wrapped: climb (bell) or tumble (spindle)
  double Yaw = 0;    // degrees, never wrapped: heading (bell) or tumble (spindle)
  double Size = 0;   // body scale, [2.5, 6.5)
  TVector4f Colour;         // fixed by kind; alpha is the body's opacity
  TJellyfishKind Kind = TJellyfishKind::Spindle;
  std::int32_t Pulse = 0;   // ticks lived (bells only)
  std::vector<TWlos> Hairs; // empty for a spindle
  bool Eaten = false;       // set by a caterpillar's catch; the pass removes it
};

void UpdateJellyfish(TRobak& j);

// The jellyfish pass: spawn at most one, update each, remove the eaten.
void UpdateJellyfishes();
