#pragma once
// Loads the built-in TGA pictures into GL texture objects and switches texturing on and off.
// Everything here runs on the GUI thread with the GL context current.

#include <cstdint>
#include <string>

#include "render/renderer_imports.h"
#include "render/texture_slot.h"

// The texture names live in Renderer.Objects.TextureIds, by slot; all ten are generated
// together before the first load, and deleted together when the renderer stops.

// How a loaded picture is sampled.
enum class TTextureMode : std::uint8_t {
  // Filtered from the nearer mipmap level: every picture the renderer loads.
  Mipmapped,
  // Filtered linearly from the largest level, for drawing with sphere-mapped coordinates: the
  // load also leaves decal texturing and sphere-map coordinate generation set as current GL
  // state. No drawing uses it today.
  SphereMapped,
};

// Decodes the "TGA" resource `name` (any case), found through `host.FindPicture`, into the
// slot's texture name with a full mipmap chain, sampled as `mode` says. Each failure is told to
// `host.Report` (if not null) as a text and a caption; false when the picture could not be found
// or decoded or its mipmaps not built.
bool LoadTexture(TTextureSlot slot, const std::string& name, TTextureMode mode,
                 const TRendererImports& host);

// The larger side of the slot's largest level in texels, 0 while it has no picture.
int PictureSize(TTextureSlot slot);

// Makes the slot's texture sample its largest level alone, filtered as when magnified: the
// same picture wherever GL would have chosen that level, and cheaper for software GL, which
// then chooses no level at all.
void SampleLargestLevelOnly(TTextureSlot slot);

// Deletes the ten texture names and forgets every slot's picture (all 0 again). Needs the
// context the names were made on to be current.
void DeletePictures();

// Binds the slot's texture and switches 2D texturing on (coordinate generation stays off).
void TextureOn(TTextureSlot slot);

// Switches 2D texturing and texture-coordinate generation off.
void TextureOff();

// Whether this start's context can bias the choice of mipmap level, read once at start for
// SamplePicturesAsAtFullSize.
void ChooseLodBias();

// For a frame drawn at `scale` (below 1) of the window's size: biases every picture's choice of
// mipmap level by log2(scale), so that each picture is sampled at the level the full-size frame
// samples it at, and the frame stretched over the window keeps the full-size frame's texture
// detail instead of the next, blurrier level. 1 takes the bias away. Where the context has no
// level-of-detail bias (before GL 1.4, without GL_EXT_texture_lod_bias) it does nothing.
void SamplePicturesAsAtFullSize(double scale);
