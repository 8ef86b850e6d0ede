#include "render/render_state.h"

GLUquadric* Quadric = nullptr;

GLuint FloorList = 0;
GLuint SurfaceList = 0;
GLuint SphereList = 0;
GLuint ConeList = 0;
GLuint BellList = 0;

GLfloat ViewMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
TVector3f ViewRight{1, 0, 0};
TVector3f ViewUp{0, 1, 0};
