/*
 * Turns the command line into a filled ShotOptions or one error message, and writes single
 * settings into CurrentSettings. ParseShotOptions walks the arguments once and checks each value
 * as it comes; CheckRecording then judges the combinations and picks the kind of output, so the
 * options may stand in any order. ParseSet only queues a name and value in options.Settings;
 * ApplySetting looks the name up and checks the range again before it changes the shared
 * CurrentSettings.
 */
#include "shot_options.h"

#include <charconv>
#include <limits>

#include "settings/settings.h"
#include "settings/settings_table.h"

namespace {

// The usage text and the --size message spell this limit out as 8192, so all three change
// together.
constexpr int MaxSide = 8192;
// A rate must divide this so that a whole number of ticks passes between frames: 60 / 30 gives 2,
// while 8 would need 7.5 and is refused.
constexpr int TicksPerSecond = 60;
constexpr int MaxFrames = 1000000;

// The settings the dialog holds, within the range a settings file's values are brought into,
// so that every world a stored value can ask for can be drawn and measured; the world relies on
// them (a caterpillar needs at least 20 segments, the bubble rule at most 10, and the counts of
// creatures a bound).
const SettingRow* FindShotSetting(const std::string& name) {
  // A setting that exists but has no Dialog mark gives null like an unknown name, so callers
  // report both the same way.
  const SettingRow* setting = FindSetting(name);
  return setting && setting->Dialog ? setting : nullptr;
}

// Succeeds only when the number takes up the whole text: "12x" stops at the x and fails, and so do
// an empty text, a leading space or plus sign, a minus for an unsigned type, and a number too
// large for T. With "12x" the 12 is already stored, so a caller must not use `value` after false.
template <typename T>
bool ParseNumber(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

// A decimal number of the render scale's range. from_chars for double is in GCC 11's library.
bool ParseScale(const std::string& text, double& scale) {
  // Both ends are allowed. Written as two comparisons that must hold, the test also refuses "nan",
  // which from_chars reads as a number.
  return ParseNumber(text, scale) && scale >= 0.5 && scale <= 1.0;
}

// Splits at the first x, so "640x360x2" leaves "360x2" for the height and fails, as does "x360"
// with its empty width. The width may already be overwritten when the height turns out bad.
bool ParseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) &&
         width >= 1 && height >= 1 && width <= MaxSide && height <= MaxSide;
}

bool ParseSet(const std::string& text, ShotOptions& options, std::string& error) {
  // Only the first = splits; a second one stays in the value, which then is no number.
  const std::size_t eq = text.find('=');
  if (eq == std::string::npos) {
    error = "--set needs Name=Value, got '" + text + "'";
    return false;
  }
  const std::string name = text.substr(0, eq);
  const std::string valueText = text.substr(eq + 1);
  const SettingRow* setting = FindShotSetting(name);
  if (!setting) {
    error = "unknown setting '" + name + "' (known: " + DialogSettingNames() + ")";
    return false;
  }
  std::int32_t value = 0;
  // The two words are accepted for every setting and only become numbers here, so the range check
  // below still applies to them.
  if (valueText == "true") {
    value = 1;
  } else if (valueText == "false") {
    value = 0;
  } else if (!ParseNumber(valueText, value)) {
    error = "setting " + name + " needs a whole number, got '" + valueText + "'";
    return false;
  }
  const SettingRange range = StoredNumbers(*setting);
  if (!range.Holds(value)) {
    error = "setting " + name + " must lie in " + std::to_string(range.Least) + ".." +
            std::to_string(range.Most) + ", got " + std::to_string(value);
    return false;
  }
  // A name given twice is queued twice; ShotScene::Start applies the entries in order, so the
  // later one is applied last.
  options.Settings.emplace_back(name, value);
  return true;
}

bool EndsWithWebp(const std::string& name) {
  const std::string suffix = ".webp";
  // A name that is nothing but ".webp" has no stem and does not count. The test also keeps the
  // index below from going under zero.
  if (name.size() <= suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    // Compares the tail letter by letter: for "loop.webp" (9 characters, suffix 5) i = 0 reads
    // index 4, the dot. Only A to Z are lowered, so "LOOP.WEBP" matches whatever the locale.
    const char c = name[name.size() - suffix.size() + i];
    if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != suffix[i]) return false;
  }
  return true;
}

// The checks that need every option: what the output is, and which options go with it.
bool CheckRecording(ShotOptions& options, bool fpsGiven, bool qualityGiven, std::string& error) {
  // Zero can only mean that --frames was not given, since the parser refuses values below 1.
  if (options.Frames == 0) {
    if (fpsGiven || qualityGiven) {
      error = std::string(fpsGiven ? "--fps" : "--quality") + " applies to a recording: add --frames N";
      return false;
    }
    // A still is a PNG whatever its name; a WebP by that name would be no WebP at all.
    if (EndsWithWebp(options.Out)) {
      error = "a still picture is a PNG; to record an animated WebP add --frames N";
      return false;
    }
    return true;
  }
  if (options.BenchFrames > 0) {
    error = "--bench times still frames; leave it out of a recording (--frames)";
    return false;
  }
  if (options.Out.empty()) {
    error = "--out is required: an animated WebP (a name ending in .webp) or numbered PNGs (a "
            "name with %d, such as frame%04d.png)";
    return false;
  }
  // Fills options.Names as well as telling the kind. The Bad case adds no message of its own and
  // passes on what the call left in `error`.
  switch (ReadFrameNamePattern(options.Out, options.Names, error)) {
    case FrameNameKind::Bad:
      return false;
    case FrameNameKind::Numbered:
      options.Output = ShotOutput::NumberedPngs;
      if (qualityGiven) {
        error = "--quality applies to a WebP; PNGs are always lossless";
        return false;
      }
      return true;
    case FrameNameKind::Plain:
      if (!EndsWithWebp(options.Out)) {
        error = "a recording is an animated WebP (a name ending in .webp) or numbered PNGs (a "
                "name with %d, such as frame%04d.png), not '" + options.Out + "'";
        return false;
      }
      options.Output = ShotOutput::AnimatedWebp;
      return true;
  }
  // Every case above returns, so only a kind without a case would get here.
  return false;
}

}  // namespace

// The ranges and defaults are typed out here, apart from the constants, the settings table and the
// initial values in ShotOptions, so a change there needs one here too. The text holds a literal %d
// and %%, so it must be printed as data, not as a printf format.
std::string ShotUsage() {
  return "Usage: benthorix-shot [--seed N] [--ticks T] [--size WxH] [--set Name=Value ...]\n"
         "                      [--bench FRAMES] --out picture.png\n"
         "       benthorix-shot [OPTION ...] --frames N [--fps F] [--quality Q] --out loop.webp\n"
         "       benthorix-shot [OPTION ...] --frames N [--fps F] --out frame%04d.png\n"
         "\n"
         "Renders one frame of the underwater scene into a PNG file, or records a run of it into\n"
         "an animated WebP or numbered PNGs, with no display at all (an offscreen EGL context on\n"
         "Mesa's surfaceless platform).\n"
         "\n"
         "  --seed N          random seed of the run (default 1); the same seed, ticks, size\n"
         "                    and settings give the same picture\n"
         "  --ticks T         world ticks to run before the frame, 60 per second of the\n"
         "                    screensaver's time; the frame is the one the screensaver shows\n"
         "                    after them, its background the water colour of the frame before\n"
         "                    (default 0: the first frame, cleared to black)\n"
         "  --size WxH        picture size in pixels, each side 1..8192 (default 640x360)\n"
         "  --set Name=Value  one of the seven settings, within the range a settings file's\n"
         "                    value is brought into (the dialog's own in brackets):\n"
         "                      Jasnosc 0..10      brightness of the dark water tints\n"
         "                      Kolizje 0..1       caterpillars push each other apart\n"
         "                      Swiatla 0..1       light shafts are animated\n"
         "                      MaxWezy 0..10      most caterpillars\n"
         "                      MaxRobakow 0..300  most jellyfish (1..100)\n"
         "                      MaxDlWezy 21..1000 caterpillar length bound (22..300)\n"
         "                      DymCoKtory 0..10   bubble quantity\n"
         "                    true and false stand for 1 and 0; unset ones keep their defaults\n"
         "  --bench FRAMES    after the picture, render FRAMES more frames (one world tick\n"
         "                    after each) and print the time per frame; --out is then optional\n"
         "  --frames N        record N frames: the first is the one a still at --ticks shows,\n"
         "                    and each next one follows 60/F world ticks later\n"
         "  --fps F           frames a second of the recording, a rate that divides the\n"
         "                    world's 60 ticks a second: 1 2 3 4 5 6 10 12 15 20 30 60\n"
         "                    (default 30: every second tick drawn)\n"
         "  --quality Q       a lossy WebP at quality 0..100 (default: lossless)\n"
         "  --scale S         draw each frame at S times the size in each direction (0.5 to\n"
         "                    1, default 1) and stretch it over the picture, as the\n"
         "                    screensaver may where GL draws on the processor\n"
         "  --out FILE        the PNG file to write; with --frames an animated WebP (a name\n"
         "                    ending in .webp) or, when the name holds %d (or %4d, %04d),\n"
         "                    one PNG a frame numbered from 1 (%% stands for a percent sign)\n"
         "  --help            this text\n"
         "\n"
         "A recording shows its progress on standard error when that is a terminal.\n"
         "Every file is written under a hidden name beside its own and takes its place only\n"
         "when complete: a failed write, Ctrl+C, SIGTERM or SIGHUP leaves a file already there\n"
         "as it was, and a path that cannot be written fails before anything is drawn.\n"
         "Texture problems are reported on standard error. Exit status: 0 on success, 1 on a\n"
         "failure, 2 on a bad argument.\n";
}

bool ParseShotOptions(const std::vector<std::string>& args, ShotOptions& options,
                      std::string& error) {
  // Fps and Quality hold usable defaults, so their values cannot show whether the option was
  // given: --fps 30 without --frames must be refused although it equals the default.
  bool fpsGiven = false;
  bool qualityGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so a bad argument behind it still fails; only the checks
      // after the loop are skipped, which lets --help stand without --out.
      options.Help = true;
      continue;
    }
    // A new option needs its name here and a branch in the chain below: missing here it is
    // unknown, missing there its value is swallowed without effect.
    const bool takesValue = arg == "--seed" || arg == "--ticks" || arg == "--size" ||
                            arg == "--set" || arg == "--out" || arg == "--bench" ||
                            arg == "--frames" || arg == "--fps" || arg == "--quality" ||
                            arg == "--scale";
    if (!takesValue) {
      error = "unknown argument '" + arg + "'";
      return false;
    }
    if (i + 1 >= args.size()) {
      error = arg + " needs a value";
      return false;
    }
    // Takes the next argument whatever it looks like: "--out --seed" names a file "--seed".
    const std::string& value = args[++i];
    if (arg == "--seed") {
      if (!ParseNumber(value, options.Seed)) {
        error = "--seed needs a whole number from 0 to " +
                std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", got '" + value + "'";
        return false;
      }
    } else if (arg == "--ticks") {
      if (!ParseNumber(value, options.Ticks) || options.Ticks < 0) {
        error = "--ticks needs a whole number of at least 0, got '" + value + "'";
        return false;
      }
    } else if (arg == "--size") {
      if (!ParseSize(value, options.Width, options.Height)) {
        error = "--size needs WxH with each side 1..8192, such as 640x360, got '" + value + "'";
        return false;
      }
    } else if (arg == "--set") {
      if (!ParseSet(value, options, error)) return false;
    } else if (arg == "--out") {
      options.Out = value;
    } else if (arg == "--bench") {
      if (!ParseNumber(value, options.BenchFrames) || options.BenchFrames < 1) {
        error = "--bench needs a number of frames of at least 1, got '" + value + "'";
        return false;
      }
    } else if (arg == "--frames") {
      if (!ParseNumber(value, options.Frames) || options.Frames < 1 ||
          options.Frames > MaxFrames) {
        error = "--frames needs a number of frames from 1 to " + std::to_string(MaxFrames) +
                ", got '" + value + "'";
        return false;
      }
    } else if (arg == "--fps") {
      fpsGiven = true;
      // The test for less than 1 must come before the remainder, or --fps 0 would divide by zero.
      if (!ParseNumber(value, options.Fps) || options.Fps < 1 || options.Fps > TicksPerSecond ||
          TicksPerSecond % options.Fps != 0) {
        error = "--fps needs a rate that divides the world's 60 ticks a second (1, 2, 3, 4, 5, "
                "6, 10, 12, 15, 20, 30 or 60), got '" + value + "'";
        return false;
      }
    } else if (arg == "--scale") {
      if (!ParseScale(value, options.RenderScale)) {
        error = "--scale needs a number from 0.5 to 1, such as 0.75, got '" + value + "'";
        return false;
      }
    } else if (arg == "--quality") {
      qualityGiven = true;
      // Negative values are refused because Quality below 0 is how the options say lossless.
      if (!ParseNumber(value, options.Quality) || options.Quality < 0 || options.Quality > 100) {
        error = "--quality needs a whole number from 0 to 100, got '" + value + "'";
        return false;
      }
    }
  }
  // A recording without --out is refused inside CheckRecording with its own message, so the check
  // after it concerns stills, where --bench alone is enough.
  if (!options.Help && !CheckRecording(options, fpsGiven, qualityGiven, error)) return false;
  if (!options.Help && options.Out.empty() && options.BenchFrames == 0) {
    error = "--out is required (the PNG file to write)";
    return false;
  }
  return true;
}

// Changes settings shared by the whole program, so it has to run after SetDefaultSettings, which
// would undo it, and before the world starts. On false nothing is changed.
bool ApplySetting(const std::string& name, std::int32_t value, std::string& error) {
  const SettingRow* setting = FindShotSetting(name);
  if (!setting) {
    error = "unknown setting '" + name + "'";
    return false;
  }
  if (!StoredNumbers(*setting).Holds(value)) {
    error = "setting " + name + " out of range";
    return false;
  }
  SetFromStoredNumber(*setting, CurrentSettings, value);
  return true;
}
