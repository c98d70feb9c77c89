#pragma once
// Battler animation sets: how an actor is drawn in the side-view battle, 32 poses and 32 weapon
// animations addressed by position.
#include <cstdint>
#include <string>

#include "data/catalog_base.h"

namespace golvin {

class TVyrBattleMyCharacterItem : public TCatalogItem {
 public:
  static constexpr bool kFreshByCopy = true;
  explicit TVyrBattleMyCharacterItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  std::string SheetName;  // "BattleCharSet"
  int32_t Row = 0;        // three 48 x 48 cells at y = row x 48
  int32_t ShowAsAnimation = 0;
  int32_t AnimationID = 1;
};

class TVyrBattleMyCharacter : public TCatalogOf<TVyrBattleMyCharacterItem> {
 public:
  TVyrBattleMyCharacter() : TCatalogOf(TextId::InvalidBattleMyChar) {}
};

class TVyrCBAWeaponItem : public TCatalogItem {
 public:
  static constexpr bool kFreshByCopy = true;
  explicit TVyrCBAWeaponItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  std::string SheetName;  // "BattleWeapon"
  int32_t Row = 0;        // three 64 x 64 cells at y = row x 64
};

class TVyrCBAWeapon : public TCatalogOf<TVyrCBAWeaponItem> {
 public:
  TVyrCBAWeapon() : TCatalogOf(TextId::InvalidCBAWeapon) {}
};

class TVyrAnimation2Item : public TCatalogItem {
 public:
  static constexpr int kPoses = 32;
  static constexpr int kWeapons = 32;

  explicit TVyrAnimation2Item(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  // Frames per cell step of the attack poses; a stored 0 (or less) steps every frame, so that
  // nothing divides by it.
  int32_t StepFrames() const { return Speed > 0 ? Speed : 1; }

  TVyrBattleMyCharacter Poses;
  TVyrCBAWeapon Weapons;
  int32_t Speed = 20;

 protected:
  void AfterClear() override;
};

class TVyrAnimation2 : public TCatalogOf<TVyrAnimation2Item> {
 public:
  TVyrAnimation2() : TCatalogOf(TextId::InvalidAnimation) {}
};

extern TVyrAnimation2* DbAnimations2;

}  // namespace golvin
