#include "world/jellyfish.h"

#include <cmath>

#include "settings/settings.h"
#include "world/particles.h"
#include "world/random.h"
#include "world/world_instance.h"
#include "world/world_math.h"

namespace {

constexpr double Pi = 3.141592653589793;

void BuildHairs(TRobak& j) {
  j.Hairs.resize(RandInt(8) + 3);
  for (TWlos& hair : j.Hairs) {
    const std::int32_t n = RandInt(20) + 3;
    // Short hairs hang in long links, long hairs in fine ones.
    double link = 5 - n / 4.0;
    if (link < 0.5) link = 0.5;
    hair.Points.assign(n, TWlosPoint{j.X, j.Y, j.Z, link});
    hair.Points[0].Link = 0;
  }
}

// Keeps a spindle inside the box, bouncing it off the walls.
void BounceOffWalls(double& pos, double& vel, std::int32_t half) {
  if (pos > half) {
    pos = half;
    vel = -std::fabs(vel);
  }
  if (pos < -half) {
    pos = -half;
    vel = std::fabs(vel);
  }
}

double ClampUnit(double v) { return v < -1 ? -1 : (v > 1 ? 1 : v); }

void UpdateSpindle(TRobak& j) {
  BounceOffWalls(j.X, j.VX, World.WorldHalfX);
  BounceOffWalls(j.Y, j.VY, World.WorldHalfY);
  BounceOffWalls(j.Z, j.VZ, World.WorldHalfZ);
  j.VX += (RandExt() - 0.5) * 0.2;
  j.VY += (RandExt() - 0.5) * 0.2;
  j.VZ += (RandExt() - 0.5) * 0.2;
  j.VX = ClampUnit(j.VX);
  j.VY = ClampUnit(j.VY);
  j.VZ = ClampUnit(j.VZ);
  if (RandInt(50) == 0)
    EmitParticle(BubbleColour, TParticleKind::Bubble, j.X, j.Y, j.Z,
                 RandExt() * 4 + 0.7);
  j.Pitch += SafeSqrt(j.VX * j.VX + j.VZ * j.VZ);
  j.Yaw += j.VY;
}

void UpdateBell(TRobak& j) {
  // Past a wall a bell keeps its place and turns back toward the inside.
  if (j.X > World.WorldHalfX) j.Yaw = RunningAverage(15, j.Yaw, 270);
  if (j.X < -World.WorldHalfX) j.Yaw = RunningAverage(15, j.Yaw, 90);
  if (j.Y > World.WorldHalfY) j.Pitch = RunningAverage(2, j.Pitch, -90);
  if (j.Y < -World.WorldHalfY) j.Pitch = RunningAverage(2, j.Pitch, 90);
  if (j.Z > World.WorldHalfZ) j.Yaw = RunningAverage(10, j.Yaw, 0);
  if (j.Z < -World.WorldHalfZ) j.Yaw = RunningAverage(10, j.Yaw, 180);

  CountUp(j.Pulse);
  const double speed = SafeSqrt(j.VX * j.VX + j.VY * j.VY + j.VZ * j.VZ);
  if (speed > 0.3) {
    j.VX *= 0.94;
    j.VY *= 0.94;
    j.VZ *= 0.94;
  }

  // Thrust pulses with the bell: zero when it is widest, strongest between.
  const double w = (0.1 - 0.1 * std::fabs(WorldSin(j.Pulse / 34.0 + 4 * Pi / 3))) / 2;
  const double yaw = j.Yaw * DegToRad;
  const double pitch = j.Pitch * DegToRad;
  j.VX += WorldSin(yaw) * WorldCos(pitch) * w;
  j.VZ += -WorldCos(yaw) * WorldCos(pitch) * w;
  j.VY += WorldSin(pitch) * w;

  j.Pitch += (RandExt() - 0.5) * 4;
  j.Yaw += (RandExt() - 0.5) * 4;
}

// What every root of one bell shares this tick: its reach and the ring radius follow the pulse.
struct TRimRadii {
  double Reach, RingRadius;
};

TRimRadii RimOf(const TRobak& j) {
  const double r1 = std::fabs(WorldCos(j.Pulse / 34.0)) * j.Size + 2;
  return {r1, (2 + j.Size - r1) / 1.5};
}

// Sine and cosine of the root's place around the rim, c = i / n turns: they depend only on the
// hair's number and the bell's hair count (3..10), so they are worked out once for each pair.
struct TRimPlace {
  double SinC, CosC;
};

const TRimPlace& RimPlaceOf(std::size_t i, std::size_t hairCount) {
  constexpr std::size_t MaxCached = 16;
  static TRimPlace cache[MaxCached + 1][MaxCached];
  static bool known[MaxCached + 1][MaxCached] = {};
  static TRimPlace uncached;
  const auto compute = [&] {
    const double c = static_cast<double>(i) / static_cast<double>(hairCount) * 360 * DegToRad;
    return TRimPlace{WorldSin(c), WorldCos(c)};
  };
  if (hairCount > MaxCached) {
    uncached = compute();
    return uncached;
  }
  if (!known[hairCount][i]) {
    cache[hairCount][i] = compute();
    known[hairCount][i] = true;
  }
  return cache[hairCount][i];
}

void PlaceHairRoot(const TRobak& j, std::size_t i, std::size_t hairCount, const TRimRadii& rim,
                   TWlosPoint& root) {
  const double a = (static_cast<double>(i) + j.Pitch) * DegToRad;
  const double b = (static_cast<double>(i) + j.Yaw) * DegToRad;
  const TRimPlace& c = RimPlaceOf(i, hairCount);
  // Taken once: the library call cannot be merged by the compiler, and there is one per hair.
  const double cosA = WorldCos(a);
  root.X = j.X - WorldSin(b) * cosA * rim.Reach + c.SinC * rim.RingRadius;
  root.Z = j.Z + WorldCos(b) * cosA * rim.Reach - c.CosC * rim.RingRadius;
  root.Y = j.Y - WorldSin(a) * rim.Reach;
}

// Sine and cosine of the heading, and sine of the climb, of the direction from p toward q: what
// AnglesBetween(q, p) and three trig calls would give, from the same single-precision points,
// by ratios instead. Thousands of hair points move every tick, and two arc tangents and three
// sines each were most of the world's time.
struct TBearing {
  double SinHeading, CosHeading, SinClimb;
};

TBearing BearingOf(const TWlosPoint& p, const TWlosPoint& q) {
  const double px = static_cast<float>(p.X), py = static_cast<float>(p.Y), pz = static_cast<float>(p.Z);
  const double qx = static_cast<float>(q.X), qy = static_cast<float>(q.Y), qz = static_cast<float>(q.Z);
  const double a = qx - px, b = qz - pz, rise = qy - py;
  const double flat2 = a * a + b * b;
  TBearing r;
  if (flat2 > 0) {
    const double invFlat = 1 / std::sqrt(flat2);
    r.SinHeading = a * invFlat;
    r.CosHeading = -b * invFlat;
    r.SinClimb = rise / std::sqrt(flat2 + rise * rise);
  } else {
    // Straight above or below (or the same point): heading 0 or 180, climb 90 or -90.
    r.SinHeading = 0;
    r.CosHeading = b > 0 ? -1 : 1;
    r.SinClimb = py > qy ? -1 : 1;
  }
  return r;
}

// A point further than its link from the one before it eases toward a spot one link away.
void FollowPoint(TWlosPoint& p, const TWlosPoint& q) {
  const double dx = p.X - q.X, dy = p.Y - q.Y, dz = p.Z - q.Z;
  const double d2 = dx * dx + dy * dy + dz * dz;
  // Compare squares; take the root only where rounding could decide between moving and not.
  const double link2 = p.Link * p.Link;
  if (d2 < link2 * (1 - 1e-9)) return;
  if (d2 <= link2 * (1 + 1e-9) && !(SafeSqrt(d2) > p.Link)) return;
  if (!(d2 == d2)) return;  // a broken point stays where it is
  const TBearing toQ = BearingOf(p, q);
  const double tx = q.X - toQ.SinHeading * p.Link + (RandExt() - 0.5) * 0.5;
  const double ty = q.Y - toQ.SinClimb * p.Link + (RandExt() - 0.5) * 0.5;
  const double tz = q.Z + toQ.CosHeading * p.Link + (RandExt() - 0.5) * 0.5;
  p.X = (2 * p.X + tx) / 3;
  p.Y = (2 * p.Y + ty) / 3;
  p.Z = (2 * p.Z + tz) / 3;
}

void UpdateHairs(TRobak& j) {
  const std::size_t n = j.Hairs.size();
  if (n == 0) return;
  const TRimRadii rim = RimOf(j);
  for (std::size_t i = 0; i < n; ++i) {
    std::vector<TWlosPoint>& pts = j.Hairs[i].Points;
    for (std::size_t k = 0; k < pts.size(); ++k) {
      if (k == 0)
        PlaceHairRoot(j, i, n, rim, pts[0]);
      else
        FollowPoint(pts[k], pts[k - 1]);
    }
  }
}

}  // namespace

TRobak::TRobak() {
  Eaten = false;
  X = RandInt(2 * World.WorldHalfX) - World.WorldHalfX;
  Y = (2 * RandInt(2) - 1) * World.WorldHalfY;  // born on the floor or on the surface
  Z = RandInt(2 * World.WorldHalfZ) - World.WorldHalfZ;
  Size = RandExt() * 4 + 2.5;
  Kind = RandInt(3) == 0 ? TJellyfishKind::Spindle : TJellyfishKind::Bell;
  Pulse = 0;
  Pitch = RandExt() * 360;
  Yaw = RandExt() * 360;
  if (Kind == TJellyfishKind::Spindle) {
    Colour = TVector4f{0.1f, 0, 0, 0.35f};
  } else {
    Colour = TVector4f{0.8f, 0.8f, 0.9f, 0.5f};
    BuildHairs(*this);
  }
  VX = VY = VZ = 0;
}

void UpdateJellyfish(TRobak& j) {
  j.X += j.VX;
  j.Y += j.VY;
  j.Z += j.VZ;
  if (j.Kind == TJellyfishKind::Spindle)
    UpdateSpindle(j);
  else
    UpdateBell(j);
  UpdateHairs(j);
}

void UpdateJellyfishes() {
  if (static_cast<std::int32_t>(World.JellyfishList.size()) < CurrentSettings.MaxRobakow &&
      RandInt(30) == 0)
    World.JellyfishList.push_back(std::make_unique<TRobak>());

  std::size_t i = 0;
  while (i < World.JellyfishList.size()) {
    UpdateJellyfish(*World.JellyfishList[i]);
    if (World.JellyfishList[i]->Eaten)
      World.JellyfishList.Remove(i);
    else
      ++i;
  }
}
