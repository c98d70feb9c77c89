/*
 * Runs the walking map one frame at a time and paints it. Update advances the game state, then
 * carries out a waiting teleport and fades out when another scene has been requested; Draw sorts
 * the characters into three lists and paints tiles and characters from back to front. Teleports
 * are queued by RequestTeleport and carried out by ProcessTeleport, which also runs the events of
 * the new position before the screen is shown again. Other scenes are asked for through
 * GameSystem->SceneRequest. The registered scene is reached through FieldScene, and the callbacks
 * installed with it go when it is destroyed.
 */
#include "scenes/vyr_field_scene.h"

#include <algorithm>

#include "data/vyr_ground.h"
#include "data/vyr_system.h"
#include "game/flag_scope.h"
#include "game/map_frame.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_battle_setup.h"
#include "game/vyrg_common_event.h"
#include "game/vyrg_map.h"
#include "game/vyrg_panorama.h"
#include "game/vyrg_party.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_picture.h"
#include "game/vyrg_save_data.h"
#include "game/vyrg_player.h"
#include "game/vyrg_screen.h"
#include "game/vyrg_ship.h"
#include "game/vyrg_system.h"
#include "media/melvane.h"
#include "media/vyr_chip_set_graphic.h"
#include "media/vyr_system_graphic.h"
#include "media/nimbra_draw.h"
#include "platform/input_devices.h"
#include "platform/random.h"
#include "scenes/main_form.h"
#include "scenes/vyr_menu_scene.h"
#include "scenes/vyr_message_window.h"

namespace golvin {

TVyrFieldScene* FieldScene = nullptr;

namespace {

// The 320 x 240 screen holds 20 x 15 tiles of 16 pixels; one more on each side fills the gap when
// the scroll is not on a tile border. The extra one at the left and top serves negative offsets,
// the one at the right and bottom positive ones.
constexpr int32_t kFirstColumn = -1, kLastColumn = 20;
constexpr int32_t kFirstRow = -1, kLastRow = 15;
constexpr int32_t kColumns = kLastColumn - kFirstColumn + 1;  // 22
constexpr int32_t kRows = kLastRow - kFirstRow + 1;           // 17
// The tile flag that moves a tile from the pass before the characters to the pass after them.
constexpr uint8_t kAboveCharacters = 0x10;

void RunCommonEventsParallel() {
  if (!GameCommonEvents) return;
  for (int32_t i = 0; i < GameCommonEvents->Count(); ++i) GameCommonEvents->ItemByIndex(i).UpdateParallel();
}

// An empty party does not count as fallen, so a game that starts without members does not end at
// once.
bool PartyAllFallen() {
  if (!GamePartyInfo || GamePartyInfo->MemberCount == 0) return false;
  for (int32_t i = 0; i < GamePartyInfo->MemberCount; ++i) {
    const TVyrgPlayerItem* member = GamePartyInfo->GetMember(i);
    if (member && member->IsAlive()) return false;
  }
  return true;
}

// Returns a reference so that SetFieldSceneMaker can assign through it; null means the standard
// scene.
TFieldSceneMaker& FieldSceneMaker() {
  static TFieldSceneMaker maker = nullptr;
  return maker;
}

}  // namespace

void SetFieldSceneMaker(TFieldSceneMaker maker) { FieldSceneMaker() = maker; }

std::unique_ptr<TVyrFieldScene> MakeFieldScene(InputDevices* keys) {
  if (FieldSceneMaker()) return FieldSceneMaker()(keys);
  return std::make_unique<TVyrFieldScene>(keys);
}

TVyrFieldScene::TVyrFieldScene(InputDevices* keys) : keys_(keys) {
  // A second scene made while one is registered leaves the global and the callbacks alone. The
  // callbacks look FieldScene up when they run, so they hold no pointer to a particular scene.
  if (!FieldScene) {
    FieldScene = this;
    // The menu's pass of the events after a teleport or an escape, and a new game's start.
    MenuFieldEventPass = [] {
      if (FieldScene) FieldScene->UpdateEvents();
    };
    if (GameSaveData) {
      GameSaveData->StartTeleport = [](int32_t map, int32_t x, int32_t y) {
        if (!FieldScene) return;
        // Direction 0 lies outside the 1 to 4 that ProcessTeleport turns into a walking direction,
        // so the hero's direction is kept.
        FieldScene->RequestTeleport(map, x, y, 0);
        FieldScene->ProcessTeleport();
      };
    }
  }
  // Named with its class because a virtual call from a constructor would not reach a derived Reset
  // anyway.
  TVyrFieldScene::Reset();
}

TVyrFieldScene::~TVyrFieldScene() {
  // A scene that never registered must not take the callbacks away from the one that did.
  if (FieldScene != this) return;
  FieldScene = nullptr;
  MenuFieldEventPass = nullptr;
  if (GameSaveData) GameSaveData->StartTeleport = nullptr;
}

void TVyrFieldScene::Reset() {
  TVyrScene::Reset();
  Started = false;
  TeleportPending = false;
  TeleportMap = TeleportX = TeleportY = TeleportDirection = 0;
}

void TVyrFieldScene::ResetHeroAnimation() {
  if (GameParty) GameParty->ResetAnimation();
}

void TVyrFieldScene::Update() {
  if (!Started) {
    FadeIn(10);
    Started = true;
  }
  // A message opened after this one closes opens with its animation again.
  if (MessageWindow && MessageWindow->CloseStep > 0) MessageWindow->WasOpen = false;
  ClearCharacterUpdates();
  RunCommonEventsParallel();
  UpdateCharacters();
  if (MessageWindow) MessageWindow->Update();
  if (GamePartyInfo) GamePartyInfo->UpdateTimers();
  if (GameScreen) GameScreen->Update();
  if (GamePictures) GamePictures->Update();
  if (GameScripter) GameScripter->RunForeground();
  if (GamePanorama) GamePanorama->Update();
  // Runs after the foreground interpreter, so a teleport requested by a map command can be carried
  // out in the same frame.
  ProcessTeleport();
  // The last frame of the window's closing is drawn even when the clock lags.
  if (MessageWindow && MessageWindow->CloseStep == 7) MustDraw = true;
  if (GameSystem->SceneRequest != kSceneField) {
    FadeOut(10);
    // Makes the first Update after the return fade the map in again.
    Started = false;
  } else if (TestPlayMode && keys_ && keys_->KeyDown(vk::F9)) {
    GameSystem->SceneRequest = kSceneDebug;
  }
}

void TVyrFieldScene::UpdateEvents() {
  if (!GameMap) return;
  TVyrgEvent& events = GameMap->Events;
  // The flags are cleared first so that an event already updated in this pass, for instance
  // through a common event, is skipped by the loop below.
  for (int32_t i = 0; i < events.Count(); ++i) events.GetItem(i)->Updated = false;
  RunCommonEventsParallel();
  for (int32_t i = 0; i < events.Count(); ++i) {
    TVyrgEventItem* e = events.GetItem(i);
    if (!e->Updated) e->Update();
  }
}

// Holds one request: a second one made before ProcessTeleport runs replaces the first.
void TVyrFieldScene::RequestTeleport(int32_t map, int32_t x, int32_t y, int32_t direction) {
  TeleportPending = true;
  TeleportMap = map;
  TeleportX = x;
  TeleportY = y;
  TeleportDirection = direction;
}

void TVyrFieldScene::ProcessTeleport() {
  // While the party is still leaving, the request stays pending and is tried again on the next
  // call.
  if (!TeleportPending || !GameParty || GameParty->Leaving) return;
  if (MessageWindow) MessageWindow->Close();
  // Taken before the transition out darkens the board. A teleport on a dark screen plays neither
  // transition, which leaves the showing to whoever darkened it.
  const bool lit = GameDraw->Board->Brightness > 0;
  if (lit && GameSystem->GetTeleportEraseTransition() != 20) {
    ResetHeroAnimation();
    TransitionOut(GameSystem->GetTeleportEraseTransition());
  }
  // UpdateEvents at the end of a round may request another teleport. The flag is cleared at the
  // start of the round, so such a request is seen by the loop and carried out before the screen is
  // shown.
  while (TeleportPending) {
    TeleportPending = false;
    // Compared before SetPosition moves the party. A move within the same map keeps the flash, the
    // running animation and the pictures.
    const bool mapChanged = GameParty->MapID != TeleportMap;
    GameParty->SetPosition(TeleportMap, TeleportX, TeleportY);
    if (mapChanged) {
      if (GameScreen) {
        GameScreen->Flash(0, 0, 0, 0, 0, TVyrgScreen::kFlashOnce);
        GameScreen->AnimationRunning = false;
      }
      if (GamePictures) GamePictures->EraseAll();
    }
    if (GameDraw->Board->Brightness == 0) ResetHeroAnimation();
    if (TeleportTurnsHero()) {
      if (TeleportDirection >= 1 && TeleportDirection <= 4) {
        // 1 up, 2 right, 3 down, 4 left: the walkers' directions 0 up, 1 right, 2 down, 3 left.
        GameParty->Direction = static_cast<uint8_t>(TeleportDirection - 1);
      }
      GameParty->DirectionToFacing();
    }
    UpdateEvents();
    GameDraw->PumpMessages();
  }
  if (lit) TransitionIn(GameSystem->GetTeleportShowTransition());
}

void TVyrFieldScene::StartBattle(TVyrgBattleSetup& battle) {
  if (MessageWindow) MessageWindow->Close();
  if (GameSystem->GetTeleportEraseTransition() != 20) ResetHeroAnimation();
  // Renders the field once more without the message window, so that the flash and the transition
  // start from that frame.
  RenderFrame();
  // Kept before the battle music replaces it.
  GameSystem->MusicBeforeBattle = GameSystem->CurrentMusic;
  StopSounds();
  GameSystem->PlaySound(GameSystem->GetBattleStartSound());
  GameSystem->PlayMusic(GameSystem->GetBattleMusic(), false);
  GameSystem->FaceName.clear();
  GameSystem->LoadFaceSheet();
  // Must be read before TransitionOut, which darkens the board in each case.
  battle.StartedDark = GameDraw->Board->Brightness == 0;
  if (!battle.StartedDark) FlashScreen();
  TransitionOut(GameSystem->GetBattleStartEraseTransition());
  GameSystem->SceneRequest = kSceneBattle;
  // A condition the caller has set is kept, and a terrain id below 1 names no ground record to
  // roll on.
  if (!RollsBattleCondition() || battle.Condition != 0 || battle.TerrainId < 1) return;
  const TVyrGroundItem& ground = DbGrounds->ItemByID(battle.TerrainId);
  const int32_t chances[4] = {ground.InitiativeChance, ground.BackAttackChance, ground.SurroundChance,
                              ground.PincerChance};
  // Bit k of SpecialConditions allows condition k + 1, and the first success wins, so the order of
  // the array is the order of precedence. With bits 1 and 2 set, chances of 25 and 50 and draws of
  // 30 and 10, the back attack fails (25 > 30 is false) and the surround succeeds (50 > 10),
  // giving Condition 3.
  for (int32_t k = 0; k < 4; ++k) {
    // A fresh draw for each condition tried.
    if ((ground.SpecialConditions & (1 << k)) && chances[k] > Random(100)) {
      battle.Condition = k + 1;
      return;
    }
  }
}

void TVyrFieldScene::RestAtInn() {
  // A copy, because playing the inn's music changes CurrentMusic.
  const TVyrMusic kept = GameSystem->CurrentMusic;
  GameSystem->FadeOutMusic(800);
  if (MessageWindow) MessageWindow->Close();
  ResetHeroAnimation();
  FadeOut(3);
  GameSystem->PlayMusic(GameSystem->GetInnMusic(), false);
  if (GamePartyInfo) {
    for (int32_t i = 0; i < GamePartyInfo->MemberCount; ++i) {
      if (TVyrgPlayerItem* member = GamePartyInfo->GetMember(i)) member->RecoverAll();
    }
  }
  // Music that loops without end must not keep the party asleep.
  for (int32_t i = 0; i < 600; ++i) {
    if (!IsMusicPlaying() || HasMusicLooped()) break;
    GameDraw->Present();
    GameDraw->WaitFrame();
  }
  GameSystem->PlayMusic(kept, false);
  FadeIn(3);
}

void TVyrFieldScene::CheckGameOver() {
  // A parallel event's command in the closing frames below asks again: the first test decides.
  if (checkingGameOver_ || !PartyAllFallen()) return;
  const TFlagScope guard(checkingGameOver_);
  if (GameSystem->SceneRequest == kSceneField && MessageWindow) {
    MessageWindow->Close();
    // The field goes on while the window closes; the foreground interpreter, which asked, waits
    // for the hidden window and so does not run inside itself.
    while (MessageWindow->IsVisible()) {
      Update();
      RenderFrame();
    }
  }
  GameSystem->PlayMusic(GameSystem->GetGameOverMusic(), false);
  // Set after the closing loop: Update treats a request for another scene as a reason to fade out,
  // which would happen while the message window is still closing.
  GameSystem->SceneRequest = kSceneGameOver;
  FadeOut(3);
}

// Sorts by layer, then by foot line, then puts the hero after others on the same line, then by x.
// An event and the hero both at y 100 are drawn event first, so the hero covers it. Equal
// characters give false both ways, as the sort requires.
bool TVyrFieldScene::CompareDrawPriority(const TVyrgCharacter* a, const TVyrgCharacter* b) {
  if (a->Layer != b->Layer) return a->Layer < b->Layer;
  const int32_t ay = a->ScreenY(), by = b->ScreenY();
  if (ay != by) return ay < by;
  const bool aHero = a == GameParty, bHero = b == GameParty;
  if (aHero != bHero) return bHero;
  return a->ScreenX() < b->ScreenX();
}

// A visible message window at position 0 sends the timers to the bottom of the screen.
int32_t TVyrFieldScene::TimerY() const {
  return MessageWindow && MessageWindow->IsVisible() && MessageWindow->Position == 0 ? 220 : 4;
}

bool TVyrFieldScene::DrawsFrameOverlay() const { return DbSystem && DbSystem->ShowFrame == 1; }

void TVyrFieldScene::DrawTimers() {
  if (!GamePartyInfo || !GameSystem->SystemGraphic) return;
  const int32_t y = TimerY();
  if (GamePartyInfo->Timer1Visible) GameSystem->SystemGraphic->DrawTimer(4, y, GamePartyInfo->Timer1Frames);
  if (TimerCount() > 1 && GamePartyInfo->Timer2Visible) {
    GameSystem->SystemGraphic->DrawTimer(276, y, GamePartyInfo->Timer2Frames);
  }
}

void TVyrFieldScene::Draw() {
  MustDraw = false;
  TNimbraBoard& board = *GameDraw->Board;
  board.Clear();
  if (!GameMap) return;

  below_.clear();
  same_.clear();
  above_.clear();
  // Layer 0 goes below the hero's list and layer 2 above it; other values share the list with the
  // hero.
  for (int32_t i = 0; i < GameMap->Events.Count(); ++i) {
    TVyrgCharacter* e = GameMap->Events.GetItem(i);
    if (!e->IsOnScreen()) continue;
    (e->Layer == 0 ? below_ : e->Layer == 2 ? above_ : same_).push_back(e);
  }
  if (GameParty) same_.push_back(GameParty);
  // Boat and ship are sorted in with the walkers, but only while they are on the party's map.
  for (TVyrgShip* v : {GameBoat, GameShip}) {
    if (v && v->MapID == GameParty->MapID && v->IsOnScreen()) same_.push_back(v);
  }
  const bool airshipShown = GameAirship && GameParty && GameAirship->MapID == GameParty->MapID &&
                            GameAirship->IsOnScreen();
  // On the ground the airship is sorted like a walker; in flight it is left out here and drawn
  // after the upper characters.
  if (airshipShown && !GameAirship->Flying) same_.push_back(GameAirship);
  // Ties keep the characters' own order.
  for (auto* list : {&below_, &same_, &above_}) std::stable_sort(list->begin(), list->end(), CompareDrawPriority);

  const int32_t shakeX = GameScreen ? GameScreen->ShakeX : 0;
  const int32_t shakeY = GameScreen ? GameScreen->ShakeY : 0;
  // The scroll counts sixteenths of a pixel, 256 to a tile, while the shake counts whole pixels
  // and so is multiplied by 16.
  const int32_t sx = GameMap->ScrollX - shakeX * 16;
  const int32_t sy = GameMap->ScrollY - shakeY * 16;
  // Truncating division and remainder, as the scroll may be negative under a shake.
  const int32_t ox = sx / 256, oy = sy / 256;
  // The pixels by which the grid is shifted within a tile. A scroll of 1000 with a shake of 2
  // gives sx 968, ox 3 and px 60 % 16 = 12, so grid column 0 shows map column 3 at x -12. With sx
  // -80, ox is 0 and px is -5: column 0 starts at x 5 and column -1 fills the gap from -11.
  const int32_t px = (sx / 16) % 16, py = (sy / 16) % 16;

  // Both tile passes read these cells, so the map is asked once per frame. A cell with no lower
  // tile also gets no upper tile and both flags false, which lets the second pass draw without
  // testing for missing tiles.
  struct TCell {
    int32_t Lower, Upper;
    bool LowerAbove, UpperAbove;
  };
  TCell cells[kRows][kColumns];
  for (int32_t r = 0; r < kRows; ++r) {
    for (int32_t c = 0; c < kColumns; ++c) {
      TCell& cell = cells[r][c];
      const int32_t mx = ox + c + kFirstColumn, my = oy + r + kFirstRow;
      cell.Lower = GameMap->GetLowerTile(mx, my);
      cell.Upper = cell.Lower >= 0 ? GameMap->GetUpperTile(mx, my) : -1;
      cell.LowerAbove = cell.Lower >= 0 && (GameMap->LowerFlags(cell.Lower) & kAboveCharacters);
      cell.UpperAbove = cell.Upper >= 0 && (GameMap->UpperFlags(cell.Upper) & kAboveCharacters);
    }
  }

  TVyrChipSetGraphic& chips = GameMap->GetChipSetGraphic();
  if (GameScreen) {
    // The colours go into the source sheets, so this must come before the first tile is drawn from
    // them.
    GameScreen->ApplyScreenColors(chips.Sheet);
    if (GamePanorama) GameScreen->ApplyScreenColors(GamePanorama->Sheet);
  }
  const int32_t clock = static_cast<int32_t>(GameSystem->FrameCount);

  for (int32_t r = 0; r < kRows; ++r) {
    const int32_t y = (r + kFirstRow) * 16 - py;
    // A skipped row loses its panorama as well; the pass above the characters does not ask.
    if (SkipsLowerRow(y)) continue;
    for (int32_t c = 0; c < kColumns; ++c) {
      const TCell& cell = cells[r][c];
      if (cell.Lower < 0) continue;
      const int32_t x = (c + kFirstColumn) * 16 - px;
      // Painted cell by cell and before the tile, and only where the lower tile lets something
      // show through.
      if (GamePanorama && !chips.IsTileOpaque(cell.Lower)) GamePanorama->DrawTile(board, x, y, shakeX, shakeY);
      if (!cell.LowerAbove) chips.DrawTile(board, x, y, 16, cell.Lower, clock);
      if (cell.Upper >= 0 && !cell.UpperAbove) chips.DrawTile(board, x, y, 16, cell.Upper, clock);
    }
  }

  const TVyrgDrawContext context{board, GameSystem->SystemGraphic.get(), shakeX, shakeY};
  for (TVyrgCharacter* ch : below_) ch->Draw(context);
  // In bands of rows: a character with its foot on a band's lower border belongs to that band.
  for (int32_t band = -1; band <= 16; ++band) {
    const int32_t top = band * 16 - py;
    for (TVyrgCharacter* ch : same_) {
      const int32_t foot = ch->ScreenY();
      if (foot > top && foot <= top + 16) ch->Draw(context);
    }
  }

  // Repeats the grid for the tiles flagged to lie over the walkers, such that the lower tile still
  // comes before the upper one.
  for (int32_t r = 0; r < kRows; ++r) {
    const int32_t y = (r + kFirstRow) * 16 - py;
    for (int32_t c = 0; c < kColumns; ++c) {
      const TCell& cell = cells[r][c];
      const int32_t x = (c + kFirstColumn) * 16 - px;
      if (cell.LowerAbove) chips.DrawTile(board, x, y, 16, cell.Lower, clock);
      if (cell.UpperAbove) chips.DrawTile(board, x, y, 16, cell.Upper, clock);
    }
  }

  for (TVyrgCharacter* ch : above_) ch->Draw(context);
  if (airshipShown && GameAirship->Flying) GameAirship->Draw(context);

  // From here each call paints over the map and over the calls before it: pictures cover the
  // weather, and the timers cover the message window.
  if (GameScreen) GameScreen->DrawWeather(board);
  if (GamePictures) GamePictures->Draw(board);
  if (GameScreen) GameScreen->DrawAnimation(board);
  if (MessageWindow) MessageWindow->Draw();
  DrawTimers();
  if (DrawsFrameOverlay() && GameSystem->SystemGraphic) GameSystem->SystemGraphic->DrawFrameOverlay();
}

}  // namespace golvin
