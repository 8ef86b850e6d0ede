#pragma once
// The user settings, named after their registry values, in one struct. The world reads
// CurrentSettings; only loading, the command line's overrides for one run and the settings
// dialog's Save change it. What each setting is stored as, offered as and kept within is the
// table of settings_table.h.

#include <cstdint>

// Not in the dialog: how full screen shows the scene over several monitors.
enum class MonitorsSetting : std::int32_t {
  Each = 0,  // every monitor its own view of the scene
  Span = 1,  // one view across all monitors
};

// Each member's initialiser is that setting's default; nothing else says what a default is.
struct Settings {
  std::int32_t Jasnosc = 1;     // brightness of the dark water tints, 0..10
  bool Kolizje = true;          // caterpillars push each other apart
  bool Swiatla = true;          // light shafts are animated
  std::int32_t MaxWezy = 5;     // most caterpillars alive at once
  std::int32_t MaxRobakow = 30;  // most jellyfish alive at once
  std::int32_t MaxDlWezy = 120;  // caterpillar length bound
  std::int32_t DymCoKtory = 1;  // bubble quantity: 0 none, else one request in 11 - N
  MonitorsSetting Monitors = MonitorsSetting::Each;

  bool operator==(const Settings&) const = default;
};

// The settings this run uses.
extern Settings CurrentSettings;

// Puts every setting back to its default.
void SetDefaultSettings();

// The busiest world the settings dialog can ask for: 10 caterpillars of length up to 300, 100
// jellyfish, the most bubbles, collisions and lights on. Benchmarks and long runs use it.
void SetLargestDialogSettings();
