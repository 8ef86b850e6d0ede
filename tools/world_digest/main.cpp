// world_digest: runs the world with no renderer and prints its digest, so that two builds (the
// native one and the Windows one under Wine) can be shown to run the same world.
//
//   world_digest SEED TICKS [Name=Value ...]
//
// The world starts from the default settings with the named ones changed, seeded with SEED, and
// runs TICKS ticks; the output is one line of 16 hex digits.

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "settings/settings.h"
#include "settings/settings_table.h"
#include "world/world_digest.h"
#include "world/world.h"

namespace {

constexpr int ExitBadArgument = 2;

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// Applies "Name=Value", a setting the dialog holds, within the dialog's range; false with
// `error` set otherwise.
bool ApplyNamedSetting(std::string_view text, std::string& error) {
  const std::size_t eq = text.find('=');
  const SettingRow* setting =
      eq == std::string_view::npos ? nullptr : FindSetting(text.substr(0, eq));
  if (!setting || !setting->Dialog) {
    error = "expected Name=Value with one of the seven settings, got '" + std::string(text) + "'";
    return false;
  }
  const SettingRange range = setting->Dialog->Range;
  std::int32_t value = 0;
  if (!ParseNumber(text.substr(eq + 1), value) || !range.Holds(value)) {
    error = std::string(setting->Name) + " takes a whole number in " +
            std::to_string(range.Least) + ".." + std::to_string(range.Most);
    return false;
  }
  SetFromStoredNumber(*setting, CurrentSettings, value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 0;
  std::int64_t ticks = 0;
  if (argc < 3 || !ParseNumber(std::string_view(argv[1]), seed) ||
      !ParseNumber(std::string_view(argv[2]), ticks) || ticks < 0) {
    std::fputs("usage: world_digest SEED TICKS [Name=Value ...]\n", stderr);
    return ExitBadArgument;
  }
  SetDefaultSettings();
  for (int i = 3; i < argc; ++i) {
    std::string error;
    if (!ApplyNamedSetting(argv[i], error)) {
      std::fprintf(stderr, "world_digest: %s\n", error.c_str());
      return ExitBadArgument;
    }
  }

  StartWorld(seed);
  for (std::int64_t t = 0; t < ticks; ++t) WorldTick();
  std::printf("%s\n", DigestText(WorldDigest(ReadWorld())).c_str());
  return 0;
}
