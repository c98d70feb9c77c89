#pragma once
// The system record: vehicle, title, game-over and window graphics, the initial party, the menu's
// commands, standard music and sounds, screen transitions and the battle-test setup.
#include "data/catalog_base.h"
#include "data/vyr_music.h"
#include "data/vyr_test_player.h"

namespace golvin {

class TVyrSystem : public TCatalogBaseItem {
 public:
  TVyrSystem() { Clear(); }
  const TChunkTable& ChunkTable() const override;
  // Raises the save counter, then writes the chunk list.
  void SaveToStream(TWriteStream& stream) override;

  // Actor ID of initial party member index, 0 outside the count and the block.
  int32_t PartyMember(int index) const;
  // Menu command code at index, 0 outside the count and the block.
  int32_t MenuCommand(int index) const;

  int32_t Kept10 = 0;
  std::string BoatName, ShipName, AirshipName;  // "CharSet" sheets
  int32_t BoatIndex = 0, ShipIndex = 0, AirshipIndex = 0;
  std::string TitleName;      // "Title"
  std::string GameOverName;   // "GameOver"
  std::string SystemName;     // "System"
  std::string System2Name;    // "System2"
  int32_t PartyCount = 0;
  TDynBlock Party;            // 16-bit actor IDs
  int32_t MenuCount = 0;
  TDynBlock MenuCommands;     // 16-bit command codes
  TVyrMusic TitleMusic, BattleMusic, VictoryMusic, InnMusic, BoatMusic, ShipMusic, AirshipMusic,
      GameOverMusic;
  TVyrSound CursorSound, DecisionSound, CancelSound, BuzzerSound, BattleStartSound, EscapeSound,
      EnemyAttackSound, EnemyDamagedSound, ActorDamagedSound, EvasionSound, EnemyDeathSound,
      ItemUseSound;
  // Screen transitions.
  uint8_t TeleportErase = 0, TeleportShow = 0, BattleStartErase = 0, BattleStartShow = 0,
          BattleEndErase = 0, BattleEndShow = 0;
  int32_t WallpaperMode = 0;
  int32_t FontKind = 0;
  int32_t Kept81 = 0;
  uint8_t Kept82 = 0;
  std::string TestBackdrop;
  TVyrTestPlayer TestPlayers;
  int32_t SaveCount = 0;
  int32_t Kept94 = 0, Kept95 = 0, Kept96 = 0;
  int32_t EquipByJob = 0;     // non-zero: items allowed per job instead of per actor
  int32_t Kept98 = 0;
  int32_t ShowFrame = 0;      // 1: the frame picture is drawn over the field
  std::string FrameName;      // "Frame"
  bool AnimationFollowsFacing = false;
};

extern TVyrSystem* DbSystem;

}  // namespace golvin
