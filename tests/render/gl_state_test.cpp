// GL state left by the start-up and by each drawing pass.

#include <GL/gl.h>
#include <GL/glu.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "gl_fixture.h"
#include "render/caterpillar_drawing.h"
#include "render/frame_composition.h"
#include "render/jellyfish_drawing.h"
#include "render/light_shaft_drawing.h"
#include "render/particle_drawing.h"
#include "render/quadric_geometry.h"
#include "render/render_state.h"
#include "render/renderer.h"
#include "render/vertex_batch.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace {

GLint GetInt(GLenum name) {
  GLint v = 0;
  glGetIntegerv(name, &v);
  return v;
}

GLfloat GetFloat(GLenum name) {
  GLfloat v = 0;
  glGetFloatv(name, &v);
  return v;
}

// The vertex arrays a drawing may switch on; each must be off again when it returns, or the next
// immediate-mode drawing would read stale arrays.
struct TClientArrays {
  bool Vertex, Normal, TexCoord, Colour;
  bool operator==(const TClientArrays&) const = default;
};

TClientArrays CaptureClientArrays() {
  return {glIsEnabled(GL_VERTEX_ARRAY) != 0, glIsEnabled(GL_NORMAL_ARRAY) != 0,
          glIsEnabled(GL_TEXTURE_COORD_ARRAY) != 0, glIsEnabled(GL_COLOR_ARRAY) != 0};
}

void PrintTo(const TClientArrays& a, std::ostream* os) {
  *os << "vertex " << a.Vertex << ", normal " << a.Normal << ", texcoord " << a.TexCoord
      << ", colour " << a.Colour;
}

// The current normal and texture coordinate, bit for bit: a one-step difference in either
// shows in no reference frame, yet it is what the next immediate-mode vertex gets.
struct TCurrentVertex {
  std::vector<GLfloat> Normal, TexCoord;
  bool operator==(const TCurrentVertex&) const = default;
};

TCurrentVertex CaptureCurrentVertex() {
  TCurrentVertex v{std::vector<GLfloat>(3), std::vector<GLfloat>(4)};
  glGetFloatv(GL_CURRENT_NORMAL, v.Normal.data());
  glGetFloatv(GL_CURRENT_TEXTURE_COORDS, v.TexCoord.data());
  return v;
}

void PrintTo(const TCurrentVertex& v, std::ostream* os) {
  *os << "normal";
  for (GLfloat f : v.Normal) *os << " " << testing::PrintToString(f);
  *os << ", texcoord";
  for (GLfloat f : v.TexCoord) *os << " " << testing::PrintToString(f);
}

// Everything a pass may touch and must hand back as it found it.
struct TPassState {
  bool Fog, Blend, Lighting, CullFace, Texture2D, ColourMaterial, DepthTest;
  GLint DepthMask, BlendSrc, BlendDst, MatrixMode, CullFaceMode, ModelViewDepth;
  TClientArrays Arrays;
  TCurrentVertex Current;
  bool operator==(const TPassState&) const = default;
};

TPassState CapturePassState() {
  return {glIsEnabled(GL_FOG) != 0,
          glIsEnabled(GL_BLEND) != 0,
          glIsEnabled(GL_LIGHTING) != 0,
          glIsEnabled(GL_CULL_FACE) != 0,
          glIsEnabled(GL_TEXTURE_2D) != 0,
          glIsEnabled(GL_COLOR_MATERIAL) != 0,
          glIsEnabled(GL_DEPTH_TEST) != 0,
          GetInt(GL_DEPTH_WRITEMASK),
          GetInt(GL_BLEND_SRC),
          GetInt(GL_BLEND_DST),
          GetInt(GL_MATRIX_MODE),
          GetInt(GL_CULL_FACE_MODE),
          GetInt(GL_MODELVIEW_STACK_DEPTH),
          CaptureClientArrays(),
          CaptureCurrentVertex()};
}

void ExpectCleanGl() {
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(GetInt(GL_ATTRIB_STACK_DEPTH), 0);
  EXPECT_EQ(GetInt(GL_TEXTURE_STACK_DEPTH), 1);
  EXPECT_EQ(GetInt(GL_PROJECTION_STACK_DEPTH), 1);
}

void AddCaterpillarInView() {
  auto c = std::make_unique<TWaz>();
  for (std::size_t i = 0; i < c->Segments.size(); ++i) {
    TWazSegment& s = c->Segments[i];
    s.X = static_cast<double>(i);
    s.Y = 0;
    s.Z = -100;
    s.Radius = 4;
    s.Colour = {0.5f, 0.2f, 0.1f, 0.99f};
    s.SpineCount = i % 2 == 0 ? 4 : 0;
    s.SpineWidth = 1;
    s.SpineLength = 3;
  }
  World.CaterpillarList.push_back(std::move(c));
}

void AddParticles() {
  for (int i = 0; i < 5; ++i) {
    TParticle p;
    p.X = i * 10.0;
    p.Z = -80;
    p.Size = 4;
    p.Angle = i * 20.0;  // 0 for the first: the unturned path too
    p.Colour = {0.9f, 0.9f, 1.0f, 0.7f};
    World.ParticleList.push_back(p);
  }
}

void LightShaftsUp() {
  for (TLightShaft& s : World.LightShafts) s.Colour = {1, 0.5f, 0.2f, 0.3f};
}

// The passes over the world as it stands.
void DrawWorldParticles() { DrawParticles(ReadWorld().ParticleList); }
void DrawWorldLightShafts() { DrawLightShafts(ReadWorld().LightShafts); }
void DrawWorldCaterpillars() { DrawCaterpillars(ReadWorld().CaterpillarList); }

struct TPassCase {
  const char* Name;
  void (*Draw)();
  void (*Populate)();  // null: the lists stay empty
  // The pass saves and restores every attribute around all it draws, the current normal and
  // texture coordinate included. Caterpillar bodies are drawn outside that, as GLU draws them,
  // leaving their last vertex's normal current (the batch test holds that to GLU's).
  bool KeepsCurrentVertex = true;
};

void PrintTo(const TPassCase& c, std::ostream* os) { *os << c.Name; }

class TranslucentPassTest : public GlTest, public ::testing::WithParamInterface<TPassCase> {};

}  // namespace

TEST_F(GlTest, InitGLSetsTheFixedState) {
  StartWorld(7);
  EXPECT_TRUE(glIsEnabled(GL_FOG));
  EXPECT_EQ(GetInt(GL_FOG_MODE), GL_EXP2);
  EXPECT_FLOAT_EQ(GetFloat(GL_FOG_DENSITY), 0.001f);
  EXPECT_EQ(GetInt(GL_FOG_HINT), GL_FASTEST);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_EQ(GetInt(GL_DEPTH_FUNC), GL_LEQUAL);
  EXPECT_FLOAT_EQ(GetFloat(GL_DEPTH_CLEAR_VALUE), 1.0f);
  EXPECT_EQ(GetInt(GL_SHADE_MODEL), GL_SMOOTH);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(GetInt(GL_BLEND_SRC), GL_SRC_ALPHA);
  EXPECT_EQ(GetInt(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_FALSE(glIsEnabled(GL_NORMALIZE));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));  // the frame switches it on
  GLint env = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
  EXPECT_EQ(env, GL_MODULATE);
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_EQ(clear[0] + clear[1] + clear[2] + clear[3], 0.0f) << "the first frame clears to black";

  const TRendererObjects& objects = Renderer.Objects;
  const GLuint lists[] = {objects.FloorList, objects.SurfaceList, objects.ConeList,
                          objects.BellList};
  for (GLuint list : lists) EXPECT_TRUE(glIsList(list)) << "list " << list;
  ExpectCleanGl();
}

TEST_F(GlTest, FrameSetupEnablesSevenLitShaftLightsAndClearsToLastWaterColour) {
  StartWorld(8);
  LightShaftsUp();
  World.WaterColour = {0.2f, 0.4f, 0.6f, 0.9f};
  RenderFrame(ReadWorld());
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(glIsEnabled(GL_LIGHT0 + i)) << "light " << i;
  EXPECT_FALSE(glIsEnabled(GL_LIGHT7));
  GLfloat clear[4], fog[4], ambient[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  glGetFloatv(GL_FOG_COLOR, fog);
  glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
  EXPECT_FLOAT_EQ(clear[2], 0.6f);
  EXPECT_EQ(clear[3], 0.0f) << "the clear colour's alpha is always 0";
  EXPECT_FLOAT_EQ(fog[1], 0.4f);
  EXPECT_FLOAT_EQ(ambient[3], 0.9f);
  ExpectCleanGl();
}

// Every shaft keeps a light switched on, so that GL meets one set of enabled lights however
// many shafts are lit (software GL compiles its lighting code for each set it meets). The lit
// shafts hold the lowest lights, in shaft order, each with its shaft's colour, and the dark ones
// follow, black; a shaft that is only nearly dark counts as lit. A shaft that darkens hands its
// place on, one that lights up takes one back.
TEST_F(GlTest, LitShaftsHoldTheLowestLightsInShaftOrderAndDarkOnesFollowBlack) {
  StartWorld(8);
  const auto expectLights = [](const std::vector<TVector4f>& lit, const char* when) {
    EXPECT_FALSE(glIsEnabled(GL_LIGHT7)) << when;
    for (std::size_t i = 0; i < 7; ++i) {
      const GLenum light = static_cast<GLenum>(GL_LIGHT0 + i);
      ASSERT_TRUE(glIsEnabled(light)) << when << ", light " << i;
      const TVector4f c = i < lit.size() ? lit[i] : TVector4f{0, 0, 0, 0};
      for (const GLenum colour : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR}) {
        GLfloat value[4];
        glGetLightfv(light, colour, value);
        EXPECT_EQ(std::vector<GLfloat>(value, value + 4),
                  (std::vector<GLfloat>{c.x, c.y, c.z, c.w}))
            << when << ", light " << i << ", colour " << colour;
      }
    }
  };
  const TVector4f faint{0, 0, 0, 1e-7f}, orange{0.5f, 0.25f, 0.125f, 0.3f},
      blue{0.25f, 0.5f, 1, 0.3f};
  for (TLightShaft& shaft : World.LightShafts) shaft.Colour = {0, 0, 0, 0};
  World.LightShafts[2].Colour = faint;  // not quite dark: it still lights
  World.LightShafts[4].Colour = orange;
  RenderFrame(ReadWorld());
  expectLights({faint, orange}, "shafts 2 and 4 lit");
  World.LightShafts[0].Colour = blue;
  RenderFrame(ReadWorld());
  expectLights({blue, faint, orange}, "shaft 0 lit too");
  World.LightShafts[0].Colour = {0, 0, 0, 0};
  RenderFrame(ReadWorld());
  expectLights({faint, orange}, "shaft 0 dark again");
  for (TLightShaft& shaft : World.LightShafts) shaft.Colour = {0, 0, 0, 0};
  RenderFrame(ReadWorld());
  expectLights({}, "every shaft dark");
  ExpectCleanGl();
}

TEST_P(TranslucentPassTest, RestoresEveryStateItChanges) {
  StartWorld(11);
  if (GetParam().Populate) GetParam().Populate();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  SetupFrame(ReadWorld(), nullptr);
  // A current vertex no pass would leave, so that one it left would show.
  glNormal3f(0.125f, -0.25f, 0.5f);
  glTexCoord4f(0.375f, 0.625f, 0.5f, 2);
  const TPassState before = CapturePassState();
  ASSERT_TRUE(before.Fog);
  ASSERT_EQ(before.DepthMask, GL_TRUE);

  GetParam().Draw();

  TPassState after = CapturePassState();
  if (!GetParam().KeepsCurrentVertex && !World.CaterpillarList.empty()) after.Current = before.Current;
  EXPECT_EQ(after, before);
  EXPECT_EQ(after.Arrays, (TClientArrays{false, false, false, false}));
  EXPECT_TRUE(after.Fog);
  EXPECT_EQ(after.DepthMask, GL_TRUE);
  EXPECT_EQ(after.BlendSrc, GL_SRC_ALPHA);
  EXPECT_EQ(after.BlendDst, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_EQ(after.MatrixMode, GL_MODELVIEW);
  ExpectCleanGl();
}

INSTANTIATE_TEST_SUITE_P(
    Passes, TranslucentPassTest,
    ::testing::Values(TPassCase{"ParticlesEmpty", DrawWorldParticles, nullptr},
                      TPassCase{"Particles", DrawWorldParticles, AddParticles},
                      TPassCase{"LightShaftsDark", DrawWorldLightShafts, nullptr},
                      TPassCase{"LightShaftsLit", DrawWorldLightShafts, LightShaftsUp},
                      TPassCase{"CaterpillarsEmpty", DrawWorldCaterpillars, nullptr},
                      TPassCase{"Caterpillars", DrawWorldCaterpillars, AddCaterpillarInView, false}),
    [](const ::testing::TestParamInfo<TPassCase>& info) { return info.param.Name; });

// A batch stands for the shapes drawn one by one with GLU: after it, GL must hold what the last
// of those calls left current (its last vertex's normal and texture coordinate, in its own
// coordinates), exactly, with every vertex array off again, coloured or not.
TEST_F(GlTest, VertexBatchHandsBackWhatDrawingTheShapesOneByOneLeaves) {
  StartWorld(3);
  TModelTransform tube;
  tube.Translate(5, -3, -60);
  tube.Rotate(30, 0, 1, 0);
  TModelTransform ball;
  ball.Translate(-4, 2, -70);
  ball.Rotate(-50, 1, 0.5, 0);
  ball.Scale(1.5, 0.75, 1);
  const TQuadricShape cylinder = CylinderGeometry(2, 1, 9, 7, 3);
  const TQuadricShape sphere = SphereGeometry(3, 9, 6);

  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluQuadricTexture(Renderer.Objects.Quadric, GL_TRUE);
  gluQuadricOrientation(Renderer.Objects.Quadric, GLU_OUTSIDE);
  for (const auto& [last, draw] :
       {std::pair{&sphere, +[] { gluSphere(Renderer.Objects.Quadric, 3, 9, 6); }},
        std::pair{&cylinder, +[] { gluCylinder(Renderer.Objects.Quadric, 2, 1, 9, 7, 3); }}}) {
    glNormal3f(7, 7, 7);
    glTexCoord2f(7, 7);
    draw();
    const TCurrentVertex byGlu = CaptureCurrentVertex();
    for (const bool coloured : {false, true}) {
      glNormal3f(7, 7, 7);
      glTexCoord2f(7, 7);
      TVertexBatch batch;
      const std::optional<TVector4f> colour =
          coloured ? std::optional<TVector4f>(TVector4f{0.3f, 0.6f, 0.9f, 1}) : std::nullopt;
      batch.Add(last == &sphere ? cylinder : sphere, last == &sphere ? tube : ball, colour);
      batch.Add(*last, last == &sphere ? ball : tube, colour);
      batch.Draw();
      EXPECT_EQ(CaptureCurrentVertex(), byGlu) << (last == &sphere ? "sphere" : "tube")
                                               << " last, coloured " << coloured;
      EXPECT_EQ(CaptureClientArrays(), (TClientArrays{false, false, false, false}))
          << "coloured " << coloured;
    }
  }
  ExpectCleanGl();
}

TEST_F(GlTest, JellyfishPassLeavesBlendingOffAndTheMatrixStackBalanced) {
  StartWorld(12);
  for (TJellyfishKind kind : {TJellyfishKind::Spindle, TJellyfishKind::Bell}) {
    auto j = std::make_unique<TRobak>();
    j->Kind = kind;
    j->X = 0;
    j->Y = 0;
    j->Z = -60;
    j->Size = 4;
    if (kind == TJellyfishKind::Bell && j->Hairs.empty())
      j->Hairs.push_back(TWlos{{{0, 0, -60, 0}, {0, -5, -60, 5}}});
    World.JellyfishList.push_back(std::move(j));
  }
  glLoadIdentity();
  SetupFrame(ReadWorld(), nullptr);
  const GLint depth = GetInt(GL_MODELVIEW_STACK_DEPTH);
  DrawJellyfishes(ReadWorld().JellyfishList);
  EXPECT_EQ(CaptureClientArrays(), (TClientArrays{false, false, false, false}));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_EQ(GetInt(GL_MODELVIEW_STACK_DEPTH), depth);
  ExpectCleanGl();
}

// A lived-in world: creatures, bubbles and lit shafts from real ticks, at the largest settings.
TEST_F(GlTest, FullFramesOfABusyWorldLeaveNoErrorsOrStackedState) {
  StartWorld(5, {{"MaxWezy", 10}, {"MaxDlWezy", 300}, {"MaxRobakow", 100}, {"DymCoKtory", 10}});
  for (int t = 0; t < 3000; ++t) WorldTick();
  ASSERT_FALSE(World.CaterpillarList.empty());
  ASSERT_FALSE(World.JellyfishList.empty());
  for (int f = 0; f < 3; ++f) {
    RenderFrame(ReadWorld());
    WorldTick();
  }
  EXPECT_EQ(GetInt(GL_MATRIX_MODE), GL_MODELVIEW);
  EXPECT_EQ(GetInt(GL_MODELVIEW_STACK_DEPTH), 1);
  ExpectCleanGl();
}
