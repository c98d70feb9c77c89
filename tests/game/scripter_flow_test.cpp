// The interpreter's flow: branches and case lines, labels, loops, calls, the runners' limits and
// the waits, as traces of the lines run frame by frame ("frame runner event line code indent").
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/event_codes.h"
#include "data/string_table.h"
#include "data/vyr_common_event.h"
#include "data/vyr_map.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_common_event.h"
#include "platform/exceptions.h"
#include "tests/support/scoped_global.h"
#include "tests/support/script_builder.h"
#include "tests/support/script_test_world.h"

namespace golvin {
namespace {

using test::TScriptBuilder;
using test::TScriptTestWorld;
using Trace = std::vector<std::string>;

// Line index and code of every traced line of a frame, "line:code".
std::vector<std::string> LinesOf(const Trace& trace, int32_t frame) {
  std::vector<std::string> out;
  const std::string prefix = std::to_string(frame) + " ";
  for (const std::string& t : trace) {
    if (t.rfind(prefix, 0) != 0) continue;
    // "f r e line code indent"
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= t.size(); ++i)
      if (i == t.size() || t[i] == ' ') {
        parts.push_back(t.substr(start, i - start));
        start = i + 1;
      }
    out.push_back(parts[3] + ":" + parts[4]);
  }
  return out;
}

class ScripterFlow : public ::testing::Test {
 protected:
  // Runs the foreground interpreter on the script for the frames.
  void RunForeground(const TVyrEventScriptList& script, int32_t frames,
                     const std::function<void(int32_t)>& beforeFrame = {}) {
    scripter.StartScript(0, script);
    for (int32_t f = 0; f < frames; ++f) {
      if (beforeFrame) beforeFrame(f);
      scripter.RunForeground();
      world.NextFrame();
    }
  }

  TScriptTestWorld world;
  TVyrgScripter scripter;
};

// Lines of a branch with an else block (0 12010, 1 body, 2 10, 3 22010, 4 body, 5 10, 6 22011,
// 7 end): true runs 0 1 2 3 and the else line, seeing 255, skips to 6; false skips from 0 to the
// else line, which sees 1 and enters.
const std::vector<std::string> kTrueLines = {"0:12010", "1:12110", "2:10", "3:22010", "6:22011", "7:0"};
const std::vector<std::string> kFalseLines = {"0:12010", "3:22010", "4:12110", "5:10", "6:22011", "7:0"};

TEST_F(ScripterFlow, EachConditionKindChoosesTheBlockOrTheElse) {
  struct Case {
    const char* Name;
    std::vector<int32_t> Params;
    std::function<void(TScriptTestWorld&)> Setup;
    bool Expected;
  };
  const std::vector<Case> cases = {
      {"switch on, asked on", {0, 3, 0}, [](auto& w) { w.Switches[3] = true; }, true},
      {"switch off, asked on", {0, 3, 0}, [](auto&) {}, false},
      {"switch off, asked off", {0, 3, 1}, [](auto&) {}, true},
      {"variable = constant", {1, 2, 0, 7, 0}, [](auto& w) { w.Variables[2] = 7; }, true},
      {"variable >= constant, below", {1, 2, 0, 7, 1}, [](auto& w) { w.Variables[2] = 6; }, false},
      {"variable <= constant", {1, 2, 0, 7, 2}, [](auto& w) { w.Variables[2] = 7; }, true},
      {"variable > other variable", {1, 2, 1, 4, 3},
       [](auto& w) { w.Variables[2] = 5; w.Variables[4] = 4; }, true},
      {"variable < constant, equal", {1, 2, 0, 7, 4}, [](auto& w) { w.Variables[2] = 7; }, false},
      {"variable != constant", {1, 2, 0, 7, 5}, [](auto& w) { w.Variables[2] = 8; }, true},
      {"unknown operator", {1, 2, 0, 0, 6}, [](auto&) {}, false},
      // 600 frames are 10 seconds.
      {"timer 1 >= 10 s at 600 frames", {2, 10, 0}, [](auto& w) { w.TimerFramesOf[0] = 600; }, true},
      {"timer 1 <= 9 s at 600 frames", {2, 9, 1}, [](auto& w) { w.TimerFramesOf[0] = 600; }, false},
      {"gold >= 100 with 99", {3, 100, 0}, [](auto& w) { w.GoldAmount = 99; }, false},
      {"gold <= 100 with 99", {3, 100, 1}, [](auto& w) { w.GoldAmount = 99; }, true},
      {"item held", {4, 5, 0}, [](auto& w) { w.Items[5] = true; }, true},
      {"item not held, asked not held", {4, 5, 1}, [](auto&) {}, true},
      {"facing left", {6, 10001, 3}, [](auto& w) { w.Facing = 3; }, true},
      {"facing 4 is no direction", {6, 10001, 4}, [](auto& w) { w.Facing = 4; }, false},
      {"riding the ship", {7, 1}, [](auto& w) { w.Vehicle = 2; }, true},
      {"walking is no boat", {7, 0}, [](auto&) {}, false},
      {"music played through", {9}, [](auto& w) { w.MusicHasLooped = true; }, true},
      {"timer 2 >= 1 s at 59 frames", {10, 1, 0}, [](auto& w) { w.TimerFramesOf[1] = 59; }, false},
      {"unknown kind", {11}, [](auto&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TScriptTestWorld w;
    c.Setup(w);
    TVyrgScripter s;
    s.StartScript(0, TScriptBuilder()
                         .If(c.Params)
                         .Line(cmd::kLabel)
                         .Else()
                         .Line(cmd::kLabel)
                         .End()
                         .Build());
    s.RunForeground();
    EXPECT_EQ(LinesOf(w.Trace, 0), c.Expected ? kTrueLines : kFalseLines);
    EXPECT_FALSE(s.IsRunning());
  }
}

TEST_F(ScripterFlow, StartedByKeyIsTheFramesFlag) {
  TVyrEventScriptList script = TScriptBuilder().If({8}).Line(cmd::kLabel).Else().Line(cmd::kLabel).End().Build();
  scripter.StartScript(0, script);
  scripter.TopFrame().StartedByKey = true;
  scripter.RunForeground();
  EXPECT_EQ(LinesOf(world.Trace, 0), kTrueLines);
}

TEST_F(ScripterFlow, LabelsLoopsAndBreaks) {
  struct Case {
    const char* Name;
    TScriptBuilder Script;
    std::vector<std::string> Lines;
  };
  std::vector<Case> cases;
  // 0 jump 1, 1 label 2, 2 label 1, 3 label 9, 4 label 1, 5 end: after the first label 1.
  cases.push_back({"a label found twice: after the first",
                   std::move(TScriptBuilder()
                                 .Line(cmd::kJumpToLabel, {1})
                                 .Line(cmd::kLabel, {2})
                                 .Line(cmd::kLabel, {1})
                                 .Line(cmd::kLabel, {9})
                                 .Line(cmd::kLabel, {1})),
                   {"0:12120", "3:12110", "4:12110", "5:0"}});
  cases.push_back({"a missing label: the next line",
                   std::move(TScriptBuilder().Line(cmd::kJumpToLabel, {7}).Line(cmd::kLabel, {1})),
                   {"0:12120", "1:12110", "2:0"}});
  // 0 loop, 1 break (indent 1), 2 10, 3 22210, 4 end.
  cases.push_back({"a break leaves its loop",
                   std::move(TScriptBuilder().Loop().Line(cmd::kBreakLoop).End()),
                   {"0:12210", "1:12220", "4:0"}});
  cases.push_back({"a loop end without its start runs on",
                   std::move(TScriptBuilder().Line(cmd::kLoopEnd).Line(cmd::kLabel)),
                   {"0:22210", "1:12110", "2:0"}});
  // A break with no loop end before the closing line stops on that line.
  cases.push_back({"a break without a loop end reaches the closing line",
                   std::move(TScriptBuilder().Line(cmd::kBreakLoop).Line(cmd::kLabel)),
                   {"0:12220", "2:0"}});
  // 0 comment, 1-2 its more lines, 3 label, 4 end.
  cases.push_back({"a comment passes over its more lines",
                   std::move(TScriptBuilder()
                                 .Text(cmd::kComment, "a")
                                 .Text(cmd::kCommentMore, "b")
                                 .Text(cmd::kCommentMore, "c")
                                 .Line(cmd::kLabel)),
                   {"0:12410", "3:12110", "4:0"}});
  cases.push_back({"end event processing",
                   std::move(TScriptBuilder().Line(cmd::kEndEvent).Line(cmd::kLabel)),
                   {"0:12310"}});
  for (Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TScriptTestWorld w;
    TVyrgScripter s;
    s.StartScript(0, c.Script.Build());
    s.RunForeground();
    EXPECT_EQ(LinesOf(w.Trace, 0), c.Lines);
    EXPECT_FALSE(s.IsRunning());
  }
}

TEST_F(ScripterFlow, ABreakBeforeAnInnerLoopLandsPastTheInnerLoopsEnd) {
  // 0 loop, 1 break, 2 inner loop, 3 10, 4 22210 (inner), 5 10, 6 22210 (outer), 7 end. The break
  // passes the inner loop's start and lands after its end (5); the outer loop goes on at 1: an
  // endless loop, cut at 10000 lines a frame.
  RunForeground(TScriptBuilder().Loop().Line(cmd::kBreakLoop).Loop().End().End().Build(), 2);
  const std::vector<std::string> frame0 = LinesOf(world.Trace, 0);
  ASSERT_EQ(frame0.size(), 10000u);
  EXPECT_EQ(std::vector<std::string>(frame0.begin(), frame0.begin() + 6),
            (std::vector<std::string>{"0:12210", "1:12220", "5:10", "6:22210", "1:12220", "5:10"}));
  EXPECT_EQ(LinesOf(world.Trace, 1).size(), 10000u);
}

TEST_F(ScripterFlow, AnEndlessLabelLoopTakesTenThousandStepsAFrame) {
  RunForeground(TScriptBuilder().Line(cmd::kLabel, {1}).Line(cmd::kJumpToLabel, {1}).Build(), 3);
  for (int32_t f = 0; f < 3; ++f) EXPECT_EQ(LinesOf(world.Trace, f).size(), 10000u);
  EXPECT_EQ(LinesOf(world.Trace, 0)[1], "1:12120");
  EXPECT_EQ(LinesOf(world.Trace, 0)[2], "1:12120");
}

TEST_F(ScripterFlow, WaitsResumeInTheirFrame) {
  struct Case {
    const char* Name;
    TScriptBuilder Script;
    std::function<void(TScriptTestWorld&, int32_t frame)> Input;
    int32_t ResumeFrame;
  };
  std::vector<Case> cases;
  // Wait p0 tenths: 6 x p0 frames. In frame 0 the counter is set to n and lowered once in the
  // next pass; frames 1 to n-1 lower it to 0; frame n runs on.
  cases.push_back({"wait 1 (6 frames)", std::move(TScriptBuilder().Line(cmd::kWait, {1})), {}, 6});
  cases.push_back({"wait 3 (18 frames)", std::move(TScriptBuilder().Line(cmd::kWait, {3})), {}, 18});
  cases.push_back({"wait 0 is one frame", std::move(TScriptBuilder().Line(cmd::kWait, {0})), {}, 1});
  cases.push_back({"wait for the decision key, pressed in frame 4",
                   std::move(TScriptBuilder().Line(cmd::kWait, {0, 1})),
                   [](auto& w, int32_t f) { if (f == 4) w.PressedKeys = 0x10; }, 4});
  cases.push_back({"wait for all movement, routes done in frame 3",
                   std::move(TScriptBuilder().Line(cmd::kWaitForMoves)),
                   [](auto& w, int32_t f) { w.RouteRunning = f < 3; }, 3});
  for (Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TScriptTestWorld w;
    TVyrgScripter s;
    s.StartScript(0, c.Script.Build());
    for (int32_t f = 0; f < 30; ++f) {
      if (c.Input) c.Input(w, f);
      s.RunForeground();
      w.NextFrame();
    }
    EXPECT_EQ(LinesOf(w.Trace, 0), std::vector<std::string>{"0:" + std::to_string(c.Script.Lines()[0].Code)});
    for (int32_t f = 1; f < c.ResumeFrame; ++f) EXPECT_TRUE(LinesOf(w.Trace, f).empty()) << f;
    EXPECT_EQ(LinesOf(w.Trace, c.ResumeFrame).back(), "1:0");
  }
}

TEST_F(ScripterFlow, TimedKeyInputStoresTheKeyAndTheTenths) {
  // Variable 5 the key, timing into variable 6; decision and cancel accepted; 14 parameters.
  const TVyrEventScriptList script =
      TScriptBuilder().Line(cmd::kKeyInput, {5, 1, 0, 1, 1, 0, 0, 6, 1, 0, 0, 0, 0, 0}).Build();
  // Frame 0 runs the line; from its next pass on each pass adds 1 to the timing counter, so in
  // frame f the counter is f + 1. Decision in frame 11: 12 frames, 12 div 6 = 2 tenths.
  RunForeground(script, 13, [&](int32_t f) { if (f == 11) world.PressedKeys = 0x10; });
  EXPECT_EQ(world.Variables[5], 5);
  EXPECT_EQ(world.Variables[6], 2);
  EXPECT_EQ(LinesOf(world.Trace, 11), std::vector<std::string>{"1:0"});
  EXPECT_FALSE(scripter.IsRunning());
}

TEST_F(ScripterFlow, CallsAndTheFrameLimit) {
  TVyrCommonEvent commonEvents;
  test::ScopedGlobal db(DbCommonEvents, &commonEvents);
  // Common event 1 calls itself for ever.
  TScriptBuilder().Line(cmd::kCallCommonEvent, {1}).Into(commonEvents.FindOrCreate(1));
  scripter.StartScript(0, commonEvents.ItemByID(1).Script);
  try {
    scripter.RunForeground();
    FAIL() << "no limit";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), Text(TextId::EventCallLimit));
  }
  // The start's frame and 1000 calls; the 1001st call pushes nothing.
  EXPECT_EQ(scripter.Frames.Count(), 1001);
  EXPECT_EQ(scripter.TopFrame().ID, 1001);
  // The limit is tested before the called record is looked up: on the full stack a call of
  // common event 9, which the database lacks, still reports the limit.
  scripter.TopFrame().Script.Assign(TScriptBuilder().Line(cmd::kCallCommonEvent, {9}).Build());
  scripter.TopFrame().LineIndex = 0;
  try {
    scripter.RunForeground();
    FAIL() << "no limit";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), Text(TextId::EventCallLimit));
  }
  EXPECT_EQ(scripter.Frames.Count(), 1001);
}

TEST_F(ScripterFlow, ACalledMapPageRunsWithTheEventsIDAndReturns) {
  TVyrMap map;
  test::ScopedGlobal loaded(LoadedMap, &map);
  TVyrEventItem& event = map.Events.FindOrCreate(4);
  TScriptBuilder().Line(cmd::kLabel, {42}).Line(cmd::kEraseEvent).Into(event.Pages.FindOrCreate(2));
  world.Events[4] = {};
  // Call event 4 page 2, then event 10005 (the frame's own, 4) page 2 from inside a frame of 4.
  scripter.StartScript(0, TScriptBuilder().Line(cmd::kCallEvent, {1, 4, 2}).Line(cmd::kLabel).Build());
  scripter.RunForeground();
  EXPECT_EQ(world.Trace, (Trace{"0 m 0 0 12330 0", "0 m 4 0 12110 0", "0 m 4 1 12320 0",
                                "0 m 4 2 0 0", "0 m 0 1 12110 0", "0 m 0 2 0 0"}));
  EXPECT_EQ(world.Calls, (std::vector<std::string>{"Erase 4"}));
  // A frame of event 4 calls 10005: the same event.
  world.Trace.clear();
  scripter.StartScript(4, TScriptBuilder().Line(cmd::kCallEvent, {1, 10005, 2}).Build());
  scripter.RunForeground();
  EXPECT_EQ(world.Trace[1], "0 m 4 0 12110 0");
  // Variables name the event and the page.
  world.Trace.clear();
  world.Variables[1] = 4;
  world.Variables[2] = 2;
  scripter.StartScript(0, TScriptBuilder().Line(cmd::kCallEvent, {2, 1, 2}).Build());
  scripter.RunForeground();
  EXPECT_EQ(world.Trace[1], "0 m 4 0 12110 0");
  // A missing page raises the page list's text.
  scripter.StartScript(0, TScriptBuilder().Line(cmd::kCallEvent, {1, 4, 3}).Build());
  try {
    scripter.RunForeground();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), Text(TextId::InvalidEventPage));
  }
}

TEST_F(ScripterFlow, AParallelScriptRunsThroughOnceAFrame) {
  TVyrgRegularScripter parallel;
  parallel.StartScript(0, TScriptBuilder().Line(cmd::kLabel).Build());
  parallel.RunParallel();
  world.NextFrame();
  parallel.RunParallel();
  EXPECT_EQ(world.Trace, (Trace{"0 m 0 0 12110 0", "0 m 0 1 0 0", "1 m 0 0 12110 0", "1 m 0 1 0 0"}));
  // Only the closing line: once a frame.
  world.Trace.clear();
  parallel.StartScript(0, TScriptBuilder().Build());
  parallel.RunParallel();
  world.NextFrame();
  parallel.RunParallel();
  EXPECT_EQ(world.Trace, (Trace{"1 m 0 0 0 0", "2 m 0 0 0 0"}));
}

TEST_F(ScripterFlow, AParallelScriptStopsOnItsErasedEvent) {
  TVyrgRegularScripter parallel;
  world.Events[3] = {};
  parallel.StartScript(3, TScriptBuilder().Line(cmd::kEraseEvent).Line(cmd::kLabel).Build());
  parallel.RunParallel();
  EXPECT_EQ(world.Trace, (Trace{"0 m 3 0 12320 0"}));
}

TEST_F(ScripterFlow, TheBattleRunnerTakesNoStepWithoutALivingEnemy) {
  TVyrgBattleScripter battle;
  battle.StartScript(0, TScriptBuilder().Line(cmd::kLabel).Build());
  world.EnemyAlive = false;
  battle.RunBattle();
  EXPECT_TRUE(world.Trace.empty());
  EXPECT_EQ(battle.TopFrame().LineIndex, 0);
  world.EnemyAlive = true;
  battle.RunBattle();
  // The end flushes the input; with no frame left the runner stops.
  EXPECT_EQ(world.Trace, (Trace{"0 b 0 0 12110 0", "0 b 0 1 0 0"}));
  EXPECT_EQ(world.Calls, (std::vector<std::string>{"Flush"}));
}

TEST_F(ScripterFlow, AutorunCommonEventBelowAStartedMapEvent) {
  TVyrCommonEvent commonEvents;
  test::ScopedGlobal db(DbCommonEvents, &commonEvents);
  TVyrCommonEventItem& autorun = commonEvents.FindOrCreate(1);
  autorun.Trigger = 3;
  autorun.SwitchCondition = true;
  autorun.SwitchID = 1;
  TScriptBuilder().Line(cmd::kLabel, {1}).Into(autorun);
  TVyrgCommonEvent gameEvents;
  test::ScopedGlobal game(GameCommonEvents, &gameEvents);
  gameEvents.Reset();
  TVyrMap map;
  test::ScopedGlobal loaded(LoadedMap, &map);
  TScriptBuilder().Line(cmd::kLabel, {2}).Into(map.Events.FindOrCreate(2).Pages.FindOrCreate(1));
  world.Switches[1] = true;
  world.Events[1] = {false, true, false, 1};  // started but erased: loses the flag, starts nothing
  world.Events[2] = {true, true, true, 1};
  // One pass: the common event's frame, then the map event's on top; the map event runs first
  // and, ending with a frame below it, takes no event-end steps.
  scripter.Frames.Clear();
  scripter.Step();  // nothing to run
  EXPECT_FALSE(scripter.IsRunning());
  world.Scene = 1;  // stop after the first line so the order shows
  scripter.RunForeground();
  world.Scene = 0;
  ASSERT_EQ(scripter.Frames.Count(), 2);
  EXPECT_EQ(scripter.TopFrame().EventID, 2);
  EXPECT_TRUE(scripter.TopFrame().StartedByKey);
  EXPECT_FALSE(world.Events[1].Started);
  EXPECT_FALSE(world.Events[2].Started);
  scripter.RunForeground();
  // The autorun event restarts until its switch goes off: look at the first lines.
  ASSERT_GE(world.Trace.size(), 5u);
  EXPECT_EQ(Trace(world.Trace.begin(), world.Trace.begin() + 5),
            (Trace{"0 m 2 0 12110 0", "0 m 2 1 0 0", "0 m 0 0 12110 0", "0 m 0 1 0 0",
                   "0 m 0 0 12110 0"}));
  EXPECT_EQ(std::vector<std::string>(world.Calls.begin(), world.Calls.begin() + 2),
            (std::vector<std::string>{"ClearFace", "ClearFace"}));
  for (const std::string& call : world.Calls) EXPECT_NE(call, "Ended 2");
}

TEST_F(ScripterFlow, TheLastFrameOfAMapEventTakesTheEventEndSteps) {
  world.Events[7] = {};
  scripter.StartScript(7, TScriptBuilder().Build());
  scripter.RunForeground();
  EXPECT_EQ(world.Calls, (std::vector<std::string>{"Ended 7", "ClearFace"}));
}

TEST_F(ScripterFlow, F10InTestPlayEndsTheTopFrameOnceAFrame) {
  world.TestPlayMode = true;
  TVyrgScriptData& outer = (scripter.StartScript(0, TScriptBuilder().Line(cmd::kWait, {0, 1}).Build()),
                            scripter.TopFrame());
  (void)outer;
  scripter.Frames.Push().Script.Assign(TScriptBuilder().Line(cmd::kWait, {0, 1}).Build());
  scripter.RunForeground();  // frame 0: the inner frame waits for the decision key
  world.NextFrame();
  world.F10 = true;
  world.Calls.clear();
  scripter.RunForeground();
  EXPECT_EQ(world.Calls, (std::vector<std::string>{"CancelRoute"}));
  EXPECT_EQ(scripter.Frames.Count(), 1);
  EXPECT_FALSE(scripter.WaitingForDecision);
  world.NextFrame();
  scripter.RunForeground();
  EXPECT_FALSE(scripter.IsRunning());
  // Outside test play F10 is nothing.
  world.TestPlayMode = false;
  scripter.StartScript(0, TScriptBuilder().Line(cmd::kWait, {0, 1}).Build());
  scripter.RunForeground();
  EXPECT_TRUE(scripter.IsRunning());
}

TEST_F(ScripterFlow, ALineIndexPastTheEndEndsTheScript) {
  scripter.StartScript(0, TScriptBuilder().Line(cmd::kLabel).Build());
  scripter.TopFrame().LineIndex = 99;
  EXPECT_TRUE(scripter.Step());
  EXPECT_FALSE(scripter.IsRunning());
  // A false branch with no later line of its indent runs off the end: the same.
  TVyrEventScriptList script;
  AppendScriptLines(script, {{cmd::kBranch, 0, "", {0, 1, 0}}, {cmd::kLabel, 1}});
  scripter.StartScript(0, script);
  scripter.RunForeground();
  EXPECT_FALSE(scripter.IsRunning());
}

TEST_F(ScripterFlow, PoolLinesGoIntoTheWindowPageByPage) {
  struct Case {
    const char* Name;
    std::vector<std::string> Pool;
    std::vector<std::string> Window;
    size_t Left;
  };
  // The foreground takes up to 4 lines; an empty line ends a page that holds lines and is
  // dropped at the start of one.
  const std::vector<Case> cases = {
      {"five lines: four shown", {"a", "b", "c", "d", "e"}, {"a", "b", "c", "d"}, 1},
      {"an empty line ends the page", {"a", "", "b"}, {"a"}, 1},
      {"an empty line at the start is dropped", {"", "a", "b"}, {"a", "b"}, 0},
      {"only empty lines: the window closes", {"", ""}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TScriptTestWorld w;
    w.Pool.assign(c.Pool.begin(), c.Pool.end());
    TVyrgScripter s;
    s.RunForeground();
    EXPECT_EQ(w.WindowLines, c.Window);
    EXPECT_EQ(w.Pool.size(), c.Left);
    EXPECT_EQ(s.WaitingForMessage, !c.Window.empty());
    EXPECT_EQ(w.CloseStep, c.Window.empty() ? 1 : 0);
    EXPECT_EQ(w.Calls.front(), "FaceOff");
  }
  // The battle shows one line per window.
  TScriptTestWorld w;
  w.Pool = {"", "a", "b"};
  TVyrgBattleScripter battle;
  battle.StartScript(0, TScriptBuilder().Build());
  battle.RunBattle();
  EXPECT_EQ(w.WindowLines, std::vector<std::string>{"a"});
  EXPECT_EQ(w.Pool.size(), 1u);
  // While the window shows and does not close, the pool waits.
  battle.RunBattle();
  EXPECT_EQ(w.Pool.size(), 1u);
  w.CloseStep = 1;
  battle.RunBattle();
  EXPECT_EQ(w.WindowLines, std::vector<std::string>{"b"});
}

TEST_F(ScripterFlow, TheInnsQuestionAndTheBattlesEscapeComeFirstInAStep) {
  // Stay (choice 0): the price is paid and the party rests once the window has hidden.
  scripter.StartScript(0, TScriptBuilder().Line(cmd::kLabel).Build());
  world.PriceCheckFlag = true;
  world.PriceValue = 30;
  world.GoldAmount = 100;
  world.InnChoiceValue = 0;
  world.Visible = true;
  EXPECT_FALSE(scripter.Step());
  world.HideWindow();
  EXPECT_TRUE(scripter.Step());
  EXPECT_EQ(world.Calls, (std::vector<std::string>{"RemoveGold 30", "RestAtInn"}));
  EXPECT_FALSE(world.PriceCheckFlag);
  // Leave: nothing paid.
  world.Calls.clear();
  world.PriceCheckFlag = true;
  world.InnChoiceValue = 1;
  EXPECT_TRUE(scripter.Step());
  EXPECT_TRUE(world.Calls.empty());
  // An escaped battle with the escape option ends the frame.
  TVyrgScripter s;
  s.StartScript(0, TScriptBuilder().Line(cmd::kLabel).Build());
  s.EscapeEndsEvent = true;
  world.BattleResultByte = 1;
  EXPECT_FALSE(s.Step());
  EXPECT_FALSE(s.IsRunning());
  EXPECT_FALSE(s.EscapeEndsEvent);
}

TEST_F(ScripterFlow, TheWindowGateHoldsCommandsWhileTheWindowShows) {
  world.Visible = true;
  for (int32_t code : {cmd::kBattle, cmd::kTeleport, cmd::kShowPicture, cmd::kGameOver}) {
    SCOPED_TRACE(code);
    scripter.StartScript(0, TScriptBuilder().Line(code).Build());
    EXPECT_FALSE(scripter.Step());
    EXPECT_EQ(scripter.TopFrame().LineIndex, 0);
  }
  // Other commands run on.
  scripter.StartScript(0, TScriptBuilder().Line(cmd::kSwitches).Build());
  EXPECT_TRUE(scripter.Step());
}

TEST_F(ScripterFlow, AClearAskedForInsideAStepWaitsForTheStepToEnd) {
  // The page refresh of a key input flips the owner's page, which clears the owner's
  // interpreter while that interpreter is running the key input's handler.
  struct PageFlip : TScriptTestWorld {
    void RefreshEventPages() override {
      if (Owner) {
        WasInStep = Owner->InStep();
        Owner->RequestClear();
        StillRunning = Owner->IsRunning();
      }
    }
    TVyrgRegularScripter* Owner = nullptr;
    bool WasInStep = false, StillRunning = false;
  } flip;
  TVyrgRegularScripter parallel;
  flip.Owner = &parallel;
  parallel.StartScript(0, TScriptBuilder().Line(cmd::kKeyInput, {1, 0, 1, 1, 1}).Line(cmd::kLabel).Build());
  parallel.RunParallel();
  EXPECT_TRUE(flip.WasInStep);
  EXPECT_TRUE(flip.StillRunning);  // the frame lived until the handler returned
  EXPECT_FALSE(parallel.IsRunning());
  EXPECT_EQ(flip.Trace, (Trace{"0 m 0 0 11610 0"}));
  // Outside a step the clear is at once.
  parallel.StartScript(0, TScriptBuilder().Build());
  parallel.RequestClear();
  EXPECT_FALSE(parallel.IsRunning());
}

}  // namespace
}  // namespace golvin
