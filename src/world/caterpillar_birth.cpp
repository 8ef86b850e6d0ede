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
  bool waves = false;       // false: sawtooth rings; true: smooth swelling
  std::int32_t period = 1;  // k
  double amplitude = 0;     // m
  std::int32_t spineSpacing = 1;
  std::int32_t spineCount = 0;
  double spineLength = 0;
  double spineWidth = 0;
  std::int32_t taper = 0;   // the last taper + 1 segments shrink to nothing
};

double SegmentRadius(const TBodyPlan& plan, std::int32_t i, std::int32_t high) {
  const double head = i == 0 ? 2 : 0;
  double f = 1;
  if (plan.taper > 0 && i >= high - plan.taper)
    f = static_cast<double>(high - i) / plan.taper;
  const double k = plan.period, m = plan.amplitude;
  if (!plan.waves) return (k * m + 3 - (i % plan.period) * m + head) * f;
  return ((WorldSin(static_cast<double>(i * plan.period) / 10) + 0.5) * m + 5 + head) * f;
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
  plan.waves = RandInt(2) == 1;
  if (!plan.waves) {
    plan.period = RandInt(5) + 1;
    plan.amplitude = RandExt() * 5 + 0.3;
  } else {
    plan.period = RandInt(10) + 2;
    plan.amplitude = RandExt() * 2.5 + 1.5;
  }
  plan.spineSpacing = RandInt(6) + 1;
  plan.spineCount = RandInt(7);
  if (plan.spineCount == 1) plan.spineCount = 2;
  plan.spineLength = RandExt() * 12 + 0.5;
  plan.spineWidth = RandExt() * (2 - plan.spineLength / 15) + 0.2;
  plan.taper = RandInt(15);
  if (n - 5 < plan.taper) plan.taper = n - 5;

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
    if (i % plan.spineSpacing == 0) {
      s.SpineCount = plan.spineCount;
      s.SpineWidth = plan.spineWidth;
      s.SpineLength = plan.spineLength;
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
