// Section 101 as a save file holds it: what a fresh system state writes, and values that come
// back from a save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/vyrg_system.h"
#include "tests/support/game_state_fixture.h"
#include "tests/support/record_bytes.h"

namespace golvin {
namespace {

using test::TGameStateFixture;

std::vector<uint32_t> Ids(const std::string& list) {
  std::vector<uint32_t> ids;
  for (const auto& [id, payload] : test::ChunksOf(list)) ids.push_back(id);
  return ids;
}

TEST(SystemSectionTest, AFreshStateWritesItsBlocksRecordsAndStringsOnly) {
  for (const Edition* edition : {&NewerEdition(), &OlderEdition()}) {
    TGameStateFixture game({}, {.GameEdition = edition});
    // Worked from the table: ints and bools at their defaults are left out, and so is the empty
    // system graphic name (21); the scene byte (1) and the six transition bytes (111-116) are
    // always written, as are the two blocks (32, 34, empty), the face name (51) and the battle
    // background (125) as strings, and the 12 music (71-82) and 12 sound records (91-102).
    std::vector<uint32_t> expected = {1, 32, 34, 51};
    for (uint32_t id = 71; id <= 82; ++id) expected.push_back(id);
    for (uint32_t id = 91; id <= 102; ++id) expected.push_back(id);
    for (uint32_t id = 111; id <= 116; ++id) expected.push_back(id);
    expected.push_back(125);
    const std::string list = test::Write(*GameSystem);
    EXPECT_EQ(Ids(list), expected) << edition->ProductName;
    for (const auto& [id, payload] : test::ChunksOf(list)) {
      if (id == 1 || (id >= 111 && id <= 116)) {
        EXPECT_EQ(payload, test::B({id == 1 ? 0 : 255})) << id;
      }
      // An unset override is an empty name, written as such: "(OFF)" would be a piece.
      if (id == 72 || id == 75) {
        EXPECT_EQ(test::ChunksOf(payload).front().second, id == 72 ? "" : "(OFF)") << id;
      }
    }
  }
}

TEST(SystemSectionTest, ASavedStateComesBack) {
  TGameStateFixture game;
  TVyrgSystem& s = *GameSystem;
  s.SceneRequest = kSceneMenu;
  s.FrameCount = 123456;
  s.SetSwitch(7, 1);
  s.SetVariable(3, -9999999);
  s.MessagePosition = 0;
  s.MessageAvoidsHero = false;
  s.FaceIndex = 9;
  s.MusicStopped = true;
  s.CurrentMusic.Name = "Town";
  s.MemorizedMusic.Tempo = 150;
  s.BattleMusic.Name = "Boss";
  s.ItemUseSound.Name = "Potion";
  s.BattleEndShow = 0;
  s.MenuAllowed = false;
  s.BattleBackground = "Cave";
  s.LastSaveSlot = 15;
  s.BattleWaitMode = true;
  s.BattleTerrain = 4;  // not saved
  const std::string saved = test::Write(s);
  game.Reset();
  test::Read(s, saved);
  EXPECT_EQ(s.SceneRequest, kSceneMenu);
  EXPECT_EQ(s.FrameCount, 123456);
  EXPECT_EQ(s.GetSwitch(7), 1);
  EXPECT_EQ(s.SwitchCount, 7);
  EXPECT_EQ(s.GetVariable(3), -9999999);
  EXPECT_EQ(s.MessagePosition, 0);
  EXPECT_FALSE(s.MessageAvoidsHero);
  EXPECT_EQ(s.FaceIndex, 9);
  EXPECT_TRUE(s.MusicStopped);
  EXPECT_EQ(s.CurrentMusic.Name, "Town");
  EXPECT_EQ(s.MemorizedMusic.Tempo, 150);
  EXPECT_EQ(s.GetBattleMusic().Name, "Boss");
  EXPECT_EQ(s.GetItemUseSound().Name, "Potion");
  EXPECT_EQ(s.GetBattleEndShowTransition(), 0);
  EXPECT_FALSE(s.MenuAllowed);
  EXPECT_EQ(s.BattleBackground, "Cave");
  EXPECT_EQ(s.LastSaveSlot, 15);
  EXPECT_TRUE(s.BattleWaitMode);
  EXPECT_EQ(s.BattleTerrain, 0);
  EXPECT_EQ(test::Write(s), saved);
}

}  // namespace
}  // namespace golvin
