#pragma once
// States: the conditions a battler can hold. State ID 1 is the state of a battler at 0 HP and has
// other initial values.
#include <cstdint>
#include <string>

#include "data/catalog_base.h"

namespace golvin {

class TVyrStatusItem : public TCatalogItem {
 public:
  explicit TVyrStatusItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;
  // The chunk list; state 1 then drops the messages of chunks 53 and 54.
  void LoadFromStream(TReadStream& stream) override;

  uint8_t Persistence = 0;   // 0 lost at the end of a battle, 1 kept
  int32_t Color = 6;
  int32_t Priority = 50;
  uint8_t Restriction = 0;   // 0 none, 1 cannot act, 2 attacks enemies, 3 attacks allies
  int32_t ChanceA = 100, ChanceB = 80, ChanceC = 60, ChanceD = 30, ChanceE = 0;
  int32_t HoldTurns = 0;
  int32_t AutoReleaseChance = 0;
  int32_t DamageReleaseChance = 0;
  int32_t ParamEffect = 0;   // 0 halves, 1 doubles
  bool AffectsAttack = false, AffectsDefense = false, AffectsSpirit = false,
       AffectsAgility = false;
  int32_t HitRate = 100;
  bool EvadesPhysical = false;
  bool ReflectsMagic = false;
  bool EquipmentLocked = false;
  int32_t Pose = 6;          // position in the battler animation set's pose list
  bool LimitsByAttack = false;
  int32_t AttackLimit = 0;
  bool LimitsBySpirit = false;
  int32_t SpiritLimit = 0;
  int32_t HPChangeGain = 0;  // 0 loss, 1 gain
  int32_t SPChangeGain = 0;
  std::string ActorMessage, EnemyMessage, AlreadyMessage, TurnMessage, ReleaseMessage;
  int32_t HPTurnPercent = 0, HPTurnAmount = 0, HPMapSteps = 0, HPMapAmount = 0;
  int32_t SPTurnPercent = 0, SPTurnAmount = 0, SPMapSteps = 0, SPMapAmount = 0;

 protected:
  void AfterClear() override;
};

class TVyrStatus : public TCatalogOf<TVyrStatusItem> {
 public:
  TVyrStatus() : TCatalogOf(TextId::InvalidStatus) {}
};

extern TVyrStatus* DbStatuses;

}  // namespace golvin
