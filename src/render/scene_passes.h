#pragma once
// Which passes of the scene a frame draws.

// Every one, unless a benchmark that measures what each costs left some out. The frame is set up
// and cleared either way.
struct TScenePasses {
  bool Floor = true;
  bool Surface = true;
  bool LightShafts = true;
  bool Creatures = true;  // caterpillars and jellyfish
  bool Bubbles = true;
};
