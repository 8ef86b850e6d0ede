#pragma once
// The state shared by the unlit translucent passes (light shafts and caterpillar eyes): all
// attributes saved, colour from glColor, no lighting, blending on, no depth writes, back faces
// culled. The caller restores everything with glPopAttrib.

#include <GL/gl.h>

// Saves every attribute and sets the pass up; `destinationFactor` is GL_ONE for additive light,
// GL_ONE_MINUS_SRC_ALPHA for ordinary blending.
void BeginUnlitBlendedPass(GLenum destinationFactor);
