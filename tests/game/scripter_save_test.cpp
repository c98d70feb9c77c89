// The interpreter's save format: a run saved and read back at any frame goes on as if never
// interrupted; what the format keeps and drops; damaged saves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/event_codes.h"
#include "data/vyr_map.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_party.h"
#include "platform/exceptions.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scoped_global.h"
#include "tests/support/script_builder.h"
#include "tests/support/script_test_world.h"

namespace golvin {
namespace {

using test::B;
using test::TScriptBuilder;
using test::TScriptTestWorld;

// Waits, a label loop, a loop with a break, branches and a key wait.
TVyrEventScriptList SavedRunScript() {
  // With switch 6 off, the inner loop waits once per pass, and turning it on reaches the break.
  // Label 2 is entered either by leaving that loop or by the jump under the switch 5 branch. The
  // last line jumps back to label 1, so the script does not run out while frames are still being
  // compared.
  return TScriptBuilder()
      .Line(cmd::kLabel, {1})
      .Line(cmd::kWait, {1})
      .If({0, 5, 0})
      .Line(cmd::kJumpToLabel, {2})
      .End()
      .Loop()
      .Line(cmd::kWait, {0})
      .If({0, 6, 0})
      .Line(cmd::kBreakLoop)
      .End()
      .End()
      .Line(cmd::kLabel, {2})
      .Line(cmd::kKeyInput, {7, 1, 1, 1, 1})
      .Line(cmd::kJumpToLabel, {1})
      .Build();
}

// Must stay above 40, the last frame on which Input acts.
constexpr int32_t kFrames = 45;

// Depends on the frame number alone, so a reloaded run gets the same switches and keys on the same
// frames as the uninterrupted one.
void Input(TScriptTestWorld& w, int32_t f) {
  if (f == 10) w.Switches[6] = true;
  if (f == 15 || f == 40) w.PressedKeys = 0x10;
  if (f == 30) w.Switches[5] = true;
}

// The trace of the run; with reloadAt >= 0 the interpreter is written before that frame and read
// into a fresh one that runs on.
std::vector<std::string> TracedRun(int32_t reloadAt) {
  // The world outlives the reload: switches and trace carry over, and only the interpreter's own
  // state passes through the saved bytes.
  TScriptTestWorld w;
  auto scripter = std::make_unique<TVyrgScripter>();
  scripter->StartScript(0, SavedRunScript());
  for (int32_t f = 0; f < kFrames; ++f) {
    // With reloadAt at -1 this never matches, which gives the uninterrupted run.
    if (f == reloadAt) {
      const std::string bytes = test::Write(*scripter);
      // A new object holds nothing from the old one, so state the format fails to restore can show
      // up as a different trace.
      scripter = std::make_unique<TVyrgScripter>();
      test::Read(*scripter, bytes);
    }
    Input(w, f);
    scripter->RunForeground();
    w.NextFrame();
  }
  return w.Trace;
}

TEST(ScripterSave, ARunReadBackAtAnyFrameGoesOnUninterrupted) {
  const std::vector<std::string> uninterrupted = TracedRun(-1);
  // The run reaches the key wait and both jumps.
  ASSERT_GT(uninterrupted.size(), 20u);
  // Frame 0 covers a script that has been started but not yet run.
  for (int32_t f = 0; f < kFrames; ++f) EXPECT_EQ(TracedRun(f), uninterrupted) << "read back before frame " << f;
}

TEST(ScripterSave, AKeyWaitOnVariable300ReturnsAs44) {
  TVyrgScripter scripter;
  scripter.StartScript(0, TScriptBuilder().Line(cmd::kKeyInput, {300, 1, 1, 1, 1}).Build());
  {
    TScriptTestWorld w;
    scripter.RunForeground();
  }
  // Without a key wait in progress the checks on the loaded copy would prove nothing.
  ASSERT_TRUE(scripter.WaitingForKey);
  TVyrgScripter loaded;
  test::Read(loaded, test::Write(scripter));
  // 300 = 0x12C: the low byte 0x2C is 44.
  EXPECT_EQ(loaded.KeyVariable, 44);
  EXPECT_TRUE(loaded.WaitingForKey);
  EXPECT_TRUE(loaded.AcceptDecision);
}

TEST(ScripterSave, TheTimingCounterIsNotSaved) {
  TVyrgScripter scripter;
  scripter.KeyTiming = true;
  scripter.KeyTimingCounter = 50;
  scripter.WaitCounter = 3;
  TVyrgScripter loaded;
  // Three different values tell the outcomes apart: 50 would mean the counter was saved, 9 that
  // loading left it alone, 0 that loading cleared it.
  loaded.KeyTimingCounter = 9;
  test::Read(loaded, test::Write(scripter));
  EXPECT_EQ(loaded.KeyTimingCounter, 0);
  EXPECT_TRUE(loaded.KeyTiming);
  EXPECT_EQ(loaded.WaitCounter, 3);
}

// A frame's chunk list from its payloads.
std::string Chunk(int id, const std::string& payload) {
  // The size is written as one byte. Numbers in this format carry seven bits per byte, the high
  // bit marking that more follow, so a payload must stay below 128 bytes.
  return B({id, static_cast<int>(payload.size())}) + payload;
}

// The payload starts with the frame count; each frame is then its number, its chunks and a closing
// 0. The 0 added here closes the outer list.
std::string Scripter(const std::string& frames) { return Chunk(1, frames) + B({0}); }

TEST(ScripterSave, DamagedSavesLoadWithoutHarm) {
  // One line: code 12110, indent 0, no text, no parameters; then the closing 0 line.
  const std::string script = B({0xDE, 0x7E, 0, 0, 0, 0, 0, 0, 0});
  {
    SCOPED_TRACE("a script cut inside a line raises the read error");
    TVyrgScripter s;
    // Chunk 1 gives the script's size, 2, which agrees with the cut script, so the missing rest of
    // the line is the only damage.
    const std::string frame = Chunk(1, B({2})) + Chunk(2, B({0xDE, 0x7E})) + B({0});
    TReadStream in(Scripter(B({1, 1}) + frame));
    EXPECT_THROW(s.LoadFromStream(in), Exception);
  }
  {
    SCOPED_TRACE("a line index outside the script ends it on the next step");
    TVyrgScripter s;
    // 0x83 0x74 is 3 * 128 + 116 = 500. Loading keeps the index as stored; it is the next run that
    // ends the script.
    const std::string frame = Chunk(1, B({9})) + Chunk(2, script) + Chunk(11, B({0x83, 0x74})) + B({0});
    test::Read(s, Scripter(B({1, 1}) + frame));
    ASSERT_EQ(s.Frames.Count(), 1);
    EXPECT_EQ(s.TopFrame().LineIndex, 500);
    TScriptTestWorld w;
    s.RunForeground();
    EXPECT_FALSE(s.IsRunning());
    EXPECT_TRUE(w.Trace.empty());
  }
  {
    SCOPED_TRACE("a branch length beyond its block keeps the block");
    TVyrgScripter s;
    // 0x87 0x68 is 7 * 128 + 104 = 1000 results announced, but the block holds two. Index 999 lies
    // within the announced length and still reads 0.
    const std::string frame = Chunk(2, script) + Chunk(21, B({0x87, 0x68})) + Chunk(22, B({1, 255})) + B({0});
    test::Read(s, Scripter(B({1, 1}) + frame));
    EXPECT_EQ(s.TopFrame().BranchResults.Size(), 2u);
    EXPECT_EQ(s.TopFrame().BranchResult(1), 255);
    EXPECT_EQ(s.TopFrame().BranchResult(999), 0);
  }
  {
    SCOPED_TRACE("a huge frame count raises the read error without the allocation");
    TVyrgScripter s;
    // The five bytes decode to 4294967295 frames, with no frame data behind them.
    TReadStream in(Scripter(B({0x8F, 0xFF, 0xFF, 0xFF, 0x7F})));
    EXPECT_THROW(s.LoadFromStream(in), Exception);
  }
  {
    SCOPED_TRACE("frames stored as 7 and 3 are numbered 1 and 2 in their order");
    TVyrgScripter s;
    const std::string frame = Chunk(2, script) + B({0});
    test::Read(s, Scripter(B({2, 7}) + frame + B({3}) + frame));
    ASSERT_EQ(s.Frames.Count(), 2);
    EXPECT_EQ(s.Frames.GetItem(0)->ID, 1);
    EXPECT_EQ(s.Frames.GetItem(1)->ID, 2);
    s.Frames.Pop();
    EXPECT_EQ(s.Frames.Count(), 1);
  }
}

TEST(ScripterSave, TheSectionCountsOnlyForTheSameMapSave) {
  TVyrgScripter saved;
  saved.StartScript(3, TScriptBuilder().Line(cmd::kLabel).Build());
  const std::string bytes = test::Write(saved);
  TVyrMap map;
  TVyrgParty hero;
  test::ScopedGlobal loadedMap(LoadedMap, &map);
  test::ScopedGlobal party(GameParty, &hero);
  for (int32_t heroCount : {4, 5}) {
    SCOPED_TRACE(heroCount);
    // The section counts when the hero's MapSaveCount equals this 5; with 4 it is dropped.
    map.SaveCount = 5;
    hero.MapSaveCount = heroCount;
    TVyrgScripter loaded;
    loaded.WaitCounter = 9;  // cleared first either way
    TReadStream in(bytes);
    loaded.LoadSection(in);
    // A dropped section is still read to its end, so the stream stands in the same place either
    // way.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(loaded.IsRunning(), heroCount == 5);
    EXPECT_EQ(loaded.WaitCounter, 0);
  }
}

}  // namespace
}  // namespace golvin
