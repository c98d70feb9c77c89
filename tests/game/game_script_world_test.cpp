// The interpreter's conditions answered by the running game's own objects: the actor kinds, gold,
// items held or equipped and the timers, through a conditional branch on the game's world.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/event_codes.h"
#include "game/script_trace.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_player.h"
#include "tests/support/party_fixture.h"
#include "tests/support/script_builder.h"

namespace golvin {
namespace {

using test::TScriptBuilder;

// Whether the branch's block ran: the label 1 inside it is reached.
bool BranchTaken(const std::vector<int32_t>& params, const std::string& text = "") {
  // A trace sink that hears every line run. Label 1 is the sole line inside the block, so hearing
  // it means the condition held.
  struct Labels : TScriptTrace {
    void Line(const TVyrgBaseScripter&, const TVyrgScriptData&, int32_t, const TVyrEventScriptLine& line) override {
      if (line.Code == cmd::kLabel && line.GetParam(0) == 1) Taken = true;
    }
    bool Taken = false;
  } labels;
  // Declared after labels and so destroyed before it: the global sink must not go on pointing at a
  // local that is gone.
  test::ScopedInstall<TScriptTrace> sink(SetScriptTraceSink, &labels);
  TVyrgScripter s;
  s.StartScript(0, TScriptBuilder().If(params, text).Line(cmd::kLabel, {1}).End().Build());
  s.RunForeground();
  return labels.Taken;
}

TEST(GameScriptWorld, ConditionsReadTheParty) {
  test::TPartyFixture f;
  f.DbActor(1).Name = "Aren";
  // Actor 2 has a record but is not in the party, so its row fails on membership and not on an
  // unknown id.
  f.DbActor(2).Name = "Mira";
  f.Weapon(3, 10);
  f.DbSkill(4);
  f.State(5);
  f.NewGame();
  f.Party().AddMember(1);
  TVyrgPlayerItem& aren = f.Actor(1);
  aren.Level = 7;
  aren.HP = 20;
  aren.LearnSkill(4);
  // Worn but not put in the inventory, which lets the item condition show that it counts equipment
  // too.
  aren.SetEquipmentDirect(0, 3);
  aren.AddState(5);
  f.Party().Gold = 150;
  f.Party().Timer1Frames = 600;
  struct Case {
    const char* Name;
    std::vector<int32_t> Params;
    std::string Text;
    bool Taken;
  };
  // The first parameter picks the condition: 5 actor, 3 gold, 4 item, 2 timer. Actor rows go on
  // with the actor's id, the kind of check and its operand. Values sit on the boundary, as level 7
  // against 7 and then 8. Gold's last parameter 0 asks for at least, 1 for at most. The name with
  // a trailing blank shows that nothing is trimmed.
  const std::vector<Case> cases = {
      {"actor 1 in the party", {5, 1, 0}, "", true},
      {"actor 2 not in the party", {5, 2, 0}, "", false},
      {"the name byte for byte", {5, 1, 1}, "Aren", true},
      {"another name", {5, 1, 1}, "Aren ", false},
      {"level 7 >= 7", {5, 1, 2, 7}, "", true},
      {"level 7 >= 8", {5, 1, 2, 8}, "", false},
      {"HP 20 >= 20", {5, 1, 3, 20}, "", true},
      {"skill 4 learned", {5, 1, 4, 4}, "", true},
      {"item 3 equipped", {5, 1, 5, 3}, "", true},
      {"state 5 held", {5, 1, 6, 5}, "", true},
      {"unknown actor kind", {5, 1, 7, 0}, "", false},
      {"gold 150 >= 150", {3, 150, 0}, "", true},
      {"gold 150 <= 149", {3, 149, 1}, "", false},
      {"item 3 held when equipped only", {4, 3, 0}, "", true},
      {"timer 1: 600 frames are 10 s", {2, 10, 0}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(BranchTaken(c.Params, c.Text), c.Taken);
  }
}

}  // namespace
}  // namespace golvin
