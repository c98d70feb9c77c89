// The party: members and faces, inventory and use counters, gold, timers, turn conditions and the
// party measures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/vyrg_rule_links.h"
#include "media/png_image.h"
#include "tests/support/party_fixture.h"
#include "tests/support/test_paths.h"
#include "tests/support/tool_run.h"

namespace golvin::test {
namespace {

TEST(PartyMembers, FourAtMostOnceEachAndLaterOnesMoveUp) {
  TPartyFixture f;
  for (int32_t id = 1; id <= 5; ++id) f.DbActor(id);
  f.NewGame();
  TVyrgPartyInfo& party = f.Party();
  for (int32_t id : {1, 2, 2, 3, 4, 5}) party.AddMember(id);
  EXPECT_EQ(party.MemberCount, 4);
  EXPECT_FALSE(party.IsMember(5));
  party.RemoveMember(2);
  party.RemoveMember(7);  // not a member: nothing
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < 4; ++i) ids.push_back(party.GetMemberId(i));
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 3, 4, 0}));
  EXPECT_EQ(party.GetMember(3), nullptr);
  EXPECT_EQ(party.GetMember(0), &f.Actor(1));
}

TEST(PartyMembers, TheInitialPartyOfTheDatabase) {
  TPartyFixture f;
  f.DbActor(2);
  DbSystem->PartyCount = 3;
  DbSystem->Party.Bytes = {2, 0, 1, 0, 9, 0};  // actor 9 does not exist
  f.NewGame();
  EXPECT_EQ(f.Party().MemberCount, 2);
  EXPECT_EQ(f.Party().GetMemberId(0), 2);
  EXPECT_EQ(f.Party().GetMemberId(1), 1);
}

TEST(PartyMembers, AFaceIsTheCellOfTheMembersFaceIndex) {
  // A 192 x 96 face file of eight cells, cell k filled with index k + 1.
  const std::filesystem::path folder = FreshTempDir("party_faces");
  IndexedBitmap faces;
  faces.Width = 192, faces.Height = 96;
  faces.Pixels.resize(192 * 96);
  for (int32_t y = 0; y < 96; ++y)
    for (int32_t x = 0; x < 192; ++x) faces.Pixels[y * 192 + x] = static_cast<uint8_t>(1 + x / 48 + 4 * (y / 48));
  const std::vector<uint8_t> png = WritePngImage(faces);
  std::filesystem::create_directories(folder / "FaceSet");
  WriteFileBytes(folder / "FaceSet" / "Faces.png", std::string(png.begin(), png.end()));

  TPartyFixture f(NewerEdition(), folder);
  f.DbActor(1).FaceName = "Faces";
  f.DbActor(1).FaceIndex = 5;  // column 1, row 1: index 6
  f.DbActor(2).FaceName = "Faces";
  f.DbActor(2).FaceIndex = 0;
  DbSystem->PartyCount = 0;
  f.NewGame();
  f.Party().AddMember(2);
  f.Party().AddMember(1);  // slot 1, face index 5
  EXPECT_EQ(f.Party().GetFaceSheet(0).ScanLine(0)[0], 1);
  EXPECT_EQ(f.Party().GetFaceSheet(1).ScanLine(0)[0], 6);
  EXPECT_EQ(f.Party().GetFaceSheet(1).ScanLine(47)[47], 6);
  f.Party().RemoveMember(2);  // actor 1 moves to slot 0 with its own face
  EXPECT_EQ(f.Party().GetFaceSheet(0).ScanLine(0)[0], 6);

  // A saved face index far beyond the file: 1073741828 gives the cell at (0 x 48, 268435457 x 48),
  // y = 12884901936, far below the 96-pixel file, so the slot shows nothing. (Formed in 32 bits,
  // the row would wrap to 48 and show cell 4, index 5.)
  f.Actor(1).FaceName = "Faces", f.Actor(1).FaceIndex = 1073741828;
  f.Party().LoadMemberFace(0);
  EXPECT_EQ(f.Party().GetFaceSheet(0).ScanLine(0)[0], 0);
}

TEST(PartyInventory, CountsCapAt99InAscendingIds) {
  TPartyFixture f;
  TVyrgPartyInfo& party = f.Party();
  party.AddItem(5, 50);
  party.AddItem(5, 60);
  EXPECT_EQ(party.GetItemCount(5), 99);
  party.AddItem(2, 1);  // a lower id goes first
  party.AddItem(9, 150);
  party.AddItem(0, 3);  // nothing for id 0 ...
  party.AddItem(4, 0);  // ... or no pieces
  EXPECT_EQ(party.ItemCount, 3);
  EXPECT_EQ((std::vector<int32_t>{party.GetItemId(0), party.GetItemId(1), party.GetItemId(2)}),
            (std::vector<int32_t>{2, 5, 9}));
  EXPECT_EQ(party.GetItemCountAt(2), 99);
  party.RemoveItem(5, 0);
  EXPECT_EQ(party.GetItemCount(5), 99);
  party.RemoveItem(5, 150);  // more than held: the entry goes
  EXPECT_FALSE(party.HasItem(5));
  EXPECT_EQ(party.GetItemId(1), 9);
  EXPECT_EQ(party.ItemCount, 2);

  // A damaged save may hold a count above 99; a removal takes exactly what it names:
  // 150 - 120 = 30, not 150 - 99.
  party.ItemCounts.SetU8(1, 150);
  party.RemoveItem(9, 120);
  EXPECT_EQ(party.GetItemCount(9), 30);
}

TEST(PartyInventory, AUseLimitOfThreeConsumesOnePieceAtATime) {
  TPartyFixture f;
  f.Medicine(2, 3);
  f.Medicine(3, 0);  // unlimited
  TVyrgPartyInfo& party = f.Party();
  party.AddItem(2, 2);
  party.AddItem(3, 1);
  std::vector<int32_t> counts;
  for (int use = 0; use < 6; ++use) {
    party.UseItem(2);
    party.UseItem(3);
    counts.push_back(party.GetItemCount(2));
  }
  EXPECT_EQ(counts, (std::vector<int32_t>{2, 2, 1, 1, 1, 0}));  // the second piece starts at 0 uses
  EXPECT_EQ(party.GetItemCount(3), 1);
}

TEST(PartyInventory, ItemUseByScene) {
  TPartyFixture f;
  f.Medicine(2).MapOnly = true;
  TVyrItemItem& book = f.DbItem(3);
  book.Kind = 9, book.SkillID = 2;
  f.DbSkill(2).Scope = 3;
  f.DbSkill(2).AffectsHP = true;
  f.NewGame();
  TVyrgPartyInfo& party = f.Party();
  f.SetScene(kSceneMenu);
  EXPECT_TRUE(party.CanUseItemNow(2));
  EXPECT_TRUE(party.CanUseItemNow(3));  // actor 1 may use it and can act
  f.DbItem(3).ActorCount = 1, f.DbItem(3).ActorFlags.Bytes = {0};
  EXPECT_FALSE(party.CanUseItemNow(3));
  f.SetScene(kSceneBattle);
  EXPECT_FALSE(party.CanUseItemNow(2));  // out of battle only
  EXPECT_TRUE(party.CanUseItemNow(3));
  f.SetScene(kSceneShop);
  EXPECT_FALSE(party.CanUseItemNow(3));
  EXPECT_FALSE(party.CanUseItemNow(0));
}

TEST(PartyGold, CapsAndFloor) {
  TPartyFixture f;
  TVyrgPartyInfo& party = f.Party();
  party.AddGold(999990);
  party.AddGold(20);
  EXPECT_EQ(party.Gold, 999999);
  party.AddGold(2147483647);  // no overflow
  EXPECT_EQ(party.Gold, 999999);
  party.RemoveGold(1000000);
  EXPECT_EQ(party.Gold, 0);
}

int gPageRefreshes = 0;

TEST(PartyTimers, ZeroSecondsStopsOnTheFirstUpdateAndTheCapIs99Minutes59) {
  TPartyFixture f;
  TVyrgPartyInfo& party = f.Party();
  auto saved = RuleLinks().RefreshEventPages;
  RuleLinks().RefreshEventPages = [] { ++gPageRefreshes; };
  gPageRefreshes = 0;
  party.SetTimer(0, 0);
  EXPECT_EQ(party.Timer1Frames, 59);  // 0 x 60 + 59
  party.StartTimer(0, true, true);
  party.UpdateTimers();  // 58 frames: 0 seconds shown, stops
  EXPECT_EQ(party.Timer1Frames, 58);
  EXPECT_FALSE(party.Timer1Running);
  EXPECT_FALSE(party.Timer1Visible);

  party.SetTimer(1, 6000);  // 360059 frames capped
  EXPECT_EQ(party.Timer2Frames, 359999);
  party.SetTimer(1, 2);     // 179 frames
  party.StartTimer(1, false, false);
  std::vector<int32_t> refreshedAt;
  for (int frame = 1; frame <= 200 && party.Timer2Running; ++frame) {
    const int before = gPageRefreshes;
    party.UpdateTimers();
    if (gPageRefreshes != before) refreshedAt.push_back(party.Timer2Frames);
  }
  RuleLinks().RefreshEventPages = saved;
  // The shown seconds go down at 119 (2 -> 1); the timer stops at 59 (0 shown), refreshing there too.
  EXPECT_EQ(refreshedAt, (std::vector<int32_t>{119, 59}));
  EXPECT_EQ(party.Timer2Frames, 59);
}

TEST(PartyCounters, ACounterLoadedAtTheTopOfItsRangeStaysThere) {
  // Each count adds 1; from 2147483647, the largest value a save can hold, there is no next.
  TPartyFixture f;
  TVyrgPartyInfo& party = f.Party();
  party.StepCount = party.BattleCount = party.TurnCount = INT32_MAX;
  party.CountStep(), party.CountBattle(), party.CountTurn();
  EXPECT_EQ((std::vector<int32_t>{party.StepCount, party.BattleCount, party.TurnCount}),
            (std::vector<int32_t>{INT32_MAX, INT32_MAX, INT32_MAX}));
}

TEST(PartyCounters, TurnConditions) {
  TPartyFixture f;
  TVyrgPartyInfo& party = f.Party();
  std::vector<int32_t> every3From2, only2;
  for (int32_t turn = 0; turn <= 9; ++turn) {
    party.TurnCount = turn;
    if (party.TurnConditionHolds(3, 2)) every3From2.push_back(turn);
    if (party.TurnConditionHolds(0, 2)) only2.push_back(turn);
  }
  EXPECT_EQ(every3From2, (std::vector<int32_t>{2, 5, 8}));
  EXPECT_EQ(only2, (std::vector<int32_t>{2}));
}

TEST(PartyMeasures, ExhaustionAndAveragesOfEmptyAndFullParties) {
  TPartyFixture f;
  TPartyFixture::FlatCurve(f.DbActor(1), 0, 100);
  TPartyFixture::FlatCurve(f.DbActor(1), 1, 40);
  DbSystem->PartyCount = 0;
  f.NewGame();
  TVyrgPartyInfo& party = f.Party();
  // Empty: both terms divide by at least 1: R = 0, 100 - 0.
  EXPECT_EQ(party.GetExhaustionPercent(), 100);
  EXPECT_EQ(party.GetAverageAgility(), 1);
  EXPECT_EQ(party.GetAverageLevel(), 1);
  party.AddMember(1);
  TVyrgPlayerItem& actor = f.Actor(1);
  struct Case {
    int32_t HP, SP, MaxSPCurve, Expected;
  };
  // R = trunc((HP / maxHP x 2 + SP / max(maxSP, 1)) x 100 / 3), result 100 - R:
  //   full 100/100, 40/40: (2 + 1) x 100 / 3 = 100 -> 0
  //   half 50/100, 20/40: (1 + 0.5) x 100 / 3 = 50 -> 50
  //   full HP, no SP at all: (2 + 0) x 100 / 3 = 66.67 -> 66 -> 34
  const Case cases[] = {{100, 40, 40, 0}, {50, 20, 40, 50}, {100, 0, 0, 34}};
  for (const Case& c : cases) {
    TPartyFixture::FlatCurve(f.DbActor(1), 1, c.MaxSPCurve);
    actor.HP = c.HP, actor.SP = c.SP;
    EXPECT_EQ(party.GetExhaustionPercent(), c.Expected) << c.HP << " HP, " << c.SP << " SP";
  }
}

}  // namespace
}  // namespace golvin::test
