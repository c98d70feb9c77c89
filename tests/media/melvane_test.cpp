/*
 * Tests the audio facade from two sides: through the free routines, which answer an int32_t, and
 * through the AudioMelvane methods reached by GameAudio. The facade and its services are global,
 * so an Audio object installs them for one test and takes them down afterwards. Services are set
 * first, then InitAudio builds the facade, and InitMidi and InitWave add players to it. Playback
 * moves on when a test advances the manual clock, and the results are read from the players, the
 * channels or the log.
 */
#include "media/melvane.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/headless/headless_audio_device.h"
#include "tests/media/audio_test_support.h"

namespace golvin {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

struct Files {
  std::string midi, music, sound, mp3, upperMp3, riffMp3, badWave, badMidi, brokenTrack, badMp3, missing;
  std::vector<std::string> sounds;  // 17 different sound effects
};

Files MakeFiles() {
  const fs::path dir = test::FreshTempDir("melvane");
  Files f;
  auto put = [&](const std::string& name, const Bytes& bytes) {
    test::WriteFile(dir / name, bytes);
    return (dir / name).string();
  };
  // One note held for 4800 ticks, ten beats of 480: five seconds at 500000 us a beat, so it
  // outlasts the time the tests advance.
  f.midi = put("song.mid", test::MidiFile(480, {test::MidiTrack({{0, {0x90, 60, 100}}, {4800, {0x80, 60, 0}}})}));
  // Two seconds long, so that a position test can see the music wrap.
  f.music = put("music.wav", test::WaveFile(1, 22050, 16, test::ToneData(44100, 22050, 440)));
  f.sound = put("sound.wav", test::WaveFile(1, 22050, 16, test::ToneData(22050, 22050, 880)));
  f.mp3 = put("music.mp3", test::ReadFile(test::AudioFixture("tone1s.mp3")));
  f.upperMp3 = put("MUSIC2.MP3", test::ReadFile(test::AudioFixture("tone1s.mp3")));
  // WAVE data under an MP3 name: the content must win and send it to the wave player.
  f.riffMp3 = put("wave.mp3", test::WaveFile(1, 22050, 16, test::ToneData(22050, 22050, 440)));
  f.badWave = put("bad.wav", Bytes{'R', 'I', 'F', 'F', 9, 0, 0, 0, 'W', 'A', 'V', 'E', 'x'});
  // The header is whole, but the track's four-byte length breaks off after three bytes.
  f.badMidi = put("bad.mid", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 1, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 9});
  // The text event claims 127 bytes that the track does not hold, so the fault shows only when the
  // events are read, not in the chunk headers.
  f.brokenTrack = put("broken.mid", test::MidiFile(480, {test::MidiTrack({{0, {0x90, 60, 1}}, {0, {0xFF, 0x01, 0x7F}}}, false)}));
  Bytes junk(4000);
  // The remainder stays below 253, so no byte is 0xFF and no MP3 frame sync can turn up by chance.
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<uint8_t>(i * 31 % 253);
  f.badMp3 = put("bad.mp3", junk);
  f.missing = (dir / "missing.wav").string();
  // One file more than the 16 channels, so the last has to take over a channel. The pitches differ
  // by 50 Hz, which keeps the contents distinct too.
  for (int i = 0; i < 17; ++i)
    f.sounds.push_back(put("se" + std::to_string(i) + ".wav",
                           test::WaveFile(1, 22050, 16, test::ToneData(22050, 22050, 200.0 + 50 * i))));
  return f;
}

// NoFacade sets the services but never calls InitAudio; Failing builds the facade on outputs that
// do not work. The pair separates a missing facade from missing players.
enum class Given { NoFacade, Working, Failing };

// The services of one test: the clock, a sound output that works or not, a MIDI output that records
// or cannot be opened.
class Audio {
 public:
  explicit Audio(Given setup) : device_(&clock, setup != Given::Failing) {
    // Ends a facade left standing by earlier code, so that the one built below takes the new
    // services.
    DoneAudio();
    AudioServices s;
    s.clock = &clock;
    s.device = &device_;
    if (setup == Given::Failing)
      s.midiDevice = [](SoundMixer&) -> std::unique_ptr<MidiOutput> { throw EMidiError("no MIDI"); };
    else
      s.midiDevice = [this](SoundMixer&) -> std::unique_ptr<MidiOutput> {
        return std::make_unique<test::RecordingMidi>(clock, midi);
      };
    SetAudioServices(s);
    if (setup != Given::NoFacade) {
      InitAudio();
      InitMidi();
      InitWave();
    }
  }
  // The facade has to end here, in the body, while the clock, the MIDI list and the device it uses
  // still exist. The empty services then leave no pointers to them behind.
  ~Audio() {
    DoneAudio();
    SetAudioServices({});
  }
  test::ManualClock clock;
  std::vector<test::SentMidi> midi;

 private:
  // Declared after the clock it points to, so it is destroyed before it.
  HeadlessAudioDevice device_;
};

TEST(Melvane, EveryRoutineWithoutAFacadeWithAWorkingAndWithAFailingDevice) {
  const Files f = MakeFiles();
  struct Case {
    const char* name;
    std::function<int32_t(Audio&)> run;
    // As the log test shows, -1 stands for true and 0 for false; GetMusicPosition is the exception
    // and answers a number.
    int32_t none, working, failing;
  };
  // With failing outputs, settings, stops and reservations still answer true, while opening and
  // playing answer false. ReserveSound then even accepts the missing file, which a working wave
  // player refuses.
  const Case cases[] = {
      {"InitAudio", [](Audio&) { return InitAudio(); }, -1, 0, 0},
      {"DoneAudio", [](Audio&) { return DoneAudio(); }, 0, -1, -1},
      {"InitMidi again", [](Audio&) { return InitMidi(); }, 0, -1, 0},
      {"InitWave again", [](Audio&) { return InitWave(); }, 0, -1, 0},
      {"DoneWave", [](Audio&) { return DoneWave(); }, 0, -1, -1},
      {"PlayMusic MIDI", [&](Audio&) { return PlayMusic(f.midi.c_str()); }, 0, -1, 0},
      {"PlayMusic wave", [&](Audio&) { return PlayMusic(f.music.c_str()); }, 0, -1, 0},
      {"PlayMusic MP3", [&](Audio&) { return PlayMusic(f.mp3.c_str()); }, 0, -1, 0},
      {"PlayMusic missing", [&](Audio&) { return PlayMusic(f.missing.c_str()); }, 0, 0, 0},
      {"PlayMusic null", [](Audio&) { return PlayMusic(nullptr); }, 0, 0, 0},
      {"FadeInMusic", [](Audio&) { return FadeInMusic(500); }, 0, -1, -1},
      {"FadeOutMusic", [](Audio&) { return FadeOutMusic(500); }, 0, -1, -1},
      {"SetMusicVolume", [](Audio&) { return SetMusicVolume(80); }, 0, -1, -1},
      {"SetMusicTempo", [](Audio&) { return SetMusicTempo(120); }, 0, -1, -1},
      {"SetMusicBalance", [](Audio&) { return SetMusicBalance(30); }, 0, -1, -1},
      {"StopMusic", [](Audio&) { return StopMusic(); }, 0, -1, -1},
      {"IsMusicPlaying", [&](Audio&) { PlayMusic(f.music.c_str()); return IsMusicPlaying(); }, 0, -1, 0},
      {"HasMusicLooped", [&](Audio& a) {
         PlayMusic(f.mp3.c_str());
         // 1200 ms carries the music past the end of the clip, which turns the looped answer to
         // true.
         a.clock.Advance(1200);
         return HasMusicLooped();
       }, 0, -1, 0},
      {"PlaySound", [&](Audio&) { return PlaySound(f.sound.c_str(), 100, 100, 50); }, 0, -1, 0},
      {"PlaySound null", [](Audio&) { return PlaySound(nullptr, 100, 100, 50); }, 0, 0, 0},
      {"StopSounds", [](Audio&) { return StopSounds(); }, 0, -1, -1},
      {"ReserveSound", [&](Audio&) { return ReserveSound(f.sound.c_str()); }, 0, -1, -1},
      {"ReserveSound missing", [&](Audio&) { return ReserveSound(f.missing.c_str()); }, 0, 0, -1},
      {"ReleaseSound", [&](Audio&) { return ReleaseSound(f.sound.c_str()); }, 0, -1, -1},
      {"GetMusicPosition", [&](Audio& a) {
         PlayMusic(f.music.c_str());
         // 1.5 seconds into the two-second tone gives 1, as whole seconds are reported.
         a.clock.Advance(1500);
         return GetMusicPosition();
       }, 0, 1, 0},
  };
  for (const Case& c : cases) {
    for (Given setup : {Given::NoFacade, Given::Working, Given::Failing}) {
      SCOPED_TRACE(std::string(c.name) + (setup == Given::NoFacade ? " without a facade"
                                          : setup == Given::Working ? " working"
                                                                    : " failing"));
      // A new Audio for each run keeps music or channels started by one routine from reaching the
      // next.
      Audio audio(setup);
      int32_t result = 1;
      EXPECT_NO_THROW(result = c.run(audio));
      EXPECT_EQ(result, setup == Given::NoFacade ? c.none : setup == Given::Working ? c.working : c.failing);
    }
  }
}

class MelvaneTest : public ::testing::Test {
 protected:
  MelvaneTest() : audio(Given::Working) {}
  // Looks up the global at each call, so it may be used only while the facade stands.
  AudioMelvane& A() { return *GameAudio; }
  Files f = MakeFiles();
  Audio audio;
};

TEST_F(MelvaneTest, MusicGoesToThePlayerTheContentChooses) {
  struct Case {
    std::string file;
    bool result;
    bool midi, wave, mp3;
  };
  const Case cases[] = {
      {f.midi, true, true, false, false},     {f.music, true, false, true, false},
      {f.mp3, true, false, false, true},      {f.upperMp3, true, false, false, true},
      {f.riffMp3, true, false, true, false},  {f.badWave, false, false, false, false},
      {f.badMidi, false, false, false, false}, {f.badMp3, false, false, false, false},
      {f.brokenTrack, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The rows share one facade, so they also show that PlayMusic ends the music before it, even
    // when it fails: badWave follows a playing wave and must leave all three players idle.
    EXPECT_EQ(A().PlayMusic(c.file), c.result);
    EXPECT_EQ(A().Midi()->Playing(), c.midi);
    EXPECT_EQ(A().Wave()->Music().IsPlaying(), c.wave);
    EXPECT_EQ(A().Mp3()->Playing(), c.mp3);
    EXPECT_EQ(A().IsMusicPlaying(), c.result);
  }
  // A MIDI file without a MIDI player is not played, valid as it is.
  A().FreeMidi();
  EXPECT_FALSE(A().PlayMusic(f.midi));
}

TEST_F(MelvaneTest, BadFilesFailWithoutStoppingTheSounds) {
  ASSERT_TRUE(A().PlaySound(f.sound, 100, 100, 50));
  for (const std::string& bad : {f.badWave, f.badMidi, f.brokenTrack, f.badMp3, f.missing}) {
    EXPECT_FALSE(A().PlayMusic(bad));
    EXPECT_FALSE(A().PlaySound(bad, 100, 100, 50));
  }
  audio.clock.Advance(100);
  // The sound lasts one second and only 100 ms have passed, so it could be silent here only if a
  // failed call had stopped it.
  EXPECT_TRUE(A().Wave()->GetChannel(0).IsPlaying());
}

TEST_F(MelvaneTest, OneSoundOverlapsItselfFourTimes) {
  // Four starts use the channel's copies 0 to 3. The fifth comes round to copy 0, which leaves 1
  // as the next index, and no second channel is loaded.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(A().PlaySound(f.sound, 100, 100, 50));
    audio.clock.Advance(10);
  }
  WaveBuffer& channel = A().Wave()->GetChannel(0);
  EXPECT_EQ(A().FindSoundChannel(AudioMelvane::FullPath(f.sound)), 0);
  EXPECT_EQ(A().FindSoundChannel(AudioMelvane::FullPath(f.music)), -1);
  EXPECT_EQ(channel.NextIndex(), 1);
  EXPECT_NEAR(channel.PositionSeconds(), 0.010, 0.0011);  // copy 0 restarted 10 ms ago
  EXPECT_FALSE(A().Wave()->GetChannel(1).Loaded());
}

TEST_F(MelvaneTest, WithEveryChannelBusyTheOneAfterTheLastHandedOutIsTaken) {
  ASSERT_TRUE(A().ReserveSound(f.sounds[0]));
  EXPECT_TRUE(A().IsReserved(0));
  EXPECT_FALSE(A().Wave()->GetChannel(0).IsPlaying());
  for (int i = 1; i < 16; ++i) ASSERT_TRUE(A().PlaySound(f.sounds[i], 100, 100, 50));
  // Channel 0 is reserved, 1 to 15 play: the next goes after the last handed out (15), to 0.
  ASSERT_TRUE(A().PlaySound(f.sounds[16], 100, 100, 50));
  EXPECT_EQ(A().FindSoundChannel(AudioMelvane::FullPath(f.sounds[16])), 0);
  EXPECT_FALSE(A().IsReserved(0));  // the reservation went with the sound it was made for
  EXPECT_EQ(A().FindReservedChannel(AudioMelvane::FullPath(f.sounds[0])), -1);
  // Its channel went to sound 16, so this sound is placed anew. All channels are still busy and 0
  // was handed out last, so it takes 1 from the sound playing there.
  ASSERT_TRUE(A().PlaySound(f.sounds[0], 100, 100, 50));
  EXPECT_EQ(A().FindSoundChannel(AudioMelvane::FullPath(f.sounds[0])), 1);
}

TEST_F(MelvaneTest, ReservationsKeepOneChannelEachAndGoWithTheWavePlayer) {
  // Reserving a sound again must find its channel and not take another: 80 calls for 4 sounds
  // leave 4 reservations.
  for (int reset = 0; reset < 20; ++reset)
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(A().ReserveSound(f.sounds[i]));
  int reserved = 0;
  for (int i = 0; i < 16; ++i) reserved += A().IsReserved(i);
  EXPECT_EQ(reserved, 4);
  // A free channel is one neither reserved nor playing.
  ASSERT_TRUE(A().PlaySound(f.sound, 100, 100, 50));
  // Reservations hold channels 0 to 3, so the first free one is 4.
  EXPECT_EQ(A().FindSoundChannel(AudioMelvane::FullPath(f.sound)), 4);
  // A reserved sound plays from its own channel.
  ASSERT_TRUE(A().PlaySound(f.sounds[2], 100, 100, 50));
  EXPECT_TRUE(A().Wave()->GetChannel(2).IsPlaying());
  ASSERT_TRUE(A().ReleaseSound(f.sounds[2]));
  EXPECT_FALSE(A().IsReserved(2));
  ASSERT_TRUE(A().FreeWave());
  for (int i = 0; i < 16; ++i) EXPECT_FALSE(A().IsReserved(i));
  // Without a wave player there are no channels, and both searches answer -1 rather than fail.
  EXPECT_EQ(A().FindSoundChannel(AudioMelvane::FullPath(f.sounds[0])), -1);
  EXPECT_EQ(A().FreeSoundChannel(), -1);
  ASSERT_TRUE(A().CreateWave());
  EXPECT_EQ(A().Wave()->ChannelCount(), 16);
}

TEST_F(MelvaneTest, MusicPositionIsTicksForMidiAndWholeSecondsOtherwise) {
  ASSERT_TRUE(A().PlayMusic(f.music));
  audio.clock.Advance(2300);  // two seconds of music: it has wrapped to 0.3
  EXPECT_EQ(A().MusicPosition(), 0);
  audio.clock.Advance(1000);
  // 3.3 seconds have been played in all, which is 1.3 into the second pass of the two-second file.
  EXPECT_EQ(A().MusicPosition(), 1);
  ASSERT_TRUE(A().PlayMusic(f.mp3));
  audio.clock.Advance(700);
  EXPECT_EQ(A().MusicPosition(), 0);
  ASSERT_TRUE(A().PlayMusic(f.midi));
  // The start stages take 141 ms before the first note; the remaining 1000 ms are two beats of 480
  // ticks.
  audio.clock.Advance(1141);
  // One second at 960 ticks a second, from the first note.
  EXPECT_NEAR(A().MusicPosition(), 960, 2);
}

TEST_F(MelvaneTest, MusicSettingsReachEveryPlayer) {
  ASSERT_TRUE(A().PlayMusic(f.music));
  ASSERT_TRUE(A().SetMusicVolume(50));
  ASSERT_TRUE(A().SetMusicBalance(0));
  ASSERT_TRUE(A().SetMusicTempo(200));
  WaveBuffer& music = A().Wave()->Music();
  // Each of the four copies is checked, since a later start may use any of them and must not sound
  // with old settings.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(music.OutputVolume(i), -1750);
    EXPECT_EQ(music.OutputPan(i), -3000);
    // Tempo acts on wave music as playback speed: 22050 Hz at 200 percent gives 44100.
    EXPECT_EQ(music.OutputFrequency(i), 44100);
  }
  // The MIDI player takes the tempo too, though it plays nothing: 500000 us a beat at twice the pace.
  EXPECT_EQ(A().Midi()->Divisor(), 250000);
  // A fade time of 0 takes effect at once, so the clock need not advance. The MP3 player follows
  // the fade although it plays nothing.
  ASSERT_TRUE(A().FadeOutMusic(0));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(music.OutputVolume(i), -10000);
  EXPECT_EQ(A().Mp3()->FadeLevelNow(), 0);
  ASSERT_TRUE(A().StopMusic());
  EXPECT_FALSE(A().IsMusicPlaying());
}

TEST_F(MelvaneTest, TheLogHasOneLinePerRoutine) {
  std::ostringstream log;
  int64_t frame = 7;
  // The frame number is asked for as lines are written, so raising frame to 8 shows from the
  // second routine on.
  SetAudioLog(&log, [&] { return frame; });
  PlaySound(f.sound.c_str(), 90, 100, 50);
  frame = 8;
  SetMusicVolume(80);
  IsMusicPlaying();
  GetMusicPosition();
  // The log holds on to two locals of this test, so it is detached before they go out of scope.
  SetAudioLog(nullptr, nullptr);
  // Booleans as words; the one routine that answers a number, nothing playing, answers 0.
  EXPECT_EQ(log.str(), "7 PlaySound(\"" + f.sound + "\", 90, 100, 50) = true\n8 SetMusicVolume(80) = true\n"
                       "8 IsMusicPlaying() = false\n8 GetMusicPosition() = 0\n");
}

}  // namespace
}  // namespace golvin
