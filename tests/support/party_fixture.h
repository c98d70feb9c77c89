#pragma once
// The game state of TGameStateFixture with builders for the records the party and battler rules
// read: the test edits the installed database's actors, items, states, skills, attributes and
// classes in memory, then starts a new game from them (GamePlayers, GamePartyInfo), with a
// message pool of its own:
//
//   TPartyFixture f;
//   f.DbActor(1).InitialLevel = 5;
//   f.Weapon(2, 30);                    // item 2: a weapon of attack 30
//   f.NewGame();                        // the game's reset: actors and party from the database
//   f.Actor(1).GainExp(100, true);
//   f.SetScene(kSceneBattle);           // rules that differ in battle
//
// Everything is put back when the fixture goes.
#include <memory>
#include <string>

#include "data/edition.h"
#include "data/vyr_attrib.h"
#include "data/vyr_battle.h"
#include "data/vyr_data_base.h"
#include "data/vyr_item.h"
#include "data/vyr_job.h"
#include "data/vyr_player.h"
#include "data/vyr_skill.h"
#include "data/vyr_status.h"
#include "data/vyr_system.h"
#include "data/vyr_vocabulary.h"
#include "game/vyr_message_pool.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_player.h"
#include "game/vyrg_system.h"
#include "tests/support/game_state_fixture.h"
#include "tests/support/scoped_global.h"

namespace golvin::test {

class TPartyFixture {
 public:
  // Assets (faces) come from gameFolder when one is given.
  explicit TPartyFixture(const Edition& edition = NewerEdition(), const std::filesystem::path& gameFolder = {});
  TPartyFixture(const TPartyFixture&) = delete;
  TPartyFixture& operator=(const TPartyFixture&) = delete;

  // Database records; a section grows to the id with cleared records.
  TVyrPlayerItem& DbActor(int32_t id);
  TVyrItemItem& DbItem(int32_t id);
  TVyrStatusItem& DbState(int32_t id);
  TVyrSkillItem& DbSkill(int32_t id);
  TVyrAttribItem& DbAttribute(int32_t id);
  TVyrJobItem& DbClass(int32_t id);

  // Item builders: a weapon (kind 1), armour of kind 2 to 5, a medicine (kind 6).
  TVyrItemItem& Weapon(int32_t id, int32_t attack = 0);
  TVyrItemItem& Armor(int32_t id, uint8_t kind, int32_t defense = 0);
  TVyrItemItem& Medicine(int32_t id, int32_t uses = 1);
  // A state of the priority that changes a parameter flag (effect 0 halves, 1 doubles).
  TVyrStatusItem& State(int32_t id, int32_t priority = 50);
  // Every level of a curve of the actor (or class) takes the value.
  static void FlatCurve(TVyrPlayerItem& actor, int32_t stat, int32_t value);
  static void FlatCurve(TVyrJobItem& job, int32_t stat, int32_t value);
  // Gives an item's (or skill's) flag block a 1 at the id, growing the block.
  static void Flag(TDynBlock& block, int32_t& count, int32_t id);

  // A new game from the database as it stands: the game's reset (actors, then the party).
  void NewGame() { game_.Reset(); }
  void SetScene(uint8_t scene) { GameSystem->SceneRequest = scene; }
  TVyrgPlayerItem& Actor(int32_t id) { return GamePlayers->ItemByID(id); }
  TVyrgPartyInfo& Party() { return *GamePartyInfo; }
  TVyrMessagePool& Pool() { return *MessagePool; }

 private:
  TGameStateFixture game_;
  TVyrMessagePool pool_;
  ScopedGlobal<TVyrMessagePool*> installedPool_;
};

// An enemy of fixed values for the rules that need a second battler.
class TTestEnemy : public TVyrgUnitItem {
 public:
  explicit TTestEnemy(int32_t id = 1) : TVyrgUnitItem(id) {}
  std::string GetName() const override { return "Slime"; }
  int32_t GetMaxHP() const override { return MaxHP; }
  int32_t GetMaxSP() const override { return MaxSP; }
  int32_t GetBaseAttack() const override { return Attack; }
  int32_t GetBaseDefense() const override { return Defense; }
  int32_t GetBaseSpirit() const override { return Spirit; }
  int32_t GetBaseAgility() const override { return Agility; }
  int32_t GetAgilityWithWeapon() const override { return Agility; }
  int32_t GetAttributeRank(int32_t) const override { return AttributeRank; }
  int32_t GetStateRank(int32_t) const override { return 2; }
  double GetCriticalRate() const override { return 0; }
  int32_t GetHitRate() const override { return 90; }
  bool IsSameSide(const TVyrgUnitItem& other) const override { return other.IsMonster(); }
  bool IsPlayer() const override { return false; }
  bool IsMonster() const override { return true; }
  void ChooseAction() override { ++Choices; }

  int32_t MaxHP = 100, MaxSP = 50, Attack = 10, Defense = 10, Spirit = 10, Agility = 10;
  int32_t AttributeRank = 2;
  int Choices = 0;
};

}  // namespace golvin::test
