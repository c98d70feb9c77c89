#include "media/mp3_player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "media/movie_player.h"
#include "platform/headless/headless_audio_device.h"
#include "tests/media/audio_test_support.h"

namespace golvin {
namespace {

class MP3PlayerTest : public ::testing::Test {
 protected:
  MP3PlayerTest() : device(&clock) {
    mixer.Open(&device);
    player = std::make_unique<MP3Player>(mixer, clock);
    device.SetSink([this](const int16_t* f, int n) {
      for (int i = 0; i < n; ++i) peak = std::max(peak, std::abs(static_cast<int>(f[2 * i])));
    });
  }
  const std::string file = test::AudioFixture("tone1s.mp3").string();
  // The ms until the player first reports the loop.
  int64_t FirstLoop() {
    return clock.AdvanceUntil([&] { return player->Looped(); }, 5000);
  }

  test::ManualClock clock;
  HeadlessAudioDevice device;
  SoundMixer mixer;
  std::unique_ptr<MP3Player> player;
  int peak = 0;
};

TEST_F(MP3PlayerTest, LoopsEndlesslyAndTempoFiftyDoublesThePeriod) {
  player->Play(file);
  player->SetVolume(100);
  player->FadeIn(0);
  EXPECT_TRUE(player->Playing());
  EXPECT_FALSE(player->Looped());
  const int64_t period = FirstLoop();
  // One second of tone, with the encoder's delay and padding.
  EXPECT_GT(period, 1000);
  EXPECT_LT(period, 1100);
  EXPECT_GT(peak, 10000);
  // It goes on: the position wraps once a period and the flag stays.
  int wraps = 0;
  double last = player->PositionSeconds();
  for (int i = 0; i < 30; ++i) {
    clock.Advance(100);
    const double now = player->PositionSeconds();
    if (now < last) ++wraps;
    last = now;
  }
  EXPECT_EQ(wraps, static_cast<int>(3000 / period));
  EXPECT_TRUE(player->Looped());
  EXPECT_TRUE(player->Playing());

  player->Play(file);  // a new play starts unlooped
  EXPECT_FALSE(player->Looped());
  player->SetTempo(50);
  const int64_t slow = FirstLoop();
  EXPECT_NEAR(static_cast<double>(slow), 2.0 * static_cast<double>(period), 3.0);
  player->Stop();
  EXPECT_FALSE(player->Playing());
  EXPECT_FALSE(player->Looped());
}

TEST_F(MP3PlayerTest, PositionIsInSecondsOfTheFile) {
  player->Play(file);
  clock.Advance(500);
  EXPECT_NEAR(player->PositionSeconds(), 0.5, 0.002);
  player->SetTempo(200);
  clock.Advance(200);
  EXPECT_NEAR(player->PositionSeconds(), 0.9, 0.003);
}

TEST_F(MP3PlayerTest, FadesAndVolumeMapLikeTheWavePlayers) {
  player->Play(file);
  player->SetVolume(100);
  player->FadeIn(0);
  EXPECT_EQ(player->OutputVolume(), 0);
  player->SetVolume(50);
  EXPECT_EQ(player->OutputVolume(), -1750);
  player->SetVolume(100);
  player->FadeOut(1000);
  clock.Advance(300);
  EXPECT_EQ(player->FadeLevelNow(), 70);
  player->FadeOut(1000);  // a fade-out while one runs is not restarted
  clock.Advance(50);
  EXPECT_EQ(player->FadeLevelNow(), 65);
  player->FadeIn(1000);  // from level 0
  EXPECT_EQ(player->FadeLevelNow(), 0);
  EXPECT_EQ(player->OutputVolume(), -10000);
  clock.Advance(980);
  EXPECT_LT(player->FadeLevelNow(), 100);
  clock.Advance(50);
  EXPECT_EQ(player->FadeLevelNow(), 100);  // ended above 99
  clock.Advance(500);
  peak = 0;
  clock.Advance(100);
  const int full = peak;
  player->FadeOut(0);
  clock.Advance(50);  // what was already mixed has gone out
  peak = 0;
  clock.Advance(100);
  EXPECT_EQ(peak, 0);
  EXPECT_GT(full, 10000);
}

// Balance 0 and 100 take 30 dB off the other side, 50 leaves both sides whole.
TEST(MP3Balance, TakesThirtyDecibelsOffTheOtherSide) {
  test::ManualClock clock;
  HeadlessAudioDevice device(&clock);
  SoundMixer mixer;
  ASSERT_TRUE(mixer.Open(&device));
  int peakLeft = 0, peakRight = 0;
  device.SetSink([&](const int16_t* f, int n) {
    for (int i = 0; i < n; ++i) {
      peakLeft = std::max(peakLeft, std::abs(static_cast<int>(f[2 * i])));
      peakRight = std::max(peakRight, std::abs(static_cast<int>(f[2 * i + 1])));
    }
  });
  MP3Player player(mixer, clock);
  player.Play(test::AudioFixture("tone1s.mp3").string());
  player.SetVolume(100);
  player.FadeIn(0);
  const double down30 = std::pow(10.0, -1.5);
  struct Case {
    int32_t balance;
    double left, right;  // each side's share of the full level
  };
  for (const Case& c : {Case{50, 1.0, 1.0}, Case{0, 1.0, down30}, Case{100, down30, 1.0}}) {
    SCOPED_TRACE(c.balance);
    player.SetBalance(c.balance);
    clock.Advance(50);  // what was mixed before has gone out
    peakLeft = peakRight = 0;
    clock.Advance(200);
    const int full = std::max(peakLeft, peakRight);
    ASSERT_GT(full, 10000);
    EXPECT_NEAR(peakLeft, c.left * full, full * 0.002);
    EXPECT_NEAR(peakRight, c.right * full, full * 0.002);
  }
}

// A fade time below zero (a script's value) ends the fade at once, as 0 does, and long after it
// the volume is still that end.
TEST(MP3Fades, ANegativeFadeTimeActsAsZero) {
  struct Case {
    const char* name;
    bool fadeIn;
    int32_t volume;
  };
  const Case cases[] = {{"fade-in", true, 0}, {"fade-out", false, -10000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::JumpClock clock;
    HeadlessAudioDevice device;
    SoundMixer mixer;
    ASSERT_TRUE(mixer.Open(&device));
    MP3Player player(mixer, clock);
    player.Play(test::AudioFixture("tone1s.mp3").string());
    player.SetVolume(100);
    if (c.fadeIn) player.FadeIn(-1); else player.FadeOut(-1);
    EXPECT_EQ(player.OutputVolume(), c.volume);
    clock.now += 300000;
    player.UpdateVolume();
    EXPECT_EQ(player.OutputVolume(), c.volume);
    EXPECT_EQ(player.FadeLevelNow(), c.fadeIn ? 100 : 0);
  }
}

TEST_F(MP3PlayerTest, FilesThatAreNoMp3AreRefused) {
  const auto dir = test::FreshTempDir("mp3_player");
  std::vector<uint8_t> junk(5000);
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<uint8_t>(i * 7919 % 251);
  test::WriteFile(dir / "junk.mp3", junk);
  test::WriteFile(dir / "empty.mp3", {});
  for (const char* name : {"junk.mp3", "empty.mp3", "missing.mp3"}) {
    SCOPED_TRACE(name);
    // The one error of the media graph, that of the movies too, with its code.
    int32_t code = 0;
    try {
      player->Play((dir / name).string());
    } catch (const EDirectShowError& e) {
      code = e.Code;
    }
    EXPECT_EQ(code, movie_error::UnsupportedStream);
    EXPECT_FALSE(player->Playing());
  }
  EXPECT_THROW(player->Play(test::AudioFixture("tone16m.wav").string()), EDirectShowError);
}

}  // namespace
}  // namespace golvin
