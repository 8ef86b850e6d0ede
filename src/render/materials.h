#pragma once
// Front-face lighting materials in one call. Both may be used between glBegin and glEnd and
// inside display lists.

#include "world/vector_math.h"

// Ambient, diffuse and specular all take `colour`.
void SetMaterial(TVector4f colour, int shininess);

// Ambient and diffuse take `colour`, specular takes `specular`.
void SetMaterialSpecular(TVector4f colour, TVector4f specular, int shininess);
