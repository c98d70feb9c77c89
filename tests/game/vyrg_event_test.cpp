#include "game/vyrg_event.h"

#include <gtest/gtest.h>

#include <tuple>

#include "game/script_trace.h"
#include "game/script_world.h"
#include "game/vyrg_base_scripter.h"
#include "platform/random.h"
#include "tests/support/walker_world.h"
#include "tests/support/scoped_global.h"

namespace golvin {
namespace {

using test::TMapBuilder;
using test::TScriptLine;
using test::TWalkerWorld;

const std::vector<TScriptLine> kScript = {{10110, 0, "Hi", {}}, {0, 0, "", {}}};

TEST(EventPages, ConditionsPickTheHighestPageThatHolds) {
  // Page 2 carries the condition of each case; page 1 has none. The active page is 2 exactly when
  // every flagged part holds.
  struct Case {
    uint8_t flags;
    int32_t op, value;
    std::function<void(test::TTestLinks&)> setup;
    int32_t page;
    const char* why;
  };
  const Case cases[] = {
      {0x00, 1, 0, [](auto&) {}, 2, "two pages hold: the higher id wins"},
      {0x01, 1, 0, [](auto&) {}, 1, "switch A off"},
      {0x01, 1, 0, [](auto& l) { l.Switches[3] = true; }, 2, "switch A on"},
      {0x03, 1, 0, [](auto& l) { l.Switches[3] = true; }, 1, "switch B still off"},
      {0x04, 3, 5, [](auto& l) { l.Variables[7] = 6; }, 2, "operator 3: 6 > 5"},
      {0x04, 3, 5, [](auto& l) { l.Variables[7] = 5; }, 1, "operator 3: 5 > 5 fails"},
      {0x04, 0, 5, [](auto& l) { l.Variables[7] = 5; }, 2, "operator 0: equal"},
      {0x04, 2, 5, [](auto& l) { l.Variables[7] = 6; }, 1, "operator 2: at most"},
      {0x04, 4, 5, [](auto& l) { l.Variables[7] = 4; }, 2, "operator 4: less"},
      {0x04, 5, 5, [](auto& l) { l.Variables[7] = 5; }, 1, "operator 5: not equal"},
      {0x04, 9, 5, [](auto& l) { l.Variables[7] = -1; }, 2, "an unknown operator holds"},
      {0x08, 1, 0, [](auto& l) { l.Items[2] = true; }, 2, "the party owns the item"},
      {0x10, 1, 0, [](auto&) {}, 1, "the actor is not in the party"},
      {0x20, 1, 0, [](auto& l) { l.Timers[1] = 10; }, 2, "timer 1 at 10 s, limit 10"},
      {0x20, 1, 0, [](auto& l) { l.Timers[1] = 11; }, 1, "timer 1 past its limit"},
      {0x40, 1, 0, [](auto& l) { l.Timers[0] = 11; }, 1, "timer 2 past its limit"},
  };
  for (const Case& c : cases) {
    TWalkerWorld world;
    c.setup(world.Links);
    TMapBuilder map(20, 15);
    map.Event(1, 3, 3).Page(1, 2, "");
    TVyrEventCondition& cond = test::PageOf(map, 1, 2).Condition;
    cond.Flags = c.flags;
    cond.SwitchA = 3;
    cond.SwitchB = 4;
    cond.VariableID = 7;
    cond.VariableCompare = c.op;
    cond.VariableValue = c.value;
    cond.ItemID = 2;
    cond.ActorID = 1;
    cond.Timer1Limit = 10;
    cond.Timer2Limit = 10;
    world.Enter(1, map, 1, 1);
    EXPECT_EQ(world.Event(1).PageID(), c.page) << c.why;
  }
}

TEST(EventPages, WithoutAPageTheEventIsThroughAndCannotStart) {
  TWalkerWorld world;
  TMapBuilder map(20, 15);
  map.Event(1, 3, 3, "", kScript).Event(2, 4, 3);
  test::PageOf(map, 1).Condition.Flags = 0x01;
  test::PageOf(map, 1).Condition.SwitchA = 5;
  world.Enter(1, map, 1, 1);
  TVyrgEventItem& e = world.Event(1);
  EXPECT_EQ(e.PageID(), 0);
  EXPECT_EQ(e.Trigger(), TVyrgEventItem::kNoTrigger);
  EXPECT_TRUE(e.Through);
  e.Start();
  EXPECT_FALSE(e.Started);
  world.Links.Switches[5] = true;
  GameMap->Events.RefreshPages();
  EXPECT_EQ(e.PageID(), 1);
  EXPECT_FALSE(e.Through);
  e.Start();
  EXPECT_TRUE(e.Started && e.Running);
  // An event whose script is only its end line never starts.
  world.Event(2).Start();
  EXPECT_FALSE(world.Event(2).Started);
}

TEST(EventPages, ASamePageRouteKeepsItsPlaceAnotherStartsOver) {
  for (bool same : {true, false}) {
    TWalkerWorld world;
    TMapBuilder map(20, 15);
    map.Event(1, 3, 3).Page(1, 2, "");
    for (int32_t page : {1, 2}) {
      TVyrEventPageItem& p = test::PageOf(map, 1, page);
      p.MoveType = 6;
      for (int32_t code : {1, 3, page == 2 && !same ? 0 : 1}) p.MoveRoute.Add()->Code = code;
      p.MoveRoute.PackCommands();
    }
    TVyrEventCondition& cond = test::PageOf(map, 1, 2).Condition;
    cond.Flags = 0x01;
    cond.SwitchA = 1;
    world.Enter(1, map, 1, 1);
    TVyrgEventItem& e = world.Event(1);
    e.PageRouteIndex = 2;
    world.Links.Switches[1] = true;
    GameMap->Events.RefreshPages();
    EXPECT_EQ(e.PageID(), 2);
    EXPECT_EQ(e.PageRouteIndex, same ? 2 : 0) << (same ? "same commands" : "other commands");
  }
}

TEST(EventTriggers, TouchBelowTheHeroAndIntoTheHero) {
  TWalkerWorld world;
  TMapBuilder map(20, 15);
  // Event 1 lies below the hero at (2, 1); event 2 stands on the hero's layer at (6, 1) and walks
  // left toward the hero at (5, 1).
  map.FillLower(5000).Event(1, 2, 1, "", kScript).Event(2, 6, 1, "", kScript);
  test::PageOf(map, 1).Trigger = 2;
  test::PageOf(map, 2).Trigger = 2;
  test::PageOf(map, 2).Layer = 1;
  world.Enter(1, map, 1, 1);
  world.Links.Direction = 6;
  world.Frame();
  world.Links.Direction = 0;
  while (GameParty->Movement > 0) world.Frame();
  EXPECT_TRUE(world.Event(1).Started) << "stepped onto the event below";
  EXPECT_FALSE(world.Event(2).Started);
  GameParty->X = 5;
  EXPECT_FALSE(world.Event(2).MoveInDirection(3)) << "the hero blocks the step";
  EXPECT_TRUE(world.Event(2).Started) << "walked into the hero";
  // While the foreground interpreter runs, touches do not start events.
  world.Event(2).Started = false;
  world.Links.Foreground = true;
  world.Event(2).MoveInDirection(3);
  EXPECT_FALSE(world.Event(2).Started);
}

TEST(EventTriggers, TheActionKeyReachesOverACounter) {
  TWalkerWorld world;
  world.Chips().UpperFlags[5] = 0x4F;  // a counter: all edges, counter flag, no star
  TMapBuilder map(20, 15);
  // The hero at (5, 5) faces up at a counter (5, 4); events behind it at (5, 3).
  map.FillLower(5000).Upper(5, 4, 10005).Event(1, 5, 3, "", kScript).Event(2, 5, 3, "", kScript);
  test::PageOf(map, 1).Layer = 1;  // action key
  test::PageOf(map, 2).Layer = 1;
  test::PageOf(map, 2).Trigger = 1;  // hero touch
  world.Enter(1, map, 5, 5);
  GameParty->Direction = GameParty->Facing = 0;
  EXPECT_FALSE(GameParty->TriggerEventAhead(1, true)) << "a touch does not reach over the counter";
  EXPECT_TRUE(GameParty->TriggerEventAhead(0, true));
  EXPECT_TRUE(world.Event(1).Started);
  EXPECT_TRUE(world.Event(1).StartedByKey);
  EXPECT_EQ(world.Event(1).Facing, 2) << "it turns to the hero";
}

TEST(EventMovers, RandomMoverDrawsAsTheRulesSay) {
  TWalkerWorld world;
  TMapBuilder map(20, 15);
  map.FillLower(5000).Event(1, 10, 7);
  test::PageOf(map, 1).MoveType = 1;
  test::PageOf(map, 1).MoveFrequency = 8;  // StopLimits 0: a draw every idle frame
  test::PageOf(map, 1).Layer = 1;
  GameRandom().SetSeed(1234);
  RandomGenerator probe = GameRandom();
  world.Enter(1, map, 1, 1);
  TVyrgEventItem& e = world.Event(1);
  // The page set StopLimit := (Random(4) + 3) * 0 div 5 = 0.
  probe.Random(4);
  for (int frame = 0; frame < 30; ++frame) {
    const int32_t x = e.X, y = e.Y;
    const uint8_t direction = e.Direction;
    const bool idle = e.Movement == 0;
    // The hero's step rolls nothing (no input); the event draws first.
    world.Frame();
    if (!idle) continue;
    const int32_t r = probe.Random(10);
    if (r >= 8) {
      probe.Random(e.StopLimit);  // Random(0) draws nothing in effect but is asked
      EXPECT_EQ(std::make_pair(e.X, e.Y), std::make_pair(x, y)) << "a draw of " << r << " waits";
      continue;
    }
    uint8_t expected = direction;
    if (r <= 1) expected = direction == 0 ? 3 : direction < 3 ? direction - 1 : 2;
    else if (r <= 3) expected = direction == 1 || direction > 3 ? 2 : (direction + 1) % 4;
    else if (r == 4) expected = direction >= 1 && direction <= 3 ? (direction + 2) % 4 : 2;
    EXPECT_EQ(e.Direction, expected) << "draw " << r;
    probe.Random(4);  // the started step's new StopLimit
  }
}

TEST(EventUpdate, AnUpdatedEventDoesNotRunItsParallelStepAgain) {
  // Counts the lines the parallel script runs (one message line, which its runner passes over).
  struct TLines : TScriptTrace {
    void Line(const TVyrgBaseScripter&, const TVyrgScriptData& frame, int32_t, const TVyrEventScriptLine& line) override {
      if (line.Code == 10110) runs.push_back(frame.EventID);
    }
    std::vector<int32_t> runs;
  } lines;
  test::ScopedInstall<TScriptTrace> sink(SetScriptTraceSink, &lines);
  TWalkerWorld world;
  TMapBuilder map(20, 15);
  // Event 1 steps right into the parallel event 2; its passability test updates event 2 first,
  // and the frame's own pass then finds event 2 updated.
  map.FillLower(5000).Event(1, 1, 5).Event(2, 2, 5, "", {{10110, 0, "", {}}, {0, 0, "", {}}});
  test::PageOf(map, 1).Layer = 1;
  test::PageOf(map, 2).Layer = 1;
  test::PageOf(map, 2).Trigger = 4;
  world.Enter(1, map, 10, 10);
  const std::vector<uint8_t> route = test::RouteBytes({1});
  world.Event(1).ForceMoveRoute(route.data(), route.size(), 8, false, false);
  world.Frame();
  const size_t once = lines.runs.size();
  EXPECT_GE(once, 1u);
  world.Frame();
  EXPECT_EQ(lines.runs.size(), 2 * once) << "one parallel step per frame";
}

}  // namespace
}  // namespace golvin

namespace golvin {
namespace {

// The foreground interpreter takes an event the hero started by the action key, runs its script
// and hands the event back: the hero waits meanwhile and walks again afterwards.
TEST(EventTriggers, TheForegroundInterpreterRunsAnEventTheHeroStarted) {
  TWalkerWorld world;
  SetFieldLinks(nullptr);  // the game's own links: the interpreter below is the real one
  TVyrgScripter scripter;
  test::ScopedGlobal installed(GameScripter, &scripter);
  test::ScopedInstall<TScriptWorld> gameWorld(SetScriptWorld, nullptr);  // the game's own world asks the live map
  TMapBuilder map(20, 15);
  map.FillLower(5000).Event(1, 5, 4, "", {{10210, 0, "", {0, 3, 3, 0}}, {0, 0, "", {}}});
  test::PageOf(map, 1).Layer = 1;
  world.Enter(1, map, 5, 5);
  GameParty->Direction = GameParty->Facing = 0;
  ASSERT_TRUE(GameParty->TriggerEventAhead(0, true));
  EXPECT_TRUE(world.Event(1).Running);
  scripter.RunForeground();
  EXPECT_FALSE(world.Event(1).Started);
  EXPECT_FALSE(world.Event(1).Running) << "the script ended";
}

}  // namespace
}  // namespace golvin

#include "tests/support/random_hook.h"

namespace golvin {
namespace {

// Toward and away movers, each frame's draws logged: on screen one draw of 10 (0 a random facing,
// 1 keep, 2-9 toward or away from the hero), then the step and its new StopLimit (no draw: only
// random movers draw for it).
TEST(EventMovers, TowardAndAwayMoversDrawAndTurnAsScripted) {
  struct Case { uint8_t type; std::vector<int32_t> script; uint8_t direction; int32_t x, y; const char* why; };
  // The hero stands at (5, 10), the mover at (10, 10) facing down: toward is left, away right.
  const Case cases[] = {
      {4, {5}, 3, 9, 10, "a draw of 5 turns toward the hero"},
      {5, {5}, 1, 11, 10, "away from the hero"},
      {4, {1}, 2, 10, 11, "1 keeps the direction"},
      {4, {0, 0}, 0, 10, 9, "0 faces a random way: a draw of 4, 0 is up"},
  };
  for (const Case& c : cases) {
    TWalkerWorld world;
    TMapBuilder map(20, 15);
    map.FillLower(5000).Event(1, 10, 10);
    TVyrEventPageItem& page = test::PageOf(map, 1);
    page.Layer = 1;
    page.MoveType = c.type;
    page.MoveFrequency = 8;
    world.Enter(1, map, 5, 10);
    test::RandomHook random;
    random.Script(c.script);
    world.Frame();
    EXPECT_EQ(world.Event(1).Direction, c.direction) << c.why;
    EXPECT_EQ(std::make_pair(world.Event(1).X, world.Event(1).Y), std::make_pair(c.x, c.y)) << c.why;
    std::vector<int32_t> ranges = {10};
    if (c.script.size() > 1) ranges.push_back(4);
    EXPECT_EQ(random.Ranges(), ranges) << c.why;
  }
}

TEST(EventMovers, ARandomMoverThatDrawsEightWaitsPartOfItsPause) {
  TWalkerWorld world;
  TMapBuilder map(20, 15);
  map.FillLower(5000).Event(1, 10, 10);
  TVyrEventPageItem& page = test::PageOf(map, 1);
  page.Layer = 1;
  page.MoveType = 1;
  page.MoveFrequency = 4;  // StopLimits 32
  test::RandomHook random;
  random.Script({2});      // the page's StopLimit: (2 + 3) * 32 div 5 = 32
  world.Enter(1, map, 1, 1);
  EXPECT_EQ(world.Event(1).StopLimit, 32);
  world.Event(1).StopCount = 32;
  random.ClearLog();
  random.Script({8, 20});
  world.Frame();
  // Drew 8 of 10: no step; StopCount := Random(32) = 20, which the frame's count makes 21.
  EXPECT_EQ(random.Ranges(), (std::vector<int32_t>{10, 32}));
  EXPECT_EQ(world.Event(1).StopCount, 21);
  EXPECT_EQ(world.Event(1).X, 10);
}


TEST(EventMovers, AnUpAndDownMoverTurnsAroundAfterTwentyBlockedFrames) {
  // Event 1 (up and down, frequency 8: StopLimits 0) faces down into event 2 on its layer. Each
  // idle frame it tries down first; blocked, its direction returns (StopCount below 0 + 60) and
  // StopCount grows by one after the try. The frame that finds StopCount at 0 + 20 (the 21st)
  // turns it around and steps up: (5, 5) -> (5, 4), Direction 0.
  TWalkerWorld world;
  TMapBuilder map(20, 15);
  map.FillLower(5000).Event(1, 5, 5).Event(2, 5, 6);
  test::PageOf(map, 1).MoveType = 2;
  test::PageOf(map, 1).MoveFrequency = 8;
  test::PageOf(map, 1).Direction = 2;
  test::PageOf(map, 1).Layer = 1;
  test::PageOf(map, 2).Layer = 1;
  world.Enter(1, map, 1, 1);
  TVyrgEventItem& e = world.Event(1);
  for (int frame = 1; frame <= 20; ++frame) {
    world.Frame();
    ASSERT_EQ(std::make_tuple(e.Y, e.Direction, e.StopCount), std::make_tuple(5, 2, frame)) << frame;
  }
  world.Frame();
  EXPECT_EQ(std::make_tuple(e.X, e.Y, e.Direction, e.Movement > 0), std::make_tuple(5, 4, 0, true));
}

}  // namespace
}  // namespace golvin
