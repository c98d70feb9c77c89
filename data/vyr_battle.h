#pragma once
// Battle settings: layout and window options, the battle commands, defeat handling, and the
// automatic placement of battlers on the side-view battle screen.
#include <cstdint>

#include "data/catalog_base.h"
#include "data/catalog_reset.h"

namespace golvin {

class TVyrBattleCMDItem : public TCatalogItem {
 public:
  explicit TVyrBattleCMDItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  // 0 attack, 1 skill, 2 skill subset, 3 defend, 4 item, 5 escape.
  int32_t Kind = 0;
};

class TVyrBattleCMD : public TCatalogOf<TVyrBattleCMDItem> {
 public:
  TVyrBattleCMD() : TCatalogOf(TextId::InvalidBattleCommand) {}
};

class TVyrBattle : public TCatalogBaseItem {
 public:
  TVyrBattle() { Clear(); }
  const TChunkTable& ChunkTable() const override;

  static void ResetCommands(TVyrBattleCMD& catalog, int n) { ResetCatalogTo(catalog, n); }

  // Placement: the centre of battler i (0-based) of a group of n under battle condition c
  // (0 normal, 1 initiative, 2 back attack, 3 surround, 4 pincer) and formation f, h half the
  // battler's width, t the terrain ID (0 none; a missing terrain raises its error).
  static int32_t ActorPositionX(int32_t c, int32_t f, int32_t h, int32_t i, int32_t n, int32_t t);
  static int32_t ActorPositionY(int32_t c, int32_t f, int32_t i, int32_t n, int32_t t);
  static int32_t MonsterPositionX(int32_t c, int32_t f, int32_t h, int32_t i, int32_t n, int32_t t);
  static int32_t MonsterPositionY(int32_t c, int32_t f, int32_t i, int32_t n, int32_t t);
  static int32_t MonsterFacing(int32_t c, int32_t i);

  int32_t AutoPlacement = 0;
  int32_t DefeatHandling = 0;  // chunks 4 and 15 both
  int32_t Kept6 = 0;
  int32_t Layout = 0;          // 0, 1 or 2
  bool Kept9 = true;
  TVyrBattleCMD Commands;
  int32_t DefeatCommonEvent = 1;
  int32_t SmallWindows = 0;
  bool TranslucentWindows = false;
  bool DefeatMoves = false;
  int32_t DefeatMapID = 1;
  int32_t DefeatX = 0;
  int32_t DefeatY = 0;
  int32_t DefeatFacing = 0;

 protected:
  void AfterClear() override { ResetCommands(Commands, 1); }
};

extern TVyrBattle* DbBattle;

}  // namespace golvin
