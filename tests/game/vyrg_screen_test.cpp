#include "game/vyrg_screen.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "data/game_folder.h"
#include "data/string_table.h"
#include "data/vyr_animation.h"
#include "media/melvane.h"
#include "tests/media/animation_fixtures.h"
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

using S = TVyrgScreen;

TEST(ScreenTint, TwentyFramesReachTheTargetOnTheTwentiethAndZeroFramesAtOnce) {
  // From 100 to 0 over 20 frames: 1/20 of 100 first, then 1/19 of 95, ...: 5 each frame.
  test::RandomHook random(1);
  S screen;
  screen.SetTint(0, 50, 200, 0, 20);
  std::vector<double> reds;
  for (int i = 0; i < 20; ++i) {
    screen.Update();
    reds.push_back(screen.TintRed);
  }
  for (int i = 0; i < 19; ++i) EXPECT_DOUBLE_EQ(reds[static_cast<size_t>(i)], 95 - 5 * i) << i;
  EXPECT_EQ(screen.TintRed, 0);
  EXPECT_EQ(screen.TintGreen, 50);
  EXPECT_EQ(screen.TintBlue, 200);
  EXPECT_EQ(screen.GetTintSaturation(), 0);
  screen.SetTint(120, 80, 60, 40, 0);
  EXPECT_EQ(screen.GetTintRed(), 120);
  EXPECT_EQ(screen.GetTintSaturation(), 40);
}

TEST(ScreenFlash, DecayRepeatAndStop) {
  // 31 over 10 frames falls by a tenth of 31 each frame (31 * (10 - k) / 10) and is 0 after the
  // tenth update, where a repeating flash starts again at 31 with 10 frames.
  test::RandomHook random(1);
  S screen;
  screen.Flash(31, 20, 10, 31, 10, S::kFlashOnce);
  for (int k = 1; k <= 10; ++k) {
    screen.Update();
    EXPECT_NEAR(screen.FlashLevel, 31.0 * (10 - k) / 10, 1e-9) << k;
  }
  EXPECT_EQ(screen.FlashLevel, 0);
  screen.Update();
  EXPECT_EQ(screen.FlashLevel, 0);

  screen.Flash(31, 0, 0, 31, 10, S::kFlashRepeat);
  for (int k = 1; k <= 10; ++k) screen.Update();
  EXPECT_EQ(screen.FlashLevel, 31);
  EXPECT_EQ(screen.FlashFrames, 10);
  screen.Update();
  EXPECT_NEAR(screen.FlashLevel, 27.9, 1e-9);
  EXPECT_EQ(screen.GetFlashLevel(), 28);
  screen.StopFlash();
  EXPECT_EQ(screen.FlashMode, S::kFlashStopped);
  screen.Update();
  EXPECT_EQ(screen.FlashLevel, 0);
  for (int k = 0; k < 12; ++k) screen.Update();
  EXPECT_EQ(screen.FlashLevel, 0);
  // Rounded getters: ties go to the even neighbour.
  screen.FlashLevel = 2.5;
  EXPECT_EQ(screen.GetFlashLevel(), 2);
  screen.FlashLevel = 3.5;
  EXPECT_EQ(screen.GetFlashLevel(), 4);
}

TEST(ScreenShake, TimedAndEndlessShakes) {
  // Power 5, speed 5: amplitude 11, step 25 div 4 + 1 = 7, sine index frames * 7 * 4 mod 256.
  // Frames 3, 2, 1: indexes 84, 56, 28 give trunc(11 sin) = 9, 10, 6; from 0 the step allows 7,
  // then 10, then 6. At 0 frames the offset goes back to 0.
  test::RandomHook random(1);
  S screen;
  screen.Shake(5, 5, 4, 0);
  std::vector<int32_t> xs;
  for (int i = 0; i < 5; ++i) {
    screen.Update();
    xs.push_back(screen.ShakeX);
    EXPECT_EQ(screen.ShakeY, 0);
  }
  EXPECT_EQ(xs, (std::vector<int32_t>{7, 10, 6, 0, 0}));

  // Mode 2: frames 1 gives 6; at 0 the frames become 65535 and 6 stays; then indexes 200, 172
  // (trunc(11 sin) = -10, -9) limited to 6 - 7 = -1 and -1 - 7 = -8.
  screen.Shake(5, 5, 2, S::kShakeEndless);
  xs.clear();
  for (int i = 0; i < 4; ++i) {
    screen.Update();
    xs.push_back(screen.ShakeX);
  }
  EXPECT_EQ(xs, (std::vector<int32_t>{6, 6, -1, -8}));
  EXPECT_EQ(screen.ShakeFrames, 65533);
  screen.StopShake();
  for (int i = 0; i < 3; ++i) screen.Update();
  EXPECT_EQ(screen.ShakeX, 0);
  EXPECT_EQ(screen.ShakeFrames, 0);

  // Script values at the ends of the range keep the sine index inside the table.
  for (const auto& [power, speed] : {std::pair{INT_MAX, INT_MAX}, std::pair{INT_MIN, -7}, std::pair{-3, INT_MIN}}) {
    screen.Shake(power, speed, 100, 0);
    screen.ShakeX = INT_MIN;
    for (int i = 0; i < 3; ++i) screen.Update();
  }
}

// Walkers by code for map animations: the hero and the events given; logs every flash.
class FakeTargets : public TAnimationTargets {
 public:
  bool Exists(int32_t code) const override { return Positions.count(code) != 0; }
  Point ScreenPosition(int32_t code) const override { return Positions.at(code); }
  void Flash(int32_t code, int32_t r, int32_t g, int32_t b, int32_t level, int32_t frames) override {
    std::ostringstream line;
    line << code << ":" << r << "," << g << "," << b << "," << level << "," << frames;
    Flashes.push_back(line.str());
  }
  std::map<int32_t, Point> Positions{{10001, {100, 140}}};
  std::vector<std::string> Flashes;
};

// Battle animation 1 of three frames: a target flash at frame 1 (red, 31), a screen flash at
// frame 2 (blue, 12) with a sound; 2 is a copy on cell sheet "Cells" for drawing.
class ScreenAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::FreshTempDir("screen_animation");
    config_.emplace("XDG_CONFIG_HOME", (dir_ / "config").string());
    folder_.emplace(GameFolder, dir_.string() + "/");
    test::WritePicture(dir_, "Battle", "Cells", test::MakeCodedCells(96, 3));
    for (int i = 0; i < 2; ++i) {
      TVyrAnimationItem& a = animations_.Add();
      a.Patterns.Clear();
      test::AddFrame(a, {{.Cell = 1, .Zoom = 50}});
      test::AddFrame(a, {{.Cell = 2, .Zoom = 50}});
      test::AddFrame(a, {{.Cell = 3, .Zoom = 50}});
      test::AddTiming(a, {.Frame = 1, .Scope = 1, .Red = 31, .Green = 0, .Blue = 0, .Strength = 31});
      test::AddTiming(a, {.Frame = 2, .Scope = 2, .Red = 0, .Green = 0, .Blue = 31, .Strength = 12, .Sound = "Boom"});
      a.GraphicName = i == 0 ? "" : "Cells";
    }
    SetAnimationTargets(&targets_);
  }
  void TearDown() override { SetAnimationTargets(nullptr); }

  std::filesystem::path dir_;
  std::optional<test::ScopedEnv> config_;
  std::optional<test::ScopedGlobal<std::string>> folder_;
  TVyrAnimation animations_;
  test::ScopedGlobal<TVyrAnimation*> db_{DbAnimations, &animations_};
  test::RandomHook random_{3};
  FakeTargets targets_;
  S screen_;
};

TEST_F(ScreenAnimationTest, CounterFlashesAndSoundsOfAMapAnimation) {
  // Three frames last counters 1 to 5 (frame k = counter div 2); at 6 it ends. Target flash
  // table: 31, 31, 25 on frames 0, 1, 2; screen flash: 0, 14 (12 * 7/6), 12. Sounds of frame k
  // play on odd counters: frame 1 (the "Boom" of timing frame 2) at counter 3.
  screen_.ShowAnimation(1, false, 10001, false);
  std::ostringstream audio;
  int64_t counter = 0;
  SetAudioLog(&audio, [&] { return counter; });
  struct AudioLogOff {
    ~AudioLogOff() { SetAudioLog(nullptr, nullptr); }
  } off;
  std::vector<double> levels;
  std::vector<int32_t> blues;
  for (counter = 1; counter <= 7; ++counter) {
    screen_.Update();
    if (!screen_.AnimationRunning) break;
    levels.push_back(screen_.FlashLevel);
    blues.push_back(screen_.FlashBlue);
  }
  SetAudioLog(nullptr, nullptr);
  EXPECT_EQ(counter, 6);
  EXPECT_EQ(screen_.AnimationCounter, 6);
  EXPECT_EQ(levels, (std::vector<double>{0, 14, 14, 12, 12}));
  EXPECT_EQ(blues, (std::vector<int32_t>{0, 31, 31, 31, 31}));
  EXPECT_EQ(targets_.Flashes, (std::vector<std::string>{"10001:31,0,0,31,0", "10001:31,0,0,31,0", "10001:31,0,0,31,0",
                                                         "10001:31,0,0,25,0", "10001:31,0,0,25,0"}));
  EXPECT_EQ(audio.str(), "3 PlaySound(\"Boom\", 100, 100, 50) = false\n");
}

TEST_F(ScreenAnimationTest, MissingEventsAndAnimationsRaiseAndAVanishedTargetStopsIt) {
  EXPECT_EQ(test::ErrorOf([&] { screen_.ShowAnimation(1, false, 7, false); }), Text(TextId::InvalidEvent));
  EXPECT_FALSE(screen_.AnimationRunning);
  EXPECT_EQ(test::ErrorOf([&] { screen_.ShowAnimation(9, false, 10001, false); }), Text(TextId::InvalidAnimation));

  targets_.Positions[7] = {50, 50};
  screen_.ShowAnimation(1, false, 7, false);
  screen_.Update();
  ASSERT_TRUE(screen_.AnimationRunning);
  // The map is rebuilt without event 7: the animation stops instead of flashing a walker that is
  // gone, and a rebind after a load does the same.
  targets_.Positions.erase(7);
  screen_.Update();
  EXPECT_FALSE(screen_.AnimationRunning);
  screen_.AnimationRunning = true;
  screen_.RebindAnimation();
  EXPECT_FALSE(screen_.AnimationRunning);
  screen_.AnimationRunning = true;
  screen_.AnimationTarget = 10001;
  screen_.AnimationGraphic.Mirrored = 1;
  screen_.RebindAnimation();
  EXPECT_TRUE(screen_.AnimationRunning);
  EXPECT_EQ(screen_.AnimationGraphic.Mirrored, 0);
  // A running animation whose record is gone (a save of another database) raises when it is
  // rebound or drawn.
  screen_.AnimationId = 9;
  TNimbraBoard board = test::MakeTestBoard(320, 240);
  EXPECT_EQ(test::ErrorOf([&] { screen_.DrawAnimation(board); }), Text(TextId::InvalidAnimation));
  EXPECT_EQ(test::ErrorOf([&] { screen_.RebindAnimation(); }), Text(TextId::InvalidAnimation));
}

// Boards side by side in one picture, for goldens of several states.
TNimbraBoard SideBySide(const std::vector<TNimbraBoard>& boards) {
  TNimbraBoard out;
  out.SetSize(static_cast<int32_t>(boards.size()) * 320, 240);
  for (size_t i = 0; i < boards.size(); ++i) out.DrawBoard(static_cast<int32_t>(i) * 320, 0, boards[i], Rect{0, 0, 320, 240});
  return out;
}

// A dark backdrop with a lighter grid every 16 pixels, on which white weather and the tint show.
TNimbraBoard Backdrop() {
  TNimbraBoard board;
  board.SetSize(320, 240);
  for (int32_t y = 0; y < 240; ++y) {
    for (int32_t x = 0; x < 320; ++x) {
      board.ScanLine(y)[x] = (x % 16 == 0 || y % 16 == 0) ? static_cast<uint16_t>(8 << 11 | 16 << 5 | 12)
                                                         : static_cast<uint16_t>(2 << 11 | 6 << 5 | 8);
    }
  }
  return board;
}

TEST_F(ScreenAnimationTest, GoldenThreePlacements) {
  // Left: tiled over the whole screen, offsets scrolled to (37, 21) pixels. Middle: an animation
  // whose target kind is the screen, at the centre. Right: on the hero at (100, 140) with the
  // vertical positions top (24 up) for the first and middle (12 up) for the second frame.
  std::vector<TNimbraBoard> boards(3, Backdrop());
  screen_.ShowAnimation(2, false, 10001, true);
  screen_.ScrollLeft(37 * 16);
  screen_.ScrollUp(21 * 16);
  screen_.DrawAnimation(boards[0]);
  animations_.ItemByID(2).Scope = 1;
  screen_.ShowAnimation(2, false, 10001, false);
  screen_.DrawAnimation(boards[1]);
  animations_.ItemByID(2).Scope = 0;
  animations_.ItemByID(2).Position = 0;
  screen_.DrawAnimation(boards[2]);
  animations_.ItemByID(2).Position = 1;
  screen_.Update();
  screen_.Update();
  screen_.DrawAnimation(boards[2]);
  EXPECT_TRUE(test::MatchesGolden(SideBySide(boards), "game/screen/animation_placements"));
}

TEST(ScreenRandom, CreationAndClearDrawInTheirOrder) {
  // Creation: 256 fog pixels Random(3); then Clear: life Random(40), x Random(320), y Random(160)
  // for each of the 255 particles.
  test::RandomHook random(11);
  S screen;
  std::vector<int32_t> expected(256, 3);
  for (int i = 0; i < 255; ++i) expected.insert(expected.end(), {40, 320, 160});
  EXPECT_EQ(random.Ranges(), expected);
  // The draws land where they belong: fog colours 1 to 3, then particle 1's life, x and y.
  const auto& draws = random.Draws();
  EXPECT_EQ(screen.FogSheet.ScanLine(0)[0], draws[0].Result + 1);
  EXPECT_EQ(screen.FogSheet.ScanLine(15)[15], draws[255].Result + 1);
  EXPECT_EQ(screen.Particles[1].Life, draws[256].Result);
  EXPECT_EQ(screen.Particles[1].X, draws[257].Result);
  EXPECT_EQ(screen.Particles[255].Y, draws[255 + 765].Result);
  random.ClearLog();
  screen.Clear();
  EXPECT_EQ(random.Ranges(), std::vector<int32_t>(expected.begin() + 256, expected.end()));
}

// Whether a log of draws follows one frame's rules for rain (10, then 320 and 160 after a 0),
// snow (20, and 320 and 160 after a 0; two 2s for a living flake) or sand (10, then 127, 127, 80
// after a 0), for particles in order.
bool FollowsWeatherRules(int32_t kind, const std::vector<RandomGenerator::Draw>& draws, size_t& at,
                         const std::vector<int32_t>& livesBefore) {
  for (const int32_t life : livesBefore) {
    auto take = [&](int32_t n) { return at < draws.size() && draws[at++].N == n; };
    if (life != 0) {
      if (kind == S::kSnow && !(take(2) && take(2))) return false;
      continue;
    }
    const int32_t chance = kind == S::kSnow ? 20 : 10;
    if (!take(chance)) return false;
    if (draws[at - 1].Result != 0) continue;
    if (kind == S::kSandstorm ? !(take(127) && take(127) && take(80)) : !(take(320) && take(160))) return false;
  }
  return true;
}

TEST(ScreenWeather, SixtyFramesDrawTheirRandomNumbersByTheRules) {
  for (const int32_t kind : {S::kRain, S::kSnow, S::kSandstorm}) {
    test::RandomHook random(21);
    S screen;
    screen.SetWeather(kind, 2);
    TNimbraBoard board = Backdrop();
    const int32_t first = kind == S::kSandstorm ? 3 : 1, last = kind == S::kSandstorm ? 255 : 100;
    for (int frame = 0; frame < 60; ++frame) {
      std::vector<int32_t> lives;
      for (int32_t i = first; i <= last; ++i) lives.push_back(screen.Particles[static_cast<size_t>(i)].Life);
      random.ClearLog();
      screen.Update();
      screen.DrawWeather(board);
      size_t at = 0;
      ASSERT_TRUE(FollowsWeatherRules(kind, random.Draws(), at, lives)) << kind << " frame " << frame;
      ASSERT_EQ(at, random.Draws().size()) << kind << " frame " << frame;
    }
  }
}

TEST(ScreenWeather, ARebornDropStartsAtLifeTwelveAndFallsFourAFrame) {
  // Particle 1 dead, the others alive far away: its rebirth draws 10 (0), 320 (50), 160 (60).
  test::RandomHook random(1);
  S screen;
  for (int32_t i = 1; i <= 255; ++i) screen.Particles[static_cast<size_t>(i)].Life = 1000;
  screen.Particles[1].Life = 0;
  screen.SetWeather(S::kRain, 0);
  random.Script({0, 50, 60});
  random.ClearLog();
  screen.Update();
  EXPECT_EQ(random.Ranges(), (std::vector<int32_t>{10, 320, 160}));
  EXPECT_EQ(screen.Particles[1].Life, 12);
  screen.Update();
  EXPECT_EQ(screen.Particles[1].Life, 11);
  EXPECT_EQ(screen.Particles[1].X, 49);
  EXPECT_EQ(screen.Particles[1].Y, 64);
}

// The weather after 60 frames from seed 31, every frame drawn (the fog moves as it is drawn).
TNimbraBoard WeatherAfterSixtyFrames(int32_t kind, int32_t strength) {
  test::RandomHook random(31);
  S screen;
  screen.SetWeather(kind, strength);
  screen.ScrollLeft(53 * 16 + 5);
  screen.ScrollDown(37 * 16);
  screen.SetTint(100, 100, 140, 100, 0);
  TNimbraBoard board = Backdrop();
  for (int frame = 0; frame < 60; ++frame) {
    board = Backdrop();
    screen.Update();
    screen.DrawWeather(board);
  }
  return board;
}

TEST(ScreenWeather, GoldenEachWeatherAtStrengthsZeroAndTwo) {
  // Left strength 0, right strength 2, both scrolled and blue-tinted: rain 20 and 100 drops of
  // life x 5 or x 7 opacity, snow flakes, fog of 32/64 and 96/160 opacity, the sandstorm's fog with
  // its grains.
  for (const auto& [kind, name] : {std::pair{S::kRain, "rain"}, std::pair{S::kSnow, "snow"}, std::pair{S::kFog, "fog"},
                                   std::pair{S::kSandstorm, "sandstorm"}}) {
    EXPECT_TRUE(test::MatchesGolden(SideBySide({WeatherAfterSixtyFrames(kind, 0), WeatherAfterSixtyFrames(kind, 2)}),
                                    std::string("game/screen/weather_") + name));
  }
}

TEST(ScreenWeather, StrengthDecidesHowManyDropsAreDrawn) {
  // 100 living drops on a grid 16 apart across and 30 down, no two touching: drops 1 to
  // strength x 40 + 20 are drawn (20, 60, 100), never more than the 100 of the pool, none for a
  // negative strength. Each drop's top pixel is at (x + 5, y).
  struct Case {
    int32_t Strength, Drawn;
  };
  for (const Case c : {Case{0, 20}, Case{1, 60}, Case{2, 100}, Case{7, 100}, Case{-3, 0}}) {
    test::RandomHook random(1);
    S screen;
    screen.SetWeather(S::kRain, c.Strength);
    for (int32_t i = 1; i <= 100; ++i) {
      S::TParticle& p = screen.Particles[static_cast<size_t>(i)];
      p.Life = 12;
      p.X = (i - 1) % 20 * 16;
      p.Y = (i - 1) / 20 * 30;
    }
    TNimbraBoard board = Backdrop();
    const TNimbraBoard backdrop = Backdrop();
    screen.DrawWeather(board);
    int32_t drawn = 0;
    for (int32_t i = 1; i <= 100; ++i) {
      const S::TParticle& p = screen.Particles[static_cast<size_t>(i)];
      const bool changed = board.ScanLine(p.Y)[p.X + 5] != backdrop.ScanLine(p.Y)[p.X + 5];
      EXPECT_EQ(changed, i <= c.Drawn) << "strength " << c.Strength << " drop " << i;
      drawn += changed ? 1 : 0;
    }
    EXPECT_EQ(drawn, c.Drawn) << c.Strength;
  }
}

TEST(ScreenWeather, StrengthsAndKindsOutsideTheirRanges) {
  // Strength 7 draws no more than the pool, -3 draws nothing; kind 9 neither moves nor draws.
  for (const int32_t kind : {S::kRain, S::kSnow, S::kFog, S::kSandstorm}) {
    for (const int32_t strength : {7, -3, INT_MAX, INT_MIN}) {
      test::RandomHook random(2);
      S screen;
      screen.SetWeather(kind, strength);
      EXPECT_GE(screen.FogOpacity1, 0);
      TNimbraBoard board = Backdrop();
      for (int i = 0; i < 5; ++i) {
        screen.Update();
        screen.DrawWeather(board);
      }
      if (strength < 0 && kind <= S::kSnow) {
        const TNimbraBoard backdrop = Backdrop();
        EXPECT_EQ(std::vector<uint16_t>(board.Bits(), board.Bits() + 320 * 240),
                  std::vector<uint16_t>(backdrop.Bits(), backdrop.Bits() + 320 * 240));
      }
    }
  }
  test::RandomHook random(2);
  S screen;
  screen.SetWeather(9, 2);
  const auto particles = screen.Particles;
  TNimbraBoard board = Backdrop();
  random.ClearLog();
  screen.Update();
  screen.DrawWeather(board);
  EXPECT_TRUE(random.Draws().empty());
  EXPECT_EQ(screen.Particles[5].Life, particles[5].Life);
  const TNimbraBoard backdrop = Backdrop();
  EXPECT_EQ(std::vector<uint16_t>(board.Bits(), board.Bits() + 320 * 240),
            std::vector<uint16_t>(backdrop.Bits(), backdrop.Bits() + 320 * 240));
}

TEST(ScreenScroll, OffsetsWrapAtTheParticleField) {
  test::RandomHook random(1);
  S screen;
  screen.ScrollDown(16);  // (0 - 16 + 2560) mod 2560
  EXPECT_EQ(screen.WeatherOffsetY, 2544);
  screen.ScrollUp(48);
  EXPECT_EQ(screen.WeatherOffsetY, 32);
  screen.ScrollRight(16);
  EXPECT_EQ(screen.WeatherOffsetX, 5104);
  screen.ScrollLeft(5200);
  EXPECT_EQ(screen.WeatherOffsetX, 5184 % 5120);
  screen.WeatherOffsetX = INT_MIN;
  screen.ScrollLeft(INT_MIN);
  EXPECT_GE(screen.WeatherOffsetX, 0);
  EXPECT_LT(screen.WeatherOffsetX, 5120);
}

std::string Saved(S& screen) { return test::Write(screen); }

TEST(ScreenSection, RoundTripsValuesEqualToAndDifferentFromTheDefaults) {
  test::RandomHook random(4);
  S screen;
  EXPECT_EQ(Saved(screen), std::string(1, '\0'));  // every field at its default
  int32_t v = 1;
  for (int32_t* field : {&screen.TintTargetRed, &screen.TintTargetGreen, &screen.TintTargetBlue,
                         &screen.TintTargetSaturation, &screen.TintFrames, &screen.FlashMode, &screen.FlashRed,
                         &screen.FlashGreen, &screen.FlashBlue, &screen.FlashFrames, &screen.ShakeMode,
                         &screen.ShakePower, &screen.ShakeSpeed, &screen.ShakeX, &screen.ShakeY, &screen.ShakeFrames,
                         &screen.WeatherOffsetX, &screen.WeatherOffsetY, &screen.AnimationId, &screen.AnimationTarget,
                         &screen.AnimationCounter, &screen.WeatherKind, &screen.WeatherStrength}) {
    *field = v++;
  }
  screen.TintRed = 1.5;
  screen.TintGreen = 2.5;
  screen.TintBlue = 3.5;
  screen.TintSaturation = 4.5;
  screen.FlashLevel = 5.5;
  screen.AnimationRunning = true;
  screen.AnimationWholeScreen = true;
  const std::string bytes = Saved(screen);
  EXPECT_EQ(test::ChunksOf(bytes).size(), 30u);
  S loaded;
  test::Read(loaded, bytes);
  EXPECT_EQ(Saved(loaded), bytes);
  EXPECT_EQ(loaded.WeatherStrength, 23);
  EXPECT_EQ(loaded.FlashLevel, 5.5);
  EXPECT_TRUE(loaded.AnimationWholeScreen);
  // The older edition has no flash or shake mode.
  TEditionScope older(OlderEdition());
  EXPECT_EQ(test::ChunksOf(Saved(screen)).size(), 28u);
}

TEST(ScreenSection, ALoadStartsWithFreshParticlesAndNoRepeatCopies) {
  test::RandomHook random(4);
  S screen;
  screen.Flash(31, 0, 0, 20, 8, S::kFlashRepeat);
  const std::string bytes = Saved(screen);
  random.ClearLog();
  test::Read(screen, bytes);
  EXPECT_EQ(random.Draws().size(), 765u);
  EXPECT_EQ(screen.FlashRepeatLevel, 0);
  EXPECT_EQ(screen.FlashRepeatFrames, 0);
  EXPECT_EQ(screen.FlashLevel, 20);
  EXPECT_EQ(screen.FlashMode, S::kFlashRepeat);
}

TEST(ScreenSection, WildSavedValuesRunAndDrawSafely) {
  // NaN and huge doubles, negative frame counts, strengths and kinds out of range.
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  test::RandomHook random(4);
  for (const double d : {nan, inf, -inf, 1e300, -1e300}) {
    S screen;
    screen.TintRed = screen.TintSaturation = screen.FlashLevel = d;
    screen.TintFrames = screen.FlashFrames = screen.ShakeFrames = -5;
    screen.FlashRed = INT_MAX;
    screen.ShakeX = INT_MAX;
    screen.WeatherOffsetX = INT_MIN;
    screen.WeatherOffsetY = INT_MAX;
    screen.AnimationCounter = -9;
    for (const int32_t kind : {1, 2, 3, 4, 9, -1}) {
      screen.SetWeather(kind, kind == 9 ? INT_MAX : -3);
      TNimbraSheet sheet;
      screen.ApplyScreenColors(sheet);
      TNimbraBoard board = Backdrop();
      screen.Update();
      screen.DrawWeather(board);
      screen.DrawAnimation(board);
      EXPECT_EQ(screen.TintFrames, 0);
    }
    EXPECT_EQ(screen.GetTintRed(), 100);  // NaN stays NaN, read as the default; the others glide back
  }
  S screen;
  for (const auto& [d, rounded] : {std::pair{1e300, INT32_MAX}, std::pair{-1e300, INT32_MIN}, std::pair{nan, 100},
                                   std::pair{-inf, 100}}) {
    screen.TintBlue = d;
    EXPECT_EQ(screen.GetTintBlue(), rounded) << d;
  }
}

}  // namespace
}  // namespace golvin
