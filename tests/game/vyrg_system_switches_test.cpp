// Switches and variables of the system state: reads outside the array, growth on write, the id
// limit, and how counts and blocks travel through section 101.
#include <gtest/gtest.h>

#include <string>

#include "game/vyrg_system.h"
#include "tests/support/game_state_fixture.h"
#include "tests/support/map_builder.h"
#include "tests/support/record_bytes.h"

namespace golvin {
namespace {

using test::ChunksOf;
using test::IntPayload;
using test::RawChunkList;
using test::TGameStateFixture;

// The payload of chunk id in a chunk list; "missing" when it is absent.
std::string Payload(const std::string& list, uint32_t id) {
  for (const auto& [chunk, payload] : ChunksOf(list))
    if (chunk == id) return payload;
  return "missing";
}

TEST(SystemSwitchesTest, ReadsOutsideTheArrayGiveZeroAndBadIdsAreNeverStored) {
  TGameStateFixture game;
  TVyrgSystem& s = *GameSystem;
  EXPECT_EQ(MaxSwitchId(), 100000);  // no switch names: the minimum limit
  EXPECT_EQ(MaxVariableId(), 100000);
  struct Case {
    int32_t id;
    int32_t countAfter;  // after SetSwitch (id, 1) and SetVariable (id, -7) on an empty array
    uint8_t switchRead;
    int32_t variableRead;
  };
  // Every case starts from the empty array of a reset.
  const Case cases[] = {
      {0, 0, 0, 0},             // below 1: not stored
      {-1, 0, 0, 0},            // negative: never grows the array
      {INT32_MIN, 0, 0, 0},
      {1, 1, 1, -7},
      {5000, 5000, 1, -7},      // grows to 5000 entries
      {100000, 100000, 1, -7},  // the limit itself is stored
      {100001, 0, 0, 0},        // one past the limit is not
      {INT32_MAX, 0, 0, 0},
  };
  for (const Case& c : cases) {
    game.Reset();
    EXPECT_EQ(s.GetSwitch(c.id), 0) << c.id;
    EXPECT_EQ(s.GetVariable(c.id), 0) << c.id;
    s.SetSwitch(c.id, 1);
    s.SetVariable(c.id, -7);
    EXPECT_EQ(s.SwitchCount, c.countAfter) << c.id;
    EXPECT_EQ(s.VariableCount, c.countAfter) << c.id;
    EXPECT_EQ(s.Switches.Size(), static_cast<size_t>(c.countAfter)) << c.id;
    EXPECT_EQ(s.Variables.Size(), 4 * static_cast<size_t>(c.countAfter)) << c.id;
    EXPECT_EQ(s.GetSwitch(c.id), c.switchRead) << c.id;
    EXPECT_EQ(s.GetVariable(c.id), c.variableRead) << c.id;
    // Past the end reads 0 again; the entries before the written one are 0.
    EXPECT_EQ(s.GetSwitch(c.countAfter + 1), 0) << c.id;
    if (c.countAfter > 1) {
      EXPECT_EQ(s.GetSwitch(c.countAfter - 1), 0) << c.id;
      EXPECT_EQ(s.GetVariable(c.countAfter - 1), 0) << c.id;
    }
  }
}

TEST(SystemSwitchesTest, TheLimitFollowsALargerDatabase) {
  TGameStateFixture game([](test::TDatabaseBuilder& db) {
    db.Switches([](TVyrSwitch& names) { names.SetCount(100005); });
  });
  EXPECT_EQ(MaxSwitchId(), 100005);
  EXPECT_EQ(MaxVariableId(), 100000);
  GameSystem->SetSwitch(100005, 1);
  GameSystem->SetSwitch(100006, 1);
  EXPECT_EQ(GameSystem->SwitchCount, 100005);
  GameSystem->SetVariable(100005, 1);
  EXPECT_EQ(GameSystem->VariableCount, 0);
}

TEST(SystemSwitchesTest, SwitchFiveThousandIsSavedAsCountAndBlock) {
  TGameStateFixture game;
  GameSystem->SetSwitch(5000, 1);
  GameSystem->SetVariable(2, -7);
  const std::string list = test::Write(*GameSystem);
  // 5000 = 39 * 128 + 8: the bytes 0x80 | 39, 8.
  EXPECT_EQ(Payload(list, 31), test::B({0xA7, 0x08}));
  std::string switches(5000, '\0');
  switches.back() = 1;
  EXPECT_EQ(Payload(list, 32), switches);
  EXPECT_EQ(Payload(list, 33), test::B({2}));
  // Two variables, little-endian: 0 and -7 = 0xFFFFFFF9.
  EXPECT_EQ(Payload(list, 34), test::B({0, 0, 0, 0, 0xF9, 0xFF, 0xFF, 0xFF}));
}

TEST(SystemSwitchesTest, ALoadedCountIsBoundedByItsBlockAndTheLimit) {
  TGameStateFixture game;
  struct Case {
    const char* what;
    std::string countChunk;  // payload of 31 (and of 33)
    size_t switchBytes;      // bytes of block 32; block 34 gets 4 times as many
    int32_t count;
  };
  const Case cases[] = {
      {"count as the block", IntPayload(3), 3, 3},
      {"count beyond the block", IntPayload(10), 3, 3},
      {"count below the block", IntPayload(2), 3, 2},
      {"negative count", IntPayload(-1), 3, 0},
      {"huge count, block beyond the limit", IntPayload(INT32_MAX), 100003, 100000},
      {"no count chunk", "", 3, 0},
  };
  for (const Case& c : cases) {
    std::string switches(c.switchBytes, '\1');
    std::string variables(4 * c.switchBytes, '\2');
    std::vector<std::pair<uint32_t, std::string>> chunks;
    if (!c.countChunk.empty()) chunks.emplace_back(31, c.countChunk);
    chunks.emplace_back(32, switches);
    if (!c.countChunk.empty()) chunks.emplace_back(33, c.countChunk);
    chunks.emplace_back(34, variables);
    test::Read(*GameSystem, RawChunkList(chunks));
    EXPECT_EQ(GameSystem->SwitchCount, c.count) << c.what;
    EXPECT_EQ(GameSystem->VariableCount, c.count) << c.what;
    EXPECT_EQ(GameSystem->GetSwitch(c.count), c.count > 0 ? 1 : 0) << c.what;
    EXPECT_EQ(GameSystem->GetSwitch(c.count + 1), 0) << c.what;
    EXPECT_EQ(GameSystem->GetVariable(c.count), c.count > 0 ? 0x02020202 : 0) << c.what;
    // What is written back agrees with itself: count entries in each block.
    const std::string list = test::Write(*GameSystem);
    EXPECT_EQ(Payload(list, 32).size(), static_cast<size_t>(c.count)) << c.what;
    EXPECT_EQ(Payload(list, 34).size(), 4 * static_cast<size_t>(c.count)) << c.what;
  }
}

}  // namespace
}  // namespace golvin
