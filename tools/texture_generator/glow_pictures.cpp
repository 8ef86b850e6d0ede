// The four pictures with an alpha channel. They are white in every pixel, even where fully
// transparent, so that filtering never pulls a dark fringe into an edge; the shape is all alpha.

#include <cmath>

#include "noise.h"
#include "pictures.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// Position of a pixel centre relative to the picture's centre, in units of half the width.
struct Polar {
  double X;
  double Y;
  double R;
};

Polar FromCentre(const Picture& picture, int x, int y) {
  const double half = picture.Width / 2.0;
  const double dx = (x + 0.5 - half) / half;
  const double dy = (y + 0.5 - half) / half;
  return {dx, dy, std::sqrt(dx * dx + dy * dy)};
}

// Layers of light add like screens: each covers part of what the others leave uncovered, and
// the sum never passes 1.
double Screen(double a, double b) { return 1 - (1 - a) * (1 - b); }

void SetWhite(Picture& picture, int x, int y, double alpha) {
  std::uint8_t* p = picture.At(x, y);
  p[0] = p[1] = p[2] = 255;
  p[3] = ToByte(alpha);
}

// A thin ray from the centre, fading to nothing at `length`.
struct Ray {
  double AngleDeg;
  double Length;     // in half-widths
  double WidthPx;    // gaussian half-width across the ray, in pixels
  double Strength;
};

double RayLight(const Ray& ray, const Polar& at, double halfWidthPx) {
  const double a = ray.AngleDeg * Pi / 180;
  const double along = at.X * std::cos(a) + at.Y * std::sin(a);
  if (along <= 0 || along >= ray.Length) return 0;
  const double acrossPx = std::abs(-at.X * std::sin(a) + at.Y * std::cos(a)) * halfWidthPx;
  const double fade = std::pow(1 - along / ray.Length, 1.6);
  return ray.Strength * fade * std::exp(-(acrossPx * acrossPx) / (ray.WidthPx * ray.WidthPx));
}

// The difference between two angles, taken the short way round: -180..180.
double AngleBetweenDeg(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

Picture DrawSwiatlo() {
  Picture picture(128, 128, 4);
  std::vector<Ray> rays;
  for (int i = 0; i < 4; ++i) rays.push_back({10.0 + 90.0 * i, 0.97, 1.1, 0.85});
  for (int i = 0; i < 4; ++i) rays.push_back({55.0 + 90.0 * i, 0.62, 0.9, 0.5});
  // Faint rays at scattered angles keep the star from looking drawn with a ruler.
  for (int i = 0; i < 14; ++i) {
    const std::uint32_t h = HashLattice(i, 0, 7U);
    const double angle = (h & 0xFFFF) / 65536.0 * 360.0;
    const double length = 0.3 + ((h >> 16) & 0xFF) / 255.0 * 0.45;
    const double strength = 0.15 + (h >> 24) / 255.0 * 0.25;
    rays.push_back({angle, length, 0.75, strength});
  }
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      const Polar at = FromCentre(picture, x, y);
      const double heart = std::exp(-(at.R * at.R) / (0.09 * 0.09));
      const double inner = 0.6 * std::exp(-(at.R * at.R) / (0.22 * 0.22));
      const double halo = 0.25 * std::exp(-(at.R * at.R) / (0.5 * 0.5));
      double light = Screen(Screen(heart, inner), halo);
      for (const Ray& ray : rays) light = Screen(light, RayLight(ray, at, 64));
      SetWhite(picture, x, y, light * (1 - SmoothStep(0.75, 1.0, at.R)));
    }
  }
  return picture;
}

Picture DrawSnop() {
  Picture picture(64, 64, 4);
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      const double s = (x + 0.5) / picture.Width;
      const double t = (y + 0.5) / picture.Height;
      // Streaks: noise stretched along t, repeating across s because the texture wraps once
      // around a cone.
      const double n = 0.6 * PeriodicNoise(s * 8, t * 0.8, 8, 21U) +
                       0.4 * PeriodicNoise(s * 16, t * 1.6 + 3.7, 16, 22U);
      const double streak = std::pow(std::clamp(0.5 + 0.6 * n, 0.0, 1.0), 1.5);
      // Strongest a little above the bottom edge, dying out toward the top.
      const double rise = 0.7 + 0.3 * SmoothStep(0.0, 0.1, t);
      const double fall = std::pow(1 - t, 2.2);
      SetWhite(picture, x, y, rise * fall * (0.3 + 0.7 * streak));
    }
  }
  return picture;
}

Picture DrawSyf() {
  Picture picture(128, 128, 4);
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      const Polar at = FromCentre(picture, x, y);
      const double heart = std::exp(-(at.R * at.R) / (0.07 * 0.07));
      const double glow = 0.45 * std::exp(-(at.R * at.R) / (0.18 * 0.18));
      double light = Screen(heart, glow);
      // Four points: the two axes, each arm tapering to a needle at the edge.
      const double axes[2][2] = {{std::abs(at.X), std::abs(at.Y)}, {std::abs(at.Y), std::abs(at.X)}};
      for (const auto& axis : axes) {
        const double along = axis[0];
        if (along >= 0.98) continue;
        const double acrossPx = axis[1] * 64;
        const double widthPx = 0.5 + 3.5 * std::pow(1 - along / 0.98, 2);
        const double arm = std::pow(1 - along / 0.98, 2.2) *
                           std::exp(-(acrossPx * acrossPx) / (widthPx * widthPx));
        light = Screen(light, arm);
      }
      SetWhite(picture, x, y, light * (1 - SmoothStep(0.9, 1.0, at.R)));
    }
  }
  return picture;
}

Picture DrawBabel() {
  constexpr double RimRadius = 0.86;
  constexpr double MaxAlpha = 134.0 / 255.0;  // a bubble is only ever a faint outline
  Picture picture(128, 128, 4);
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      const Polar at = FromCentre(picture, x, y);
      const double rimOffset = (at.R - RimRadius) / 0.035;
      const double rim = 0.8 * std::exp(-rimOffset * rimOffset);
      // Like a real bubble's skin, more visible where it is seen edge-on, clear in the middle.
      const double skin = at.R < RimRadius ? 0.3 * std::pow(at.R / RimRadius, 6) : 0;
      // A soft crescent of reflected light toward the upper left.
      const double fromHighlight = AngleBetweenDeg(std::atan2(at.Y, at.X) * 180 / Pi, 135) / 28;
      const double highlightRing = (at.R - 0.66) / 0.07;
      const double highlight = 0.7 * std::exp(-fromHighlight * fromHighlight) *
                               std::exp(-highlightRing * highlightRing);
      const double light = Screen(Screen(rim, skin), highlight);
      SetWhite(picture, x, y, light * MaxAlpha);
    }
  }
  return picture;
}
