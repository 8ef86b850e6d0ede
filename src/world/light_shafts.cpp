/*
 * Runs each spotlight through fading in, shining, fading out and waiting in the dark, then
 * re-rolls it in place. The update advances the state first and derives colour and cone radius
 * afterwards, so both match the tick's final state, even after a reset.
 */
#include "world/light_shafts.h"

#include <cmath>

#include "world/random.h"
#include "world/world_instance.h"

void ResetLightShaft(std::int32_t index) {
  TLightShaft& s = World.LightShafts[index];
  // A random point of the surface plane or of the floor plane, shining into the water.
  s.Position.x = static_cast<float>(RandInt(2 * World.WorldHalfX) - World.WorldHalfX);
  s.Position.y = static_cast<float>((2 * RandInt(2) - 1) * World.WorldHalfY);
  s.Position.z = static_cast<float>(RandInt(2 * World.WorldHalfZ) - World.WorldHalfZ);
  s.Position.w = 1;

  // Each sideways part stays within a quarter of the vertical one, so the beam leans less than 20
  // degrees.
  const double dx = (RandExt() - 0.5) * 0.5;
  const double dz = (RandExt() - 0.5) * 0.5;
  s.Direction = TVector4f{static_cast<float>(dx), s.Position.y >= 0 ? -1.0f : 1.0f,
                          static_cast<float>(dz), 1.0f};

  s.Colour = TVector4f{0, 0, 0, 0};
  const double r = RandExt();
  const double g = RandExt();
  const double b = RandExt();
  s.BaseColour = TVector4f{static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 0.3f};

  s.State = TShaftState::FadingIn;
  s.Fade = 0;
  s.Spin = RandExt() * 360;
  s.SpinSpeed = RandExt() - 0.5;
  s.Cutoff = RandInt(80) + 10;
  s.Length = RandInt(200) + 50;
}

void UpdateLightShafts() {
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(World.LightShafts.size()); ++i) {
    TLightShaft& s = World.LightShafts[i];
    const double len = std::sqrt(double(s.Direction.x) * s.Direction.x +
                                 double(s.Direction.y) * s.Direction.y +
                                 double(s.Direction.z) * s.Direction.z);
    // A zero direction is left alone, because dividing by its length would give NaN.
    if (len != 0) {
      s.Direction.x = static_cast<float>(s.Direction.x / len);
      s.Direction.y = static_cast<float>(s.Direction.y / len);
      s.Direction.z = static_cast<float>(s.Direction.z / len);
    }

    switch (s.State) {
      case TShaftState::FadingIn:
        if (s.Fade < 1) s.Fade += 0.005;
        if (s.Fade > 1) {
          s.Fade = 1;
          s.State = TShaftState::Lit;
        }
        break;
      case TShaftState::Lit:
        if (RandInt(50) == 0) s.State = TShaftState::FadingOut;
        break;
      case TShaftState::FadingOut:  // then waiting in the dark
        s.Fade -= 0.04;
        if (s.Fade < 0) {
          s.Fade = 0;
          // A dark shaft drops to -0.04 and is set back to 0 every tick, so this roll repeats
          // until it succeeds, after 500 ticks on average.
          if (RandInt(500) == 0) ResetLightShaft(i);
        }
        break;
    }

    s.Spin += s.SpinSpeed;
    s.Colour = TVector4f{static_cast<float>(s.BaseColour.x * s.Fade),
                         static_cast<float>(s.BaseColour.y * s.Fade),
                         static_cast<float>(s.BaseColour.z * s.Fade),
                         static_cast<float>(s.BaseColour.w * s.Fade)};
    // Grows with the cutoff without using a tangent: length 100 gives 12.5 at 10 degrees and 100
    // at 45. A cutoff of at most 89 keeps the divisor at 1 or more.
    s.ConeRadius = s.Length * s.Cutoff / (90 - s.Cutoff);
  }
}
