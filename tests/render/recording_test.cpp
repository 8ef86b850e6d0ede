// benthorix-shot's recordings, run as a user runs them and read back with libwebp's and
// libpng's own decoders.

#include <gtest/gtest.h>
#include <png.h>
#include <webp/demux.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct TFrame {
  int Width = 0;
  int Height = 0;
  int EndMs = 0;               // when the frame stops showing
  std::vector<std::uint8_t> Rgb;  // rows from the top
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every frame of an animated WebP, as its decoder composes them.
std::vector<TFrame> DecodeWebp(const fs::path& path) {
  const std::string bytes = ReadFile(path);
  WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
  WebPAnimDecoderOptions options;
  WebPAnimDecoderOptionsInit(&options);
  options.color_mode = MODE_RGBA;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  std::vector<TFrame> frames;
  if (!decoder) return frames;
  WebPAnimInfo info;
  WebPAnimDecoderGetInfo(decoder, &info);
  while (WebPAnimDecoderHasMoreFrames(decoder)) {
    std::uint8_t* rgba = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder, &rgba, &timestamp)) break;
    TFrame frame{static_cast<int>(info.canvas_width), static_cast<int>(info.canvas_height),
                 timestamp, {}};
    for (std::size_t i = 0; i < std::size_t(frame.Width) * frame.Height; ++i) {
      frame.Rgb.insert(frame.Rgb.end(), rgba + i * 4, rgba + i * 4 + 3);
    }
    frames.push_back(std::move(frame));
  }
  WebPAnimDecoderDelete(decoder);
  return frames;
}

TFrame ReadPng(const fs::path& path) {
  TFrame frame;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return frame;
  image.format = PNG_FORMAT_RGB;
  frame.Width = static_cast<int>(image.width);
  frame.Height = static_cast<int>(image.height);
  frame.Rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, frame.Rgb.data(), 0, nullptr)) frame = {};
  return frame;
}

class Recording : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string scratch = (fs::temp_directory_path() / "benthorix-recording-XXXXXX").string();
    ASSERT_NE(mkdtemp(scratch.data()), nullptr);
    dir_ = scratch;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs a shell line and returns its exit status; what it printed on either stream is kept in
  // Output.
  int Run(const std::string& line) {
    const fs::path out = dir_ / "output";
    const int status = std::system(("{ " + line + "; } >" + out.string() + " 2>&1").c_str());
    Output = ReadFile(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int Shot(const std::string& args) { return Run(Command(args)); }
  static std::string Command(const std::string& args) {
    return std::string(BENTHORIX_SHOT) + " " + args;
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
  std::string Output;
};

const std::string Scene = "--seed 5 --ticks 300 --size 160x90 --set MaxWezy=10 --set DymCoKtory=10";

}  // namespace

TEST_F(Recording, AnimatedWebpHoldsTheFramesAndStartsWithTheStill) {
  ASSERT_EQ(Shot(Scene + " --out " + Path("still.png")), 0) << Output;
  ASSERT_EQ(Shot(Scene + " --frames 5 --fps 30 --out " + Path("loop.webp")), 0) << Output;
  // Nothing on standard error when it is no terminal.
  EXPECT_EQ(Output, "");

  const TFrame still = ReadPng(Path("still.png"));
  const std::vector<TFrame> frames = DecodeWebp(Path("loop.webp"));
  ASSERT_EQ(frames.size(), 5u);
  for (const TFrame& frame : frames) {
    EXPECT_EQ(frame.Width, 160);
    EXPECT_EQ(frame.Height, 90);
  }
  EXPECT_TRUE(frames[0].Rgb == still.Rgb) << "the first frame differs from the still at tick 300";
  // 30 frames a second: each frame ends at the rounded thirtieth of a second.
  EXPECT_EQ(frames[0].EndMs, 33);
  EXPECT_EQ(frames[1].EndMs, 67);
  EXPECT_EQ(frames[4].EndMs, 167);
  // The scene moves.
  EXPECT_FALSE(frames[1].Rgb == frames[0].Rgb);
}

TEST_F(Recording, SameSeedSameFramesInBothFormats) {
  ASSERT_EQ(Shot(Scene + " --frames 4 --fps 20 --out " + Path("a.webp")), 0) << Output;
  ASSERT_EQ(Shot(Scene + " --frames 4 --fps 20 --out " + Path("b.webp")), 0) << Output;
  EXPECT_EQ(ReadFile(Path("a.webp")), ReadFile(Path("b.webp")));

  ASSERT_EQ(Shot(Scene + " --frames 4 --fps 20 --out " + Path("frame%03d.png")), 0) << Output;
  const std::vector<TFrame> webp = DecodeWebp(Path("a.webp"));
  ASSERT_EQ(webp.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const TFrame png = ReadPng(Path("frame00" + std::to_string(i + 1) + ".png"));
    EXPECT_TRUE(png.Rgb == webp[i].Rgb) << "PNG frame " << i + 1 << " differs from the WebP's";
  }
  EXPECT_FALSE(fs::exists(Path("frame000.png")));
  EXPECT_FALSE(fs::exists(Path("frame005.png")));
}

TEST_F(Recording, LossyWebpIsSmallerAndStillTheSameSize) {
  ASSERT_EQ(Shot(Scene + " --frames 3 --quality 60 --out " + Path("lossy.webp")), 0) << Output;
  ASSERT_EQ(Shot(Scene + " --frames 3 --out " + Path("lossless.webp")), 0) << Output;
  const std::vector<TFrame> frames = DecodeWebp(Path("lossy.webp"));
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].Width, 160);
  EXPECT_LT(fs::file_size(Path("lossy.webp")), fs::file_size(Path("lossless.webp")));
}

TEST_F(Recording, FailuresAreExplainedAndLeaveNoHalfFile) {
  struct TCase {
    std::string Out;
    int Status;
    std::string Message;
  };
  // Names that lead to /dev/full: a disk with no room left.
  fs::create_symlink("/dev/full", dir_ / "full.webp");
  fs::create_symlink("/dev/full", dir_ / "full1.png");
  const TCase cases[] = {
      {Path("missing/loop.webp"), 1, "cannot write"},
      {Path("missing/frame%d.png"), 1, "cannot write"},
      {Path("full.webp"), 1, "writing " + Path("full.webp") + " failed: No space left on device"},
      {Path("full%d.png"), 1, "writing " + Path("full1.png") + " failed: No space left on device"},
      {Path("frame%s.png"), 2, "bad frame name pattern"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Shot(Scene + " --frames 3 --out '" + c.Out + "'"), c.Status) << c.Out;
    EXPECT_NE(Output.find(c.Message), std::string::npos) << c.Out << ": " << Output;
  }
  // A device stays: only a file is removed after a failed write.
  EXPECT_TRUE(fs::is_character_file(dir_ / "full.webp"));

  // A file that cannot grow past 4 KiB, as on a full disk: the half-written WebP is removed.
  EXPECT_EQ(Run("trap '' XFSZ; ulimit -f 4; " + Command(Scene + " --frames 3 --out " +
                                                        Path("big.webp"))),
            1);
  EXPECT_NE(Output.find("writing " + Path("big.webp") + " failed: File too large"),
            std::string::npos)
      << Output;
  EXPECT_FALSE(fs::exists(Path("big.webp")));
}

TEST_F(Recording, CtrlCStopsItAndRemovesTheUnfinishedWebp) {
  // Far more frames than the test waits for; the interrupt comes once the file exists, which is
  // after the recording has taken over Ctrl+C.
  const std::string loop = Path("loop.webp");
  EXPECT_EQ(Run(Command(Scene + " --frames 1000000 --out " + loop) + " & shot=$!; " +
                "for i in $(seq 300); do [ -e " + loop + " ] && break; sleep 0.1; done; " +
                "sleep 0.5; kill -INT $shot; " +
                "wait $shot"),
            1);
  EXPECT_NE(Output.find("frames; " + loop + " not written"), std::string::npos) << Output;
  EXPECT_FALSE(fs::exists(loop));
}

TEST_F(Recording, ShowsProgressOnATerminal) {
  // script(1) gives the program a terminal.
  ASSERT_EQ(Run("script -qefc '" + Command(Scene + " --frames 3 --out " + Path("loop.webp")) +
                "' /dev/null"),
            0)
      << Output;
  EXPECT_NE(Output.find("frame 1 of 3"), std::string::npos) << Output;
  EXPECT_NE(Output.find("3 frames in "), std::string::npos) << Output;
  EXPECT_NE(Output.find(" frames/s"), std::string::npos) << Output;
}
