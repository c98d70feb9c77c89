#include "game/game_state.h"

// One slot per game-state object, in the order of the save file's sections; each object's
// include, creation, reset and release goes into its own slot.
// 1 GameSaveHeader


// 2 GameSystem
#include "game/vyrg_system.h"

// 3 GameScreen
#include "game/vyrg_screen.h"

// 4 GamePictures
#include "game/vyrg_picture.h"

// 5 GameParty


// 6 GameBoat


// 7 GameShip


// 8 GameAirship


// 9 GamePlayers
#include "game/vyrg_player.h"

// 10 GamePartyInfo
#include "game/vyrg_party_info.h"

// 11 GameTeleports
#include "game/vyrg_teleport.h"

// 12 GameMap


// 13 GamePanorama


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


  // 2 GameSystem
  if (!GameSystem) GameSystem = new TVyrgSystem();

  // 3 GameScreen
  if (!GameScreen) GameScreen = new TVyrgScreen();

  // 4 GamePictures
  if (!GamePictures) GamePictures = new TVyrgPicture();

  // 5 GameParty


  // 6 GameBoat


  // 7 GameShip


  // 8 GameAirship


  // 9 GamePlayers
  if (!GamePlayers) GamePlayers = new TVyrgPlayer();

  // 10 GamePartyInfo
  if (!GamePartyInfo) GamePartyInfo = new TVyrgPartyInfo();

  // 11 GameTeleports
  if (!GameTeleports) GameTeleports = new TVyrgTeleport();

  // 12 GameMap


  // 13 GamePanorama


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


  // 2 GameSystem
  if (GameSystem) GameSystem->Clear();

  // 3 GameScreen
  if (GameScreen) GameScreen->Clear();

  // 4 GamePictures
  if (GamePictures) GamePictures->Reset();

  // 5 GameParty


  // 6 GameBoat


  // 7 GameShip


  // 8 GameAirship


  // 9 GamePlayers
  if (GamePlayers) GamePlayers->ResetAll();

  // 10 GamePartyInfo
  if (GamePartyInfo) GamePartyInfo->Clear();

  // 11 GameTeleports
  if (GameTeleports) GameTeleports->Reset();

  // 12 GameMap


  // 13 GamePanorama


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


  // 6 GameBoat


  // 7 GameShip


  // 8 GameAirship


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


  // 13 GamePanorama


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
