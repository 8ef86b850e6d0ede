#include "render/pixel_coverage.h"

#include <algorithm>
#include <cmath>

#include "render/gl_version.h"

namespace {

// GL 1.3's name for "the frame buffer has multisample buffers"; older headers lack it.
constexpr GLenum SampleBuffersQuery = 0x80A8;

// GL transforms in float: a dot product of four terms, after a matrix product of four, is off by
// at most a few units in the last place of the sum of the terms' sizes. This allows many more.
constexpr double RelativeError = 64.0 / 16777216.0;  // 64 * 2^-24
// Rasterisers snap vertices to a sub-pixel grid (Mesa's to 1/256 of a pixel, older hardware's to
// 1/16) and round in their viewport arithmetic; this is wider than any of that.
constexpr double SnapSlack = 1.0 / 16.0;
// Vertices further out than this (in normalised device coordinates) may be clipped on the
// screen's sides, which creates vertices of its own rounding: such triangles are kept.
constexpr double ClipFreeReach = 2.0;
// A triangle whose box holds more pixel centres than this is big enough to keep untested.
constexpr int MaxCentresToTest = 16;

// True when each pixel has one sample at its centre and polygons are filled without smoothing
// (which would shade pixels a triangle only touches).
bool PlainFilledPixels() {
  if (glIsEnabled(GL_POLYGON_SMOOTH)) return false;
  GLint modes[2] = {0, 0};
  glGetIntegerv(GL_POLYGON_MODE, modes);
  if (modes[0] != GL_FILL || modes[1] != GL_FILL) return false;
  if (!GlVersionAtLeast(1, 3)) return true;  // GL 1.1 and 1.2 have no multisampling
  GLint sampleBuffers = 1;
  glGetIntegerv(SampleBuffersQuery, &sampleBuffers);
  return sampleBuffers == 0;
}

struct TPoint {
  double X, Y;
};

double Cross(TPoint o, TPoint a, TPoint b) {
  return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

// Whole numbers below and above x, for window coordinates (well inside the range of an int).
double WholeBelowOrAt(double x) {
  const double t = static_cast<double>(static_cast<long long>(x));
  return t > x ? t - 1 : t;
}

double WholeAboveOrAt(double x) {
  const double t = static_cast<double>(static_cast<long long>(x));
  return t < x ? t + 1 : t;
}

bool WithinOfSegment(TPoint p, TPoint a, TPoint b, double reach) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double length2 = dx * dx + dy * dy;
  double t = 0;
  if (length2 > 0) t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2, 0.0, 1.0);
  const double ex = a.X + t * dx - p.X, ey = a.Y + t * dy - p.Y;
  return ex * ex + ey * ey <= reach * reach;
}

// The triangle with each edge pushed `reach` outward: it holds every point within `reach` of the
// triangle (and a little more at the corners, which only keeps more).
class TWidenedTriangle {
 public:
  TWidenedTriangle(TPoint a, TPoint b, TPoint c, double reach) : Corners{a, b, c}, Reach(reach) {
    const double area = Cross(a, b, c);
    double longest2 = 0;
    for (int e = 0; e < 3; ++e) {
      const TPoint from = Corners[e], to = Corners[(e + 1) % 3];
      const double dx = to.X - from.X, dy = to.Y - from.Y;
      ReachTimesEdge2[e] = reach * reach * (dx * dx + dy * dy);
      longest2 = std::max(longest2, dx * dx + dy * dy);
    }
    // So thin that rounding could turn it over: it is treated as its three edges.
    Flat = !(std::fabs(area) > 1e-9 * (longest2 + 1));
    Orientation = area > 0 ? 1 : -1;
  }

  bool Holds(TPoint p) const {
    if (Flat) {
      return WithinOfSegment(p, Corners[0], Corners[1], Reach) ||
             WithinOfSegment(p, Corners[1], Corners[2], Reach) ||
             WithinOfSegment(p, Corners[2], Corners[0], Reach);
    }
    // Outside an edge by more than the reach: the cross product is the distance times the
    // edge's length.
    for (int e = 0; e < 3; ++e) {
      const double inward = Orientation * Cross(Corners[e], Corners[(e + 1) % 3], p);
      if (inward < 0 && inward * inward > ReachTimesEdge2[e]) return false;
    }
    return true;
  }

 private:
  TPoint Corners[3];
  double ReachTimesEdge2[3] = {};  // reach^2 times each edge's squared length
  double Reach;
  bool Flat = false;
  double Orientation = 1;
};

// A perspective projection looking down -z in eye space (w = -z) shows a triangle that faces
// the eye, counter-clockwise as seen from there, counter-clockwise on the window unless its x
// and y are mirrored; a model-view matrix that mirrors turns it over again.
int FacingSignOf(const GLdouble p[16], const GLdouble v[16], const GLint viewport[4]) {
  if (p[3] != 0 || p[7] != 0 || !(p[11] < 0) || viewport[2] <= 0 || viewport[3] <= 0) return 0;
  const double screen = p[0] * p[5] - p[1] * p[4];
  const double eye = v[0] * (v[5] * v[10] - v[9] * v[6]) - v[4] * (v[1] * v[10] - v[9] * v[2]) +
                     v[8] * (v[1] * v[6] - v[5] * v[2]);
  if (!(screen != 0) || !(eye != 0)) return 0;
  return (screen > 0) == (eye > 0) ? 1 : -1;
}

}  // namespace

TWindowProjection TWindowProjection::Current(double reach) {
  TWindowProjection result;
  GLdouble p[16], v[16];
  GLint viewport[4] = {0, 0, 0, 0};
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  glGetDoublev(GL_MODELVIEW_MATRIX, v);
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Column-major: entry (row r, column c) is at [c * 4 + r].
  for (int r = 0; r < 4; ++r) {
    // The sizes of the terms, whatever order GL multiplies them in, bound its rounding.
    double size = 0;
    for (int c = 0; c < 4; ++c) {
      double sum = 0, terms = 0;
      for (int k = 0; k < 4; ++k) {
        sum += p[k * 4 + r] * v[c * 4 + k];
        terms += std::fabs(p[k * 4 + r] * v[c * 4 + k]);
      }
      result.M[c * 4 + r] = sum;
      size += terms * (c < 3 ? reach : 1.0);
    }
    result.Error[r] = RelativeError * size;
  }
  result.ViewportX = viewport[0];
  result.ViewportY = viewport[1];
  result.HalfWidth = viewport[2] / 2.0;
  result.HalfHeight = viewport[3] / 2.0;
  result.UsableForCoverage = PlainFilledPixels();
  result.Facing = FacingSignOf(p, v, viewport);
  return result;
}

namespace {

struct TClipPoint {
  double X, Y, Z, W;
};

TClipPoint ToClip(const double m[16], double x, double y, double z) {
  return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
          m[2] * x + m[6] * y + m[10] * z + m[14], m[3] * x + m[7] * y + m[11] * z + m[15]};
}

}  // namespace

TWindowPoint TWindowProjection::Project(const GLfloat position[3]) const {
  const TClipPoint p = ToClip(M, position[0], position[1], position[2]);
  const double clip[4] = {p.X, p.Y, p.Z, p.W};
  const double* error = Error;
  TWindowPoint out;
  const double w = clip[3];
  const double lowW = w - error[3];
  // Inside the near and far planes with room to spare, so that GL clips nothing off here.
  if (!(lowW > 0) || !(clip[2] + w > error[2] + error[3]) || !(w - clip[2] > error[2] + error[3]))
    return out;
  const double x = clip[0] / w, y = clip[1] / w;
  if (!(std::fabs(x) <= ClipFreeReach && std::fabs(y) <= ClipFreeReach)) return out;
  const double slackX = HalfWidth * (error[0] + std::fabs(x) * error[3]) / lowW;
  const double slackY = HalfHeight * (error[1] + std::fabs(y) * error[3]) / lowW;
  return AtNormalised(x, y, std::max(slackX, slackY) + SnapSlack);
}

TWindowPoint TWindowProjection::ProjectWithin(const GLfloat position[3],
                                              const TWindowBox& box) const {
  if (!box.Known) return {};
  const TClipPoint p = ToClip(M, position[0], position[1], position[2]);
  return AtNormalised(p.X / p.W, p.Y / p.W, box.Slack);
}

TWindowPoint TWindowProjection::AtNormalised(double x, double y, double slack) const {
  TWindowPoint out;
  out.X = ViewportX + HalfWidth * (x + 1);
  out.Y = ViewportY + HalfHeight * (y + 1);
  out.Slack = slack;
  out.Known = std::isfinite(out.X) && std::isfinite(out.Y) && std::isfinite(out.Slack);
  if (!out.Known) return out;
  // Pixel centres sit at half-integer window coordinates. Within the clip-free reach the window
  // coordinates are small enough for an int.
  out.FirstColumn = static_cast<int>(WholeAboveOrAt(out.X - out.Slack - 0.5));
  out.LastColumn = static_cast<int>(WholeBelowOrAt(out.X + out.Slack - 0.5));
  out.FirstRow = static_cast<int>(WholeAboveOrAt(out.Y - out.Slack - 0.5));
  out.LastRow = static_cast<int>(WholeBelowOrAt(out.Y + out.Slack - 0.5));
  return out;
}

TWindowBox TWindowProjection::Project(const double low[3], const double high[3]) const {
  TWindowBox box;
  box.MinX = box.MinY = HUGE_VAL;
  box.MaxX = box.MaxY = -HUGE_VAL;
  double lowestW = HUGE_VAL, widestX = 0, widestY = 0;
  // The window is a projective image of the world: in front of the eye, the box's image lies
  // within the hull of its corners' images, and a bound that holds at every corner holds inside.
  for (int corner = 0; corner < 8; ++corner) {
    const TClipPoint p = ToClip(M, (corner & 1) ? high[0] : low[0], (corner & 2) ? high[1] : low[1],
                                (corner & 4) ? high[2] : low[2]);
    const double lowW = p.W - Error[3];
    if (!(lowW > 0) || !(p.Z + p.W > Error[2] + Error[3]) || !(p.W - p.Z > Error[2] + Error[3]))
      return box;
    const double x = p.X / p.W, y = p.Y / p.W;
    if (!(std::fabs(x) <= ClipFreeReach && std::fabs(y) <= ClipFreeReach)) return box;
    lowestW = std::min(lowestW, lowW);
    widestX = std::max(widestX, std::fabs(x));
    widestY = std::max(widestY, std::fabs(y));
    box.MinX = std::min(box.MinX, ViewportX + HalfWidth * (x + 1));
    box.MaxX = std::max(box.MaxX, ViewportX + HalfWidth * (x + 1));
    box.MinY = std::min(box.MinY, ViewportY + HalfHeight * (y + 1));
    box.MaxY = std::max(box.MaxY, ViewportY + HalfHeight * (y + 1));
  }
  const double slackX = HalfWidth * (Error[0] + widestX * Error[3]) / lowestW;
  const double slackY = HalfHeight * (Error[1] + widestY * Error[3]) / lowestW;
  box.Slack = std::max(slackX, slackY) + SnapSlack;
  box.Known = std::isfinite(box.Slack);
  return box;
}

int PixelCentresIn(const TWindowBox& box, int cap) {
  if (!box.Known) return cap;
  // Pixel centres sit at half-integer window coordinates.
  const double columns = WholeBelowOrAt(box.MaxX + box.Slack - 0.5) -
                         WholeAboveOrAt(box.MinX - box.Slack - 0.5) + 1;
  const double rows = WholeBelowOrAt(box.MaxY + box.Slack - 0.5) -
                      WholeAboveOrAt(box.MinY - box.Slack - 0.5) + 1;
  if (columns <= 0 || rows <= 0) return 0;
  return columns * rows >= cap ? cap : static_cast<int>(columns * rows);
}

bool TriangleMayCoverAPixel(const TWindowPoint& a, const TWindowPoint& b, const TWindowPoint& c) {
  if (!(a.Known && b.Known && c.Known)) return true;
  // Wherever GL puts the vertices, each within its slack, its triangle lies within the hull of
  // those discs: in the box of the vertices' own boxes, and within the largest slack of this
  // triangle (a point of it is the same blend of its vertices as of these, moved by no more).
  const int firstColumn = std::min(a.FirstColumn, std::min(b.FirstColumn, c.FirstColumn));
  const int lastColumn = std::max(a.LastColumn, std::max(b.LastColumn, c.LastColumn));
  if (lastColumn < firstColumn) return false;
  const int firstRow = std::min(a.FirstRow, std::min(b.FirstRow, c.FirstRow));
  const int lastRow = std::max(a.LastRow, std::max(b.LastRow, c.LastRow));
  if (lastRow < firstRow) return false;
  if ((lastColumn - firstColumn + 1) * (lastRow - firstRow + 1) > MaxCentresToTest) return true;
  const double slack = std::max(a.Slack, std::max(b.Slack, c.Slack));
  const TWidenedTriangle widened({a.X, a.Y}, {b.X, b.Y}, {c.X, c.Y}, slack);
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      if (widened.Holds({column + 0.5, row + 0.5})) return true;
    }
  }
  return false;
}

bool TriangleShowsItsBack(const TWindowPoint& a, const TWindowPoint& b, const TWindowPoint& c,
                          int frontSign) {
  if (frontSign == 0 || !(a.Known && b.Known && c.Known)) return false;
  const double abX = b.X - a.X, abY = b.Y - a.Y, acX = c.X - a.X, acY = c.Y - a.Y;
  const double cross = abX * acY - abY * acX;  // twice the signed area
  // Each corner may lie up to its slack from where GL puts it; that moves the cross product by
  // at most 2s(|ab| + |ac|) + 4s^2, and the sums of the sides' sizes bound those lengths.
  const double s = std::max(a.Slack, std::max(b.Slack, c.Slack));
  const double sides = std::fabs(abX) + std::fabs(abY) + std::fabs(acX) + std::fabs(acY);
  const double margin = 2 * s * sides + 4 * s * s;
  return frontSign * cross < -margin;
}
