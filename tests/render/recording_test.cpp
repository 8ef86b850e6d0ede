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

// How often the animation plays: 0 is forever.
int LoopCount(const fs::path& path) {
  const std::string bytes = ReadFile(path);
  WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
  WebPDemuxer* demuxer = WebPDemux(&data);
  if (!demuxer) return -1;
  const int count = static_cast<int>(WebPDemuxGetI(demuxer, WEBP_FF_LOOP_COUNT));
  WebPDemuxDelete(demuxer);
  return count;
}

// The frame shown at `ms` milliseconds from the start.
const TFrame* FrameAt(const std::vector<TFrame>& frames, int ms) {
  for (const TFrame& frame : frames) {
    if (ms < frame.EndMs) return &frame;
  }
  return nullptr;
}

double MeanDifference(const TFrame& a, const TFrame& b) {
  if (a.Rgb.size() != b.Rgb.size() || a.Rgb.empty()) return 255;
  double sum = 0;
  for (std::size_t i = 0; i < a.Rgb.size(); ++i) sum += std::abs(a.Rgb[i] - b.Rgb[i]);
  return sum / static_cast<double>(a.Rgb.size());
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
    Folder = scratch;
  }
  void TearDown() override { fs::remove_all(Folder); }

  // Runs a shell line and returns its exit status; what it printed on either stream is kept in
  // Output.
  int Run(const std::string& line) {
    const fs::path out = Folder / "output";
    const int status = std::system(("{ " + line + "; } >" + out.string() + " 2>&1").c_str());
    Output = ReadFile(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int Shot(const std::string& args) { return Run(Command(args)); }
  static std::string Command(const std::string& args) {
    return std::string(BENTHORIX_SHOT) + " " + args;
  }

  std::string Path(const std::string& name) const { return (Folder / name).string(); }

  // What a run left that no one asked for: the hidden files a write goes through.
  std::vector<std::string> LeftOver() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder)) {
      const std::string name = entry.path().filename().string();
      if (name[0] == '.') names.push_back(name);
    }
    return names;
  }

  fs::path Folder;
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
  EXPECT_EQ(LoopCount(Path("loop.webp")), 0) << "a recording plays forever, not a set number of times";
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

TEST_F(Recording, LossyWebpIsFarSmallerAndShowsTheSameScene) {
  ASSERT_EQ(Shot(Scene + " --frames 3 --quality 60 --out " + Path("lossy.webp")), 0) << Output;
  ASSERT_EQ(Shot(Scene + " --frames 3 --out " + Path("lossless.webp")), 0) << Output;
  // The lossy encoder may merge frames it finds alike into one shown for longer, so the frames
  // are compared at the times they are shown rather than counted.
  const std::vector<TFrame> lossy = DecodeWebp(Path("lossy.webp"));
  const std::vector<TFrame> exact = DecodeWebp(Path("lossless.webp"));
  ASSERT_EQ(exact.size(), 3u);
  ASSERT_FALSE(lossy.empty());
  EXPECT_EQ(lossy.back().EndMs, exact.back().EndMs) << "the loop lasts as long";
  for (const TFrame& frame : exact) {
    const TFrame* shown = FrameAt(lossy, frame.EndMs - 1);
    ASSERT_NE(shown, nullptr) << "nothing shown at " << frame.EndMs - 1 << " ms";
    EXPECT_EQ(shown->Width, 160);
    EXPECT_EQ(shown->Height, 90);
    // Quality 60 loses detail, not the scene: a few levels in 255 on average.
    EXPECT_LT(MeanDifference(*shown, frame), 12.0) << "at " << frame.EndMs - 1 << " ms";
  }
  // What --quality is for: lossless frames are made for speed, and lossy ones are several times
  // smaller (about a fortieth here).
  EXPECT_LT(fs::file_size(Path("lossy.webp")) * 4, fs::file_size(Path("lossless.webp")));
}

TEST_F(Recording, FailuresAreExplainedAndLeaveNoHalfFile) {
  struct FailureCase {
    std::string Out;
    int Status;
    std::string Message;
  };
  // Names that lead to /dev/full: a disk with no room left.
  fs::create_symlink("/dev/full", Folder / "full.webp");
  fs::create_symlink("/dev/full", Folder / "full1.png");
  const FailureCase cases[] = {
      {Path("full.webp"), 1, "writing " + Path("full.webp") + " failed: No space left on device"},
      {Path("full%d.png"), 1, "writing " + Path("full1.png") + " failed: No space left on device"},
      {Path("frame%s.png"), 2, "bad frame name pattern"},
  };
  for (const FailureCase& c : cases) {
    EXPECT_EQ(Shot(Scene + " --frames 3 --out '" + c.Out + "'"), c.Status) << c.Out;
    EXPECT_NE(Output.find(c.Message), std::string::npos) << c.Out << ": " << Output;
  }
  // A device stays: there was no file to keep.
  EXPECT_TRUE(fs::is_character_file(Folder / "full.webp"));
  EXPECT_EQ(LeftOver(), std::vector<std::string>{});
}

// Each kind of output over a file already there, with files that cannot grow past 4 KiB, as on
// a full disk: the write fails, the earlier file is as it was and nothing else is left.
TEST_F(Recording, AFailedWriteKeepsTheEarlierFile) {
  struct KeptCase {
    std::string Args;
    std::string Out;   // as given
    std::string Kept;  // the file of that name already there
  };
  const KeptCase cases[] = {
      {" --frames 3", "loop.webp", "loop.webp"},
      {" --frames 3", "frame%d.png", "frame1.png"},
      {"", "still.png", "still.png"},
  };
  const std::string earlier = "an earlier picture";
  for (const KeptCase& c : cases) {
    std::ofstream(Path(c.Kept), std::ios::binary) << earlier;
    EXPECT_EQ(Run("trap '' XFSZ; ulimit -f 4; " +
                  Command(Scene + c.Args + " --out " + Path(c.Out))),
              1)
        << c.Out;
    EXPECT_NE(Output.find("writing " + Path(c.Kept) + " failed: File too large"),
              std::string::npos)
        << Output;
    EXPECT_EQ(ReadFile(Path(c.Kept)), earlier) << c.Out;
    EXPECT_EQ(LeftOver(), std::vector<std::string>{}) << c.Out;
  }
}

// A path that cannot be written fails before the world runs: with this many ticks to run first,
// anything else would not end within the time given.
TEST_F(Recording, AnUnwritablePathFailsBeforeAnythingIsDrawn) {
  const std::string longWait = "timeout 120 " + Command("--ticks 100000000 --size 160x90");
  const std::string missing = Path("missing");
  for (const std::string out : {"still.png", "loop.webp", "frame%d.png"}) {
    const std::string frames = out == "still.png" ? "" : " --frames 3";
    EXPECT_EQ(Run(longWait + frames + " --out " + missing + "/" + out), 1) << out << ": " << Output;
    const std::string first = out == "frame%d.png" ? "frame1.png" : out;
    EXPECT_EQ(Output, "benthorix-shot: cannot write " + missing + "/" + first + ": the folder " +
                          missing + " does not exist; nothing was drawn\n");
  }
}

// Ctrl+C, a kill or a closed terminal while a file is being made: the run stops at the next
// frame or tick with status 1, the file of that name stays as it was and nothing else is left.
TEST_F(Recording, ASignalStopsItAndKeepsTheEarlierFile) {
  struct SignalCase {
    const char* Signal;
    std::string Args;
    std::string Out;
    std::string Message;
  };
  const SignalCase cases[] = {
      {"INT", Scene + " --frames 1000000", "loop.webp", " of 1000000 frames; "},
      {"TERM", Scene + " --frames 1000000", "loop.webp", " of 1000000 frames; "},
      {"HUP", Scene + " --frames 1000000", "loop.webp", " of 1000000 frames; "},
      {"TERM", "--ticks 100000000 --size 160x90", "still.png",
       "stopped before the picture was drawn; "},
      {"HUP", "--ticks 100000000 --size 160x90 --frames 3", "frame%d.png",
       "stopped after 0 of 3 frames"},
  };
  const std::string earlier = "an earlier picture";
  for (const SignalCase& c : cases) {
    const std::string kept = c.Out == "frame%d.png" ? "frame1.png" : c.Out;
    std::ofstream(Path(kept), std::ios::binary) << earlier;
    // The signal comes once the file being made is there, which is after the program has taken
    // over the signals, and half a second later, in the middle of the work.
    EXPECT_EQ(Run(Command(c.Args + " --out " + Path(c.Out)) + " & shot=$!; " +
                  "for i in $(seq 300); do ls -A " + Folder.string() +
                  " | grep -q '^[.]' && break; sleep 0.1; done; " + "sleep 0.5; kill -" +
                  c.Signal + " $shot; wait $shot"),
              1)
        << c.Signal << " " << c.Out << ": " << Output;
    EXPECT_NE(Output.find(c.Message), std::string::npos) << Output;
    if (c.Out != "frame%d.png") {
      EXPECT_NE(Output.find(Path(c.Out) + " left as it was"), std::string::npos) << Output;
    }
    EXPECT_EQ(ReadFile(Path(kept)), earlier) << c.Signal << " " << c.Out;
    EXPECT_EQ(LeftOver(), std::vector<std::string>{}) << c.Signal << " " << c.Out;
  }
}

TEST_F(Recording, FramesWrittenBeforeASignalAreWhole) {
  EXPECT_EQ(Run(Command(Scene + " --frames 1000000 --out " + Path("frame%d.png")) +
                " & shot=$!; for i in $(seq 300); do [ -e " + Path("frame3.png") +
                " ] && break; sleep 0.1; done; kill -TERM $shot; wait $shot"),
            1)
      << Output;
  int frames = 0;
  for (const auto& entry : fs::directory_iterator(Folder)) {
    if (entry.path().extension() != ".png") continue;
    ++frames;
    EXPECT_EQ(ReadPng(entry.path()).Width, 160) << entry.path() << " is not a whole picture";
  }
  EXPECT_GE(frames, 3);
  EXPECT_EQ(LeftOver(), std::vector<std::string>{});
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
