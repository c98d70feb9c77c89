#include "game/vyrg_picture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "data/chunk_stream.h"
#include "data/game_folder.h"
#include "game/vyrg_screen.h"
#include "platform/exceptions.h"
#include "tests/media/tile_fixtures.h"
#include "tests/support/error_of.h"
#include "tests/support/golden_image.h"
#include "tests/support/random_hook.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scoped_global.h"
#include "tests/support/sheet_fixtures.h"
#include "tests/support/test_paths.h"

namespace golvin {
namespace {

using P = TVyrgPictureItem;

// Show with everything plain but the given effect and power.
void ShowPlain(P& p, double x, double y, int32_t effect = 0, int32_t power = 0, bool followsMap = false) {
  p.Show("", x, y, followsMap, 100, 0, 0, false, 100, 100, 100, 100, effect, power);
}

// A move of position only, everything else kept plain.
void MoveTo(P& p, double x, double y, int32_t frames, int32_t effect = 0, int32_t power = 0) {
  p.Move(x, y, 100, 0, 0, 100, 100, 100, 100, effect, power, frames);
}

TEST(PictureMove, AOneFrameMoveLandsAtTheNextUpdate) {
  P p(1);
  ShowPlain(p, 10, 20);
  p.Move(110, 220, 200, 40, 60, 0, 50, 150, 20, 0, 0, 1);
  p.Update();
  EXPECT_EQ(p.X, 110);
  EXPECT_EQ(p.Y, 220);
  EXPECT_EQ(p.Magnification, 200);
  EXPECT_EQ(p.Transparency, 40);
  EXPECT_EQ(p.BottomTransparency, 60);
  EXPECT_EQ(p.Red, 0);
  EXPECT_EQ(p.Green, 50);
  EXPECT_EQ(p.Blue, 150);
  EXPECT_EQ(p.Saturation, 20);
  EXPECT_EQ(p.Frames, 0);
}

TEST(PictureMove, OverTenFramesEachUpdateCoversATenthAndTheTenthLandsExactly) {
  // d = frames left + 1: 1/10 of 100 first, then 1/9 of the 90 left, ... all steps of 10.
  P p(1);
  ShowPlain(p, 0, 0);
  MoveTo(p, 100, 50, 10);
  std::vector<double> xs;
  for (int i = 0; i < 11; ++i) {
    p.Update();
    xs.push_back(p.X);
  }
  EXPECT_EQ(xs, (std::vector<double>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100}));
  EXPECT_EQ(p.Y, 50);
}

TEST(PictureMove, ASwitchedOffRotationTurnsBackToZeroAndStandsStill) {
  // Power 60: 60, 120, ..., 300 while rotating. Switched off: 300 - 256 + 60 = 104, then 164, 224,
  // and 284 reaches 256, so 0; at 0 it stays.
  P p(1);
  ShowPlain(p, 0, 0, P::kRotation, 60);
  for (int i = 0; i < 5; ++i) p.Update();
  EXPECT_EQ(p.Angle, 300);
  MoveTo(p, 0, 0, 0, P::kNoEffect);
  EXPECT_EQ(p.Effect, P::kNoEffect);
  std::vector<double> angles;
  for (int i = 0; i < 6; ++i) {
    p.Update();
    angles.push_back(p.Angle);
  }
  EXPECT_EQ(angles, (std::vector<double>{104, 164, 224, 0, 0, 0}));
  EXPECT_EQ(p.EffectPower, 60);
}

TEST(PictureMove, AWaveMovedWithEffectZeroKeepsTheWaveWhileItsPowerFalls) {
  // Power 8 to 0 over 4 frames: 8 - 8/4 = 6, 6 - 6/3 = 4, 2, 0; the phase goes on by 8.
  P p(1);
  ShowPlain(p, 0, 0, P::kWave, 8);
  MoveTo(p, 0, 0, 4, P::kNoEffect);
  std::vector<double> powers;
  std::vector<int32_t> phases;
  for (int i = 0; i < 4; ++i) {
    p.Update();
    powers.push_back(p.EffectPower);
    phases.push_back(p.WavePhase);
    EXPECT_EQ(p.Effect, P::kWave);
  }
  EXPECT_EQ(powers, (std::vector<double>{6, 4, 2, 0}));
  EXPECT_EQ(phases, (std::vector<int32_t>{8, 16, 24, 32}));
}

TEST(PictureMove, EffectRules) {
  struct Case {
    int32_t Effect, Power, NewEffect, NewPower;
    int32_t ExpectedEffect;
    double ExpectedPower;
    int32_t ExpectedTarget;
  };
  const Case cases[] = {
      {0, 0, 0, 5, 0, 0, 0},  // no effect stays without one
      {2, 8, 2, 3, 2, 8, 3},  // same effect: a new target power
      {2, 8, 0, 5, 2, 8, 0},  // a wave calms down
      {1, 6, 0, 5, 0, 6, 6},  // a rotation finishes its turn at its speed
      {1, 6, 2, 4, 2, 4, 4},  // another effect at its power at once
      {0, 0, 1, 7, 1, 7, 7},  // a move may start an effect
  };
  for (const Case& c : cases) {
    P p(1);
    ShowPlain(p, 0, 0, c.Effect, c.Power);
    MoveTo(p, 0, 0, 5, c.NewEffect, c.NewPower);
    EXPECT_EQ(p.Effect, c.ExpectedEffect) << c.Effect << " -> " << c.NewEffect;
    EXPECT_EQ(p.EffectPower, c.ExpectedPower) << c.Effect << " -> " << c.NewEffect;
    EXPECT_EQ(p.TargetEffectPower, c.ExpectedTarget) << c.Effect << " -> " << c.NewEffect;
  }
}

TEST(PictureMove, AMapFollowingPictureScrollsAndKeepsWhatItsMoveHadLeft) {
  // Four of ten frames towards x 200: 110, 120, 130, 140. A scroll right by 160 (10 pixels) moves
  // start, current and target: 130 and 190. A new move to 50 adds the 60 still to go: 110.
  P follows(1), fixed(2);
  for (P* p : {&follows, &fixed}) {
    ShowPlain(*p, 100, 100, 0, 0, p == &follows);
    MoveTo(*p, 200, 100, 10);
    for (int i = 0; i < 4; ++i) p->Update();
    p->ScrollRight(160);
    p->ScrollDown(32);
  }
  EXPECT_EQ(follows.X, 130);
  EXPECT_EQ(follows.TargetX, 190);
  EXPECT_EQ(follows.StartX, 90);
  EXPECT_EQ(follows.Y, 98);
  EXPECT_EQ(fixed.X, 140);
  EXPECT_EQ(fixed.Y, 100);
  MoveTo(follows, 50, 50, 2);
  MoveTo(fixed, 50, 50, 2);
  EXPECT_EQ(follows.StartX, 130);
  EXPECT_EQ(follows.TargetX, 110);
  EXPECT_EQ(follows.TargetY, 50);  // nothing was left on y
  EXPECT_EQ(fixed.TargetX, 50);
  follows.ScrollLeft(16);
  follows.ScrollUp(48);
  EXPECT_EQ(follows.X, 131);
  EXPECT_EQ(follows.Y, 101);
}

TEST(PictureMove, ANegativeFrameCountCountsAsZero) {
  P p(1);
  ShowPlain(p, 0, 0);
  MoveTo(p, 100, 40, INT_MIN);
  p.Update();
  EXPECT_EQ(p.X, 100);
  EXPECT_EQ(p.Frames, 0);
  MoveTo(p, 0, 0, -1);
  p.Update();
  EXPECT_EQ(p.X, 0);
}

TEST(PictureAngle, TheAngleByteIsANonNegativeModuloOfTheRoundedAngle) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    double Angle;
    int Byte;
  };
  const Case cases[] = {{0, 0},      {64, 64},    {100.4, 100},          {100.5, 100},  // ties to even
                        {101.5, 102}, {255.5, 0}, {256, 0},              {-1, 255},
                        {-256.5, 0}, {1099511627779.0, 3} /* 2^40 + 3 */, {1e300, -1},  {-1e300, -1},
                        {nan, 0},    {inf, 0},    {-inf, 0}};
  for (const Case& c : cases) {
    const int b = P::AngleByte(c.Angle);
    if (c.Byte >= 0) {
      EXPECT_EQ(b, c.Byte) << c.Angle;
    }
  }
}

TEST(PictureCatalog, AlwaysFiftyPicturesAndIdsOutsideRaise) {
  TVyrgPicture pictures;
  ASSERT_EQ(pictures.Count(), 50);
  EXPECT_EQ(pictures.ItemByID(1).ID, 1);
  EXPECT_EQ(pictures.ItemByID(50).ID, 50);
  for (const int32_t id : {0, -1, 51, 9999, INT_MIN}) {
    EXPECT_THROW(pictures.ItemByID(id), EAssertionFailed) << id;
  }
  // A reset keeps the pictures as they are.
  pictures.ItemByID(7).X = 33;
  pictures.Reset();
  EXPECT_EQ(pictures.ItemByID(7).X, 33);
}

std::string SavedBytes(TVyrgPicture& pictures) {
  TWriteStream out;
  pictures.SaveToStream(out);
  return out.TakeBytes();
}

void LoadBytes(TVyrgPicture& pictures, const std::string& bytes) {
  TReadStream in(bytes);
  pictures.LoadFromStream(in);
}

TEST(PictureSection, RoundTripsValuesEqualToAndDifferentFromTheDefaults) {
  TVyrgPicture pictures;
  // Defaults write each id, the file name (an empty string is not left out: chunk 1, length 0)
  // and the end of the chunk list: 50, then id, 1, 0, 0 per picture.
  std::string expected = "\x32";
  for (int id = 1; id <= 50; ++id) expected += std::string{static_cast<char>(id), '\x01', '\0', '\0'};
  EXPECT_EQ(SavedBytes(pictures), expected);

  P& p = pictures.ItemByID(9);
  p.StartX = 1.5;
  p.StartY = -2.5;
  p.X = 3.25;
  p.Y = 4.75;
  p.FollowsMap = true;
  p.UsesTransparentColor = true;
  p.Magnification = 150;
  p.Transparency = 12.5;
  p.BottomTransparency = 33;
  p.Red = 1;
  p.Green = 2;
  p.Blue = 3;
  p.Saturation = 4;
  p.Effect = 2;
  p.EffectPower = 6.5;
  p.TargetX = -7;
  p.TargetY = 8;
  p.TargetMagnification = 9;
  p.TargetTransparency = 10;
  p.TargetBottomTransparency = 11;
  p.TargetRed = 12;
  p.TargetGreen = 13;
  p.TargetBlue = 14;
  p.TargetSaturation = 15;
  p.TargetEffectPower = 16;
  p.Frames = 17;
  p.Angle = 18.5;
  p.WavePhase = 19;
  const std::string bytes = SavedBytes(pictures);
  TVyrgPicture loaded;
  LoadBytes(loaded, bytes);
  EXPECT_EQ(SavedBytes(loaded), bytes);
  const P& q = loaded.ItemByID(9);
  EXPECT_EQ(q.StartY, -2.5);
  EXPECT_EQ(q.BottomTransparency, 33);
  EXPECT_EQ(q.TargetBottomTransparency, 11);
  EXPECT_EQ(q.Angle, 18.5);
  EXPECT_EQ(q.WavePhase, 19);
  EXPECT_TRUE(q.FollowsMap);
  // Every one of the 29 chunks was written (the empty file name too), and the older edition
  // leaves out the two of the bottom half.
  EXPECT_EQ(test::ChunksOf(test::Write(p)).size(), 29u);
  TEditionScope older(OlderEdition());
  EXPECT_EQ(test::ChunksOf(test::Write(p)).size(), 27u);
}

// A section of count entries of (id, chunks).
std::string Section(const std::vector<std::pair<uint32_t, std::string>>& entries, uint32_t count) {
  TWriteStream out;
  WriteVarInt(out, count);
  for (const auto& [id, chunks] : entries) {
    WriteVarInt(out, id);
    out.WriteBytes(chunks.data(), chunks.size());
  }
  return out.TakeBytes();
}

// One double chunk.
std::string DoubleChunk(uint8_t id, double v) {
  std::string s{static_cast<char>(id), '\x08'};
  s.append(reinterpret_cast<const char*>(&v), 8);
  return s;
}

TEST(PictureSection, BadEntriesAreSkippedAndAFailedReadLeavesFiftyClearedPictures) {
  // Ids 0, 9999 and 51 are read past; picture 3 gets frames -5 (chunk 51 = 0x33, the 32-bit
  // pattern of -5 as a variable-length number) and x 7.
  const std::string minusFive = std::string("\x33\x05\x8F\xFF\xFF\xFF\x7B", 7);
  const std::string bytes = Section({{0, DoubleChunk(4, 1) + '\0'},
                                     {9999, DoubleChunk(4, 2) + '\0'},
                                     {51, std::string("\x01\x03" "Bad", 5) + '\0'},
                                     {3, DoubleChunk(4, 7) + DoubleChunk(31, 107) + minusFive + '\0'}},
                                    4);
  TVyrgPicture pictures;
  LoadBytes(pictures, bytes);
  ASSERT_EQ(pictures.Count(), 50);
  EXPECT_EQ(pictures.ItemByID(1).X, 0);
  P& p = pictures.ItemByID(3);
  EXPECT_EQ(p.X, 7);
  EXPECT_EQ(p.Frames, -5);
  p.Update();  // counts as 0: the whole way at once
  EXPECT_EQ(p.X, 107);

  pictures.ItemByID(2).X = 5;
  EXPECT_ANY_THROW(LoadBytes(pictures, bytes.substr(0, bytes.size() - 3)));
  ASSERT_EQ(pictures.Count(), 50);
  EXPECT_EQ(pictures.ItemByID(2).X, 0);
  EXPECT_EQ(pictures.ItemByID(3).X, 0);
}

// A 64 x 48 picture: a frame of index 0, an upper half of one colour and a lower half of another,
// digits "12" at the upper left and a bar at the left, so that rotation, halves and waves show.
IndexedBitmap MakeCodedPicture() {
  IndexedBitmap b;
  b.Width = 64;
  b.Height = 48;
  b.Pixels.assign(64 * 48, 0);
  test::FillCodedPalette(b);
  for (int32_t y = 2; y < 46; ++y) {
    for (int32_t x = 2; x < 62; ++x) {
      uint8_t index = y < 24 ? 30 : 90;
      if (y % 8 == 0) index = static_cast<uint8_t>(index + 20);
      const int32_t dx = (x - 10) / 2, dy = (y - 6) / 2;
      if (x >= 10 && y >= 6 && (test::DigitPixel(1, dx, dy) || test::DigitPixel(2, dx - 4, dy))) index = test::kInkIndex;
      if (x < 6) index = test::kBitsIndex;
      b.Pixels[static_cast<size_t>(y * 64 + x)] = index;
    }
  }
  return b;
}

// A game folder with Picture/Coded.png; a screen installed as GameScreen.
class PictureDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::FreshTempDir("picture_draw");
    config_.emplace("XDG_CONFIG_HOME", (dir_ / "config").string());
    folder_.emplace(GameFolder, dir_.string() + "/");
    test::WritePicture(dir_, "Picture", "Coded", MakeCodedPicture());
    screenGlobal_.emplace(GameScreen, &screen_);
    board_.SetSize(320, 240);
    test::FillStripedBackdrop(board_);
  }

  P& Show(int32_t id, double x, double y, int32_t magnification = 100, int32_t effect = 0, int32_t power = 0) {
    P& p = pictures_.ItemByID(id);
    p.Show("Coded", x, y, false, magnification, 0, 0, false, 100, 100, 100, 100, effect, power);
    return p;
  }

  std::filesystem::path dir_;
  std::optional<test::ScopedEnv> config_;
  std::optional<test::ScopedGlobal<std::string>> folder_;
  test::RandomHook random_{5};
  TVyrgScreen screen_;
  std::optional<test::ScopedGlobal<TVyrgScreen*>> screenGlobal_;
  TVyrgPicture pictures_;
  TNimbraBoard board_;
};

TEST_F(PictureDrawTest, GoldenZoomAndAngles) {
  // Top: 50 % and 150 %. Bottom: angle bytes 0, 64 (a quarter turn clockwise) and 100.
  Show(1, 60, 60, 50);
  Show(2, 200, 60, 150);
  for (const auto& [id, x, angle] : {std::tuple{3, 55, 0.0}, std::tuple{4, 160, 64.0}, std::tuple{5, 265, 100.0}}) {
    P& p = Show(id, x, 180, 100, P::kRotation, 0);
    p.Angle = angle;
  }
  pictures_.Draw(board_);
  EXPECT_TRUE(test::MatchesGolden(board_, "game/pictures/zoom_angles"));
}

TEST_F(PictureDrawTest, GoldenWaveAtTwoPhases) {
  // Power 3: amplitude 12 pixels, one wave every 32 rows; phases 0 and 64 (a quarter wave on).
  Show(1, 80, 120, 200, P::kWave, 3);
  P& later = Show(2, 240, 120, 200, P::kWave, 3);
  later.WavePhase = 64;
  pictures_.Draw(board_);
  EXPECT_TRUE(test::MatchesGolden(board_, "game/pictures/wave"));
}

TEST_F(PictureDrawTest, GoldenHalvesToneFlashAndShake) {
  // Upper left: the transparent colour with top 0 and bottom 100 % transparency, so only the
  // upper half. Upper right: tone (150, 50, 100) and greyscale below it. Lower left: under a red
  // screen flash of 16 and a black tint, the flash shows and the tint does not. Lower right: the
  // same picture as lower left's neighbour moved 20 pixels right by the shake.
  P& halves = pictures_.ItemByID(1);
  halves.Show("Coded", 60, 60, false, 100, 0, 100, true, 100, 100, 100, 100, 0, 0);
  pictures_.ItemByID(2).Show("Coded", 180, 60, false, 100, 0, 0, false, 150, 50, 100, 100, 0, 0);
  pictures_.ItemByID(3).Show("Coded", 260, 60, false, 100, 0, 0, false, 100, 100, 100, 0, 0, 0);
  pictures_.Draw(board_);
  screen_.SetTint(0, 0, 0, 100, 0);
  screen_.Flash(31, 0, 0, 16, 0, 0);
  TVyrgPicture flashed;
  flashed.ItemByID(1).Show("Coded", 60, 180, false, 100, 0, 0, false, 100, 100, 100, 100, 0, 0);
  flashed.Draw(board_);
  screen_.Flash(0, 0, 0, 0, 0, 0);
  screen_.ShakeX = 20;
  TVyrgPicture shaken;
  shaken.ItemByID(1).Show("Coded", 180, 180, false, 100, 0, 0, false, 100, 100, 100, 100, 0, 0);
  shaken.Draw(board_);
  EXPECT_TRUE(test::MatchesGolden(board_, "game/pictures/halves_tone_flash_shake"));
}

TEST_F(PictureDrawTest, AMissingPictureRaisesTheLoadersError) {
  // The same error as the sheet's own load of the bare name.
  TNimbraSheet sheet;
  const std::string expected = test::ErrorOf([&] { sheet.LoadFromFile(FindAssetFile("Nowhere", "Picture", PictureExtensions), true); });
  ASSERT_NE(expected, "(no error)");
  P& p = pictures_.ItemByID(4);
  EXPECT_EQ(test::ErrorOf([&] { p.Show("Nowhere", 10, 10, false, 100, 0, 0, false, 100, 100, 100, 100, 0, 0); }), expected);
}

TEST_F(PictureDrawTest, ErasedAndUnshownPicturesDrawNothingAndWildValuesDrawSafely) {
  const TNimbraBoard before = board_;
  P& p = Show(1, 160, 120);
  p.Erase();
  pictures_.Draw(board_);
  EXPECT_EQ(std::vector<uint16_t>(board_.Bits(), board_.Bits() + 320 * 240),
            std::vector<uint16_t>(before.Bits(), before.Bits() + 320 * 240));
  // Values no command gives, as a save may hold them: nothing may overflow.
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  for (const auto& [x, magnification, angle, power] :
       {std::tuple{nan, inf, nan, inf}, std::tuple{1e300, 1e300, -1e300, -1e300}, std::tuple{-inf, -5.0, inf, nan}}) {
    for (const int32_t effect : {0, 1, 2, 7}) {
      P& q = Show(2, 160, 120);
      q.X = x;
      q.Y = -x;
      q.Magnification = magnification;
      q.Angle = angle;
      q.EffectPower = power;
      q.Effect = effect;
      q.Red = q.Saturation = x;
      q.Transparency = angle;
      screen_.ShakeX = INT_MAX;
      screen_.FlashRed = INT_MIN;
      screen_.FlashLevel = inf;
      q.Draw(board_);
      q.Update();
    }
  }
}

}  // namespace
}  // namespace golvin
