#pragma once
// Light shafts: a glow at each light and a long textured cone along its direction, drawn
// additively without depth writes, every attribute saved and restored around the pass.
void DrawLightShafts();
