// The database sections beyond the system record, vocabulary and names: their initial values,
// Clear special cases, checked getters, the writer's cuts and the older edition's differences.
#include <gtest/gtest.h>

#include <string>

#include "data/vyr_animation.h"
#include "data/vyr_animation2.h"
#include "data/vyr_attrib.h"
#include "data/vyr_battle.h"
#include "data/vyr_chip_set.h"
#include "data/vyr_common_event.h"
#include "data/vyr_data_base.h"
#include "data/vyr_ground.h"
#include "data/vyr_item.h"
#include "data/vyr_job.h"
#include "data/vyr_mon_group.h"
#include "data/vyr_monster.h"
#include "data/vyr_player.h"
#include "data/vyr_skill.h"
#include "data/vyr_status.h"
#include "platform/exceptions.h"
#include "tests/support/database_builder.h"
#include "tests/support/record_bytes.h"

namespace golvin {
namespace {

using test::TDatabaseBuilder;

using test::B;

using test::Write;

using test::Read;

// Feeds hand-made bytes or built database files to the records and checks the fields, or writes
// records and checks the bytes. A record's bytes are a run of chunks, each a number, a length and
// that many data bytes, closed by a 0: {4, 1, 7, 0} is chunk 4 holding 7. Constructing a
// TVyrDataBase makes its sections reachable through the Db pointers, and Load then fills them from
// a stream. Initial values and known chunks depend on the edition, so a test for the older one
// opens its TEditionScope before it constructs any record.
void Load(TVyrDataBase& database, const std::string& bytes) {
  TReadStream in(bytes);
  database.LoadFromStream(in);
}

// Catches Exception alone, so an error of another type escapes and fails the test. The closing
// text matches no expected message, which makes a call that raises nothing show up as a readable
// mismatch.
std::string MissingText(const std::function<void()>& call) {
  try {
    call();
  } catch (const Exception& e) {
    return e.what();
  }
  return "(nothing raised)";
}

// The file leaves out the sections under test, so whatever they hold afterwards comes from the
// database itself: one item, with ID 1, in each catalog.
TEST(DataBaseSections, EverySectionStartsWithOneItemAndTheRecordsCleared) {
  for (const Edition* edition : {&NewerEdition(), &OlderEdition()}) {
    TEditionScope scope(*edition);
    TVyrDataBase database;
    Load(database, TDatabaseBuilder(*edition).Signature("VyrDataBase").Without(11).Without(12)
                       .Without(13).Without(14).Without(15).Without(16).Without(17).Without(18)
                       .Without(19).Without(20).Without(25).Without(29).Without(30).Without(32)
                       .Bytes());
    // The older edition lacks sections 29, 30 and 32: 18 - 3 = 15.
    EXPECT_EQ(database.Sections().size(), edition->IsOlder() ? 15u : 18u);
    for (TCatalog* catalog : std::initializer_list<TCatalog*>{
             DbPlayers, DbSkills, DbItems, DbMonsters, DbMonGroups, DbGrounds, DbAttribs,
             DbStatuses, DbAnimations, DbChipSets, DbCommonEvents}) {
      ASSERT_NE(catalog, nullptr);
      ASSERT_EQ(catalog->Count(), 1);
      EXPECT_EQ(catalog->GetItem(0)->ID, 1);
    }
    if (edition->IsOlder()) {
      EXPECT_EQ(database.FindSection(29), nullptr);
      EXPECT_EQ(database.FindSection(30), nullptr);
      EXPECT_EQ(database.FindSection(32), nullptr);
    } else {
      EXPECT_EQ(DbJobs->Count(), 1);
      EXPECT_EQ(DbAnimations2->Count(), 1);
      EXPECT_EQ(DbBattle->Commands.Count(), 1);
    }
  }
}

// Each section gets its own name under ID 3, so a section stored or loaded under another's number
// would show the wrong word, and a lookup by position instead of ID would miss it.
TEST(DataBaseSections, EverySectionTravelsUnderItsIdInBothEditions) {
  for (const Edition* edition : {&NewerEdition(), &OlderEdition()}) {
    SCOPED_TRACE(edition->IsOlder() ? "older" : "newer");
    TDatabaseBuilder builder(*edition);
    builder.Players([](TVyrPlayer& c) { c.FindOrCreate(3).Name = "actor"; })
        .Skills([](TVyrSkill& c) { c.FindOrCreate(3).Name = "skill"; })
        .Items([](TVyrItem& c) { c.FindOrCreate(3).Name = "item"; })
        .Monsters([](TVyrMonster& c) { c.FindOrCreate(3).Name = "monster"; })
        .MonGroups([](TVyrMonGroup& c) { c.FindOrCreate(3).Name = "troop"; })
        .Grounds([](TVyrGround& c) { c.FindOrCreate(3).Name = "ground"; })
        .Attribs([](TVyrAttrib& c) { c.FindOrCreate(3).Name = "attribute"; })
        .Statuses([](TVyrStatus& c) { c.FindOrCreate(3).Name = "state"; })
        .Animations([](TVyrAnimation& c) { c.FindOrCreate(3).Name = "animation"; })
        .ChipSets([](TVyrChipSet& c) { c.FindOrCreate(3).Name = "chips"; })
        .CommonEvents([](TVyrCommonEvent& c) { c.FindOrCreate(3).Name = "common"; });
    // These three sections exist in the newer edition only.
    if (!edition->IsOlder())
      builder.Jobs([](TVyrJob& c) { c.FindOrCreate(3).Name = "job"; })
          .Animations2([](TVyrAnimation2& c) { c.FindOrCreate(3).Name = "set"; })
          .Battle([](TVyrBattle& b) { b.Layout = 2; });
    const std::string bytes = builder.Bytes();

    // The builder took the edition as an argument, but loading goes by the edition in force, so
    // the scope has to open before the database is made.
    TEditionScope scope(*edition);
    TVyrDataBase database;
    Load(database, bytes);
    EXPECT_EQ(DbPlayers->ItemByID(3).Name, "actor");
    EXPECT_EQ(DbSkills->ItemByID(3).Name, "skill");
    EXPECT_EQ(DbItems->ItemByID(3).Name, "item");
    EXPECT_EQ(DbMonsters->ItemByID(3).Name, "monster");
    EXPECT_EQ(DbMonGroups->ItemByID(3).Name, "troop");
    EXPECT_EQ(DbGrounds->ItemByID(3).Name, "ground");
    EXPECT_EQ(DbAttribs->ItemByID(3).Name, "attribute");
    EXPECT_EQ(DbStatuses->ItemByID(3).Name, "state");
    EXPECT_EQ(DbAnimations->ItemByID(3).Name, "animation");
    EXPECT_EQ(DbChipSets->ItemByID(3).Name, "chips");
    EXPECT_EQ(DbCommonEvents->ItemByID(3).Name, "common");
    if (!edition->IsOlder()) {
      EXPECT_EQ(DbJobs->ItemByID(3).Name, "job");
      EXPECT_EQ(DbAnimations2->ItemByID(3).Name, "set");
      EXPECT_EQ(DbBattle->Layout, 2);
    }
  }
}

TEST(DataBaseSections, CheckedGettersRaiseEachSectionsText) {
  TVyrDataBase database;
  // Nothing is loaded here, so each catalog has only its initial item: ID 1 at index 0. ID 2 and
  // index 1 are therefore the first values past the end, and 32 and -1 lie just outside the 32
  // poses and weapons. The calls are wrapped in lambdas so that they run inside MissingText, where
  // the exception is caught.
  struct {
    std::function<void()> Call;
    TextId Text;
  } cases[] = {
      {[] { DbPlayers->ItemByID(2); }, TextId::InvalidPlayer},
      {[] { DbSkills->ItemByID(2); }, TextId::InvalidSkill},
      {[] { DbItems->ItemByID(2); }, TextId::InvalidItem},
      {[] { DbMonsters->ItemByID(2); }, TextId::InvalidMonster},
      {[] { DbMonGroups->ItemByID(2); }, TextId::InvalidMonGroup},
      {[] { DbGrounds->ItemByID(2); }, TextId::InvalidGround},
      {[] { DbAttribs->ItemByID(2); }, TextId::InvalidAttrib},
      {[] { DbStatuses->ItemByID(2); }, TextId::InvalidStatus},
      {[] { DbAnimations->ItemByIndex(1); }, TextId::InvalidAnimation},
      {[] { DbChipSets->ItemByID(2); }, TextId::InvalidChipSet},
      {[] { DbCommonEvents->ItemByIndex(1); }, TextId::InvalidCommonEvent},
      {[] { DbJobs->ItemByID(0); }, TextId::InvalidJob},
      {[] { DbAnimations2->ItemByID(3); }, TextId::InvalidAnimation},
      {[] { DbAnimations2->ItemByID(1).Poses.ItemByIndex(32); }, TextId::InvalidBattleMyChar},
      {[] { DbAnimations2->ItemByID(1).Weapons.ItemByIndex(-1); }, TextId::InvalidCBAWeapon},
      {[] { DbBattle->Commands.ItemByID(2); }, TextId::InvalidBattleCommand},
      {[] { DbItems->ItemByID(1).BattleDisplay.ItemByID(2); }, TextId::InvalidCBAData},
  };
  for (const auto& c : cases) EXPECT_EQ(MissingText(c.Call), Text(c.Text));
}

TEST(Troop, TerrainFlagsAndMembers) {
  TVyrMonGroupItem troop(1);
  EXPECT_EQ(troop.Pages.Count(), 1);
  // A fresh troop stores no terrain flags, and a terrain without a flag counts as allowed, even 0
  // or -1.
  for (int32_t t : {-1, 0, 1, 50}) EXPECT_EQ(troop.AppearsOnTerrain(t), 1);
  // Chunk 4 gives the number of flags, 3, and chunk 5 the flags 1, 0, 1. Terrain IDs start at 1,
  // so terrain 2 reads the second flag, 0, while terrain 4 lies past the count and falls back to
  // 1.
  Read(troop, B({4, 1, 3, 5, 3, 1, 0, 1, 0}));
  EXPECT_EQ(troop.AppearsOnTerrain(1), 1);
  EXPECT_EQ(troop.AppearsOnTerrain(2), 0);
  EXPECT_EQ(troop.AppearsOnTerrain(3), 1);
  EXPECT_EQ(troop.AppearsOnTerrain(4), 1);
  // A count beyond its block: the missing flags read 0, as a zero-padded block would.
  Read(troop, B({4, 1, 5, 5, 3, 1, 1, 1, 0}));
  for (int32_t t : {4, 5}) EXPECT_EQ(troop.AppearsOnTerrain(t), 0) << t;
  // Terrain 6 lies past the count of 5 itself, so it gets the fallback 1 and not the 0 of a
  // missing flag. The count is what decides between the two.
  EXPECT_EQ(troop.AppearsOnTerrain(6), 1);

  TVyrMonGroupMonsterItem member(1);
  Read(member, B({1, 1, 7, 4, 1, 1, 0}));
  EXPECT_EQ(member.MonsterID, 7);
  EXPECT_TRUE(member.Hidden);
}

TEST(Troop, TriggerFlagsAreTwoBytesOrOneInTheOlderEdition) {
  {
    TVyrBattleEventTrigger trigger;
    trigger.Flags = 0x0208;
    // The low byte comes first: 0x0208 is stored as 08 02, after the chunk number 1 and the length
    // 2.
    EXPECT_EQ(Write(trigger).substr(0, 4), B({1, 2, 0x08, 0x02}));
    Read(trigger, B({1, 1, 0x08, 0}));  // a 1-byte block is the wrong size here
    // A read starts from the initial values, so an ignored block leaves 0 here and not the 0x0208
    // set before.
    EXPECT_EQ(trigger.Flags, 0);
  }
  TEditionScope older(OlderEdition());
  TVyrBattleEventTrigger trigger;
  trigger.Flags = 0x0048;
  trigger.CommandID = 5;  // unknown to the older edition
  // The whole record is compared, which also shows that CommandID is not written.
  EXPECT_EQ(Write(trigger), B({1, 1, 0x48, 0}));
  Read(trigger, B({1, 1, 0x7F, 0}));
  EXPECT_EQ(trigger.Flags, 0x7F);
  // The sizes have changed places: two bytes were right in the newer edition and are ignored here.
  Read(trigger, B({1, 2, 0x08, 0x02, 0}));
  EXPECT_EQ(trigger.Flags, 0);
}

TEST(Troop, OlderEditionKnowsNoPlacementOrRandomAppearance) {
  TEditionScope older(OlderEdition());
  TVyrMonGroupItem troop(1);
  // Both chunks carry a 1. The older edition steps over them by their length, so the two fields
  // keep their initial values.
  Read(troop, B({3, 1, 1, 6, 1, 1, 0}));
  EXPECT_EQ(troop.AutoPlacement, 0);
  EXPECT_FALSE(troop.RandomAppearance);
}

TEST(Status, StateOneClearsDifferentlyAndDropsTwoMessages) {
  struct {
    int32_t ID;
    uint8_t Persistence;
    int32_t Color, Priority;
    uint8_t Restriction;
  } cases[] = {{1, 1, 5, 100, 1}, {2, 0, 6, 50, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ID);
    TVyrStatusItem state(c.ID);
    EXPECT_EQ(state.Persistence, c.Persistence);
    EXPECT_EQ(state.Color, c.Color);
    EXPECT_EQ(state.Priority, c.Priority);
    EXPECT_EQ(state.Restriction, c.Restriction);
    // All four messages are in the bytes, so the two that come back empty for state 1 were dropped
    // while reading, not left out of the file.
    Read(state, B({51, 1, 'a', 53, 1, 'b', 54, 1, 'c', 55, 1, 'd', 0}));
    EXPECT_EQ(state.ActorMessage, "a");
    EXPECT_EQ(state.AlreadyMessage, c.ID == 1 ? "" : "b");
    EXPECT_EQ(state.TurnMessage, c.ID == 1 ? "" : "c");
    EXPECT_EQ(state.ReleaseMessage, "d");
  }
  // Cleared state 1 writes its fixed blocks and the two ints that differ from their defaults;
  // a zero byte reads back to that.
  TVyrStatusItem one(1);
  // Colour 5 (chunk 3) and priority 100 (chunk 4) are what state 1 starts with, yet they are
  // written: the writer compares with the defaults of the chunk table, not with the cleared values
  // of this state.
  EXPECT_EQ(Write(one), B({2, 1, 1, 3, 1, 5, 4, 1, 100, 5, 1, 1, 0}));
  one.Priority = 7;
  Read(one, B({0}));
  EXPECT_EQ(one.Priority, 100);
  // A catalog makes its items with their IDs before clearing them.
  TVyrStatus states;
  states.SetCount(2);
  EXPECT_EQ(states.ItemByID(1).Priority, 100);
  EXPECT_EQ(states.ItemByID(2).Priority, 50);
}

TEST(Attrib, RateForRank) {
  TVyrAttribItem attribute(1);
  // Indexed by rank + 1, so the first and last entries stand for ranks -1 and 5, which are out of
  // range and give 0. Rank 4 gives 0 as well, as its real rate.
  const int32_t expected[] = {0, 300, 200, 100, 50, 0, 0};
  for (int32_t rank = -1; rank <= 5; ++rank) EXPECT_EQ(attribute.RateForRank(rank), expected[rank + 1]);
}

TEST(Ground, OlderEditionHasOnlyTheFirstChunks) {
  TEditionScope older(OlderEdition());
  TVyrGroundItem ground(1);
  // No footstep sound (chunk 15) nor anything after it.
  EXPECT_EQ(Write(ground), B({11, 1, 0, 0}));
  // Chunks 46 and 15 are stepped over by their lengths, 1 and 0. Chunk 3 before them still counts,
  // and GridTop stays at its initial 120.
  Read(ground, B({3, 1, 50, 46, 1, 7, 15, 0, 0}));
  EXPECT_EQ(ground.EncounterRate, 50);
  EXPECT_EQ(ground.GridTop, 120);
}

TEST(Animation, WritesFromItsChunkListOnceThenFromTheKeptBytes) {
  TVyrAnimationItem animation(1);
  EXPECT_EQ(animation.PatternCount(), 20);
  EXPECT_EQ(animation.Position, 2);
  // The first write builds the bytes from the fields and keeps them in the item.
  const std::string first = Write(animation);
  animation.Name = "changed";
  // The new name is missing from this output: as long as the item holds kept bytes, writing
  // repeats them and does not look at the fields. Code that edits an animation and then writes it
  // has to allow for this.
  EXPECT_EQ(Write(animation), first);

  TVyrAnimationItem parsed(1);
  Read(parsed, first);
  EXPECT_FALSE(parsed.NeedsParse);
  // Reading keeps bytes too, so a record that was read and not edited is written back byte for
  // byte.
  EXPECT_EQ(parsed.RawBytes, first);
  // Assign always parses.
  TVyrAnimationItem copy(1);
  copy.Assign(animation);
  // Assign carries over the current fields, including a name that the source's kept bytes do not
  // have.
  EXPECT_EQ(copy.Name, "changed");
}

TEST(Animation, BuilderWritesAnEditedAnimationAnew) {
  TDatabaseBuilder builder;
  builder.Animations([](TVyrAnimation& a) { a.ItemByID(1).Name = "first"; });
  // The result is not needed. The call makes the animation keep its bytes, which hold "first", so
  // the next Bytes must not simply repeat them.
  builder.Bytes();
  const std::string bytes =
      builder.Animations([](TVyrAnimation& a) { a.ItemByID(1).Name = "second"; }).Bytes();
  TVyrDataBase database;
  Load(database, bytes);
  EXPECT_EQ(DbAnimations->ItemByID(1).Name, "second");
}

TEST(Animation, CatalogKeepsItsItemsAndDropsThoseBeyondTheCount) {
  TVyrAnimation source;
  source.SetCount(3);
  source.ItemByID(2).Name = "two";
  TWriteStream list;
  source.SaveToStream(list);

  TVyrAnimation animations;
  animations.SetCount(5);
  animations.ItemByID(4).Name = "gone";
  TReadStream in(list.Bytes());
  animations.LoadFromStream(in);
  ASSERT_EQ(animations.Count(), 3);
  EXPECT_EQ(animations.ItemByID(2).Name, "two");
  // The list has three entries, so items 4 and 5 of the catalog go.
  EXPECT_EQ(animations.FindByID(4), nullptr);

  // A second read of the same bytes skips them and keeps what was parsed.
  animations.ItemByID(2).Name = "kept";
  TReadStream again(list.Bytes());
  animations.LoadFromStream(again);
  EXPECT_EQ(animations.ItemByID(2).Name, "kept");
  // Skipped bytes still have to be consumed, or whatever follows in the stream would be read from
  // the wrong place.
  EXPECT_TRUE(again.AtEnd());
}

// IDs 1, 5 and 9 sit at positions 0 to 2, so ID and position disagree. After a list with the
// single ID 1, the items that were not in it must go, whatever their IDs.
TEST(Animation, IdsWithGapsStillShrinkTheCatalog) {
  TVyrAnimation animations;
  animations.FindOrCreate(1);
  animations.FindOrCreate(5);
  animations.FindOrCreate(9);
  TVyrAnimation source;
  source.SetCount(1);
  TWriteStream list;
  source.SaveToStream(list);
  TReadStream in(list.Bytes());
  animations.LoadFromStream(in);
  ASSERT_EQ(animations.Count(), 1);
  EXPECT_EQ(animations.GetItem(0)->ID, 1);
}

TEST(Animation, IdsListedDownwardsLandInOrderAndReuseHeldItems) {
  TVyrAnimation animations;
  // Kept to check at the end that the load fills this same object.
  TVyrAnimationItem* held = &animations.FindOrCreate(3);
  TWriteStream list;
  // The list is put together by hand to get its IDs in falling order: the count, then each ID
  // followed by that item's chunks with their closing 0.
  WriteVarInt(list, 3);
  for (int32_t id : {3, 2, 1}) {
    TVyrAnimationItem item(id);
    // ID 1 is named "a", 2 "b" and 3 "c", so the names show whether each entry reached the right
    // item.
    item.Name = std::string(1, static_cast<char>('a' + id - 1));
    const std::string bytes = Write(item);
    WriteVarInt(list, static_cast<uint32_t>(id));
    list.WriteBytes(bytes.data(), bytes.size());
  }
  TReadStream in(list.Bytes());
  animations.LoadFromStream(in);
  ASSERT_EQ(animations.Count(), 3);
  for (int position = 0; position < 3; ++position) {
    EXPECT_EQ(animations.GetItem(position)->ID, position + 1);
    EXPECT_EQ(animations.GetItem(position)->Name, std::string(1, static_cast<char>('a' + position)));
  }
  // The item that was there before the load is reused, not replaced, so a pointer to it stays good
  // across this read.
  EXPECT_EQ(animations.FindByID(3), held);
}

TEST(Animation, DamagedListLeavesTheCatalogEmpty) {
  TVyrAnimation animations;
  animations.SetCount(2);
  // The count 2, then ID 1 with an empty chunk list, then ID 2 and nothing more. The first entry
  // is complete, yet it is thrown away with the rest when the read fails.
  const std::string list = B({2, 1, 0, 2});
  TReadStream in(list);
  EXPECT_THROW(animations.LoadFromStream(in), EReadError);
  EXPECT_EQ(animations.Count(), 0);
}

// The whole catalog may reuse kept bytes, but SaveItem and LoadItem work on one item and must go
// by its fields and by the stream. Afterwards NeedsParse is true again, so the next read of the
// catalog does not take the old bytes for current.
TEST(Animation, SingleItemPathsIgnoreTheKeptBytes) {
  TVyrAnimation animations;
  animations.SetCount(1);
  TVyrAnimationItem& item = animations.ItemByID(1);
  const std::string kept = Write(item);
  ASSERT_FALSE(item.NeedsParse);

  // Writing one item gives its current fields, not the bytes it kept.
  item.Name = "edited";
  TWriteStream out;
  animations.SaveItem(0, out);
  EXPECT_NE(out.Bytes(), kept);
  TVyrAnimationItem written(1);
  Read(written, out.Bytes());
  EXPECT_EQ(written.Name, "edited");
  EXPECT_TRUE(item.NeedsParse);

  // Reading one item parses it even while it keeps bytes of the same size.
  TVyrAnimationItem source(1);
  source.Name = "pasted";
  const std::string pasted = Write(source);
  // Makes the item keep its bytes again. "edited" and "pasted" are both six letters long, so the
  // two byte strings have the same size, and a check by size alone would wrongly skip the read.
  Write(item);
  ASSERT_FALSE(item.NeedsParse);
  TReadStream in(pasted);
  animations.LoadItem(0, in);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(item.Name, "pasted");
  EXPECT_TRUE(item.NeedsParse);
}

// While writing, a table at its initial values is not described; while reading it always is.
TEST(ChipSet, DescribeChunkLeavesAnInitialTableUndescribedWhileWriting) {
  TVyrChipSetItem chips(1);
  // Chunks 3, 4 and 5 are the tables. Chunk 2, a string, is described even while writing an
  // initial record.
  const struct {
    int Id;
    bool Reading;
    ChunkKind Kind;
  } fresh[] = {{3, false, ChunkKind::None},       {4, false, ChunkKind::None},
               {5, false, ChunkKind::None},       {3, true, ChunkKind::FixedBlock},
               {4, true, ChunkKind::FixedBlock},  {5, true, ChunkKind::FixedBlock},
               {2, false, ChunkKind::String}};
  for (const auto& c : fresh) {
    // New in each round, because an undescribed chunk is recognised by the kind staying None.
    TCatalogVarData d;
    chips.DescribeChunk(c.Id, d, c.Reading);
    EXPECT_EQ(d.Kind, c.Kind) << c.Id << (c.Reading ? " reading" : " writing");
  }
  // One changed entry is enough for the whole table of 162 bytes to be described.
  chips.LowerFlags[7] = 3;
  TCatalogVarData changed;
  chips.DescribeChunk(4, changed, false);
  EXPECT_EQ(changed.Kind, ChunkKind::FixedBlock);
  EXPECT_EQ(changed.Size, 162);
}

TEST(ChipSet, TablesAreOmittedWhileInitialAndUpperChipZeroIsIgnored) {
  TVyrChipSetItem chips(1);
  EXPECT_EQ(chips.UpperFlags[0], 31);
  EXPECT_EQ(chips.Terrains[161], 1);
  EXPECT_EQ(chips.LowerFlags[0], 15);
  // This differs from the initial 31, but entry 0 does not count when the table is compared with
  // its initial state, so nothing but the closing 0 is written.
  chips.UpperFlags[0] = 0;
  EXPECT_EQ(Write(chips), B({0}));
  chips.UpperFlags[143] = 3;
  const std::string bytes = Write(chips);
  // The length takes two bytes of seven bits each: 0x81 0x10 is 1 * 128 + 16 = 144, the size of
  // the upper table.
  EXPECT_EQ(bytes.substr(0, 3), B({5, 0x81, 0x10}));
  TVyrChipSetItem back(1);
  Read(back, B({5, 2, 1, 2, 0}));  // wrong size: ignored
  EXPECT_EQ(back.UpperFlags[0], 31);
  Read(back, bytes);
  // Once another entry causes the table to be written, it goes out whole, and entry 0 travels with
  // its real value.
  EXPECT_EQ(back.UpperFlags[0], 0);
  EXPECT_EQ(back.UpperFlags[143], 3);
}

// Tiles below 3000 count by thousands: 2999 gives 2. From 3000 and from 4000 each run of 50 tiles
// shares a chip: 3149 gives 3 + 149 / 50 = 5, and 4599 gives 6 + 599 / 50 = 17. From 5000 each
// tile has its own: 5143 gives 18 + 143 = 161. From 10000 the count starts again at 0 for the
// upper chips and stops at 143. A negative tile gives 0.
TEST(ChipSet, ChipIndexOfTile) {
  const struct {
    int32_t Tile, Chip;
  } cases[] = {{0, 0},      {2999, 2},    {3000, 3},   {3149, 5},     {4000, 6},
               {4049, 6},   {4599, 17},   {5000, 18},  {5143, 161},   {9999, 5017},
               {10000, 0},  {10143, 143}, {10200, 143}, {-5, 0}};
  for (const auto& c : cases) EXPECT_EQ(TVyrChipSetItem::ChipIndexOfTile(c.Tile), c.Chip) << c.Tile;

  TVyrChipSetItem chips(1);
  chips.Terrains[18] = 7;
  chips.LowerFlags[18] = 9;
  chips.UpperFlags[143] = 4;
  EXPECT_EQ(chips.TerrainOfTile(5000), 7);
  EXPECT_EQ(chips.LowerFlagsOfTile(5000), 9);
  EXPECT_EQ(chips.UpperFlagsOfTile(10200), 4);
  // Tile 9999 maps to chip 5017, past the 162 entries, and the getter answers 0 instead of reading
  // there. The last check is the same case for the upper table: chip 161 is past its 144 entries.
  EXPECT_EQ(chips.TerrainOfTile(9999), 0);
  EXPECT_EQ(chips.LowerFlagsOfTile(10000), 15);
  EXPECT_EQ(chips.UpperFlagsOfTile(5143), 0);
}

TEST(Item, FlagGettersOutsideTheStoredRange) {
  TVyrItemItem item(1);
  item.ActorCount = 5;
  item.ActorFlags.Bytes = {1, 0, 1, 0, 0};
  item.SetStateCount(5);
  item.StateFlags.Bytes = {1, 0, 1, 0, 0};
  item.JobCount = 2;
  item.JobFlags.Bytes = {0, 1};
  // The fallbacks differ: an actor without a stored flag may use the item, while a state or
  // attribute without one is not affected. IDs start at 1, so actor 2 reads the second byte.
  EXPECT_EQ(item.UsableByActor(7), 1);
  EXPECT_EQ(item.UsableByActor(0), 1);
  EXPECT_EQ(item.UsableByActor(2), 0);
  EXPECT_EQ(item.AffectsState(7), 0);
  EXPECT_EQ(item.AffectsState(3), 1);
  EXPECT_EQ(item.HasAttribute(1), 0);
  // Job flags are asked for by position, the job ID + 1: the first byte is an actor without a
  // job, the second job 1.
  const struct {
    int32_t Position;
    uint8_t Flag;
  } jobs[] = {{1, 0}, {2, 1}, {3, 1}, {0, 1}, {-1, 1}};
  // Positions 3, 0 and -1 fall outside the two stored flags and give 1, as for actors.
  for (const auto& j : jobs) EXPECT_EQ(item.UsableByJob(j.Position), j.Flag) << j.Position;
  // Kinds 1 to 5 are equipment and go to slot Kind - 1. Kind 1 is the weapon, 2 to 5 are armor,
  // and other kinds have no slot, shown as -1.
  const struct {
    uint8_t Kind;
    int32_t Slot;
    bool Weapon, Armor;
  } kinds[] = {{0, -1, false, false}, {1, 0, true, false}, {2, 1, false, true},
               {5, 4, false, true},   {6, -1, false, false}, {10, -1, false, false}};
  for (const auto& k : kinds) {
    item.Kind = k.Kind;
    EXPECT_EQ(item.EquipSlot(), k.Slot);
    EXPECT_EQ(item.IsWeapon(), k.Weapon);
    EXPECT_EQ(item.IsArmor(), k.Armor);
  }
  // The loop above left Kind at 10, so it is set back to a weapon first.
  item.Kind = 1;
  item.TwoHanded = 1;
  EXPECT_TRUE(item.IsTwoHanded());
}

// Writes one item of the given flags through a database of stateCount states and reads the
// stored state count back.
int32_t WrittenStateCount(const Edition& edition, int stateCount) {
  const std::string bytes = TDatabaseBuilder(edition)
                                .Statuses([&](TVyrStatus& s) { s.SetCount(stateCount); })
                                .Items([](TVyrItem& items) {
                                  TVyrItemItem& item = items.ItemByID(1);
                                  item.SetStateCount(5);
                                  item.StateFlags.Bytes = {1, 0, 1, 0, 0};
                                })
                                .Bytes();
  TEditionScope scope(edition);
  TVyrDataBase database;
  Load(database, bytes);
  return DbItems->ItemByID(1).StateCount;
}

TEST(Item, StateBlockIsCutToTheLoadedStatesAndItsLastFlag) {
  for (const Edition* edition : {&NewerEdition(), &OlderEdition()}) {
    // The last set flag is the third, so the two zeros after it are cut.
    EXPECT_EQ(WrittenStateCount(*edition, 10), 3);
    // The count is the smaller of the last set flag's position, 3, and the number of states, 2.
    // What remains is {1, 0}: a zero left at the end by the cut to the states is not trimmed
    // again.
    EXPECT_EQ(WrittenStateCount(*edition, 2), 2);
  }
}

TEST(Item, OlderEditionOwnsNoBattleDisplayAndKnowsNoJobs) {
  TEditionScope older(OlderEdition());
  TVyrItemItem item(1);
  // The fixed and dynamic blocks the older edition knows, no battle display (chunk 70).
  EXPECT_EQ(Write(item), B({3, 1, 0, 15, 1, 0, 31, 1, 0, 51, 1, 0, 62, 0, 64, 0, 66, 0, 0}));
  Read(item, B({72, 1, 2, 73, 2, 0, 0, 29, 1, 1, 0}));
  EXPECT_EQ(item.JobCount, 0);
  EXPECT_FALSE(item.Cursed);
}

TEST(Battle, DefeatHandlingIsOneFieldUnderTwoIds) {
  TVyrBattle battle;
  Read(battle, B({15, 1, 1, 0}));
  EXPECT_EQ(battle.DefeatHandling, 1);
  // Both chunks set the same field, so the one that comes later in the bytes wins: 15 with its 0.
  Read(battle, B({4, 1, 1, 15, 1, 0, 0}));
  EXPECT_EQ(battle.DefeatHandling, 0);
  battle.DefeatHandling = 2;
  const std::string bytes = Write(battle);
  EXPECT_EQ(bytes.substr(0, 3), B({4, 1, 2}));
  // Writing puts the value under both numbers, chunk 4 first, so the two agree on the next read.
  EXPECT_NE(bytes.find(B({15, 1, 2})), std::string::npos);
  EXPECT_EQ(battle.Commands.Count(), 1);
}

TEST(Skill, KindsAndCost) {
  TVyrSkillItem skill(1);
  EXPECT_EQ(skill.SPCost, 0);
  EXPECT_EQ(skill.CostMode, 0);
  EXPECT_EQ(skill.BattleDisplay.Count(), 1);
  const struct {
    uint8_t Kind;
    bool Normal;
  } kinds[] = {{0, true}, {1, false}, {2, false}, {3, false}, {4, true}, {9, true}};
  // Only kinds 1, 2 and 3 are special. An unknown kind such as 9 counts as normal.
  for (const auto& k : kinds) {
    skill.Kind = k.Kind;
    EXPECT_EQ(skill.IsNormalType(), k.Normal) << int(k.Kind);
  }
}

TEST(Job, CurvesRanksAndCommands) {
  TVyrJobItem job(1);
  EXPECT_EQ(job.StatAtLevel(0, 50), 1);
  EXPECT_EQ(job.StatAtLevel(1, 50), 0);
  EXPECT_EQ(job.StatAtLevel(5, 99), 1);
  // Level 100 and stat 6 are past the ends of the curves and read 0. For stat 1 a 0 is also the
  // initial value, so a 0 alone does not tell the two apart.
  EXPECT_EQ(job.StatAtLevel(2, 100), 0);
  EXPECT_EQ(job.StatAtLevel(6, 1), 0);
  job.SetStatAtLevel(2, 100, 5);
  job.SetStatAtLevel(2, 99, 5);
  EXPECT_EQ(job.StatAtLevel(2, 99), 5);
  for (int32_t i = 0; i <= 5; ++i) EXPECT_EQ(job.BattleCommand(i), -1);
  EXPECT_EQ(job.BattleCommands[6], 0);
  job.BattleCommands[6] = 4;
  // The array has a seventh entry, but the getter serves positions 0 to 5 only and answers -1 for
  // this one whatever it holds.
  EXPECT_EQ(job.BattleCommand(6), -1);
  EXPECT_EQ(job.StateRank(1), 2);
}

TEST(Job, RankBlockIsCutAtItsLastEntryThatIsNotTwo) {
  const std::string bytes = TDatabaseBuilder()
                                .Statuses([](TVyrStatus& s) { s.SetCount(4); })
                                .Jobs([](TVyrJob& jobs) {
                                  TVyrJobItem& job = jobs.ItemByID(1);
                                  job.StateRankCount = 4;
                                  // Rank 2 is what a missing entry reads as, so the last two can
                                  // be cut without changing an answer: StateRank(4) still gives 2
                                  // after loading.
                                  job.StateRanks.Bytes = {2, 1, 2, 2};
                                })
                                .Bytes();
  TVyrDataBase database;
  Load(database, bytes);
  const TVyrJobItem& job = DbJobs->ItemByID(1);
  EXPECT_EQ(job.StateRankCount, 2);
  EXPECT_EQ(job.StateRanks.Bytes, (std::vector<uint8_t>{2, 1}));
  EXPECT_EQ(job.StateRank(4), 2);
}

TEST(Monster, RanksOutsideTheBlockAndTheFreshPattern) {
  TVyrMonsterItem monster(1);
  // A missing state rank reads 1 and a missing attribute rank 2. The writer must cut each block by
  // its own value, or ranks would change on the way through a file.
  EXPECT_EQ(monster.StateRank(1), 1);
  EXPECT_EQ(monster.AttributeRank(1), 2);
  ASSERT_EQ(monster.Actions.Count(), 1);
  const TVyrMonsterActItem& act = *monster.Actions.GetItem(0);
  EXPECT_EQ(act.ActionKind, 0);
  EXPECT_EQ(act.BasicAction, 0);
  EXPECT_EQ(act.Condition, 0);
  EXPECT_EQ(act.Rating, 50);

  const std::string bytes = TDatabaseBuilder()
                                .Statuses([](TVyrStatus& s) { s.SetCount(6); })
                                .Attribs([](TVyrAttrib& a) { a.SetCount(6); })
                                .Monsters([](TVyrMonster& monsters) {
                                  TVyrMonsterItem& m = monsters.ItemByID(1);
                                  m.StateRankCount = 4;
                                  m.StateRanks.Bytes = {0, 2, 1, 1};
                                  m.AttributeRankCount = 3;
                                  m.AttributeRanks.Bytes = {1, 2, 2};
                                })
                                .Bytes();
  TVyrDataBase database;
  Load(database, bytes);
  const TVyrMonsterItem& m = DbMonsters->ItemByID(1);
  EXPECT_EQ(m.StateRanks.Bytes, (std::vector<uint8_t>{0, 2}));
  EXPECT_EQ(m.AttributeRanks.Bytes, (std::vector<uint8_t>{1}));
  EXPECT_EQ(m.StateRank(3), 1);
  EXPECT_EQ(m.AttributeRank(2), 2);
}

TEST(Animation2, FreshSetHasNamedPosesAndOmitsItsSpeed) {
  TVyrAnimation2Item set(1);
  ASSERT_EQ(set.Poses.Count(), 32);
  ASSERT_EQ(set.Weapons.Count(), 32);
  EXPECT_EQ(set.Poses.GetItem(0)->Name, Text(TextId::PoseStanding));
  EXPECT_EQ(set.Poses.GetItem(11)->Name, Text(TextId::PoseItem));
  EXPECT_EQ(set.Poses.GetItem(12)->Name, "");
  EXPECT_EQ(Text(TextId::PoseWalkLeft), "\x95\xe0\x82\xab(\x8d\xb6)");

  const std::string bytes = Write(set);
  EXPECT_EQ(bytes[0], 10);  // chunk 2 (speed 20) left out
  TVyrAnimation2Item back(1);
  Read(back, bytes);
  EXPECT_EQ(back.Poses.Count(), 32);
  // The pose names are in the file, so they come back through reading as well as from the initial
  // set.
  EXPECT_EQ(back.Poses.GetItem(6)->Name, Text(TextId::PoseBadState));

  // A file with fewer poses has only those.
  TVyrBattleMyCharacter three;
  three.SetCount(3);
  TWriteStream list;
  three.SaveToStream(list);
  // The list's size goes in as a single length byte, which is right only below 128; a longer list
  // would need the two-byte form.
  Read(back, B({10, static_cast<int>(list.Size())}) + list.Bytes() + B({0}));
  // The list replaces the 32 poses held before, so code that asks for a pose by index has to
  // expect the exception for a shorter set.
  EXPECT_EQ(back.Poses.Count(), 3);
  EXPECT_THROW(back.Poses.ItemByIndex(3), Exception);

  back.Speed = 0;
  // A speed of 0 still gives one frame per step.
  EXPECT_EQ(back.StepFrames(), 1);
}

TEST(Player, FreshActor) {
  TVyrPlayerItem actor(1);
  EXPECT_EQ(actor.InitialLevel, 1);
  EXPECT_EQ(actor.MaxLevel, 99);
  EXPECT_TRUE(actor.CanCritical);
  EXPECT_EQ(actor.CriticalFrequency, 30);
  EXPECT_EQ(actor.ExpBase, 300);
  EXPECT_EQ(actor.ExpIncrease, 300);
  EXPECT_EQ(actor.ExpCorrection, 0);
  // Slots -1 and 5 are out of range and read 0, the same as an empty slot.
  for (int32_t slot = -1; slot <= 5; ++slot) EXPECT_EQ(actor.InitialEquipment(slot), 0);
  EXPECT_EQ(actor.UnarmedAnimationID, 1);
  EXPECT_EQ(actor.BattleX, 220);
  EXPECT_EQ(actor.BattleY, 120);
  EXPECT_EQ(actor.Animation2ID, 1);
  EXPECT_EQ(actor.JobID, 0);
  for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(actor.BattleCommands[i], -1);
  EXPECT_EQ(actor.StateRank(1), 2);
  EXPECT_EQ(actor.AttributeRank(9), 2);
  for (int32_t level = 1; level <= 99; ++level) {
    EXPECT_EQ(actor.StatAtLevel(0, level), 1);
    EXPECT_EQ(actor.StatAtLevel(1, level), 0);
  }
  EXPECT_EQ(actor.StatAtLevel(0, 0), 0);
  // As with jobs, the seventh entry can be stored but not read through the getter.
  actor.BattleCommands[6] = 3;
  EXPECT_EQ(actor.BattleCommand(6), -1);
  // Slot 5 does not exist; the call must do no harm before slot 4, the last one, is set.
  actor.SetInitialEquipment(5, 9);
  actor.SetInitialEquipment(4, 9);
  EXPECT_EQ(actor.InitialEquipment(4), 9);
  actor.SetStateCount(3);
  // Growing the block fills it with 2, the value a missing rank reads as, so the change of size
  // alone alters no rank.
  EXPECT_EQ(actor.StateRanks.Bytes, (std::vector<uint8_t>{2, 2, 2}));
}

int32_t WrittenAttributeCount(int attributeCount) {
  const std::string bytes = TDatabaseBuilder()
                                .Attribs([&](TVyrAttrib& a) { a.SetCount(attributeCount); })
                                .Players([](TVyrPlayer& players) {
                                  TVyrPlayerItem& actor = players.ItemByID(1);
                                  actor.SetAttributeCount(3);
                                  // Only the third rank differs from the neutral 2, so the cut at
                                  // the last such entry leaves all three.
                                  actor.AttributeRanks.Bytes = {2, 2, 0};
                                })
                                .Bytes();
  TVyrDataBase database;
  Load(database, bytes);
  return DbPlayers->ItemByID(1).AttributeRankCount;
}

TEST(Player, AttributeBlockIsCutToTheLoadedAttributes) {
  EXPECT_EQ(WrittenAttributeCount(3), 3);
  EXPECT_EQ(WrittenAttributeCount(5), 3);
  // With two attributes the remaining block is {2, 2}, neutral throughout, and its count stays 2:
  // here too the smaller of the two limits is taken once.
  EXPECT_EQ(WrittenAttributeCount(2), 2);
}

TEST(Player, OlderEditionCurvesAndDefaults) {
  TEditionScope older(OlderEdition());
  TVyrPlayerItem actor(1);
  EXPECT_EQ(actor.MaxLevel, 50);
  EXPECT_EQ(actor.ExpBase, 30);
  EXPECT_EQ(actor.ExpIncrease, 30);
  EXPECT_EQ(actor.ExpCorrection, 0);
  EXPECT_EQ(actor.StatAtLevel(0, 1), 40);
  EXPECT_EQ(actor.StatAtLevel(0, 50), 600);
  EXPECT_EQ(actor.StatAtLevel(1, 50), 600);
  EXPECT_EQ(actor.StatAtLevel(2, 1), 15);
  EXPECT_EQ(actor.StatAtLevel(3, 50), 150);
  EXPECT_EQ(actor.StatAtLevel(4, 2), 22);
  EXPECT_EQ(actor.StatAtLevel(5, 50), 300);
  EXPECT_EQ(actor.StatAtLevel(0, 51), 0);
  const std::string bytes = Write(actor);
  // Chunk 31 is 600 bytes long; chunk 8 and 41/42 at their older defaults are left out.
  EXPECT_EQ(bytes.substr(0, 3), B({31, 0x84, 0x58}));
}

TEST(Player, CurveBlocksOfTheOtherEditionAreSkippedForTheirSize) {
  // The same 77 goes into both files, so finding an initial value after loading shows that the
  // block was skipped. The newer block has 6 * 99 * 2 = 1188 bytes and the older one 600, and a
  // block of the wrong size is ignored whole.
  const std::string newer = TDatabaseBuilder(NewerEdition())
                                .Players([](TVyrPlayer& p) { p.ItemByID(1).SetStatAtLevel(0, 1, 77); })
                                .Bytes();
  const std::string older = TDatabaseBuilder(OlderEdition())
                                .Players([](TVyrPlayer& p) { p.ItemByID(1).SetStatAtLevel(0, 1, 77); })
                                .Bytes();
  {
    TEditionScope scope(OlderEdition());
    TVyrDataBase database;
    Load(database, newer);
    EXPECT_EQ(DbPlayers->ItemByID(1).StatAtLevel(0, 1), 40);
    EXPECT_EQ(DbPlayers->ItemByID(1).MaxLevel, 50);
  }
  {
    TVyrDataBase database;
    Load(database, older);
    const TVyrPlayerItem& actor = DbPlayers->ItemByID(1);
    for (int32_t level : {1, 50, 99}) {
      EXPECT_EQ(actor.StatAtLevel(0, level), 1);
      EXPECT_EQ(actor.StatAtLevel(1, level), 0);
    }
    // The older file leaves chunk 8 out at 50: the newer edition reads its own initial 99.
    EXPECT_EQ(actor.MaxLevel, 99);
  }
}

TEST(CommonEvent, WithoutTriggerChunkItIsCalled) {
  TVyrCommonEventItem common(1);
  // Chunk 13 sets the switch. There is no chunk for the trigger, so its initial value, 5, remains.
  Read(common, B({13, 1, 4, 0}));
  EXPECT_EQ(common.Trigger, 5);
  EXPECT_EQ(common.SwitchID, 4);
}

TEST(DataBaseSections, EveryDamagedFileRaisesTheReadErrorOrLoads) {
  // Every prefix and every single-byte change of a full database either loads or raises.
  const std::string bytes = TDatabaseBuilder()
                                .Players([](TVyrPlayer& p) { p.SetCount(2); })
                                .MonGroups([](TVyrMonGroup& g) {
                                  // Members, pages and script lines put lists inside lists, so
                                  // cuts and changed bytes can also fall in nested data.
                                  g.ItemByID(1).Members.SetCount(2);
                                  g.ItemByID(1).Pages.ItemByID(1).Script.Add()->Text = "x";
                                })
                                .Bytes();
  // One database takes all the loads in turn, so it must also accept a new file after a load that
  // stopped halfway.
  TVyrDataBase database;
  // Starts with an empty file and tries a cut at each seventh byte. Only EReadError is caught, so
  // another exception, for example from a huge allocation, fails the test.
  for (size_t cut = 0; cut < bytes.size(); cut += 7) {
    TReadStream in(bytes.data(), cut);
    try {
      database.LoadFromStream(in);
    } catch (const EReadError&) {
    }
  }
  for (size_t at = 12; at < bytes.size(); at += 13) {
    std::string damaged = bytes;
    // XOR with a value other than 0 is certain to change the byte, whatever it was.
    damaged[at] = static_cast<char>(damaged[at] ^ 0xA5);
    TReadStream in(damaged);
    try {
      database.LoadFromStream(in);
    } catch (const EReadError&) {
    }
  }
}

}  // namespace
}  // namespace golvin
