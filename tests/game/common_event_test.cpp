// Common events at run time: parallel ones in ID order, halting in place while their switch is
// off, the save counter rule, autorun readiness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/event_codes.h"
#include "data/vyr_common_event.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_common_event.h"
#include "platform/exceptions.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scoped_global.h"
#include "tests/support/script_builder.h"
#include "tests/support/script_test_world.h"

namespace golvin {
namespace {

using test::TScriptBuilder;
using test::TScriptTestWorld;

class CommonEvents : public ::testing::Test {
 protected:
  TVyrCommonEventItem& Event(int32_t id, uint8_t trigger, const TScriptBuilder& script,
                             int32_t switchID = 0) {
    TVyrCommonEventItem& e = database.FindOrCreate(id);
    e.Trigger = trigger;
    e.SwitchCondition = switchID != 0;
    e.SwitchID = switchID;
    script.Into(e);
    return e;
  }
  void Frame() {
    for (int i = 0; i < events.Count(); ++i) events.ItemByIndex(i).UpdateParallel();
    world.NextFrame();
  }

  TScriptTestWorld world;
  TVyrCommonEvent database;
  test::ScopedGlobal<TVyrCommonEvent*> db{DbCommonEvents, &database};
  TVyrgCommonEvent events;
};

TEST_F(CommonEvents, ParallelOnesRunInIDOrderAndHaltWhileTheirSwitchIsOff) {
  // 1: wait one frame (0 tenths) between two labels, under switch 1; 2: one label.
  Event(1, 4, TScriptBuilder().Line(cmd::kLabel, {1}).Line(cmd::kWait, {0}).Line(cmd::kLabel, {2}), 1);
  Event(2, 4, TScriptBuilder().Line(cmd::kLabel, {3}));
  Event(3, 5, TScriptBuilder().Line(cmd::kLabel, {4}));  // called only
  events.Reset();
  ASSERT_EQ(events.Count(), 3);
  world.Switches[1] = true;
  // Frame 0: 1 runs lines 0-1, its next pass lowers the one-frame wait to 0 and stops; 2 runs
  // through. Frames 1 and 2: 1 halts in place. Frame 3: 1 goes on at line 2 and back to line 0.
  // Frame 4: 1 runs lines 0-1 and waits again.
  Frame();
  world.Switches[1] = false;
  Frame();
  Frame();
  world.Switches[1] = true;
  Frame();
  Frame();
  const std::vector<std::string> expected = {
      "0 c 0 0 12110 0", "0 c 0 1 11410 0", "0 c 0 0 12110 0", "0 c 0 1 0 0",
      "1 c 0 0 12110 0", "1 c 0 1 0 0",
      "2 c 0 0 12110 0", "2 c 0 1 0 0",
      "3 c 0 2 12110 0", "3 c 0 3 0 0", "3 c 0 0 12110 0", "3 c 0 1 0 0",
      "4 c 0 0 12110 0", "4 c 0 1 11410 0", "4 c 0 0 12110 0", "4 c 0 1 0 0"};
  EXPECT_EQ(world.Trace, expected);
}

TEST_F(CommonEvents, AutorunReadiness) {
  Event(1, 3, TScriptBuilder());                          // only the closing line
  Event(2, 3, TScriptBuilder().Line(cmd::kLabel), 5);    // switch 5
  Event(3, 4, TScriptBuilder().Line(cmd::kLabel));       // parallel
  events.Reset();
  EXPECT_FALSE(events.ItemByID(1).IsAutorunReady());
  EXPECT_FALSE(events.ItemByID(2).IsAutorunReady());
  world.Switches[5] = true;
  EXPECT_TRUE(events.ItemByID(2).IsAutorunReady());
  EXPECT_FALSE(events.ItemByID(3).IsAutorunReady());
  // The foreground starts nothing for the end-line-only one.
  test::ScopedGlobal<TVyrgCommonEvent*> game(GameCommonEvents, &events);
  world.Switches[5] = false;
  TVyrgScripter foreground;
  foreground.RunForeground();
  EXPECT_FALSE(foreground.IsRunning());
  EXPECT_THROW(events.ItemByIndex(3), Exception);
}

TEST_F(CommonEvents, ASaveCountsOnlyUnderTheSameDatabaseSave) {
  Event(1, 4, TScriptBuilder().Line(cmd::kWait, {5}).Line(cmd::kLabel));
  events.Reset();
  Frame();
  ASSERT_TRUE(events.ItemByID(1).Scripter.IsWaiting());
  TWriteStream out;
  events.SaveToStream(out);
  // The database now has a second common event.
  Event(2, 4, TScriptBuilder());
  for (bool match : {true, false}) {
    SCOPED_TRACE(match);
    world.DatabaseCountsMatch = match;
    TVyrgCommonEvent loaded;
    TReadStream in(out.Bytes());
    loaded.LoadFromStream(in);
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.ItemByID(1).Scripter.IsRunning(), match);
    if (match) {
      EXPECT_EQ(loaded.ItemByID(1).Scripter.WaitCounter, 29);
    }
    EXPECT_FALSE(loaded.ItemByID(2).Scripter.IsRunning());
  }
}

TEST_F(CommonEvents, ARunReadBackAtAnyFrameGoesOnUninterrupted) {
  Event(1, 4, std::move(TScriptBuilder().Line(cmd::kWait, {1}).Loop().Line(cmd::kWait, {0}).If({0, 2, 0})
                            .Line(cmd::kBreakLoop).End().End()));
  Event(2, 4, std::move(TScriptBuilder().Line(cmd::kLabel, {1}).Line(cmd::kWait, {2}).Line(cmd::kCallCommonEvent, {3})));
  Event(3, 5, TScriptBuilder().Line(cmd::kWait, {0}));
  const auto run = [&](int32_t reloadAt) {
    TScriptTestWorld w;  // its own trace, from frame 0
    auto list = std::make_unique<TVyrgCommonEvent>();
    list->Reset();
    for (int32_t f = 0; f < 40; ++f) {
      if (f == reloadAt) {
        TWriteStream out;
        list->SaveToStream(out);
        list = std::make_unique<TVyrgCommonEvent>();
        TReadStream in(out.Bytes());
        list->LoadFromStream(in);
      }
      w.Switches[2] = f >= 20;
      for (int i = 0; i < list->Count(); ++i) list->ItemByIndex(i).UpdateParallel();
      w.NextFrame();
    }
    return w.Trace;
  };
  const std::vector<std::string> uninterrupted = run(-1);
  ASSERT_GT(uninterrupted.size(), 30u);
  for (int32_t f = 0; f < 40; ++f) EXPECT_EQ(run(f), uninterrupted) << "read back before frame " << f;
}

}  // namespace
}  // namespace golvin
