/*
 * Runs the slot list used both for saving and for loading. Update calls Start while Started is
 * false, then moves the cursor and acts on decision or cancel; Leave fades out and clears Started,
 * so another Update would start afresh. SaveMode and FromMenu are cleared by Reset and read from
 * Start on, so they must be set after Reset and before the first Update. The slot windows supply
 * SlotSaveTime, where 0.0 means nothing to load, and the way out is given in
 * GameSystem->SceneRequest.
 */
#include "scenes/vyr_save_file_scene.h"

#include <algorithm>
#include <exception>

#include "data/vyr_vocabulary.h"
#include "game/vyrg_event.h"
#include "game/vyrg_map.h"
#include "game/vyrg_save_data.h"
#include "game/vyrg_system.h"
#include "media/multi_input.h"
#include "media/nimbra_draw.h"
#include "media/vyr_system_graphic.h"
#include "scenes/vyr_field_scene.h"

namespace golvin {

TVyrSaveFileScene* SaveFileScene = nullptr;

namespace {

// Three slots of 64 pixels fill rows 40 to 231, and a scroll by one slot takes 64 / 8 = 8 updates.
constexpr int32_t kSlotHeight = 64;
constexpr int32_t kScrollStep = 8;

}  // namespace

TVyrSaveFileScene::TVyrSaveFileScene() { SaveFileScene = this; }

TVyrSaveFileScene::~TVyrSaveFileScene() {
  if (SaveFileScene == this) SaveFileScene = nullptr;
}

void TVyrSaveFileScene::Reset() {
  TVyrScene::Reset();
  Started = false;
  SaveMode = false;
  FromMenu = false;
  HelpWindow.Hide();
  TopSlot = 1;
  CursorSlot = 1;
  BlinkCounter = 0;
  ScrollOffset = 0;
}

void TVyrSaveFileScene::Start() {
  GameDraw->Board->Clear();
  GameDraw->Present();
  // Set before the fade, since FadeIn draws through Draw, which returns at once while Started is
  // false. Leave clears it only after its fade for the same reason.
  Started = true;
  HelpWindow.Open(0, 0, 320, 32, false);
  HelpWindow.SetText(SaveMode ? DbVocabulary->SaveHelp : DbVocabulary->LoadHelp);
  for (int32_t slot = 1; slot <= kSlots; ++slot) SlotWindow(slot).ShowSlot(slot, SaveMode);
  if (SaveMode) {
    // The slot of the last save comes from the save file itself: kept to the slots that exist.
    CursorSlot = std::clamp(GameSystem->LastSaveSlot, 1, kSlots);
  } else {
    CursorSlot = 1;
    double newest = 0.0;
    for (int32_t slot = 1; slot <= kSlots; ++slot) {
      // Strictly greater, so the lower slot wins a tie, and with no saves at all the cursor stays
      // on slot 1.
      if (SlotWindow(slot).SlotSaveTime > newest) {
        newest = SlotWindow(slot).SlotSaveTime;
        CursorSlot = slot;
      }
    }
  }
  // Puts the cursor on the lowest of the three rows where it can: slot 15 gives TopSlot 13, slot 2
  // gives 1.
  TopSlot = std::max(1, CursorSlot - 2);
  SlotWindow(CursorSlot).SetActive(true);
  BlinkCounter = 0;
  FadeIn(20);
}

void TVyrSaveFileScene::Leave() {
  FadeOut(20);
  GameDraw->Board->Clear();
  GameDraw->Present();
  Started = false;
  HelpWindow.Hide();
  BlinkCounter = 0;
  ScrollOffset = 0;
}

void TVyrSaveFileScene::MoveCursor() {
  const uint32_t keys = GameInput ? GameInput->Repeat : 0;
  if ((keys & InputDown) && CursorSlot < kSlots) {
    GameSystem->PlaySound(GameSystem->GetCursorSound());
    SlotWindow(CursorSlot).SetActive(false);
    ++CursorSlot;
    SlotWindow(CursorSlot).SetActive(true);
    if (CursorSlot - 3 >= TopSlot) {
      ++TopSlot;
      // TopSlot has already moved on, so this offset holds the rows where they were, and Update
      // then brings it back to 0. Going from slot 3 to 4 makes TopSlot 2, and slot 4 starts at 2 *
      // 64 + 40 + 64 = 232, just below the list.
      ScrollOffset = -kSlotHeight;
    }
  }
  if ((keys & InputUp) && CursorSlot > 1) {
    GameSystem->PlaySound(GameSystem->GetCursorSound());
    SlotWindow(CursorSlot).SetActive(false);
    --CursorSlot;
    SlotWindow(CursorSlot).SetActive(true);
    if (CursorSlot < TopSlot) {
      --TopSlot;
      ScrollOffset = kSlotHeight;
    }
  }
}

void TVyrSaveFileScene::Save() {
  GameSystem->PlaySound(GameSystem->GetDecisionSound());
  const int32_t lastSlot = GameSystem->LastSaveSlot;
  const int32_t count = GameSystem->SaveCount;
  GameSystem->LastSaveSlot = CursorSlot;
  ++GameSystem->SaveCount;  // before the write: the file holds the new count
  try {
    // Thrown so that a missing GameSaveData takes the same way out as a failed write.
    if (!GameSaveData) throw std::runtime_error("no save data");
    GameSaveData->SaveSlot(CursorSlot);
  } catch (const std::exception&) {
    // The old file stays (the writer replaces it only once the new one is whole); the play
    // goes on from here, with the counters as they were.
    GameSystem->LastSaveSlot = lastSlot;
    GameSystem->SaveCount = count;
    GameSystem->PlaySound(GameSystem->GetBuzzerSound());
    return;
  }
  Leave();
  GameSystem->SceneRequest = FromMenu ? kSceneMenu : kSceneField;
}

void TVyrSaveFileScene::Load() {
  GameSystem->PlaySound(GameSystem->GetDecisionSound());
  GameSystem->FadeOutMusic(800);
  Leave();
  for (int i = 0; i < 48; ++i) GameDraw->WaitFrame();
  GameSystem->StopMusic();
  for (int i = 0; i < 16; ++i) GameDraw->WaitFrame();
  bool loaded = false;
  try {
    loaded = GameSaveData && GameSaveData->LoadSlot(CursorSlot);
  } catch (const std::exception&) {
    loaded = false;
  }
  if (!loaded) {
    // The slot went bad after its header was read: back to the slots, the title's music on
    // again, the cursor where it was.
    GameSystem->PlaySound(GameSystem->GetBuzzerSound());
    GameSystem->PlayMusic(GameSystem->GetTitleMusic(), true);
    const int32_t slot = CursorSlot;
    Start();
    // Start has put the cursor on the newest save, so that slot is deactivated before the chosen
    // one is taken back.
    SlotWindow(CursorSlot).SetActive(false);
    CursorSlot = slot;
    // Keeps the chosen slot within the three rows: with TopSlot 8 from Start and slot 3 chosen,
    // the range is 1 to 3 and TopSlot becomes 3.
    TopSlot = std::clamp(TopSlot, std::max(1, CursorSlot - 2), std::min(CursorSlot, kSlots - 2));
    SlotWindow(CursorSlot).SetActive(true);
    return;
  }
  GameSystem->SceneRequest = kSceneField;
  GameSystem->CurrentMusic.FadeIn = 0;
  GameSystem->PlayMusic(GameSystem->CurrentMusic, true);
  if (GameMap) GameMap->Events.RefreshPages();
  if (FieldScene) FieldScene->FadeIn(3);
}

void TVyrSaveFileScene::Update() {
  if (!Started) Start();
  HelpWindow.Update();
  for (TVyrSaveFileWindow& window : SlotWindows) window.Update();
  ++BlinkCounter;
  if (ScrollOffset > 0) ScrollOffset = std::max(0, ScrollOffset - kScrollStep);
  if (ScrollOffset < 0) ScrollOffset = std::min(0, ScrollOffset + kScrollStep);
  // Cursor keys wait until a scroll has ended, so no second scroll can start halfway through one.
  if (ScrollOffset == 0) MoveCursor();
  if (GameInput && (GameInput->Pressed & InputDecision)) {
    if (SaveMode) {
      Save();
    } else if (SlotWindow(CursorSlot).SlotSaveTime != 0.0) {
      Load();
    } else {
      GameSystem->PlaySound(GameSystem->GetBuzzerSound());
    }
  }
  // On the input the decision left: a decision that left the scene flushed it.
  if (GameInput && (GameInput->Pressed & InputCancel)) {
    GameSystem->PlaySound(GameSystem->GetCancelSound());
    Leave();
    if (SaveMode) {
      GameSystem->SceneRequest = FromMenu ? kSceneMenu : kSceneField;
    } else {
      GameSystem->SceneRequest = kSceneTitle;
    }
  }
}

void TVyrSaveFileScene::Draw() {
  if (!Started) return;
  for (int32_t slot = 1; slot <= kSlots; ++slot) {
    TVyrSaveFileWindow& window = SlotWindow(slot);
    window.Y = (slot - TopSlot) * kSlotHeight + 40 - ScrollOffset;
    if (window.Y > -kSlotHeight && window.Y < 240) window.Draw();
  }
  // Drawn after the slots because a scrolling slot slides under the help line; the two strips
  // below cover what sticks out into rows 32 to 39 and 232 to 239.
  HelpWindow.Draw();
  TNimbraBoard& board = *GameDraw->Board;
  TVyrSystemGraphic& skin = *GameSystem->SystemGraphic;
  board.FillRect(Rect{0, 32, 320, 40}, skin.BackgroundColor());
  board.FillRect(Rect{0, 232, 320, 240}, skin.BackgroundColor());
  if (BlinkCounter / 20 % 2 == 0) {
    if (TopSlot > 1) skin.DrawUpArrow(152, 32);
    if (TopSlot < kSlots - 2) skin.DrawDownArrow(152, 232);
  }
}

}  // namespace golvin
