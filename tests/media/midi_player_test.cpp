#include "media/midi_player.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "tests/media/audio_test_support.h"

namespace golvin {
namespace {

using test::ManualClock;
using test::MidiFile;
using test::MidiTrack;
using test::SentMidi;
using Bytes = std::vector<uint8_t>;

class MidiPlayerTest : public ::testing::Test {
 protected:
  MidiPlayerTest() : player(clock, std::make_unique<test::RecordingMidi>(clock, sent)) {}

  void Load(const Bytes& file) { player.LoadFromMemory(file.data(), file.size()); }
  // Messages sent from ms on, with their times relative to start.
  std::vector<SentMidi> SentSince(size_t from, int64_t start) const {
    std::vector<SentMidi> out(sent.begin() + static_cast<long>(from), sent.end());
    for (auto& m : out) m.ms -= start;
    return out;
  }
  std::vector<SentMidi> Matching(uint8_t status, int controller = -1) const {
    std::vector<SentMidi> out;
    for (const auto& m : sent)
      if (m.bytes[0] == status && (controller < 0 || (m.bytes.size() > 1 && m.bytes[1] == controller)))
        out.push_back(m);
    return out;
  }
  // Plays and advances through the start stages to the first song tick.
  int64_t PlayPastStages() {
    const int64_t start = clock.NowMs();
    player.Play();
    clock.Advance(141);
    return start;
  }

  std::vector<SentMidi> sent;
  ManualClock clock;
  MidiPlayer player;
};

const Bytes kNoteAt0 = MidiFile(480, {MidiTrack({{0, {0x90, 60, 100}}, {480, {0x80, 60, 0}}})});

TEST_F(MidiPlayerTest, LoadResetsControllersAndPlaySendsTheStartStagesInOrder) {
  Load(kNoteAt0);
  ASSERT_EQ(sent.size(), 16u);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(sent[c].bytes, (Bytes{uint8_t(0xB0 | c), 121, 0}));
  const size_t mark = sent.size();
  const int64_t start = PlayPastStages();
  const auto out = SentSince(mark, start);
  // GM reset at 50 ms; pitch-bend range 50 ms after it; volumes at +70; pans at +80; the song from
  // the first tick after +90.
  ASSERT_EQ(out.size(), 1u + 64u + 16u + 16u + 1u);
  EXPECT_EQ(out[0].ms, 50);
  EXPECT_EQ(out[0].bytes, (Bytes{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
  for (int c = 0; c < 16; ++c) {
    const uint8_t s = 0xB0 | c;
    EXPECT_EQ(out[1 + 4 * c].bytes, (Bytes{s, 101, 0}));
    EXPECT_EQ(out[2 + 4 * c].bytes, (Bytes{s, 100, 0}));
    EXPECT_EQ(out[3 + 4 * c].bytes, (Bytes{s, 6, 2}));
    EXPECT_EQ(out[4 + 4 * c].bytes, (Bytes{s, 38, 0}));
    EXPECT_EQ(out[1 + 4 * c].ms, 100);
    EXPECT_EQ(out[65 + c].bytes, (Bytes{s, 7, 100}));
    EXPECT_EQ(out[65 + c].ms, 120);
    EXPECT_EQ(out[81 + c].bytes, (Bytes{s, 10, 64}));
    EXPECT_EQ(out[81 + c].ms, 130);
  }
  EXPECT_EQ(out[97].bytes, (Bytes{0x90, 60, 100}));
  EXPECT_EQ(out[97].ms, 141);
}

TEST(MidiPlayerStart, StartPointSkipsTheSilenceIn16BitArithmetic) {
  struct Case {
    const char* name;
    uint16_t division;
    Bytes firstSound;
    uint32_t tick;
    int32_t start;
  };
  const Case cases[] = {
      {"note at 960", 480, {0x90, 60, 1}, 960, 720},
      {"note at 100", 480, {0x90, 60, 1}, 100, 0},
      {"velocity 0 counts", 480, {0x90, 60, 0}, 2000, 1760},
      {"wraps past 32767", 480, {0x90, 60, 1}, 39000, 0},
      {"wraps to a positive value", 96, {0x90, 60, 1}, 70000, 70000 - 48 - 65536},
      {"loop point", 480, {0xB0, 111, 0}, 3000, 2760},
      {"system exclusive", 480, {0xF0, 0x02, 0x01, 0xF7}, 1000, 760},
      // Ticks past 2^31 read as negative: the difference still wraps, never overflows.
      {"tick at 2^31", 480, {0x90, 60, 1}, 0x80000000u, 0},
      {"tick at 2^31 + 300", 480, {0x90, 60, 1}, 0x8000012Cu, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SentMidi> sent;
    ManualClock clock;
    MidiPlayer player(clock, std::make_unique<test::RecordingMidi>(clock, sent));
    const Bytes file = MidiFile(c.division, {MidiTrack({{0, {0xC0, 1}}, {c.tick, c.firstSound}, {10, {0x80, 60, 0}}})});
    player.LoadFromMemory(file.data(), file.size());
    player.Play();
    EXPECT_EQ(player.CurrentTick(), c.start);
  }
}

TEST_F(MidiPlayerTest, LoopsFromTheLastLoopPointOrTheFirstEvent) {
  // Two loop points: the later one counts.
  Load(MidiFile(480, {MidiTrack({{0, {0x90, 60, 1}},
                                 {100, {0xB0, 111, 0}},
                                 {0, {0x90, 62, 1}},
                                 {100, {0xB0, 111, 0}},
                                 {0, {0x90, 64, 1}},
                                 {100, {0x80, 64, 0}}})}));
  EXPECT_EQ(player.LoopTick(), 200);
  EXPECT_EQ(player.LoopIndex(), 3);
  Load(kNoteAt0);
  EXPECT_EQ(player.LoopTick(), 0);
  EXPECT_EQ(player.LoopIndex(), 0);
}

TEST_F(MidiPlayerTest, PlaysTheLoopAgainAndSaysItHasLooped) {
  // At 120 bpm and division 480 a tick is 1.04 ms: the note-offs come 100 ticks apart.
  Load(MidiFile(480, {MidiTrack({{0, {0x90, 60, 1}},
                                 {96, {0xB0, 111, 0}},
                                 {0, {0x90, 62, 1}},
                                 {96, {0x80, 62, 0}}})}));
  PlayPastStages();
  EXPECT_FALSE(player.Looped());
  const int64_t passed = clock.AdvanceUntil([&] { return player.Looped(); }, 1000);
  ASSERT_GT(passed, 0);
  EXPECT_EQ(Matching(0x90).size(), 3u);  // the first note once, the looped note twice
  EXPECT_EQ(Matching(0x90).back().bytes[1], 62);
  clock.Advance(1000);
  EXPECT_TRUE(player.Playing());
  EXPECT_TRUE(player.Looped());
  // The loop takes 96 ticks, 100 ms.
  const auto notes = Matching(0x90);
  EXPECT_NEAR(static_cast<double>(notes[notes.size() - 1].ms - notes[notes.size() - 2].ms), 100.0, 1.0);
}

TEST_F(MidiPlayerTest, ALoopPointAtTheEndStopsEventsButKeepsPlaying) {
  Load(MidiFile(480, {MidiTrack({{0, {0x90, 60, 1}}, {10, {0xB0, 111, 0}}}, false)}));
  PlayPastStages();
  clock.Advance(100);
  EXPECT_TRUE(player.Playing());
  EXPECT_TRUE(player.Looped());
  EXPECT_EQ(Matching(0x90).size(), 1u);
}

TEST_F(MidiPlayerTest, EventsThatAllShareOneTickDoNotHangTheTimer) {
  Load(MidiFile(480, {MidiTrack({{50, {0x90, 60, 1}}, {0, {0x80, 60, 0}}}, false)}));
  PlayPastStages();
  clock.Advance(100);  // tick 50 is reached after 52 ms; then one wrap a period at most
  EXPECT_GE(Matching(0x90).size(), 2u);
  EXPECT_LE(Matching(0x90).size(), 50u);
}

TEST_F(MidiPlayerTest, TempoFactorScalesTheDivisorAndTheTimeBetweenNotes) {
  const Bytes file = MidiFile(480, {MidiTrack({{0, {0x90, 60, 1}}, {4800, {0x90, 62, 1}}, {10, {0x80, 62, 0}}})});
  struct Case {
    int32_t tempo;
    int32_t divisor;
    double gapMs;
  };
  // 4800 ticks at 500000 us a quarter of 480 ticks: 5 s at tempo 100.
  for (const Case& c : {Case{100, 500000, 5000.0}, Case{200, 250000, 2500.0}, Case{50, 1000000, 10000.0},
                        Case{0, 49999872, 500000.0}}) {
    SCOPED_TRACE(c.tempo);
    Load(file);
    sent.clear();
    player.Play();
    player.SetTempo(c.tempo);
    EXPECT_EQ(player.Divisor(), c.divisor);
    if (c.gapMs > 20000) continue;
    clock.Advance(141);
    clock.AdvanceUntil([&] { return Matching(0x90).size() == 2; }, 20000);
    const auto notes = Matching(0x90);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_NEAR(static_cast<double>(notes[1].ms - notes[0].ms), c.gapMs, 1.0);
  }
}

TEST_F(MidiPlayerTest, VolumeAndBalanceRewriteTheSongsControllers) {
  Load(MidiFile(480, {MidiTrack({{0, {0xB2, 7, 100}},
                                 {0, {0xB2, 10, 40}},
                                 {0, {0xB3, 10, 120}},
                                 {0, {0x92, 60, 1}},
                                 {48, {0xB2, 7, 127}},
                                 {480, {0x82, 60, 0}}})}));
  player.Play();
  player.SetVolume(50);
  player.SetBalance(80);
  clock.Advance(141);
  ASSERT_GE(sent.size(), 3u);
  // Played before the volume stage, the setters change what the stages send.
  const auto volumes = Matching(0xB2, 7);
  ASSERT_EQ(volumes.size(), 2u);
  EXPECT_EQ(volumes[0].bytes[2], 50);  // the stage: 100 * 50%
  EXPECT_EQ(volumes[1].bytes[2], 50);  // the song's own 100
  clock.Advance(2);
  EXPECT_EQ(Matching(0xB2, 10).back().bytes[2], 40 + 60);
  EXPECT_EQ(Matching(0xB3, 10).back().bytes[2], 127);  // clamped
  EXPECT_EQ(Matching(0xB2, 7).back().bytes[2], 50);
  clock.Advance(60);
  EXPECT_EQ(Matching(0xB2, 7).back().bytes[2], 63);  // 127 * 50 div 100
  // Later changes go out at once on all channels, from the song's last values.
  player.SetVolume(20);
  EXPECT_EQ(Matching(0xB2, 7).back().bytes[2], 25);  // MulDiv(127, 20, 100) rounds to nearest
  EXPECT_EQ(Matching(0xB5, 7).back().bytes[2], 20);
  player.SetBalance(0);
  EXPECT_EQ(Matching(0xB2, 10).back().bytes[2], 0);
  EXPECT_EQ(Matching(0xB5, 10).back().bytes[2], 0);
  player.SetBalance(300);
  EXPECT_EQ(Matching(0xB5, 10).back().bytes[2], 127);
}

TEST_F(MidiPlayerTest, FadesSendVolumesAtMostEvery100Ms) {
  Load(MidiFile(480, {MidiTrack({{0, {0x90, 60, 1}}, {48000, {0x80, 60, 0}}})}));
  PlayPastStages();
  const size_t mark = Matching(0xB0, 7).size();
  const int64_t start = clock.NowMs();
  player.FadeOut(1000);
  clock.Advance(1200);
  auto fade = Matching(0xB0, 7);
  fade.erase(fade.begin(), fade.begin() + static_cast<long>(mark));
  ASSERT_GE(fade.size(), 10u);
  EXPECT_EQ(fade.front().ms, start);
  EXPECT_EQ(fade.front().bytes[2], 100);
  for (size_t i = 1; i < fade.size(); ++i) {
    EXPECT_GE(fade[i].ms - fade[i - 1].ms, 100);
    EXPECT_LE(fade[i].bytes[2], fade[i - 1].bytes[2]);
    // The level follows the time since the fade began.
    const int64_t t = fade[i].ms - start;
    EXPECT_EQ(fade[i].bytes[2], std::max<int64_t>(0, 100 - t / 10));
  }
  EXPECT_EQ(fade.back().bytes[2], 0);
  const size_t ended = Matching(0xB0, 7).size();
  clock.Advance(500);
  EXPECT_EQ(Matching(0xB0, 7).size(), ended);  // the fade has ended: no more sends

  // A fade-in during a fade-out starts again from 0; FadeOut(0) silences at once.
  player.FadeIn(0);
  EXPECT_EQ(Matching(0xB0, 7).back().bytes[2], 100);
  player.FadeOut(1000);
  clock.Advance(300);
  player.FadeIn(1000);
  EXPECT_EQ(Matching(0xB0, 7).back().bytes[2], 0);
  clock.Advance(500);
  EXPECT_EQ(Matching(0xB0, 7).back().bytes[2], 50);
  player.FadeOut(0);
  EXPECT_EQ(Matching(0xB0, 7).back().bytes[2], 0);
}

// A fade time below zero (a script's value) ends the fade at once, as 0 does: a fade-out neither
// leaves the music silent nor, later, louder than the song's own volume; a fade-in is full at once.
TEST_F(MidiPlayerTest, ANegativeFadeTimeActsAsZero) {
  Load(MidiFile(480, {MidiTrack({{0, {0x90, 60, 1}}, {48000, {0x80, 60, 0}}})}));
  PlayPastStages();
  player.FadeOut(-1);
  EXPECT_EQ(Matching(0xB0, 7).back().bytes[2], 0);
  clock.Advance(3000);
  EXPECT_EQ(Matching(0xB0, 7).back().bytes[2], 0);
  player.FadeIn(-1);
  EXPECT_EQ(Matching(0xB0, 7).back().bytes[2], 100);
  const size_t sends = Matching(0xB0, 7).size();
  clock.Advance(3000);
  EXPECT_EQ(Matching(0xB0, 7).size(), sends);  // no fade left running
  EXPECT_EQ(Matching(0xB0, 7).back().bytes[2], 100);
}

TEST_F(MidiPlayerTest, StopReleasesSoundingNotesOnEveryChannel) {
  Load(kNoteAt0);
  PlayPastStages();
  const size_t mark = sent.size();
  player.Stop();
  const auto out = SentSince(mark, 0);
  ASSERT_EQ(out.size(), 32u);
  for (int c = 0; c < 16; ++c) {
    EXPECT_EQ(out[2 * c].bytes, (Bytes{uint8_t(0xB0 | c), 64, 0}));
    EXPECT_EQ(out[2 * c + 1].bytes, (Bytes{uint8_t(0xB0 | c), 123, 0}));
  }
  EXPECT_FALSE(player.Playing());
  EXPECT_FALSE(player.Looped());
  player.Stop();  // not playing: nothing
  EXPECT_EQ(sent.size(), mark + 32);
}

TEST_F(MidiPlayerTest, SystemExclusiveGoesOutOncePerPassAndEndsTheTick) {
  player.LoadFromFile(test::AudioFixture("loop.mid").string());
  PlayPastStages();
  clock.Advance(3000);
  std::vector<SentMidi> sysex;
  for (const auto& m : sent)
    if (m.bytes[0] == 0xF0 && m.bytes[1] == 0x43) sysex.push_back(m);
  const auto notes = Matching(0x90);
  ASSERT_GE(sysex.size(), 2u);
  EXPECT_EQ(sysex[0].bytes, (Bytes{0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}));
  // One per pass of the loop: as many as the notes at the loop point (every other note).
  EXPECT_EQ(sysex.size(), (notes.size() + 1) / 2);
}

TEST_F(MidiPlayerTest, ANoteAfterASystemExclusiveMessageWaitsForTheNextPeriod) {
  Load(MidiFile(480, {MidiTrack({{0, {0xF0, 0x02, 0x11, 0xF7}}, {0, {0x90, 60, 1}}, {10, {0x80, 60, 0}}})}));
  PlayPastStages();
  clock.Advance(2);
  const auto sysex = Matching(0xF0);
  ASSERT_EQ(sysex.size(), 2u);  // the reset and the song's own
  EXPECT_EQ(sysex[1].bytes, (Bytes{0xF0, 0x11, 0xF7}));
  ASSERT_EQ(Matching(0x90).size(), 1u);
  EXPECT_EQ(Matching(0x90)[0].ms, sysex[1].ms + 1);
}

TEST_F(MidiPlayerTest, AFileWithoutTracksLoadsAndPlaysNothing) {
  Load(MidiFile(480, {}));
  EXPECT_EQ(player.EventCount(), 0);
  player.Play();
  clock.Advance(500);
  EXPECT_FALSE(player.Playing());
  EXPECT_EQ(sent.size(), 16u);  // only the controller reset of the load
}

TEST_F(MidiPlayerTest, BrokenFilesRaiseOrLoadEmpty) {
  const Bytes good = kNoteAt0;
  Bytes badLength = good;
  badLength[7] = 7;
  Bytes badTrack = good;
  badTrack[14] = 'X';
  struct Case {
    const char* name;
    Bytes file;
    bool raises;
  };
  const Case cases[] = {
      {"empty", {}, true},
      {"not a header", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xE0}, true},
      {"header length not 6", badLength, true},
      {"track chunk id", badTrack, true},
      {"truncated track", Bytes(good.begin(), good.end() - 3), true},
      {"track longer than the file", MidiFile(480, {Bytes{'M', 'T', 'r', 'k', 0x7F, 0xFF, 0xFF, 0xFF, 0}}), true},
      {"empty track", MidiFile(480, {Bytes{'M', 'T', 'r', 'k', 0, 0, 0, 0}}), true},
      {"running status without status", MidiFile(480, {MidiTrack({{0, {60, 1}}})}), false},
      {"tempo of two bytes", MidiFile(480, {MidiTrack({{0, {0xFF, 0x51, 2, 1, 2}}})}), false},
      {"meta longer than the track", MidiFile(480, {MidiTrack({{0, {0xFF, 0x01, 0x7F}}}, false)}), false},
      {"event cut short", MidiFile(480, {MidiTrack({{0, {0x90, 60}}}, false)}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.raises) {
      EXPECT_THROW(Load(c.file), EInvalidMidiFile);
    } else {
      EXPECT_NO_THROW(Load(c.file));
    }
    EXPECT_EQ(player.EventCount(), 0);
    player.Play();
    EXPECT_FALSE(player.Playing());
  }
}

TEST_F(MidiPlayerTest, ATempoOfZeroInTheFileDoesNotStopTheClock) {
  Load(MidiFile(480, {MidiTrack({{0, {0xFF, 0x51, 3, 0, 0, 0}}, {0, {0x90, 60, 1}}, {10, {0x80, 60, 0}}})}));
  PlayPastStages();
  clock.Advance(10);
  EXPECT_GE(Matching(0x80).size(), 1u);  // the song races, looping once a period
  EXPECT_EQ(player.Divisor(), 1);
  EXPECT_TRUE(player.Playing());
}

// Times of the messages of a file made with another tool, against the times that tool computes from
// the file's tempo map.
TEST_F(MidiPlayerTest, EventTimesFollowTheTempoMap) {
  std::ifstream expected(test::AudioFixture("tempo_map.txt"));
  std::vector<std::pair<double, int>> want;
  double ms;
  int status;
  while (expected >> ms >> status) want.push_back({ms, status});
  ASSERT_EQ(want.size(), 48u);
  player.LoadFromFile(test::AudioFixture("tempo_map.mid").string());
  const size_t mark = sent.size();
  PlayPastStages();
  clock.Advance(25000);
  std::vector<SentMidi> song;
  for (size_t i = mark; i < sent.size(); ++i)
    if (sent[i].bytes[0] == 0x90 || sent[i].bytes[0] == 0x80) song.push_back(sent[i]);
  ASSERT_GE(song.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(song[i].bytes[0], want[i].second);
    EXPECT_NEAR(static_cast<double>(song[i].ms - song[0].ms), want[i].first, 1.0);
  }
}

}  // namespace
}  // namespace golvin
