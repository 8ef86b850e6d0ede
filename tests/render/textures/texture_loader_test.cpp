// LoadTexture, TextureOn and TextureOff on real Mesa, through the offscreen platform's context:
// what reaches GL, and the failures a load reports.

#include "render/texture_loader.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/offscreen/offscreen_context.h"
#include "render/embedded_resources.h"
#include "render/render_state.h"
#include "render/tga_decoder.h"

namespace {

// Filled through RecordBox in call order and shared by the whole suite; SetUp empties it, so a
// test sees only the boxes its own loads raised.
std::vector<std::pair<std::string, std::string>> Boxes;  // text, caption

void RecordBox(const std::string& text, const std::string& caption) { Boxes.emplace_back(text, caption); }

// The pictures compiled into the program; failures are recorded in Boxes.
const TRendererImports Host{RecordBox, FindInResourceTable};

// One context serves every test of the suite, so bindings, texture environment and coordinate
// generation carry over from one test to the next. A test sets up the state it relies on.
class TextureLoaderTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Context = OffscreenContext::Create(16, 16, ContextError);
    // Generating only reserves the ten names: a slot has no image until a load defines one.
    // Without a context no GL call is made.
    if (Context) glGenTextures(10, Renderer.Objects.TextureIds);
  }

  static void TearDownTestSuite() { Context.reset(); }

  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the bodies use GL without checking for
    // a context.
    if (!Context) GTEST_SKIP() << "no offscreen GL context here: " << ContextError;
    Boxes.clear();
  }

  static inline std::unique_ptr<OffscreenContext> Context;
  static inline std::string ContextError;
};

GLint BoundTexture() {
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  return bound;
}

// Asks about the texture bound at the moment, so the caller binds first. A level that was never
// defined reports width 0.
GLint LevelParameter(GLint level, GLenum name) {
  GLint value = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
  return value;
}

GLint TexGenMode(GLenum coordinate) {
  GLint mode = 0;
  glGetTexGeniv(coordinate, GL_TEXTURE_GEN_MODE, &mode);
  return mode;
}

struct Slot {
  TTextureSlot Number;
  const char* Name;
  GLint Size;
  GLenum Format;
  // The base-two logarithm of Size: 128 halves to 1 in 7 steps, 512 in 9.
  GLint DeepestLevel;  // the 1 x 1 level of the full mipmap chain
};

TEST_F(TextureLoaderTest, LoadsEachPictureWithItsFullMipmapChain) {
  using enum TTextureSlot;
  const Slot slots[] = {{Swiatlo, "swiatlo", 128, GL_RGBA, 7}, {Snop, "snop", 64, GL_RGBA, 6},
                        {Tlo, "tlo", 512, GL_RGB, 9},          {Syf, "syf", 128, GL_RGBA, 7},
                        {Waz, "waz", 512, GL_RGB, 9},          {Babel, "babel", 128, GL_RGBA, 7}};
  for (const Slot& slot : slots) {
    ASSERT_TRUE(LoadTexture(slot.Number, slot.Name, TTextureMode::Mipmapped, Host))
        << slot.Name;
    const GLuint id = Renderer.Objects.TextureIds[static_cast<int>(slot.Number)];
    // A load leaves its texture bound, and the level, filter and pixel queries below depend on
    // that.
    EXPECT_EQ(BoundTexture(), static_cast<GLint>(id)) << slot.Name;
    EXPECT_EQ(LevelParameter(0, GL_TEXTURE_WIDTH), slot.Size) << slot.Name;
    EXPECT_EQ(LevelParameter(0, GL_TEXTURE_HEIGHT), slot.Size) << slot.Name;
    // gluBuild2DMipmaps defines level 0 once more, with its component count as internal format.
    EXPECT_EQ(LevelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), slot.Format == GL_RGBA ? 4 : 3) << slot.Name;
    // A chain that stopped short would give 0 here.
    EXPECT_EQ(LevelParameter(slot.DeepestLevel, GL_TEXTURE_WIDTH), 1) << slot.Name;

    GLint minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_NEAREST) << slot.Name;

    // Level 0 holds exactly the decoded pixels, red first.
    const TEmbeddedResource* resource = FindInResourceTable("TGA", slot.Name);
    const TTgaDecodeResult decoded = DecodeTga(resource->Data, resource->Size);
    std::vector<std::uint8_t> uploaded(decoded.Image.Pixels.size());
    // The buffer has no room for row padding, and alignment 1 keeps GL from adding any, whatever
    // the width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, slot.Format, GL_UNSIGNED_BYTE, uploaded.data());
    EXPECT_EQ(uploaded, decoded.Image.Pixels) << slot.Name;
  }
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureLoaderTest, MissingPictureShowsBothBoxesAndLeavesTheSlotAlone) {
  // Slot 2 serves as a marker: it must still be bound after the failed load.
  glBindTexture(GL_TEXTURE_2D, Renderer.Objects.TextureIds[2]);
  EXPECT_FALSE(LoadTexture(TTextureSlot{7}, "morze", TTextureMode::Mipmapped, Host));
  // Comparing whole vectors checks the order and the number of boxes as well as their words.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Could not open texture file", "ERROR"}, {"Nie wczytano textury\r\nmorze", "ERROR"}};
  EXPECT_EQ(Boxes, expected);
  EXPECT_EQ(BoundTexture(), static_cast<GLint>(Renderer.Objects.TextureIds[2]));
  // Bound only after the marker check, which this would upset. Width 0 then shows that the failed
  // load defined no image for slot 7.
  glBindTexture(GL_TEXTURE_2D, Renderer.Objects.TextureIds[7]);
  EXPECT_EQ(LevelParameter(0, GL_TEXTURE_WIDTH), 0);
}

TEST_F(TextureLoaderTest, SphereMapModeSetsLinearFilteringDecalAndSphereMapping) {
  // The upper-case name finds the same picture, since the table ignores case.
  ASSERT_TRUE(LoadTexture(TTextureSlot{6}, "SYF", TTextureMode::SphereMapped, Host));
  GLint minFilter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  EXPECT_EQ(minFilter, GL_LINEAR);
  GLint environment = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &environment);
  EXPECT_EQ(environment, GL_DECAL);
  EXPECT_EQ(TexGenMode(GL_S), GL_SPHERE_MAP);
  EXPECT_EQ(TexGenMode(GL_T), GL_SPHERE_MAP);
  EXPECT_EQ(LevelParameter(7, GL_TEXTURE_WIDTH), 1);  // mipmaps are built in this mode too
  // The environment mode belongs to the context, not to the texture, so decal would stay on for
  // later tests; modulate is GL's initial mode.
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLfloat>(GL_MODULATE));
}

TEST_F(TextureLoaderTest, TextureOnBindsAndEnablesWithoutCoordinateGeneration) {
  // Switched off first, so that finding it enabled below proves TextureOn did it.
  glDisable(GL_TEXTURE_2D);
  TextureOn(TTextureSlot::Syf);
  EXPECT_EQ(BoundTexture(), static_cast<GLint>(Renderer.Objects.TextureIds[3]));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  // GL starts with eye-linear generation and the sphere-map test leaves its own mode behind;
  // neither leftover can pass for object-linear.
  EXPECT_EQ(TexGenMode(GL_S), GL_OBJECT_LINEAR);
  EXPECT_EQ(TexGenMode(GL_T), GL_OBJECT_LINEAR);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));

  // Generation is off at this point, so it is turned on by hand to give TextureOff something to
  // disable.
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
  TextureOff();
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
  // TextureOff disables texturing but keeps the binding.
  EXPECT_EQ(BoundTexture(), static_cast<GLint>(Renderer.Objects.TextureIds[3]));
}

}  // namespace
