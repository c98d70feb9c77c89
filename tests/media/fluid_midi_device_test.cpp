/*
 * Plays MIDI through a sound font synthesizer into the mixer of AudioMelvane and judges the
 * outcome by the loudest sample that reaches a headless device. A Rig joins a manual clock, the
 * device and the facade; PeakOver clears the peak, advances the clock and returns what the sink
 * gathered meanwhile. Tests that need real sound skip themselves when no sound font is found.
 */
#include "media/fluid_midi_device.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "media/audio_melvane.h"
#include "platform/headless/headless_audio_device.h"
#include "tests/media/audio_test_support.h"

namespace golvin {
namespace {

// Sets GOLVIN_SOUNDFONT for one test and puts back what was there.
class SoundFontVariable {
 public:
  explicit SoundFontVariable(const char* value) {
    // The old value is copied into a string because the setenv below may invalidate the pointer
    // from getenv.
    if (const char* old = std::getenv("GOLVIN_SOUNDFONT")) old_ = old, had_ = true;
    setenv("GOLVIN_SOUNDFONT", value, 1);
  }
  ~SoundFontVariable() {
    if (had_)
      setenv("GOLVIN_SOUNDFONT", old_.c_str(), 1);
    else
      unsetenv("GOLVIN_SOUNDFONT");
  }

 private:
  std::string old_;
  // Tells a variable that was unset from one set to an empty string; old_ alone looks the same for
  // both.
  bool had_ = false;
};

struct Rig {
  Rig() : device(&clock) {
    device.SetSink([this](const int16_t* f, int n) {
      // n counts frames of two samples. The abs is taken on int, so -32768 gives 32768 without
      // overflow.
      for (int i = 0; i < 2 * n; ++i) peak = std::max(peak, std::abs(static_cast<int>(f[i])));
    });
    AudioServices s;
    s.clock = &clock;
    s.device = &device;
    audio = std::make_unique<AudioMelvane>(s);
  }
  int PeakOver(int64_t ms) {
    peak = 0;
    clock.Advance(ms);
    return peak;
  }
  // Order matters: members are destroyed in reverse, so the facade goes first, then the device,
  // and the clock both point to goes after them.
  test::ManualClock clock;
  HeadlessAudioDevice device;
  std::unique_ptr<AudioMelvane> audio;
  int peak = 0;
};

TEST(FluidMidiDevice, WithoutASoundFontMidiFailsAndTheRestGoesOn) {
  SoundFontVariable variable("/nonexistent/font.sf2");
  EXPECT_EQ(FluidMidiDevice::FindSoundFont(), "");
  Rig rig;
  EXPECT_FALSE(rig.audio->CreateMidi());
  EXPECT_TRUE(rig.audio->CreateWave());
  EXPECT_FALSE(rig.audio->PlayMusic(test::AudioFixture("tempo_map.mid").string()));
  EXPECT_TRUE(rig.audio->PlayMusic(test::AudioFixture("tone16m.wav").string()));
  EXPECT_GT(rig.PeakOver(20), 10000);
}

TEST(FluidMidiDevice, TheSongIsHeardThroughTheMixerAndStopSilencesIt) {
  if (FluidMidiDevice::FindSoundFont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
  Rig rig;
  ASSERT_TRUE(rig.audio->CreateMidi());
  ASSERT_TRUE(rig.audio->PlayMusic(test::AudioFixture("tempo_map.mid").string()));
  EXPECT_EQ(rig.PeakOver(140), 0);  // the start stages are silent
  EXPECT_GT(rig.PeakOver(1000), 300);
  ASSERT_TRUE(rig.audio->StopMusic());
  rig.clock.Advance(3000);  // release and reverb die away
  EXPECT_LT(rig.PeakOver(100), 8);
}

TEST(FluidMidiDevice, ANoteAfterALongSilenceIsHeardAndANewDeviceStartsSilent) {
  if (FluidMidiDevice::FindSoundFont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
  Rig rig;
  {
    FluidMidiDevice device(rig.audio->Mixer());
    // Packed with the status in the low byte: 0x90 is note-on for channel 0, 0x40 is key 64 and
    // 0x7F is velocity 127.
    device.ShortMessage(0x7F4090);  // a note left sounding
    EXPECT_GT(rig.PeakOver(200), 300);
  }
  // The next device (the same synthesizer, kept) starts silent.
  FluidMidiDevice device(rig.audio->Mixer());
  EXPECT_EQ(rig.PeakOver(200), 0);
  rig.clock.Advance(6000);
  device.ShortMessage(0x7F3C90);
  EXPECT_GT(rig.PeakOver(200), 300);
}

}  // namespace
}  // namespace golvin
