/*
 * Tests the wave reader and the player built on it, without sound hardware. The reader tests
 * decode fixture files or files assembled byte by byte and compare samples, or expect an
 * exception. The player tests run a headless device from a clock moved by hand: advancing it makes
 * the device pull frames through the mixer into a buffer, and timers run as well. Volumes,
 * positions and fades can therefore be checked at exact times.
 */
#include "media/wave_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "media/ms_adpcm.h"
#include "platform/headless/headless_audio_device.h"
#include "tests/media/audio_test_support.h"

namespace golvin {
namespace {

using Bytes = std::vector<uint8_t>;

// Where the data chunk's bytes begin, found without the player's reader.
size_t DataOffset(const Bytes& file) {
  // The chunks start after the 12 bytes of "RIFF", the size and "WAVE".
  size_t pos = 12;
  while (pos + 8 <= file.size()) {
    uint32_t size;
    std::memcpy(&size, &file[pos + 4], 4);
    if (std::memcmp(&file[pos], "data", 4) == 0) return pos + 8;
    // This walk does step over the pad byte of an odd chunk, unlike the reader under test.
    pos += 8 + size + (size & 1);
  }
  return file.size();
}

// The 16-bit samples of a PCM wave file.
std::vector<int16_t> SamplesOf(const Bytes& file) {
  const size_t at = DataOffset(file);
  uint32_t size;
  // The chunk's size field is the four bytes just before its data.
  std::memcpy(&size, &file[at - 4], 4);
  std::vector<int16_t> out(size / 2);
  std::memcpy(out.data(), &file[at], out.size() * 2);
  return out;
}

// Drops the parsed format, and lets the reader's exceptions through to the caller.
std::shared_ptr<PcmSound> Read(const Bytes& file) {
  WaveFormat format;
  return ReadWaveData(file.data(), file.size(), format);
}

TEST(WaveData, ReadsPcmOf8And16BitsMonoAndStereo) {
  struct Case {
    const char* file;
    int channels, rate;
    int64_t frames;
  };
  for (const Case& c : {Case{"tone16m.wav", 1, 22050, 1103}, Case{"tone16s.wav", 2, 22050, 1103},
                        Case{"tone8m.wav", 1, 22050, 1103}, Case{"tone8s.wav", 2, 11025, 551}}) {
    SCOPED_TRACE(c.file);
    const Bytes file = test::ReadFile(test::AudioFixture(c.file));
    const auto sound = Read(file);
    EXPECT_EQ(sound->channels, c.channels);
    EXPECT_EQ(sound->sampleRate, c.rate);
    // One frame of slack covers rounding: 50 ms at 22050 Hz is 1102.5 frames.
    EXPECT_NEAR(static_cast<double>(sound->Frames()), static_cast<double>(c.frames), 1.0);
    // The samples themselves: 16-bit as they stand, 8-bit unsigned widened.
    const size_t data = DataOffset(file);
    // The step is odd, so in a stereo file the checked samples alternate between left and right.
    for (size_t i = 0; i < sound->samples.size(); i += 37) {
      // An "8" in the file name selects the 8-bit rule, so only 8-bit fixtures may have one. There
      // 128 is silence: 0 becomes -32768 and 255 becomes 32512.
      const int expected = std::strstr(c.file, "8")
                               ? (file[data + i] - 128) * 256
                               : static_cast<int16_t>(file[data + 2 * i] | (file[data + 2 * i + 1] << 8));
      ASSERT_EQ(sound->samples[i], expected) << i;
    }
  }
}

TEST(WaveData, DecodesMsAdpcmSampleForSampleAsAnotherDecoderDoes) {
  for (const char* name : {"adpcm_m", "adpcm_s"}) {
    SCOPED_TRACE(name);
    const auto sound = Read(test::ReadFile(test::AudioFixture(std::string(name) + ".wav")));
    const auto want = SamplesOf(test::ReadFile(test::AudioFixture(std::string(name) + "_ref.wav")));
    // Guards the loop below, which would pass without comparing anything if the reference were
    // empty.
    ASSERT_GT(want.size(), 2000u);
    // The other decoder may stop at the sample count of the fact chunk; the blocks hold whole ones.
    ASSERT_GE(sound->samples.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(sound->samples[i], want[i]) << "sample " << i;
  }
}

TEST(WaveData, RefusesWhatItCannotPlay) {
  const Bytes tone = test::ToneData(100, 22050, 440);
  const Bytes list{'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'};
  const Bytes odd{'j', 'u', 'n', 'k', 3, 0, 0, 0, 1, 2, 3};
  Bytes noData = test::WaveFile(1, 22050, 16, tone);
  // Cuts the samples and the 8-byte header of the data chunk, so the file ends after fmt.
  noData.resize(noData.size() - tone.size() - 8);
  Bytes truncated = test::WaveFile(1, 22050, 16, tone);
  // The data chunk still announces 200 bytes, but only 190 follow.
  truncated.resize(truncated.size() - 10);
  Bytes shortFmt = test::WaveFile(1, 22050, 16, tone);
  // Offset 16 is the low byte of the fmt chunk's size: 12 bytes of file header, then the four
  // letters of the id.
  shortFmt[16] = 14;
  struct Case {
    const char* name;
    Bytes file;
    bool valid;
  };
  const Case cases[] = {
      {"LIST chunk before fmt", test::WaveFile(1, 22050, 16, tone, list), true},
      {"odd chunk skipped without a pad byte", test::WaveFile(1, 22050, 16, tone, odd), true},
      {"float", test::ReadFile(test::AudioFixture("float.wav")), false},
      {"a-law", test::ReadFile(test::AudioFixture("alaw.wav")), false},
      {"24 bits", test::WaveFile(1, 22050, 24, tone), false},
      {"three channels", test::WaveFile(3, 22050, 16, tone), false},
      {"rate 0", test::WaveFile(1, 0, 16, tone), false},
      {"no data chunk", noData, false},
      {"truncated data", truncated, false},
      {"fmt shorter than 16", shortFmt, false},
      {"not RIFF", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false},
      {"empty", Bytes{}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.valid) {
      // All 100 frames must arrive, which shows that the extra chunk was skipped by the right
      // distance.
      EXPECT_EQ(Read(c.file)->Frames(), 100);
    } else {
      EXPECT_THROW(Read(c.file), Exception);
    }
  }
  // The pad byte is taken as the first byte of the next chunk's id, so every later header is read
  // one byte off and fmt is not found.
  Bytes oddPadded = test::WaveFile(1, 22050, 16, tone, Bytes{'j', 'u', 'n', 'k', 3, 0, 0, 0, 1, 2, 3, 0});
  EXPECT_THROW(Read(oddPadded), EInvalidWaveFile);  // the walk adds no pad byte
}

TEST(WaveData, BrokenAdpcmBlocksRaise) {
  Bytes file = test::ReadFile(test::AudioFixture("adpcm_m.wav"));
  // The first block's predictor index, beyond the seven coefficient pairs.
  const auto at = std::search(file.begin(), file.end(), std::begin("data"), std::end("data") - 1);
  ASSERT_NE(at, file.end());
  // Adding 8 passes the chunk's id and size and lands on the first byte of the first block.
  file[static_cast<size_t>(at - file.begin()) + 8] = 9;
  EXPECT_THROW(Read(file), EAcmError);
}

TEST(WaveData, AdpcmPredictionOfExtremeSamplesDoesNotWrap) {
  // One mono block of 8 bytes: both header samples and both coefficients at -32768, so the
  // prediction is 2^31 / 256 before clamping, past what 32-bit arithmetic holds.
  auto u16 = [](Bytes& v, uint32_t x) { v.insert(v.end(), {uint8_t(x), uint8_t(x >> 8)}); };
  auto u32 = [&](Bytes& v, uint32_t x) {
    u16(v, x & 0xFFFF);
    u16(v, x >> 16);
  };
  Bytes fmt;
  u16(fmt, 2);       // MS-ADPCM
  u16(fmt, 1);       // mono
  u32(fmt, 22050);   // rate
  u32(fmt, 22050);   // bytes per second
  u16(fmt, 8);       // block align
  u16(fmt, 4);       // bits per sample
  u16(fmt, 6);       // extra bytes
  u16(fmt, 4);       // samples per block
  u16(fmt, 1);       // one coefficient pair
  u16(fmt, 0x8000);  // -32768
  u16(fmt, 0x8000);
  // Seven header bytes and one byte of two 4-bit codes fill the block, giving two header samples
  // and two decoded ones. Both codes are 0 and add nothing, so the decoded samples are the clamped
  // predictions themselves.
  const Bytes block{0, 16, 0, 0x00, 0x80, 0x00, 0x80, 0x00};  // predictor, delta, sample 1, sample 2
  Bytes file{'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", then two chunks with 8-byte headers,
  // here 54 in all.
  u32(file, static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + block.size()));
  file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(file, static_cast<uint32_t>(fmt.size()));
  file.insert(file.end(), fmt.begin(), fmt.end());
  file.insert(file.end(), {'d', 'a', 't', 'a'});
  u32(file, static_cast<uint32_t>(block.size()));
  file.insert(file.end(), block.begin(), block.end());

  const auto sound = Read(file);
  // (-32768 * -32768 * 2) >> 8 clamps to 32767; then (32767 * -32768 + -32768 * -32768) >> 8 = 128.
  EXPECT_EQ(sound->samples, (std::vector<int16_t>{-32768, -32768, 32767, 128}));
}

// Joins a player to a mixer and a clock-driven device, and collects all output in out as
// interleaved left and right samples.
class WavePlayerTest : public ::testing::Test {
 protected:
  WavePlayerTest() : device(&clock) {
    mixer.Open(&device);
    player = std::make_unique<WavePlayer>(mixer, clock);
    player->SetChannelCount(16);
    dir = test::FreshTempDir("wave_player");
    // The sink gets n stereo frames, which are 2 * n samples.
    device.SetSink([this](const int16_t* f, int n) { out.insert(out.end(), f, f + 2 * n); });
  }
  std::string Tone(const std::string& name, int frames, int rate = 44100) {
    const auto path = dir / name;
    test::WriteFile(path, test::WaveFile(1, rate, 16, test::ToneData(frames, rate, 1000.0)));
    return path.string();
  }
  // Root mean square of the left channel over the last frames pulled.
  double Rms(size_t frames) const {
    double sum = 0;
    // At least the requested number of frames must have been pulled already, because the unsigned
    // start index would wrap below zero.
    for (size_t i = out.size() / 2 - frames; i < out.size() / 2; ++i) sum += double(out[2 * i]) * out[2 * i];
    return std::sqrt(sum / static_cast<double>(frames));
  }

  // Members are destroyed in reverse order, so the player goes before its mixer, the mixer before
  // the device and the device before the clock.
  test::ManualClock clock;
  HeadlessAudioDevice device;
  SoundMixer mixer;
  std::unique_ptr<WavePlayer> player;
  std::filesystem::path dir;
  std::vector<int16_t> out;
};

TEST_F(WavePlayerTest, VolumePanAndTempoMapOntoTheOutput) {
  WaveBuffer& b = player->GetChannel(0);
  b.LoadFromFile(Tone("t.wav", 100, 22050));
  struct Case {
    int32_t volume, tempo, pan;
    int32_t outVolume, outFrequency, outPan;
  };
  // Volume v gives v * 35 - 3500 hundredths of a decibel, so 50 gives -1750, but 0 gives -10000.
  // Frequency is the file's rate times tempo / 100, capped at 100000; tempo 0 acts like 1, giving
  // 220. Pan p gives (p - 50) * 60. Volume and pan are first limited to 0 to 100, as the last two
  // cases show.
  const Case cases[] = {
      {100, 100, 50, 0, 22050, 0},      {50, 200, 0, -1750, 44100, -3000}, {1, 10000, 100, -3465, 100000, 3000},
      {0, 0, -5, -10000, 220, -3000},   {150, 100, 150, 0, 22050, 3000},
  };
  for (const Case& c : cases) {
    b.Play(c.volume, c.tempo, c.pan, false);
    // NextIndex names the copy that the next Play will use, so the one just started is the index
    // before it. Adding 3 instead of subtracting 1 keeps the value from going negative: 0 gives 3.
    const int i = (b.NextIndex() + 3) % 4;
    EXPECT_EQ(b.OutputVolume(i), c.outVolume);
    EXPECT_EQ(b.OutputFrequency(i), c.outFrequency);
    EXPECT_EQ(b.OutputPan(i), c.outPan);
  }
  // The fifth Play came round to copy 0 at full volume, so the silence checked here can only come
  // from the fade.
  b.FadeOut(0);
  EXPECT_EQ(b.OutputVolume(0), -10000);  // fade level 0
}

TEST_F(WavePlayerTest, VolumeFiftyIsMeasuredAt17Point5DecibelsDown) {
  WaveBuffer& b = player->Music();
  b.LoadFromFile(Tone("long.wav", 44100));
  b.Play(100, 100, 50, true);
  clock.Advance(200);
  const double full = Rms(4410);
  b.SetVolume(-1, 50);
  clock.Advance(200);
  const double half = Rms(4410);
  // Volume 50 is -1750 hundredths of a decibel, an amplitude ratio of about 0.133.
  EXPECT_NEAR(20.0 * std::log10(half / full), -17.5, 0.05);
  // Pan to one side leaves that side and takes 30 dB off the other.
  b.SetVolume(-1, 100);
  // Pan 0 favours the left channel, the only one Rms reads, so the level must return to that of
  // the centred sound.
  b.SetPan(-1, 0);
  clock.Advance(200);
  EXPECT_NEAR(Rms(4410), full, full * 0.001);
}

TEST_F(WavePlayerTest, FourCopiesPlayInRotation) {
  WaveBuffer& b = player->GetChannel(3);
  b.LoadFromFile(Tone("rot.wav", 44100));
  // Copy i starts at 10 * i ms, so the copies are all at different places in the same one-second
  // tone.
  for (int i = 0; i < 4; ++i) {
    b.Play(100, 100, 50, false);
    clock.Advance(10);
  }
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(b.CopyPlaying(i));
  const double before = b.PositionSeconds();
  EXPECT_NEAR(before, 0.040, 0.0011);  // copy 0 has played 40 ms
  b.Play(100, 100, 50, false);          // the fifth restarts copy 0
  EXPECT_EQ(b.NextIndex(), 1);
  EXPECT_EQ(b.PositionSeconds(), 0.0);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(b.CopyPlaying(i));
  // Longer than the whole tone, so even the copy restarted last has run out.
  clock.Advance(1100);
  EXPECT_FALSE(b.IsPlaying());  // none loops
}

TEST_F(WavePlayerTest, FadesFollowThe50MsTimer) {
  WaveBuffer& b = player->Music();
  b.LoadFromFile(Tone("fade.wav", 4410));
  // The tone lasts only 100 ms, so it must loop to keep sounding during the one-second fade.
  b.Play(100, 100, 50, true);
  b.FadeOut(1000);
  EXPECT_EQ(b.FadeLevelOf(0), 100);
  // The level moves only when the timer runs. At 200 ms a fifth of the fade is done, giving 80,
  // and that stands until the run at 250 ms gives 75.
  clock.Advance(249);
  EXPECT_EQ(b.FadeLevelOf(0), 80);  // the timer last ran at 200 ms
  clock.Advance(1);
  EXPECT_EQ(b.FadeLevelOf(0), 75);
  b.FadeOut(1000);  // a fade-out while one runs changes nothing
  // This completes 1000 ms from the first FadeOut. Had the second call restarted the fade, it
  // would still be under way here.
  clock.Advance(750);
  EXPECT_EQ(b.FadeLevelOf(0), 0);
  // Level 0 is full silence, not the -3500 that the linear rule would give.
  EXPECT_EQ(b.OutputVolume(0), -10000);
  b.FadeIn(500);
  clock.Advance(100);
  // Only copy 0 was ever started, yet copy 3 has the level too: a fade covers the whole buffer.
  // 100 of 500 ms gives 20, and so a volume of -2800.
  EXPECT_EQ(b.FadeLevelOf(3), 20);
  EXPECT_EQ(b.OutputVolume(3), 20 * 35 - 3500);
}

TEST_F(WavePlayerTest, PositionOfLoopingMusicWraps) {
  WaveBuffer& b = player->Music();
  b.LoadFromFile(Tone("pos.wav", 22050, 22050));  // one second
  b.Play(100, 100, 50, true);
  // One and a half passes through the one-second tone leave the position at its middle.
  clock.Advance(1500);
  EXPECT_NEAR(b.PositionSeconds(), 0.5, 0.002);
  b.SetTempo(-1, 200);
  // The position counts time within the file, so at double tempo 250 ms of clock time adds 0.5 s.
  clock.Advance(250);
  EXPECT_NEAR(b.PositionSeconds(), 1.0, 0.003);
}

TEST_F(WavePlayerTest, PlayingWithoutALoadedFileDoesNothing) {
  WaveBuffer& b = player->GetChannel(5);
  b.Play(100, 100, 50, false);
  EXPECT_FALSE(b.IsPlaying());
  // A Play that starts nothing must not use up a turn in the rotation.
  EXPECT_EQ(b.NextIndex(), 0);
  EXPECT_THROW(b.LoadFromFile((dir / "missing.wav").string()), Exception);
  EXPECT_FALSE(b.Loaded());
}

// A fade time below zero (a script's value) ends the fade at once, as 0 does, and long after it
// the volume is still that end: the level never leaves 0 to 100.
TEST(WaveFades, ANegativeFadeTimeActsAsZero) {
  struct Case {
    const char* name;
    bool fadeIn;
    int32_t volume;
  };
  // The expected volumes are the two ends of the scale: 0 is full volume and -10000 is silence.
  const Case cases[] = {{"fade-in", true, 0}, {"fade-out", false, -10000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::JumpClock clock;
    HeadlessAudioDevice device;
    SoundMixer mixer;
    ASSERT_TRUE(mixer.Open(&device));
    WavePlayer player(mixer, clock);
    const auto dir = test::FreshTempDir("wave_negative_fade");
    const std::string file = (dir / "t.wav").string();
    test::WriteFile(file, test::WaveFile(1, 22050, 16, test::ToneData(100, 22050, 1000.0)));
    WaveBuffer& b = player.Music();
    b.LoadFromFile(file);
    b.Play(100, 100, 50, true);
    if (c.fadeIn) b.FadeIn(-1); else b.FadeOut(-1);
    EXPECT_EQ(b.OutputVolume(0), c.volume);
    clock.now += 300000;
    // The test runs the fade step itself after the jump. A level still worked out from elapsed
    // time over a negative duration could leave its range here.
    b.UpdateFade();
    EXPECT_EQ(b.OutputVolume(0), c.volume);
    EXPECT_EQ(b.FadeLevelOf(0), c.fadeIn ? 100 : 0);
  }
}

TEST(WavePlayerDevice, NoSoundOutputMeansNoPlayer) {
  test::ManualClock clock;
  // The false argument makes a device that cannot be opened. The player's constructor must then
  // throw, so no player exists without an output.
  HeadlessAudioDevice device(&clock, false);
  SoundMixer mixer;
  EXPECT_FALSE(mixer.Open(&device));
  EXPECT_THROW(WavePlayer(mixer, clock), EDirectSoundError);
}

}  // namespace
}  // namespace golvin
