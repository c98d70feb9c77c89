/*
 * Edits the installed database through its global catalogs and leaves it to NewGame to build
 * actors and party from the result. The item and state builders go through the Db accessors, which
 * grow a section when needed, and return the record so that a test can set further fields.
 */
#include "tests/support/party_fixture.h"

namespace golvin::test {

// Members are built in declaration order, so installedPool_ saves what MessagePool holds once
// game_ is up. Destruction runs backwards: the old pool pointer is back before pool_ itself goes.
TPartyFixture::TPartyFixture(const Edition& edition, const std::filesystem::path& gameFolder)
    : game_({}, TGameStateFixture::Options{&edition, gameFolder}), installedPool_(MessagePool, &pool_) {}

namespace {

// Database sections hold ids 1 to n without gaps, as the editor writes them.
template <class Catalog>
auto& GrowTo(Catalog& catalog, int32_t id) {
  // Asks for the lower ids first: id 4 on an empty section goes through 1, 2 and 3 before 4.
  for (int32_t i = 1; i < id; ++i) catalog.FindOrCreate(i);
  return catalog.FindOrCreate(id);
}

}  // namespace

TVyrPlayerItem& TPartyFixture::DbActor(int32_t id) { return GrowTo(*DbPlayers, id); }
TVyrItemItem& TPartyFixture::DbItem(int32_t id) { return GrowTo(*DbItems, id); }
TVyrStatusItem& TPartyFixture::DbState(int32_t id) { return GrowTo(*DbStatuses, id); }
TVyrSkillItem& TPartyFixture::DbSkill(int32_t id) { return GrowTo(*DbSkills, id); }
TVyrAttribItem& TPartyFixture::DbAttribute(int32_t id) { return GrowTo(*DbAttribs, id); }
TVyrJobItem& TPartyFixture::DbClass(int32_t id) { return GrowTo(*DbJobs, id); }

TVyrItemItem& TPartyFixture::Weapon(int32_t id, int32_t attack) {
  TVyrItemItem& item = DbItem(id);
  item.Kind = 1;
  item.Attack = attack;
  return item;
}

TVyrItemItem& TPartyFixture::Armor(int32_t id, uint8_t kind, int32_t defense) {
  TVyrItemItem& item = DbItem(id);
  item.Kind = kind;
  item.Defense = defense;
  return item;
}

TVyrItemItem& TPartyFixture::Medicine(int32_t id, int32_t uses) {
  TVyrItemItem& item = DbItem(id);
  item.Kind = 6;
  item.Uses = uses;
  return item;
}

TVyrStatusItem& TPartyFixture::State(int32_t id, int32_t priority) {
  TVyrStatusItem& state = DbState(id);
  state.Priority = priority;
  return state;
}

void TPartyFixture::FlatCurve(TVyrPlayerItem& actor, int32_t stat, int32_t value) {
  for (int32_t level = 1; level <= TVyrPlayerItem::CurveLevels(); ++level) actor.SetStatAtLevel(stat, level, value);
}

void TPartyFixture::FlatCurve(TVyrJobItem& job, int32_t stat, int32_t value) {
  for (int32_t level = 1; level <= TVyrJobItem::kLevels; ++level) job.SetStatAtLevel(stat, level, value);
}

void TPartyFixture::Flag(TDynBlock& block, int32_t& count, int32_t id) {
  // Ids count from 1 and bytes from 0: id 5 with a count of 3 resizes the block to 5 and sets byte
  // 4. The id must be at least 1, as id - 1 is an unsigned index.
  if (count < id) {
    block.Resize(static_cast<size_t>(id));
    count = id;
  }
  block.SetU8(static_cast<size_t>(id) - 1, 1);
}

}  // namespace golvin::test
