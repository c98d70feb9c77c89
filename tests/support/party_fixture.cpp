#include "tests/support/party_fixture.h"

namespace golvin::test {

TPartyFixture::TPartyFixture(const Edition& edition)
    : edition_(edition), oldPlayers_(GamePlayers), oldParty_(GamePartyInfo), oldPool_(MessagePool) {
  database_ = std::make_unique<TVyrDataBase>();
  MessagePool = &pool_;
}

TPartyFixture::~TPartyFixture() {
  GamePartyInfo = oldParty_;
  GamePlayers = oldPlayers_;
  MessagePool = oldPool_;
  party_.reset();
  players_.reset();
}

TVyrPlayerItem& TPartyFixture::DbActor(int32_t id) { return DbPlayers->FindOrCreate(id); }
TVyrItemItem& TPartyFixture::DbItem(int32_t id) { return DbItems->FindOrCreate(id); }
TVyrStatusItem& TPartyFixture::DbState(int32_t id) { return DbStatuses->FindOrCreate(id); }
TVyrSkillItem& TPartyFixture::DbSkill(int32_t id) { return DbSkills->FindOrCreate(id); }
TVyrAttribItem& TPartyFixture::DbAttribute(int32_t id) { return DbAttribs->FindOrCreate(id); }
TVyrJobItem& TPartyFixture::DbClass(int32_t id) { return DbJobs->FindOrCreate(id); }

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
  if (count < id) {
    block.Resize(static_cast<size_t>(id));
    count = id;
  }
  block.SetU8(static_cast<size_t>(id) - 1, 1);
}

void TPartyFixture::NewGame() {
  GamePartyInfo = nullptr;
  party_.reset();
  players_ = std::make_unique<TVyrgPlayer>();
  GamePlayers = players_.get();
  party_ = std::make_unique<TVyrgPartyInfo>();
  GamePartyInfo = party_.get();
}

}  // namespace golvin::test
