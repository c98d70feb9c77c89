#pragma once
// The live system state of a running game (save section 101): the scene request that drives the
// main loop, the frame counter, switches and variables, message options and the message face, the
// music, sound and transition overrides over the database's defaults, the four permissions and
// the save counters. It owns the system graphic and the face sheet, and every piece of game music
// and every sound effect is started through it, so that the music now playing stays known.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "data/catalog_base.h"
#include "data/vyr_music.h"
#include "media/nimbra_sheet.h"
#include "media/vyr_system_graphic.h"

namespace golvin {

class TVyrSystem;

// Switch and variable ids above these are never stored and read 0. The interpreter's range
// commands stop at the same limits, so that an id taken from a variable cannot make every save
// carry megabytes of switches. Each is the larger of kMinIdLimit and the database's name count.
inline constexpr int32_t kMinIdLimit = 100000;
int32_t MaxSwitchId();
int32_t MaxVariableId();

// Scene numbers of SceneRequest.
enum : uint8_t {
  kSceneField = 0,
  kSceneMenu = 1,
  kSceneBattle = 2,
  kSceneShop = 3,
  kSceneName = 4,
  kSceneSaveFile = 5,
  kSceneTitle = 6,
  kSceneGameOver = 7,
  kSceneDebug = 8,
};

// A transition override of this value means: the database's transition.
inline constexpr uint8_t kTransitionFromDataBase = 255;

class TVyrgSystem : public TCatalogBaseItem {
 public:
  // Creates the system graphic (for the active edition, drawing onto GameDraw's board) and the
  // face sheet, then Clear.
  TVyrgSystem();
  ~TVyrgSystem() override;
  TVyrgSystem(const TVyrgSystem&) = delete;
  TVyrgSystem& operator=(const TVyrgSystem&) = delete;

  const TChunkTable& ChunkTable() const override;
  // The defaults; the switches and variables emptied; then the system graphic rebuilt, the four
  // menu sounds reserved (those this state reserved before are released first) and the face
  // sheet emptied.
  void Clear() override;
  // The chunk list, then the system graphic rebuilt and the face sheet reloaded. The reserved
  // menu sounds stay as the last Clear or setter left them. Counts are bounded by their blocks
  // and by MaxSwitchId / MaxVariableId.
  void LoadFromStream(TReadStream& stream) override;

  // Switches: id n at index n - 1; 0 for an id below 1 or beyond the count. A write beyond the
  // count grows the array (new entries 0) up to MaxSwitchId; ids outside 1..MaxSwitchId are not
  // stored.
  uint8_t GetSwitch(int32_t id) const;
  void SetSwitch(int32_t id, uint8_t value);
  // Resizes to n entries (0 to MaxSwitchId), new ones 0.
  void SetSwitchCount(int32_t n);
  // Variables, by the same rules. No value range is applied here.
  int32_t GetVariable(int32_t id) const;
  void SetVariable(int32_t id, int32_t value);
  void SetVariableCount(int32_t n);

  static std::string GetMusicPath(const std::string& name);
  static std::string GetSoundPath(const std::string& name);
  // Restarts the music unless the same piece plays (not forced, not stopped); sets volume, tempo
  // and balance in every case; resets the drawing object's frame clock.
  void PlayMusic(const TVyrMusic& music, bool force);
  void FadeOutMusic(int32_t ms);
  void StopMusic();
  // Nothing for "(OFF)"; an empty name is passed on.
  void PlaySound(const TVyrSound& sound);

  // The override when its file name is not empty, else the database's.
  const TVyrMusic& GetTitleMusic() const;
  const TVyrMusic& GetBattleMusic() const;
  const TVyrMusic& GetVictoryMusic() const;
  const TVyrMusic& GetInnMusic() const;
  const TVyrMusic& GetBoatMusic() const;
  const TVyrMusic& GetShipMusic() const;
  const TVyrMusic& GetAirshipMusic() const;
  const TVyrMusic& GetGameOverMusic() const;
  const TVyrSound& GetCursorSound() const;
  const TVyrSound& GetDecisionSound() const;
  const TVyrSound& GetCancelSound() const;
  const TVyrSound& GetBuzzerSound() const;
  const TVyrSound& GetBattleStartSound() const;
  const TVyrSound& GetEscapeSound() const;
  const TVyrSound& GetEnemyAttackSound() const;
  const TVyrSound& GetEnemyDamageSound() const;
  const TVyrSound& GetActorDamageSound() const;
  const TVyrSound& GetEvasionSound() const;
  const TVyrSound& GetEnemyDeathSound() const;
  const TVyrSound& GetItemUseSound() const;
  // The override byte unless it is 255, else the database's.
  uint8_t GetTeleportEraseTransition() const;
  uint8_t GetTeleportShowTransition() const;
  uint8_t GetBattleStartEraseTransition() const;
  uint8_t GetBattleStartShowTransition() const;
  uint8_t GetBattleEndEraseTransition() const;
  uint8_t GetBattleEndShowTransition() const;
  const std::string& GetSystemGraphicName() const;
  int32_t GetWallpaperMode() const;
  int32_t GetFontKind() const;
  const std::string& GetSystem2GraphicName() const;

  // A value equal to the database's in the name and every number clears the override (an empty
  // name); any other becomes the override. There is no setter of the title music.
  void SetBattleMusic(const TVyrMusic& music);
  void SetVictoryMusic(const TVyrMusic& music);
  void SetInnMusic(const TVyrMusic& music);
  void SetBoatMusic(const TVyrMusic& music);
  void SetShipMusic(const TVyrMusic& music);
  void SetAirshipMusic(const TVyrMusic& music);
  void SetGameOverMusic(const TVyrMusic& music);
  // The first four also move the facade's reservation to the new sound.
  void SetCursorSound(const TVyrSound& sound);
  void SetDecisionSound(const TVyrSound& sound);
  void SetCancelSound(const TVyrSound& sound);
  void SetBuzzerSound(const TVyrSound& sound);
  void SetBattleStartSound(const TVyrSound& sound);
  void SetEscapeSound(const TVyrSound& sound);
  void SetEnemyAttackSound(const TVyrSound& sound);
  void SetEnemyDamageSound(const TVyrSound& sound);
  void SetActorDamageSound(const TVyrSound& sound);
  void SetEvasionSound(const TVyrSound& sound);
  void SetEnemyDeathSound(const TVyrSound& sound);
  void SetItemUseSound(const TVyrSound& sound);
  // 255 when the value equals the database's, else the value.
  void SetTeleportEraseTransition(uint8_t value);
  void SetTeleportShowTransition(uint8_t value);
  void SetBattleStartEraseTransition(uint8_t value);
  void SetBattleStartShowTransition(uint8_t value);
  void SetBattleEndEraseTransition(uint8_t value);
  void SetBattleEndShowTransition(uint8_t value);
  // Stores the three values unless they all equal the database's (then the override is cleared);
  // then rebuilds the system graphic.
  void SetSystemGraphic(const std::string& name, int32_t wallpaperMode, int32_t fontKind);

  // Reserves the sound files of the cursor, decision, cancel and buzzer getters, in this order.
  void ReserveSystemSounds();
  // FaceName is set and MessageFaceOn: the message window leaves room for the face.
  bool IsFaceShown() const;
  // FaceSheet from FaceName, FaceIndex and FaceFlipped; load errors are raised.
  void LoadFaceSheet();

  // Fields in save order.
  uint8_t SceneRequest = kSceneField;
  int32_t FrameCount = 0;
  std::string SystemGraphicName;
  int32_t WallpaperMode = 0;
  int32_t FontKind = 0;
  std::unique_ptr<TVyrSystemGraphic> SystemGraphic;
  int32_t SwitchCount = 0;
  TDynBlock Switches;    // one byte a switch
  int32_t VariableCount = 0;
  TDynBlock Variables;   // four bytes a variable, little-endian
  int32_t MessageTransparent = 0;
  int32_t MessagePosition = 2;
  bool MessageAvoidsHero = true;
  bool MessageKeepsEventsMoving = false;
  std::string FaceName;
  int32_t FaceIndex = 0;
  int32_t FaceOnRight = 0;
  bool FaceFlipped = false;
  TNimbraSheet FaceSheet;  // 48 x 48, transparent
  bool MessageFaceOn = false;
  bool MusicStopped = false;
  TVyrMusic CurrentMusic;
  TVyrMusic MusicBeforeVehicle;
  TVyrMusic MusicBeforeBattle;
  TVyrMusic MemorizedMusic;
  // Overrides: an empty name means the database's.
  TVyrMusic TitleMusic, BattleMusic, VictoryMusic, InnMusic, BoatMusic, ShipMusic, AirshipMusic,
      GameOverMusic;
  TVyrSound CursorSound, DecisionSound, CancelSound, BuzzerSound, BattleStartSound, EscapeSound,
      EnemyAttackSound, EnemyDamageSound, ActorDamageSound, EvasionSound, EnemyDeathSound,
      ItemUseSound;
  uint8_t TeleportErase = kTransitionFromDataBase, TeleportShow = kTransitionFromDataBase,
          BattleStartErase = kTransitionFromDataBase, BattleStartShow = kTransitionFromDataBase,
          BattleEndErase = kTransitionFromDataBase, BattleEndShow = kTransitionFromDataBase;
  bool TeleportAllowed = true;
  bool EscapeAllowed = true;
  bool SaveAllowed = true;
  bool MenuAllowed = true;
  std::string BattleBackground;
  int32_t SaveCount = 0;
  int32_t LastSaveSlot = 1;
  bool BattleWaitMode = false;  // not in the older edition
  int32_t BattleTerrain = 0;    // not saved

 protected:
  void AfterClear() override;

 private:
  // The database's system record (an empty one while no database is loaded).
  static const TVyrSystem& Db();
  void RebuildSystemGraphic();
  void BoundCounts();
  // The menu sound of slot 0 cursor, 1 decision, 2 cancel, 3 buzzer.
  const TVyrSound& MenuSound(int slot) const;
  void ReserveMenuSound(int slot);
  void ReleaseMenuSound(int slot);
  void SetMenuSound(int slot, TVyrSound& override, const TVyrSound& data, const TVyrSound& sound);

  // The sound files this state has reserved, by menu-sound slot; empty when none.
  std::array<std::string, 4> reserved_;
};

extern TVyrgSystem* GameSystem;

}  // namespace golvin
