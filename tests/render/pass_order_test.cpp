// Which pass is drawn over which. Light shafts and bubbles add light and write no depth;
// caterpillars are solid; jellyfish blend over what lies behind them and write depth. So where
// two of them cover the same pixels, the picture tells which came later: a solid body drawn
// later covers a glow in front of it, a jellyfish drawn later shows the body behind it, a bubble
// drawn later behind a jellyfish is hidden by it.

#include <cstdlib>
#include <memory>

#include "gl_fixture.h"
#include "render/renderer.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace {

enum class TThing { Glow, Caterpillar, Jellyfish, Bubble };

const char* NameOf(TThing t) {
  switch (t) {
    case TThing::Glow: return "glow";
    case TThing::Caterpillar: return "caterpillar";
    case TThing::Jellyfish: return "jellyfish";
    case TThing::Bubble: return "bubble";
  }
  return "?";
}

// Puts one thing on the line of sight, `distance` ahead of the camera.
void Place(TThing thing, float distance) {
  switch (thing) {
    case TThing::Glow: {
      // Its light shines straight up in a narrow cone and so lights nothing else here.
      TLightShaft& shaft = World.LightShafts[0];
      shaft.Position = {0, 0, -distance, 1};
      shaft.Direction = {0, 1, 0, 1};
      shaft.Colour = {0.6f, 0.6f, 0.2f, 0.6f};
      shaft.Cutoff = 10;
      shaft.Length = 1;
      shaft.ConeRadius = 0.1;
      break;
    }
    case TThing::Caterpillar: {
      // A solid green body across the whole view, its head far off to the right.
      auto c = std::make_unique<TWaz>();
      c->Segments.assign(60, TWazSegment{});
      for (std::size_t i = 0; i < c->Segments.size(); ++i) {
        TWazSegment& s = c->Segments[i];
        s.X = 120 - 4.0 * static_cast<double>(i);
        s.Z = -distance;
        s.Radius = 8;
        s.Colour = {0.1f, 0.9f, 0.1f, 1};
        s.Specular = {0, 0, 0, 0};
        s.SpineCount = 0;
      }
      World.CaterpillarList.push_back(std::move(c));
      break;
    }
    case TThing::Jellyfish: {
      auto j = std::make_unique<TRobak>();
      j->X = 0, j->Y = 0, j->Z = -distance;
      j->Kind = TJellyfishKind::Bell;
      j->Hairs.clear();
      j->Size = 6;
      j->Pitch = 90, j->Yaw = 0;  // the bell's open side toward the camera
      j->Pulse = 53;              // about its widest
      j->Colour = {0.1f, 0.1f, 1, 0.5f};  // deep blue, so it stands out from the grey water
      World.JellyfishList.push_back(std::move(j));
      break;
    }
    case TThing::Bubble: {
      TParticle p;
      p.Z = -distance;
      p.Size = 14;
      p.Life = 0.43;
      p.Colour = {0.9f, 0.9f, 1.0f, 0.43f};
      World.ParticleList.push_back(p);
      break;
    }
  }
}

struct TPlaced {
  TThing Thing;
  float Distance;
};

class PassOrder : public GlTest {
 protected:
  // The picture of the given things alone in grey water, lit by it, seen level along -z.
  static RgbImage PictureOf(std::initializer_list<TPlaced> things) {
    ClearCreatures();
    for (TLightShaft& l : World.LightShafts) l.Colour = {0, 0, 0, 0};
    World.ShowFloor = World.ShowSurface = false;
    World.CameraEye = {0, 0, 0, 0};
    World.CameraLookAt = {0, 0, -100, 0};
    World.WaterColour = {0.5f, 0.5f, 0.5f, 0};
    for (const TPlaced& p : things) Place(p.Thing, p.Distance);
    return RenderPicture();
  }
};

bool Differ(const RgbImage& a, const RgbImage& b, int x, int y, int tolerance) {
  const std::uint8_t* p = a.At(x, y);
  const std::uint8_t* q = b.At(x, y);
  for (int c = 0; c < 3; ++c) {
    if (std::abs(int(p[c]) - int(q[c])) > tolerance) return true;
  }
  return false;
}

}  // namespace

TEST_F(PassOrder, LaterPassesAreDrawnOverEarlierOnes) {
  struct Case {
    TPlaced Front, Back;
    TThing Reference;  // the picture of this thing alone ...
    bool Differs;      // ... differs from the two together where both cover the view, or not
    const char* Why;
  };
  const Case cases[] = {
      {{TThing::Glow, 40}, {TThing::Caterpillar, 60}, TThing::Caterpillar, false,
       "the caterpillar, drawn after the shafts, covers a glow in front of it"},
      {{TThing::Bubble, 40}, {TThing::Caterpillar, 60}, TThing::Caterpillar, true,
       "a bubble, drawn after the caterpillars, adds to the body behind it"},
      {{TThing::Jellyfish, 30}, {TThing::Caterpillar, 60}, TThing::Jellyfish, true,
       "the body, drawn before the jellyfish, shows through it"},
      {{TThing::Jellyfish, 30}, {TThing::Bubble, 60}, TThing::Jellyfish, false,
       "a bubble, drawn after the jellyfish, is hidden behind it"},
      {{TThing::Jellyfish, 30}, {TThing::Glow, 60}, TThing::Jellyfish, true,
       "a glow, drawn before the jellyfish, shows through it"},
  };
  StartWorld(31, {{"MaxWezy", 0}, {"DymCoKtory", 0}, {"Swiatla", 0}});
  const RgbImage empty = PictureOf({});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Why);
    const RgbImage front = PictureOf({k.Front});
    const RgbImage back = PictureOf({k.Back});
    const RgbImage both = PictureOf({k.Front, k.Back});
    const RgbImage& reference = k.Reference == k.Front.Thing ? front : back;
    int overlap = 0, differing = 0;
    for (int y = 0; y < TestHeight; ++y) {
      for (int x = 0; x < TestWidth; ++x) {
        if (!Differ(front, empty, x, y, 8) || !Differ(back, empty, x, y, 8)) continue;
        ++overlap;
        differing += Differ(both, reference, x, y, 2) ? 1 : 0;
      }
    }
    ASSERT_GT(overlap, 200) << NameOf(k.Front.Thing) << " and " << NameOf(k.Back.Thing)
                            << " should cover the same part of the view";
    if (k.Differs)
      EXPECT_GT(differing, overlap / 2) << differing << " of " << overlap;
    else
      EXPECT_EQ(differing, 0) << differing << " of " << overlap;
  }
  ClearCreatures();
}
