// Save sections 108 (the actors) and 109 (the party) as chunk lists: what a fresh state writes in
// each edition, round trips, and damaged sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/chunk_stream.h"
#include "data/string_table.h"
#include "tests/support/error_of.h"
#include "tests/support/party_fixture.h"
#include "tests/support/record_bytes.h"

namespace golvin::test {
namespace {

std::vector<uint32_t> Ids(const std::string& chunkList) {
  std::vector<uint32_t> ids;
  for (const auto& chunk : ChunksOf(chunkList)) ids.push_back(chunk.first);
  return ids;
}

std::string Chunk(uint32_t id, const std::string& payload) {
  TWriteStream out;
  WriteVarInt(out, id);
  WriteVarInt(out, static_cast<uint32_t>(payload.size()));
  std::string bytes = out.TakeBytes();
  return bytes + payload;
}

std::string IntChunk(uint32_t id, int32_t value) {
  TWriteStream out;
  WriteVarInt(out, static_cast<uint32_t>(value));
  return Chunk(id, out.TakeBytes());
}

TEST(ActorSection, AClearedActorWritesTheAlwaysWrittenChunksOfItsEdition) {
  // Names, level, experience, the max HP and SP bonuses, the skills, equipment, HP, SP, the
  // commands and the state turns are always written; everything else sits at its default.
  const std::vector<uint32_t> newer = {1, 2, 31, 32, 33, 34, 51, 52, 61, 71, 72, 80, 82};
  const std::vector<uint32_t> older = {1, 2, 31, 32, 33, 34, 51, 52, 61, 71, 72, 82};
  for (const Edition* edition : {&NewerEdition(), &OlderEdition()}) {
    TPartyFixture f(*edition);
    f.NewGame();
    EXPECT_EQ(Ids(Write(f.Actor(1))), edition->IsOlder() ? older : newer);
  }
  // Party: the member and item counts and their blocks.
  for (const Edition* edition : {&NewerEdition(), &OlderEdition()}) {
    TPartyFixture f(*edition);
    EXPECT_EQ(Ids(Write(f.Party())), (std::vector<uint32_t>{1, 2, 11, 12, 13, 14}));
  }
}

TEST(ActorSection, ChangedFieldsRoundTripAndMissingActorsStartFresh) {
  TPartyFixture f;
  f.DbActor(2).InitialLevel = 7;
  f.DbClass(3);
  f.State(4);
  f.NewGame();
  TVyrgPlayerItem& actor = f.Actor(1);
  actor.SetName("Bo");
  actor.SetWalkGraphic("Hero", 3, true);
  actor.SetFace("Face", 2);
  actor.GainExp(5000, false);
  actor.ChangeBonus(0, 12), actor.ChangeBonus(4, -3);
  actor.LearnSkill(9), actor.LearnSkill(2);
  actor.Equipment[3] = 1;
  actor.HP = 3, actor.SP = 0;
  actor.SetBattleCommandAt(2, 5);
  actor.BattleCommandsChanged = true;
  actor.SetStateTurns(4, 6);
  actor.ClassId = 3, actor.Row = 1;
  actor.TwoWeapons = actor.LockEquipment = actor.AutoBattle = actor.StrongDefense = true;
  actor.SetBattlerAnimationId(8);

  TWriteStream out;
  GamePlayers->SaveToStream(out);
  const std::string section = out.TakeBytes();
  const std::string written = Write(actor);

  // Read into a game whose database has one actor more.
  f.DbActor(3).InitialLevel = 4;
  f.NewGame();
  TReadStream in(section);
  GamePlayers->LoadFromStream(in);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(Write(f.Actor(1)), written);
  EXPECT_EQ(f.Actor(1).GetName(), "Bo");
  EXPECT_EQ(f.Actor(1).GetStateTurns(4), 6);
  EXPECT_EQ(f.Actor(2).Level, 7);
  EXPECT_EQ(f.Actor(3).Level, 4);  // not in the save: made fresh
}

TEST(PartySection, ChangedFieldsRoundTrip) {
  std::string written;
  {
    TPartyFixture f;
    f.DbActor(3);
    f.NewGame();
    TVyrgPartyInfo& party = f.Party();
    party.AddMember(3);
    party.AddItem(7, 5), party.AddItem(2, 99);
    party.Gold = 1234;
    party.SetTimer(0, 10), party.StartTimer(0, true, false);
    party.SetTimer(1, 20), party.StartTimer(1, false, true);
    party.BattleCount = 1, party.VictoryCount = 2, party.DefeatCount = 3, party.EscapeCount = 4;
    party.TurnCount = 5, party.StepCount = 6;
    written = Write(party);

    f.NewGame();
    Read(f.Party(), written);
    EXPECT_EQ(Write(f.Party()), written);
    EXPECT_EQ(f.Party().GetMemberId(1), 3);
    EXPECT_EQ(f.Party().GetItemCount(2), 99);
    EXPECT_EQ(f.Party().Timer2Frames, 20 * 60 + 59);
    EXPECT_TRUE(f.Party().Timer2InBattle);
  }

  // The older edition has no second timer: chunks 27 to 30 are neither written nor read.
  TPartyFixture older(OlderEdition());
  Read(older.Party(), written);
  EXPECT_EQ(older.Party().Timer2Frames, 0);
  const std::vector<uint32_t> ids = Ids(Write(older.Party()));
  for (uint32_t id : {27u, 28u, 29u, 30u}) EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0) << id;
  EXPECT_EQ(older.Party().Timer1Frames, 10 * 60 + 59);
}

TEST(DamagedSections, CountsStayWithinTheirBlocksAndValuesInRange) {
  TPartyFixture f;
  f.NewGame();
  TVyrgPlayerItem& actor = f.Actor(1);
  // Counts far beyond their two-entry blocks; level and experience out of range.
  Read(actor, IntChunk(31, 500) + IntChunk(32, -5) + IntChunk(51, 1000000) + Chunk(52, B({3, 0, 8, 0})) +
                  IntChunk(81, 2000000000) + Chunk(82, B({1, 0, 2})) + std::string(1, '\0'));
  EXPECT_EQ(actor.Level, 99);
  EXPECT_EQ(actor.Exp, 0);
  EXPECT_EQ(actor.SkillCount, 2);
  EXPECT_EQ(actor.GetSkill(1), 8);
  EXPECT_EQ(actor.StateCount, 1);
  EXPECT_TRUE(actor.HoldsState(1));
  EXPECT_NO_THROW(actor.CanAct());

  TVyrgPartyInfo& party = f.Party();
  Read(party, IntChunk(1, 9) + Chunk(2, B({1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0})) + IntChunk(11, 1000) +
                  Chunk(12, B({4, 0, 5, 0})) + Chunk(13, B({7, 8})) + Chunk(14, B({0})) +
                  std::string(1, '\0'));
  EXPECT_EQ(party.MemberCount, 4);  // at most four, whatever the block holds
  EXPECT_EQ(party.ItemCount, 1);    // the shortest block
  EXPECT_EQ(party.GetItemId(0), 4);
  EXPECT_EQ(party.GetItemCountAt(0), 7);
  EXPECT_EQ(party.GetItemId(1), 0);
}

TEST(DamagedSections, IdsTheDatabaseLacksRaiseOnlyWhereARuleReadsThem) {
  TPartyFixture f;
  f.NewGame();
  // Actor 40 does not exist, item 300 neither: the section still loads.
  TWriteStream out;
  WriteVarInt(out, 1);
  WriteVarInt(out, 40);
  const std::string list = Chunk(61, B({0x2C, 1, 0, 0, 0, 0, 0, 0, 0, 0})) + std::string(1, '\0');
  std::string section = out.TakeBytes() + list;
  TReadStream in(section);
  GamePlayers->LoadFromStream(in);
  TVyrgPlayerItem& stranger = GamePlayers->ItemByID(40);
  EXPECT_EQ(stranger.GetEquipment(0), 300);
  EXPECT_EQ(ErrorOf([&] { stranger.GetName(); }), Text(TextId::InvalidPlayer));
  ASSERT_NE(GamePlayers->FindByID(1), nullptr);  // the database's actor, made fresh
  f.Actor(1).Equipment[0] = 300;
  EXPECT_EQ(f.Actor(1).GetMaxHP(), 1);  // reads no item
  EXPECT_EQ(ErrorOf([&] { f.Actor(1).GetBaseAttack(); }), Text(TextId::InvalidItem));
  EXPECT_FALSE(f.Actor(1).CanEquip(0, 300));
  EXPECT_EQ(ErrorOf([] { GamePlayers->ItemByID(41); }), Text(TextId::InvalidPlayer));
}

}  // namespace
}  // namespace golvin::test
