// Caterpillars push each other apart: every fourth segment of one against every fourth segment of
// each other caterpillar.
//
// With ten long caterpillars that is half a million pairs a tick, so the pairs are culled first:
// each other caterpillar's tested segments are copied into flat arrays in runs of eight, each run
// with a bounding box grown by its largest radius. A box or a pair is skipped only when it is
// certainly not touching (the margins cover rounding), so every push, every random draw and their
// order are exactly those of testing every pair in turn.

#include <algorithm>
#include <cmath>
#include <vector>

#include "world/caterpillar.h"
#include "world/random.h"
#include "world/world_math.h"
#include "world/world_instance.h"

namespace {

constexpr std::size_t SegmentStride = 4;
constexpr std::size_t RunLength = 8;

// Relative slack that covers the rounding of a squared distance or a bounding-box difference.
constexpr double Slack = 1e-9;

struct TRun {
  double Low[3], High[3];  // box of the centres in the run
  double MaxRadius;
};

// The tested segments of one other caterpillar. It does not move while C is pushed out of it.
struct TSampled {
  TWaz* Owner = nullptr;
  std::vector<double> X, Y, Z, Radius;
  std::vector<TRun> Runs;
  double Low[3], High[3], MaxRadius;
};

void Sample(TWaz& o, TSampled& out) {
  out.Owner = &o;
  out.X.clear(), out.Y.clear(), out.Z.clear(), out.Radius.clear(), out.Runs.clear();
  for (std::size_t j = 0; j < o.Segments.size(); j += SegmentStride) {
    const TWazSegment& s = o.Segments[j];
    out.X.push_back(s.X), out.Y.push_back(s.Y), out.Z.push_back(s.Z);
    out.Radius.push_back(s.Radius);
  }
  const std::size_t n = out.X.size();
  for (int a = 0; a < 3; ++a) out.Low[a] = HUGE_VAL, out.High[a] = -HUGE_VAL;
  out.MaxRadius = 0;
  for (std::size_t start = 0; start < n; start += RunLength) {
    TRun run{{HUGE_VAL, HUGE_VAL, HUGE_VAL}, {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL}, 0};
    const std::size_t end = std::min(n, start + RunLength);
    for (std::size_t k = start; k < end; ++k) {
      const double p[3] = {out.X[k], out.Y[k], out.Z[k]};
      // NaN never compares true, so a broken segment stays out of the box; it could not
      // touch anything anyway.
      for (int a = 0; a < 3; ++a) {
        if (p[a] < run.Low[a]) run.Low[a] = p[a];
        if (p[a] > run.High[a]) run.High[a] = p[a];
      }
      if (out.Radius[k] > run.MaxRadius) run.MaxRadius = out.Radius[k];
    }
    for (int a = 0; a < 3; ++a) {
      out.Low[a] = std::min(out.Low[a], run.Low[a]);
      out.High[a] = std::max(out.High[a], run.High[a]);
    }
    out.MaxRadius = std::max(out.MaxRadius, run.MaxRadius);
    out.Runs.push_back(run);
  }
}

// True only when a sphere of radius `radius + maxRadius` around p certainly misses the box.
bool CertainlyApart(const double p[3], double radius, const double lo[3], const double hi[3],
                    double maxRadius) {
  const double reach = radius + maxRadius;
  for (int a = 0; a < 3; ++a) {
    const double slack = Slack * (1 + std::fabs(p[a]) + std::fabs(lo[a]) + std::fabs(hi[a]) + reach);
    if (p[a] < lo[a] - reach - slack || p[a] > hi[a] + reach + slack) return true;
  }
  return false;
}

// Pushes C's segment out of O's segment j, which it overlaps, and nudges the heads involved.
void Push(TWazSegment& seg, bool segIsHead, TWaz& other, std::size_t j, double r) {
  TWazSegment& o = other.Segments[j];
  double yaw = 0, pitch = 0;
  AnglesBetween(MakeVector4(seg.X, seg.Y, seg.Z), MakeVector4(o.X, o.Y, o.Z), yaw, pitch);
  const double sy = WorldSin(yaw * DegToRad), cy = WorldCos(yaw * DegToRad);
  const double sp = WorldSin(pitch * DegToRad);
  // The horizontal part is not shortened by the pitch, so the new distance is at least R.
  seg.X = o.X + r * sy;
  seg.Y = o.Y + r * sp;
  seg.Z = o.Z - r * cy;
  if (segIsHead) {
    seg.VX += sy + (RandExt() - 0.5) * 0.15;
    seg.VY += sp + (RandExt() - 0.5) * 0.15;
    seg.VZ += -cy + (RandExt() - 0.5) * 0.15;
  }
  if (j == 0) {
    TWazSegment& head = other.Segments[0];
    head.VX += -sy + (RandExt() - 0.5) * 0.15;
    head.VY += -sp + (RandExt() - 0.5) * 0.15;
    head.VZ += cy + (RandExt() - 0.5) * 0.15;
  }
}

void CollideWith(TWazSegment& seg, bool segIsHead, const TSampled& o) {
  const std::size_t n = o.X.size();
  for (std::size_t runIndex = 0; runIndex < o.Runs.size(); ++runIndex) {
    const TRun& run = o.Runs[runIndex];
    const double p[3] = {seg.X, seg.Y, seg.Z};
    if (CertainlyApart(p, seg.Radius, run.Low, run.High, run.MaxRadius)) continue;
    const std::size_t end = std::min(n, (runIndex + 1) * RunLength);
    for (std::size_t k = runIndex * RunLength; k < end; ++k) {
      const double r = seg.Radius + o.Radius[k];
      const double dx = seg.X - o.X[k], dy = seg.Y - o.Y[k], dz = seg.Z - o.Z[k];
      const double d2 = dx * dx + dy * dy + dz * dz;
      // Far enough that even with rounding the distance is not below R: skip the square root.
      if (d2 >= r * r * (1 + Slack)) continue;
      if (!(SafeSqrt(d2) < r)) continue;  // touching is not a collision
      Push(seg, segIsHead, *o.Owner, k * SegmentStride, r);
    }
  }
}

}  // namespace

void CollideCaterpillars(TWaz& c) {
  static std::vector<TSampled> others;  // reused tick after tick: no allocation once warm
  std::size_t count = 0;
  for (auto& o : World.CaterpillarList) {
    if (o.get() == &c) continue;
    if (others.size() <= count) others.emplace_back();
    Sample(*o, others[count++]);
  }
  for (std::size_t i = 0; i < c.Segments.size(); i += SegmentStride) {
    TWazSegment& seg = c.Segments[i];
    for (std::size_t k = 0; k < count; ++k) {
      const TSampled& o = others[k];
      const double p[3] = {seg.X, seg.Y, seg.Z};
      if (CertainlyApart(p, seg.Radius, o.Low, o.High, o.MaxRadius)) continue;
      CollideWith(seg, i == 0, o);
    }
  }
}
