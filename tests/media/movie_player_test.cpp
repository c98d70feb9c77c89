#include "media/movie_player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/test_paths.h"

namespace golvin {
namespace {

std::string Fixture(const std::string& name) {
  return (test::SourceDir() / "tests/fixtures/movie" / name).string();
}

struct Rgb {
  int r, g, b;  // 5, 6 and 5 bits
};

Rgb Split(uint16_t p) { return {p >> 11, (p >> 5) & 63, p & 31}; }

// Lossy coding moves solid colours by a step or two.
bool Near(uint16_t pixel, Rgb want) {
  Rgb got = Split(pixel);
  return std::abs(got.r - want.r) <= 2 && std::abs(got.g - want.g) <= 3 && std::abs(got.b - want.b) <= 2;
}

std::string Describe(uint16_t p) {
  Rgb c = Split(p);
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

constexpr Rgb kRed{31, 0, 0}, kGreen{0, 63, 0}, kBlue{0, 0, 31}, kWhite{31, 63, 31},
    kYellow{31, 63, 0}, kBlack{0, 0, 0}, kCyan{0, 63, 31};

struct Segment {
  Rgb color;
  int frames;
};

struct MovieCase {
  const char* file;
  int width, height;
  int64_t frameUs;
  std::vector<Segment> segments;
  int probeX;  // a column that shows the segment colour
  bool sound;
};

class MoviePlayerFrames : public ::testing::TestWithParam<MovieCase> {};

// Every frame appears at its own time with its colour, none is lost or repeated, and the movie
// ends exactly after the last frame's duration.
TEST_P(MoviePlayerFrames, FramesArriveAtTheirTimes) {
  const MovieCase& c = GetParam();
  TMoviePlayer player;
  player.Open(Fixture(c.file), 44100);
  ASSERT_TRUE(player.HasVideo());
  EXPECT_EQ(player.HasAudio(), c.sound);
  EXPECT_FALSE(player.HasFrame());
  EXPECT_EQ(player.NextVideoTimeUs(), 0);

  int frame = 0;
  int64_t totalUs = 0;
  for (const Segment& s : c.segments) totalUs += s.frames * c.frameUs;
  for (const Segment& s : c.segments) {
    for (int i = 0; i < s.frames; ++i, ++frame) {
      const int64_t due = frame * c.frameUs;
      if (frame > 0) {
        // Just before its time the previous frame still shows.
        EXPECT_FALSE(player.AdvanceVideo(due - 1)) << "frame " << frame;
        EXPECT_EQ(player.NextVideoTimeUs(), due);
      }
      ASSERT_TRUE(player.AdvanceVideo(due)) << "frame " << frame;
      EXPECT_FALSE(player.AdvanceVideo(due)) << "frame " << frame;
      ASSERT_EQ(player.FrameWidth(), c.width);
      ASSERT_EQ(player.FrameHeight(), c.height);
      uint16_t p = player.FramePixel(c.probeX, c.height / 2);
      EXPECT_TRUE(Near(p, s.color)) << "frame " << frame << " shows " << Describe(p);
    }
  }
  EXPECT_EQ(player.NextVideoTimeUs(), INT64_MAX);
  EXPECT_FALSE(player.AdvanceVideo(totalUs * 2));

  // The sound is drained by then; the movie is over after the last frame's time.
  std::vector<int16_t> sink(4096 * 2);
  while (player.ReadAudio(sink.data(), 4096) > 0) {
  }
  EXPECT_FALSE(player.Finished(totalUs - 1));
  EXPECT_TRUE(player.Finished(totalUs));
  EXPECT_FALSE(player.Failed());
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, MoviePlayerFrames,
    ::testing::Values(
        MovieCase{"clips.mpg", 80, 60, 40000, {{kRed, 5}, {kGreen, 5}, {kBlue, 5}}, 40, true},
        MovieCase{"clips.avi", 64, 48, 100000, {{kWhite, 3}, {kYellow, 3}}, 48, true},
        MovieCase{"silent.avi", 32, 32, 200000, {{kCyan, 4}}, 16, false}),
    [](const auto& info) {
      std::string name = info.param.file;
      for (char& ch : name) {
        if (ch == '.') ch = '_';
      }
      return name;
    });

// Several frames due at once: only the latest is shown.
TEST(MoviePlayer, LateCallSkipsToTheLatestFrame) {
  TMoviePlayer player;
  player.Open(Fixture("clips.mpg"), 44100);
  ASSERT_TRUE(player.AdvanceVideo(0));
  ASSERT_TRUE(player.AdvanceVideo(450000));
  EXPECT_TRUE(Near(player.FramePixel(40, 30), kBlue));
  EXPECT_EQ(player.NextVideoTimeUs(), 480000);
}

struct SoundCase {
  const char* file;
  int rate;
  int64_t expectedFrames;  // sound after the first video frame, at rate
  int toneHz;
};

class MoviePlayerSound : public ::testing::TestWithParam<SoundCase> {};

// The sound comes out as stereo at the asked rate, aligned to the first frame, with its tone.
TEST_P(MoviePlayerSound, ConvertsToStereoAtTheRate) {
  const SoundCase& c = GetParam();
  TMoviePlayer player;
  player.Open(Fixture(c.file), c.rate);
  ASSERT_TRUE(player.HasAudio());
  std::vector<int16_t> all;
  std::vector<int16_t> chunk(1000 * 2);
  for (int n; (n = player.ReadAudio(chunk.data(), 1000)) > 0;) {
    all.insert(all.end(), chunk.begin(), chunk.begin() + n * 2);
    ASSERT_LT(all.size(), 10000000u);
  }
  const int64_t frames = static_cast<int64_t>(all.size() / 2);
  EXPECT_EQ(player.AudioFramesRead(), frames);
  EXPECT_NEAR(static_cast<double>(frames), static_cast<double>(c.expectedFrames), c.rate * 0.005);

  int crossings = 0, peak = 0, sideDifference = 0;
  for (int64_t i = 1; i < frames; ++i) {
    sideDifference = std::max(sideDifference, std::abs(all[i * 2] - all[i * 2 + 1]));
    if ((all[(i - 1) * 2] < 0) != (all[i * 2] < 0)) ++crossings;
    peak = std::max(peak, std::abs(static_cast<int>(all[i * 2])));
  }
  EXPECT_GT(peak, 3800);  // a tone of 1/8 full scale, also where mono is spread to both sides
  EXPECT_LE(sideDifference, 64) << "the tone is the same on both sides";
  const double seconds = static_cast<double>(frames) / c.rate;
  EXPECT_NEAR(crossings / (2.0 * seconds), c.toneHz, c.toneHz * 0.03);
  EXPECT_EQ(player.ReadAudio(chunk.data(), 1000), 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MoviePlayerSound,
                         ::testing::Values(
                             // The MPEG sound starts 11 ms before the first frame: dropped.
                             SoundCase{"clips.mpg", 44100, (600800LL - 10911) * 44100 / 1000000, 440},
                             SoundCase{"clips.mpg", 22050, (600800LL - 10911) * 22050 / 1000000, 440},
                             // Mono at 22050 Hz, doubled to both sides and resampled.
                             SoundCase{"clips.avi", 44100, 26460, 1000}),
                         [](const auto& info) {
                           return std::string(info.param.file[6] == 'm' ? "mpg" : "avi") + "_" +
                                  std::to_string(info.param.rate);
                         });

struct DrawCase {
  const char* name;
  Rect dest;
};

class MoviePlayerDraw : public ::testing::TestWithParam<DrawCase> {};

// The frame (left half black, right half white, 64x48) stretches into any rectangle, clipped to
// the picture, touching nothing outside it.
TEST_P(MoviePlayerDraw, StretchesIntoTheClippedRectangle) {
  const Rect dest = GetParam().dest;
  TMoviePlayer player;
  player.Open(Fixture("clips.avi"), 44100);
  ASSERT_TRUE(player.AdvanceVideo(0));
  constexpr int W = 320, H = 240, Pitch = 330;
  constexpr uint16_t Fill = 0x1234;
  std::vector<uint16_t> picture(static_cast<size_t>(Pitch) * H, Fill);
  player.DrawFrame(picture.data(), W, H, Pitch, dest);
  const int64_t dw = dest.Width(), dh = dest.Height();
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < Pitch; ++x) {
      const uint16_t p = picture[static_cast<size_t>(y) * Pitch + x];
      const bool inside = x < W && x >= dest.Left && x < dest.Right && y >= dest.Top && y < dest.Bottom;
      if (!inside) {
        ASSERT_EQ(p, Fill) << x << "," << y;
        continue;
      }
      const int64_t sx = (x - dest.Left) * 64 / dw;
      if (sx == 31 || sx == 32) continue;  // the edge itself may blur
      ASSERT_TRUE(Near(p, sx < 32 ? kBlack : kWhite)) << x << "," << y << " shows " << Describe(p);
      (void)dh;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rects, MoviePlayerDraw,
                         ::testing::Values(DrawCase{"same_size", {10, 20, 74, 68}},
                                           DrawCase{"doubled", {0, 0, 128, 96}},
                                           DrawCase{"shrunk", {100, 100, 132, 124}},
                                           DrawCase{"off_left_top", {-40, -30, 60, 50}},
                                           DrawCase{"off_right_bottom", {300, 220, 400, 300}},
                                           DrawCase{"huge", {-100000, -100000, 100000, 100000}},
                                           DrawCase{"outside", {400, 0, 500, 100}},
                                           DrawCase{"empty", {50, 50, 50, 90}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadFileCase {
  const char* name;
  std::string path;
  const char* message;
};

class MoviePlayerBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(MoviePlayerBadFile, RaisesTheError) {
  const BadFileCase& c = GetParam();
  TMoviePlayer player;
  try {
    player.Open(c.path, 44100);
    FAIL() << "no error";
  } catch (const EDirectShowError& e) {
    EXPECT_EQ(e.Message(), c.message);
    EXPECT_LT(e.Code, 0);
  }
  EXPECT_FALSE(player.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Files, MoviePlayerBadFile,
    ::testing::Values(
        BadFileCase{"missing", Fixture("no_such_movie.avi"), "DirectShow Error\r(VFW_E_NOT_FOUND)"},
        BadFileCase{"folder", Fixture(""), "DirectShow Error\r(VFW_E_UNKNOWN_FILE_TYPE)"},
        BadFileCase{"text", Fixture("garbage.mpg"), "DirectShow Error\r(VFW_E_UNKNOWN_FILE_TYPE)"},
        BadFileCase{"truncated", Fixture("truncated.avi"), "DirectShow Error\r(VFW_E_UNKNOWN_FILE_TYPE)"},
        // A name that a media library would take for a protocol is only ever a file name.
        BadFileCase{"protocol", "concat:" + Fixture("clips.avi"), "DirectShow Error\r(VFW_E_NOT_FOUND)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Damage after the headers: whatever decodes is shown, the movie still comes to an end, and
// nothing reads outside the file.
TEST(MoviePlayer, DamagedBodyStillEnds) {
  std::ifstream in(Fixture("clips.mpg"), std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 8000u);
  for (size_t i = 3000; i < 7000; i += 7) bytes[i] = static_cast<char>(bytes[i] * 31 + 17);
  const auto dir = test::FreshTempDir("movie_damaged");
  const std::string path = (dir / "damaged.mpg").string();
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

  TMoviePlayer player;
  player.Open(path, 44100);
  std::vector<int16_t> sink(2048 * 2);
  int64_t t = 0;
  for (; t < 10000000 && !player.Finished(t); t += 10000) {
    player.AdvanceVideo(t);
    player.ReadAudio(sink.data(), 441);
  }
  EXPECT_TRUE(player.Finished(t));
  EXPECT_LT(t, 2000000);
}

}  // namespace
}  // namespace golvin
