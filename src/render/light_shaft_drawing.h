#pragma once
// Light shafts: a glow at each light and a long textured cone along its direction, drawn
// additively without depth writes, every attribute saved and restored around the pass.

#include <vector>

struct TLightShaft;

void DrawLightShafts(const std::vector<TLightShaft>& shafts);

// A shaft whose colour is exactly (0, 0, 0, 0) adds nothing anywhere: no glow, no cone, no
// light on any vertex. Such shafts are skipped altogether.
bool ShaftIsDark(const TLightShaft& shaft);
