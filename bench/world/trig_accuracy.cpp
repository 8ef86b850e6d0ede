// trig_accuracy: the longer sweep of the world's sine, cosine and arc tangent against MPFR. For
// each function and range it prints the largest error in ulps and the argument where it lies;
// the test suite runs the same measure on fewer arguments.
//
//   trig_accuracy [SCALE]     SCALE multiplies the number of arguments (default 10: about a
//                             minute); every figure must stay below 1 ulp.

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "trig_reference.h"

namespace {

struct TAccuracyRange {
  const char* Name;
  std::vector<double> Arguments;
};

}  // namespace

int main(int argc, char** argv) {
  int scale = 10;
  if (argc > 1) {
    const std::string_view text = argv[1];
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), scale);
    if (ec != std::errc() || end != text.data() + text.size() || scale < 1) {
      std::fputs("usage: trig_accuracy [SCALE]   (a whole number, 1 or more)\n", stderr);
      return 2;
    }
  }
  const TAccuracyRange periodic[] = {
      {"[-16, 16]", EvenArguments(16, 100000 * scale, 11)},
      {"[-2^28, 2^28]", EvenArguments(0x1p28, 20000 * scale, 12)},
      {"every binade", EveryBinade(20 * scale, 13)},
  };
  const TAccuracyRange ratios[] = {
      {"[-64, 64]", EvenArguments(64, 100000 * scale, 14)},
      {"every binade", EveryBinade(20 * scale, 15)},
  };

  bool allWithin = true;
  std::printf("%-5s %-15s %10s %12s  %s\n", "", "range", "arguments", "largest ulp", "at");
  const auto report = [&](TTrigFunction f, const TAccuracyRange& range) {
    const TWorstCase worst = WorstOver(f, range.Arguments);
    allWithin = allWithin && worst.Ulps < 1 && !worst.OutOfRange;
    std::printf("%-5s %-15s %10zu %12.4f  %a%s\n", TrigFunctionName(f), range.Name,
                range.Arguments.size(), worst.Ulps, worst.Argument,
                worst.OutOfRange ? "  (a result out of range)" : "");
    std::fflush(stdout);
  };
  for (TTrigFunction f : {TTrigFunction::Sin, TTrigFunction::Cos})
    for (const TAccuracyRange& range : periodic) report(f, range);
  for (const TAccuracyRange& range : ratios) report(TTrigFunction::Atan, range);
  return allWithin ? 0 : 1;
}
