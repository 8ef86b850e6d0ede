// A caterpillar's birth: when one is spawned, where it appears, its colour, length, body shape
// and spines.

#include <cmath>

#include "settings/settings.h"
#include "world/caterpillar.h"
#include "world/caterpillar_steps.h"
#include "world/random.h"
#include "world/world_math.h"
#include "world/world_instance.h"

namespace {

// The shape of a newborn's body, drawn once and applied to every segment.
struct TBodyPlan {
  bool Waves = false;       // false: sawtooth rings; true: smooth swelling
  std::int32_t Period = 1;  // k
  double Amplitude = 0;     // m
  std::int32_t SpineSpacing = 1;
  std::int32_t SpineCount = 0;
  double SpineLength = 0;
  double SpineWidth = 0;
  std::int32_t Taper = 0;   // the last taper + 1 segments shrink to nothing
};

double SegmentRadius(const TBodyPlan& plan, std::int32_t i, std::int32_t high) {
  const double head = i == 0 ? 2 : 0;
  double f = 1;
  if (plan.Taper > 0 && i >= high - plan.Taper)
    f = static_cast<double>(high - i) / plan.Taper;
  const double k = plan.Period, m = plan.Amplitude;
  if (!plan.Waves) return (k * m + 3 - (i % plan.Period) * m + head) * f;
  return ((WorldSin(static_cast<double>(i * plan.Period) / 10) + 0.5) * m + 5 + head) * f;
}

}  // namespace

TWaz::TWaz() {
  Finished = false;

  // Born far outside the box, at a random height inside it: it swims in from the fog.
  const std::int32_t a = RandInt(360);
  const double reach = (World.WorldHalfX + World.WorldHalfZ) * 2.0;
  const double x0 = static_cast<double>(RoundHalfEven(WorldSin(a * DegToRad) * reach));
  const double y0 = RandInt(2 * World.WorldHalfY) - World.WorldHalfY;
  const double z0 = static_cast<double>(RoundHalfEven(-WorldCos(a * DegToRad) * reach));

  TVector4f c;
  c.x = static_cast<float>(RandExt() / 2);
  c.y = static_cast<float>(RandExt() / 2);
  c.z = static_cast<float>(RandExt() / 2);
  c.w = 0;

  const std::int32_t n = RandInt(CurrentSettings.MaxDlWezy - 20) + 20;
  Segments.resize(n);

  TBodyPlan plan;
  plan.Waves = RandInt(2) == 1;
  if (!plan.Waves) {
    plan.Period = RandInt(5) + 1;
    plan.Amplitude = RandExt() * 5 + 0.3;
  } else {
    plan.Period = RandInt(10) + 2;
    plan.Amplitude = RandExt() * 2.5 + 1.5;
  }
  plan.SpineSpacing = RandInt(6) + 1;
  plan.SpineCount = RandInt(7);
  if (plan.SpineCount == 1) plan.SpineCount = 2;
  plan.SpineLength = RandExt() * 12 + 0.5;
  plan.SpineWidth = RandExt() * (2 - plan.SpineLength / 15) + 0.2;
  plan.Taper = RandInt(15);
  if (n - 5 < plan.Taper) plan.Taper = n - 5;

  const TVector4f specular{2 * c.x, 2 * c.y, 2 * c.z, 2 * c.w};
  const std::int32_t high = n - 1;
  for (std::int32_t i = 0; i < n; ++i) {
    TWazSegment& s = Segments[i];
    s.X = x0;
    s.Y = y0;
    s.Z = z0;
    s.Radius = SegmentRadius(plan, i, high);
    s.Colour = c;
    s.Specular = specular;
    if (i % plan.SpineSpacing == 0) {
      s.SpineCount = plan.SpineCount;
      s.SpineWidth = plan.SpineWidth;
      s.SpineLength = plan.SpineLength;
    }
  }

  EyeColour.x = static_cast<float>(RandExt() / 2);
  EyeColour.y = static_cast<float>(RandExt() / 2);
  EyeColour.z = static_cast<float>(RandExt() / 2);
  EyeColour.w = 1;
  Normalize(EyeColour);
}

void MaybeSpawnCaterpillar() {
  if (static_cast<std::int32_t>(World.CaterpillarList.size()) < CurrentSettings.MaxWezy &&
      RandInt(150) == 0)
    World.CaterpillarList.push_back(std::make_unique<TWaz>());
}
