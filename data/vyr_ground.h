#pragma once
// Terrains: what a tile kind does to walkers, vehicles, encounters and battles.
#include <cstdint>
#include <string>

#include "data/catalog_base.h"
#include "data/vyr_music.h"

namespace golvin {

class TVyrGroundItem : public TCatalogItem {
 public:
  explicit TVyrGroundItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  int32_t Damage = 0;            // HP lost per hero step (negative: recovered)
  int32_t EncounterRate = 100;   // percent
  std::string BackdropName;      // "Backdrop"
  bool BoatPass = false;
  bool ShipPass = false;
  bool AirshipPass = true;
  bool AirshipLand = true;
  uint8_t Depth = 0;
  TVyrSound FootstepSound;
  bool FootstepOnDamageOnly = false;
  int32_t BackdropKind = 0;      // 1: the two scrolling layers
  std::string Layer1Name;        // "Frame"
  bool Layer1ScrollH = false;
  bool Layer1ScrollV = false;
  int32_t Layer1SpeedH = 0;
  int32_t Layer1SpeedV = 0;
  bool Layer2Shown = false;
  std::string Layer2Name;
  bool Layer2ScrollH = false;
  bool Layer2ScrollV = false;
  int32_t Layer2SpeedH = 0;
  int32_t Layer2SpeedV = 0;
  int32_t SpecialConditions = 0; // bit 0 initiative, 1 back attack, 2 surround, 3 pincer
  int32_t InitiativeChance = 15;
  int32_t BackAttackChance = 10;
  int32_t SurroundChance = 10;
  int32_t PincerChance = 5;
  int32_t Kept45 = 0;
  int32_t GridTop = 120;         // automatic battle positions, pixels
  int32_t GridDepth = 392;       // thousandths
  int32_t GridWidth = 16000;     // thousandths of a pixel
};

class TVyrGround : public TCatalogOf<TVyrGroundItem> {
 public:
  TVyrGround() : TCatalogOf(TextId::InvalidGround) {}
};

extern TVyrGround* DbGrounds;

}  // namespace golvin
