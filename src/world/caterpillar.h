#pragma once
// Caterpillars: chains of spheres with spines that swim in from the fog, roam, follow each other,
// hunt jellyfish, and in the end burst into bubbles.
//
// Where each part lives: caterpillar_tick.cpp (the pass and the order of a tick),
// caterpillar_birth.cpp (spawning and the newborn), caterpillar_behaviour.cpp (roam, follow,
// hunt, eat, new intentions), caterpillar_head.cpp (head steering), caterpillar_trailing.cpp
// (the body following the head), caterpillar_collisions.cpp, caterpillar_life.cpp (ageing,
// dying, the burst, releasing followers).

#include <cstdint>
#include <vector>

#include "world/vector_math.h"

class TRobak;

// What a caterpillar is doing; the byte values are those the world has always stored.
enum class TCaterpillarMode : std::uint8_t {
  Roaming = 0,    // drifting toward its own wandering target
  Following = 1,  // chasing Partner's head
  Hunting = 2,    // chasing Prey
};

// One body segment, held by value. Only the head's velocity is ever non-zero.
struct TWazSegment {
  double X = 0, Y = 0, Z = 0;     // centre, world units
  double VX = 0, VY = 0, VZ = 0;  // velocity, units per tick
  double Radius = 0;              // sphere radius, world units
  double Pitch = 0;               // tilt, degrees
  double Yaw = 0;                 // heading, degrees
  TVector4f Colour;               // ambient and diffuse; alpha fades the segment
  TVector4f Specular;             // specular colour, each channel 0..1
  std::int32_t SpineCount = 0;    // 0, 2, 3, 4, 5 or 6 spines around the segment
  double SpineWidth = 0;          // added to Radius/3 for a spine's base radius, world units
  double SpineLength = 0;         // added to Radius for a spine's length, world units
};

class TWaz {
 public:
  TWaz();   // a complete newborn caterpillar outside the water box
  ~TWaz();  // sends followers back to roaming
  TWaz(const TWaz&) = delete;
  TWaz& operator=(const TWaz&) = delete;

  std::vector<TWazSegment> Segments;  // [0] is the head; length fixed at birth
  double TargetX = 0, TargetY = 0, TargetZ = 0;     // roaming target point, world units
  double TargetVX = 0, TargetVY = 0, TargetVZ = 0;  // its drift, units per tick
  double MaxSpeed = 2.5;    // roaming speed limit, base of the chase surge; units per tick
  TCaterpillarMode Mode = TCaterpillarMode::Roaming;
  TRobak* Prey = nullptr;   // read only while Hunting
  TWaz* Partner = nullptr;  // read only while Following
  TVector4f EyeColour;      // r, g, b a unit vector; a the glow strength
  double JawAngle = 40;     // degrees the head's spines swing forward
  std::int32_t LifeTicks = 500;    // guaranteed life left, ticks
  std::int32_t DyingCounter = 0;   // 0 alive, 1..100 dying
  bool Finished = false;           // burst this tick; the pass removes it
};

// The caterpillar pass: spawn at most one, update each, remove the finished.
void UpdateCaterpillars();

// One tick of one caterpillar: behaviour, body, collisions, life and death.
void UpdateCaterpillar(TWaz& c);

// Pushes c's segments out of every other caterpillar's segments.
void CollideCaterpillars(TWaz& c);

// Index in JellyfishList of the nearest uneaten jellyfish within range of the point, or -1.
std::int32_t NearestJellyfish(std::int32_t range, double x, double y, double z);

// Sends every hunter of j back to roaming and marks j eaten.
void EatJellyfish(TRobak& j);
