// The switch command, the transfer (recorded only in a parallel script, carried out at once in
// the foreground) and game over, against a stand-in world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/event_codes.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_system.h"
#include "tests/support/script_builder.h"
#include "tests/support/script_test_world.h"

namespace golvin {
namespace {

using test::TScriptBuilder;

// The stand-in world with the field scene's teleport and the fades noted.
class TransferWorld : public test::TScriptTestWorld {
 public:
  int32_t HeroMap = 1;
  int32_t HeroMapID() override { return HeroMap; }
  void RequestTeleport(int32_t map, int32_t x, int32_t y, int32_t direction) override {
    Calls.push_back("Request " + std::to_string(map) + " " + std::to_string(x) + " " + std::to_string(y) +
                    " " + std::to_string(direction));
  }
  void ProcessTeleport(int32_t map, int32_t x, int32_t y, int32_t direction) override {
    Calls.push_back("Process " + std::to_string(map) + " " + std::to_string(x) + " " + std::to_string(y) +
                    " " + std::to_string(direction));
    // The frames' event IDs are read after the teleport: the hero is on the new map by then.
    HeroMap = -1;
  }
  void PlayGameOverMusic() override { Calls.push_back("GameOverMusic"); }
  void FadeOutScene(int32_t scene, double step) override {
    Calls.push_back("FadeOut " + std::to_string(scene) + " " + std::to_string(static_cast<int>(step)));
  }
  void SetSceneRequest(int32_t scene) override { Scene = scene; }
};

TEST(SwitchCommand, TargetsAndOperations) {
  struct Case {
    const char* Name;
    std::vector<int32_t> Params;  // target kind, id or first, last, operation
    std::map<int32_t, bool> Before, After;
  };
  const std::vector<Case> cases = {
      {"one switch on", {0, 3, 0, 0}, {}, {{3, true}}},
      {"one switch off", {0, 3, 0, 1}, {{3, true}}, {{3, false}}},
      {"toggle flips each of a range", {1, 2, 4, 2}, {{2, true}, {3, false}}, {{2, false}, {3, true}, {4, true}}},
      {"a range ending before it starts sets nothing", {1, 5, 4, 0}, {}, {}},
      // Variable 7 holds 9: switch 9 is the target.
      {"by variable", {2, 7, 0, 0}, {}, {{9, true}}},
      {"an unknown operation leaves the switch", {0, 3, 0, 3}, {{3, true}}, {{3, true}}},
      {"an unknown target sets nothing", {3, 3, 3, 0}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TransferWorld w;
    w.Variables[7] = 9;
    w.Events[4] = {};
    w.Switches = c.Before;
    TVyrgScripter s;
    s.StartScript(0, TScriptBuilder().Line(cmd::kSwitches, c.Params).Build());
    s.RunForeground();
    std::map<int32_t, bool> on;
    for (auto [id, value] : w.Switches) on[id] = value;
    EXPECT_EQ(on, c.After);
    // The pages follow every switch command.
    ASSERT_FALSE(w.Calls.empty());
    EXPECT_EQ(w.Calls.back(), "Refresh");
  }
}

TEST(SwitchCommand, ARangeToTheLargestIdStopsAtTheLimit) {
  TransferWorld w;
  TVyrgScripter s;
  s.StartScript(0, TScriptBuilder().Line(cmd::kSwitches, {1, MaxSwitchId() - 1, INT32_MAX, 0}).Build());
  s.RunForeground();
  EXPECT_EQ(w.Switches.size(), 2u);
  EXPECT_TRUE(w.Switches[MaxSwitchId()]);
}

TEST(TransferCommand, TheForegroundTeleportsAtOnceAndDropsEventIdsOnAnotherMap) {
  struct Case {
    const char* Name;
    std::vector<int32_t> Params;
    const char* Request;
    int32_t ExpectedEventID;  // of every frame afterwards
  } cases[] = {
      {"another map", {2, 5, 6, 3}, "Process 2 5 6 3", 0},
      {"the same map keeps the event", {1, 5, 6, 3}, "Process 1 5 6 3", 4},
      {"no direction parameter keeps the facing", {2, 5, 6}, "Process 2 5 6 0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TransferWorld w;
    TVyrgScripter s;
    // A call frame under the event's own: both frames lose the event.
    s.StartScript(4, TScriptBuilder().Line(cmd::kWait, {100}).Build());
    s.StartScript(4, TScriptBuilder().Line(cmd::kTeleport, c.Params).Line(cmd::kWait, {100}).Build());
    s.RunForeground();
    EXPECT_EQ(w.Calls, (std::vector<std::string>{c.Request}));
    ASSERT_GE(s.Frames.Count(), 1);
    for (int32_t i = 0; i < s.Frames.Count(); ++i) EXPECT_EQ(s.Frames.ItemByIndex(i).EventID, c.ExpectedEventID);
  }
}

TEST(TransferCommand, AParallelScriptOnlyRecordsTheTransferAndRunsOn) {
  TransferWorld w;
  w.Events[4] = {};
  TVyrgRegularScripter s;
  s.StartScript(4, TScriptBuilder().Line(cmd::kTeleport, {2, 5, 6, 1}).Line(cmd::kSwitches, {0, 8, 0, 0}).Build());
  s.RunParallel();
  EXPECT_EQ(w.Calls, (std::vector<std::string>{"Request 2 5 6 1", "Switch 8 on", "Refresh"}));
  EXPECT_TRUE(w.Switches[8]);
}

TEST(GameOverCommand, MusicTheShownSceneFadesWithStepThreeThenSceneSeven) {
  for (int32_t scene : {0, 2}) {
    TransferWorld w;
    w.Scene = scene;
    TVyrgScripter s;
    s.StartScript(0, TScriptBuilder().Line(cmd::kGameOver).Build());
    s.RunForeground();
    EXPECT_EQ(w.Calls, (std::vector<std::string>{"GameOverMusic", "FadeOut " + std::to_string(scene) + " 3"}));
    EXPECT_EQ(w.Scene, kSceneGameOver);
  }
}

}  // namespace
}  // namespace golvin
