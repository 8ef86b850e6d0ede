// The two opaque grey pictures. Both tile seamlessly: every noise layer repeats once per picture
// and every wave has a whole number of periods across it.

#include <algorithm>
#include <cmath>
#include <functional>

#include "noise.h"
#include "pictures.h"

namespace {

constexpr double TwoPi = 6.28318530717958647692;

// Evaluates `shade` at every pixel centre and stretches the result so that its darkest pixel
// gets grey level `low` and its brightest `high`.
Picture DrawGrey(int size, int low, int high, const std::function<double(double, double)>& shade) {
  std::vector<double> values(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      values[static_cast<std::size_t>(y) * size + x] = shade((x + 0.5) / size, (y + 0.5) / size);
  const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
  const double from = *lowest;
  const double range = *highest - *lowest;

  Picture picture(size, size, 3);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double level = low + (values[i] - from) / range * (high - low);
    const auto grey = static_cast<std::uint8_t>(std::clamp(std::floor(level + 0.5), 0.0, 255.0));
    picture.Pixels[i * 3] = picture.Pixels[i * 3 + 1] = picture.Pixels[i * 3 + 2] = grey;
  }
  return picture;
}

// A sharp bright line wherever `phase` crosses a multiple of pi; `sharpness` thins it.
double Vein(double phase, double sharpness) {
  return std::pow(1 - std::abs(std::sin(phase)), sharpness);
}

}  // namespace

Picture DrawTlo() {
  return DrawGrey(512, 201, 255, [](double u, double v) {
    const double clouds = TilingFbm(u, v, 3, 6, 31U);
    const double turbulence = TilingFbm(u, v, 4, 6, 32U);
    const double crossTurbulence = TilingFbm(u, v, 5, 5, 33U);
    const double vein = Vein(TwoPi * (2 * u + v) + 4.5 * turbulence, 10);
    const double crossVein = 0.6 * Vein(TwoPi * (-u + 3 * v) + 3.5 * crossTurbulence, 16);
    return 0.45 * clouds + std::max(vein, crossVein);
  });
}

namespace {

// Height of the caterpillar skin: two families of wavy ridges, bent by slow noise, each showing
// where a larger noise field favours it, so ridges fork, merge and turn like the folds of a skin.
double WazHeight(double u, double v) {
  const double ridgesA = 0.5 + 0.5 * std::sin(TwoPi * (6 * u + 2 * v) + 7.0 * TilingFbm(u, v, 3, 4, 41U));
  const double ridgesB = 0.5 + 0.5 * std::sin(TwoPi * (2 * u - 6 * v) + 7.0 * TilingFbm(u, v, 3, 4, 42U));
  const double mix = SmoothStep(-0.35, 0.35, TilingFbm(u, v, 2, 3, 43U));
  const double ridges = ridgesA + (ridgesB - ridgesA) * mix;
  return ridges + 0.08 * TilingFbm(u, v, 16, 3, 44U);
}

}  // namespace

Picture DrawWaz() {
  return DrawGrey(512, 24, 255, [](double u, double v) {
    // Lit from one side, so the ridges stand out in relief as well as in brightness.
    constexpr double Step = 1.5 / 512;
    const double height = WazHeight(u, v);
    const double slope = height - WazHeight(u - Step, v - Step);
    return 0.6 * height + 2.5 * slope + 0.25 * std::pow(height, 4);
  });
}
