/*
 * Holds the shared quadric; null means the renderer is not running.
 */
#include "render/render_state.h"

GLUquadric* Quadric = nullptr;
