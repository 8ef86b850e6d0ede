#pragma once
// What glTranslatef, glRotatef and glScalef would build on top of the view, kept on the CPU: an
// affine map from an object's coordinates into the world's. Batched geometry is carried into
// the world with it, so that one draw with the view alone on the model-view matrix shows many
// objects, each as if drawn with its own matrix.

struct TModelTransform {
  // Row-major 3x4: world = Linear * object + Offset, the last column being Offset.
  double M[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

  // Each multiplies on the right, as the GL calls do; `degrees` about the axis (x, y, z).
  void Translate(double x, double y, double z);
  void Rotate(double degrees, double x, double y, double z);
  void Scale(double x, double y, double z);
};

// The map of normals GL derives from a model-view matrix: the inverse transpose of its linear
// part, without normalising (the renderer leaves GL_NORMALIZE off, so scaled shapes are lit with
// scaled normals, here as in GL).
struct TNormalTransform {
  double N[3][3];
  // Of the linear part: negative when the placing mirrors a shape (turning its outside in),
  // 0 when it flattens it.
  double Determinant;
};
TNormalTransform NormalTransformOf(const TModelTransform& t);
