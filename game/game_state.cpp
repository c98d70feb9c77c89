#include "game/game_state.h"

// One slot per game-state object, in the order of the save file's sections; each object's
// include, creation, reset and release goes into its own slot.
// 1 GameSaveHeader
#include "game/vyrg_save_header.h"

// 2 GameSystem
#include "game/vyrg_system.h"

// 3 GameScreen
#include "game/screen_links.h"
#include "game/vyrg_screen.h"

// 4 GamePictures
#include "game/vyrg_picture.h"

// 5 GameParty
#include "game/vyrg_party.h"

// 6 GameBoat
#include "game/vyrg_ship.h"

// 7 GameShip
#include "game/vyrg_ship.h"

// 8 GameAirship
#include "game/vyrg_ship.h"

// 9 GamePlayers
#include "game/vyrg_player.h"

// 10 GamePartyInfo
#include "game/vyrg_party_info.h"

// 11 GameTeleports
#include "game/vyrg_teleport.h"

// 12 GameMap
#include "game/vyrg_map.h"
#include "game/vyrg_map_classes.h"

// 13 GamePanorama
#include "game/vyrg_panorama.h"

// 14 GameScripter
#include "game/vyrg_base_scripter.h"

// 15 GameCommonEvents
#include "game/vyrg_common_event.h"

// 16 GameMonsters


// 17 GameBattleScripter
#include "game/vyrg_base_scripter.h"

namespace golvin {

void CreateGameState() {
  // 1 GameSaveHeader
  if (!GameSaveHeader) GameSaveHeader = new TVyrgSaveHeader();

  // 2 GameSystem
  if (!GameSystem) GameSystem = new TVyrgSystem();

  // 3 GameScreen
  if (!GameScreen) GameScreen = new TVyrgScreen();

  // 4 GamePictures
  if (!GamePictures) GamePictures = new TVyrgPicture();

  // 5 GameParty
  if (!GameParty) GameParty = MapClasses().Party().release();

  // 6 GameBoat
  if (!GameBoat) GameBoat = new TVyrgShip(TVyrgShip::kBoat);

  // 7 GameShip
  if (!GameShip) GameShip = new TVyrgShip(TVyrgShip::kShip);

  // 8 GameAirship
  if (!GameAirship) GameAirship = new TVyrgShip(TVyrgShip::kAirship);

  // 9 GamePlayers
  if (!GamePlayers) GamePlayers = new TVyrgPlayer();

  // 10 GamePartyInfo
  if (!GamePartyInfo) GamePartyInfo = new TVyrgPartyInfo();

  // 11 GameTeleports
  if (!GameTeleports) GameTeleports = new TVyrgTeleport();

  // 12 GameMap
  if (!GameMap) GameMap = MapClasses().Map().release();

  // 13 GamePanorama
  if (!GamePanorama) GamePanorama = MapClasses().Panorama().release();

  // 14 GameScripter
  if (!GameScripter) GameScripter = new TVyrgScripter();

  // 15 GameCommonEvents
  if (!GameCommonEvents) GameCommonEvents = new TVyrgCommonEvent();

  // 16 GameMonsters


  // 17 GameBattleScripter
  if (!GameBattleScripter) GameBattleScripter = new TVyrgBattleScripter();
}

void ResetGameState() {
  // 1 GameSaveHeader
  if (GameSaveHeader) GameSaveHeader->Clear();

  // 2 GameSystem
  if (GameSystem) GameSystem->Clear();

  // 3 GameScreen
  if (GameScreen) GameScreen->Clear();
  HookOverlaysToMap();

  // 4 GamePictures
  if (GamePictures) GamePictures->Reset();

  // 5 GameParty
  if (GameParty) GameParty->Clear();

  // 6 GameBoat
  if (GameBoat) GameBoat->Clear();

  // 7 GameShip
  if (GameShip) GameShip->Clear();

  // 8 GameAirship
  if (GameAirship) GameAirship->Clear();

  // 9 GamePlayers
  if (GamePlayers) GamePlayers->ResetAll();

  // 10 GamePartyInfo
  if (GamePartyInfo) GamePartyInfo->Clear();

  // 11 GameTeleports
  if (GameTeleports) GameTeleports->Reset();

  // 12 GameMap
  if (GameMap) GameMap->Clear();

  // 13 GamePanorama
  if (GamePanorama) GamePanorama->Clear();

  // 14 GameScripter
  if (GameScripter) GameScripter->Clear();

  // 15 GameCommonEvents
  if (GameCommonEvents) GameCommonEvents->Reset();

  // 16 GameMonsters


  // 17 GameBattleScripter
  if (GameBattleScripter) GameBattleScripter->Clear();
}

void FreeGameState() {
  // 1 GameSaveHeader
  delete GameSaveHeader;
  GameSaveHeader = nullptr;

  // 2 GameSystem
  delete GameSystem;
  GameSystem = nullptr;

  // 3 GameScreen
  delete GameScreen;
  GameScreen = nullptr;

  // 4 GamePictures
  delete GamePictures;
  GamePictures = nullptr;

  // 5 GameParty
  delete GameParty;
  GameParty = nullptr;

  // 6 GameBoat
  delete GameBoat;
  GameBoat = nullptr;

  // 7 GameShip
  delete GameShip;
  GameShip = nullptr;

  // 8 GameAirship
  delete GameAirship;
  GameAirship = nullptr;

  // 9 GamePlayers
  delete GamePlayers;
  GamePlayers = nullptr;

  // 10 GamePartyInfo
  delete GamePartyInfo;
  GamePartyInfo = nullptr;

  // 11 GameTeleports
  delete GameTeleports;
  GameTeleports = nullptr;

  // 12 GameMap
  delete GameMap;
  GameMap = nullptr;

  // 13 GamePanorama
  delete GamePanorama;
  GamePanorama = nullptr;

  // 14 GameScripter
  delete GameScripter;
  GameScripter = nullptr;

  // 15 GameCommonEvents
  delete GameCommonEvents;
  GameCommonEvents = nullptr;

  // 16 GameMonsters


  // 17 GameBattleScripter
  delete GameBattleScripter;
  GameBattleScripter = nullptr;
}

}  // namespace golvin
