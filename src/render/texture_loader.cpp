/*
 * Turns an embedded TGA resource into a GL texture and keeps each slot's texture name and larger
 * picture side in Renderer.Objects. A load finds, decodes and uploads in turn; a step that fails
 * is told to the host's reporter, if there is one, and ends the load with false. The names must
 * exist before a load, since the upload only binds them. The other functions bind the loaded
 * pictures or change how they are sampled, and the level bias takes effect only once ChooseLodBias
 * has found support for it.
 */
#include "render/texture_loader.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "render/embedded_resources.h"
#include "render/gl_version.h"
#include "render/render_state.h"
#include "render/tga_decoder.h"

// GL 1.4's names, the same values as GL_EXT_texture_lod_bias's; GL 1.1 headers lack them.
#ifndef GL_TEXTURE_FILTER_CONTROL
#define GL_TEXTURE_FILTER_CONTROL 0x8500
#endif
#ifndef GL_TEXTURE_LOD_BIAS
#define GL_TEXTURE_LOD_BIAS 0x8501
#endif

namespace {

GLuint TextureName(TTextureSlot slot) {
  return Renderer.Objects.TextureIds[static_cast<int>(slot)];
}

int& PictureSizeOf(TTextureSlot slot) {
  return Renderer.Objects.PictureSizes[static_cast<int>(slot)];
}

void Tell(TFailureReporter report, const std::string& text, const std::string& caption) {
  if (report) report(text, caption);
}

// The result is always false, so a caller can report and give up in one statement.
bool FailLoad(const std::string& name, TFailureReporter report) {
  Tell(report, "Nie wczytano textury\r\n" + name, "ERROR");
  return false;
}

// The texture parameters of the load's mode, then the level-0 image and the mipmap chain.
bool Upload(GLuint texture, const TTextureImage& image, TTextureMode mode,
            TFailureReporter report) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mode == TTextureMode::SphereMapped) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Environment and generation mode are current GL state, not part of the texture object.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLfloat>(GL_DECAL));
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  } else {
    // The nearer mipmap level, filtered, rather than a blend of two: a software rasteriser
    // samples half the texels for a picture that differs only in a few pixels by a few levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  }
  const auto width = static_cast<GLsizei>(image.Width);
  const auto height = static_cast<GLsizei>(image.Height);
  const auto format = static_cast<GLenum>(image.Format);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
               GL_UNSIGNED_BYTE, image.Pixels.data());
  // The second argument is the old component-count form of the internal format: 24 bits give 3, 32
  // bits give 4.
  if (gluBuild2DMipmaps(GL_TEXTURE_2D, static_cast<GLint>(image.Bits / 8), width, height, format,
                        GL_UNSIGNED_BYTE, image.Pixels.data()) != 0) {
    Tell(report, "Nie utworzono mipmap", "ERROR");
    return false;
  }
  return true;
}

}  // namespace

bool LoadTexture(TTextureSlot slot, const std::string& name, TTextureMode mode,
                 const TRendererImports& host) {
  const TFailureReporter report = host.Report;
  // Cleared first and set only after a complete upload, so every failing path leaves the slot at
  // 0.
  PictureSizeOf(slot) = 0;
  const TEmbeddedResource* resource = host.FindPicture ? host.FindPicture("TGA", name) : nullptr;
  if (!resource) {
    Tell(report, "Could not open texture file", "ERROR");
    return FailLoad(name, report);
  }
  const TTgaDecodeResult decoded = DecodeTga(resource->Data, resource->Size);
  if (!decoded.Ok) {
    // A decoder message comes in addition to the general one from FailLoad, which is told either
    // way.
    if (!decoded.ErrorText.empty()) Tell(report, decoded.ErrorText, decoded.ErrorCaption);
    return FailLoad(name, report);
  }
  // No FailLoad here, because Upload has already told its own failure.
  if (!Upload(TextureName(slot), decoded.Image, mode, report)) return false;
  PictureSizeOf(slot) = static_cast<int>(std::max(decoded.Image.Width, decoded.Image.Height));
  return true;
}

int PictureSize(TTextureSlot slot) { return PictureSizeOf(slot); }

void DeletePictures() {
  TRendererObjects& objects = Renderer.Objects;
  // GL ignores zero names, so slots without a texture need no check, and clearing the names makes
  // a repeated call delete nothing.
  glDeleteTextures(10, objects.TextureIds);
  std::fill(std::begin(objects.TextureIds), std::end(objects.TextureIds), 0u);
  std::fill(std::begin(objects.PictureSizes), std::end(objects.PictureSizes), 0);
}

void SampleLargestLevelOnly(TTextureSlot slot) {
  // The caller's binding is put back afterwards, so only the slot's texture changes. The filter is
  // stored in that texture object and lasts until a later load sets it again.
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindTexture(GL_TEXTURE_2D, TextureName(slot));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

void TextureOn(TTextureSlot slot) {
  glBindTexture(GL_TEXTURE_2D, TextureName(slot));
  // The generation mode is current GL state rather than part of the texture, so this replaces a
  // sphere-map mode that a load may have left.
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
  glEnable(GL_TEXTURE_2D);
}

void TextureOff() {
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_TEXTURE_2D);
}

void ChooseLodBias() {
  Renderer.LodBiasAvailable = GlVersionAtLeast(1, 4) || GlHasExtension("GL_EXT_texture_lod_bias");
}

void SamplePicturesAsAtFullSize(double scale) {
  if (!Renderer.LodBiasAvailable) return;
  // At scale 0.5 a picture covers half as many pixels each way and GL would pick one level
  // smaller; log2(0.5) = -1 cancels that. At full size the bias is 0.
  const double bias = scale < 1 ? std::log2(scale) : 0.0;
  // The bias belongs to the texture environment, not to one texture, so it affects whatever is
  // drawn until a call with 1 resets it.
  glTexEnvf(GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS, static_cast<GLfloat>(bias));
}
