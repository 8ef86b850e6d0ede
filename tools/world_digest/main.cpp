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
#include "settings/settings_dialog.h"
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

struct NamedSetting {
  const char* Name;
  const char* Control;  // the dialog control that bounds it
  void (*Set)(std::int32_t);
};

const NamedSetting NamedSettings[] = {
    {"Jasnosc", "trJasnosc", [](std::int32_t v) { Jasnosc = v; }},
    {"Kolizje", "chKolizje", [](std::int32_t v) { Kolizje = v != 0; }},
    {"Swiatla", "chSwiatla", [](std::int32_t v) { Swiatla = v != 0; }},
    {"MaxWezy", "trMaxWezy", [](std::int32_t v) { MaxWezy = v; }},
    {"MaxRobakow", "trMaxRobakow", [](std::int32_t v) { MaxRobakow = v; }},
    {"MaxDlWezy", "trMaxDlWezy", [](std::int32_t v) { MaxDlWezy = v; }},
    {"DymCoKtory", "trDymCoKtory", [](std::int32_t v) { DymCoKtory = v; }},
};

// Applies "Name=Value" within the settings dialog's range; false with `error` set otherwise.
bool ApplyNamedSetting(std::string_view text, std::string& error) {
  const std::size_t eq = text.find('=');
  const std::string_view name = text.substr(0, eq);
  for (const NamedSetting& s : NamedSettings) {
    if (eq == std::string_view::npos || name != s.Name) continue;
    const DialogControl* control = FindDialogControl(s.Control);
    const bool checkBox = control->Kind == ControlKind::CheckBox;
    const std::int32_t min = checkBox ? 0 : control->Min, max = checkBox ? 1 : control->Max;
    std::int32_t value = 0;
    if (!ParseNumber(text.substr(eq + 1), value) || value < min || value > max) {
      error = std::string(name) + " takes a whole number in " + std::to_string(min) + ".." +
              std::to_string(max);
      return false;
    }
    s.Set(value);
    return true;
  }
  error = "expected Name=Value with one of the seven settings, got '" + std::string(text) + "'";
  return false;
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
