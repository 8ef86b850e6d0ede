#pragma once
// The seven user settings, named after their registry values. The world reads them directly;
// only loading and the settings dialog's Save change them.

#include <cstdint>

extern std::int32_t Jasnosc;     // brightness of the dark water tints, 0..10
extern bool Kolizje;             // caterpillars push each other apart
extern bool Swiatla;             // light shafts are animated
extern std::int32_t MaxWezy;     // most caterpillars alive at once, 0..10
extern std::int32_t MaxRobakow;  // most jellyfish alive at once, 1..100
extern std::int32_t MaxDlWezy;   // caterpillar length bound; the dialog offers 22..300
extern std::int32_t DymCoKtory;  // bubble quantity: 0 none, else one request in 11 - N

// Not in the dialog: how full screen shows the scene over several monitors.
enum class MonitorsSetting : std::int32_t {
  Each = 0,  // every monitor its own view of the scene
  Span = 1,  // one view across all monitors
};
extern MonitorsSetting Monitors;

// Not in the dialog: the scene is drawn at the window's full size even where GL draws on the
// processor, which otherwise draws it smaller, as its cost allows, and stretches it.
extern bool FullResolution;

// Puts every setting back to its default.
void SetDefaultSettings();

// The busiest world the settings dialog can ask for: 10 caterpillars of length up to 300, 100
// jellyfish, the most bubbles, collisions and lights on. Benchmarks and long runs use it.
void SetLargestDialogSettings();
