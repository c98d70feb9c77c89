/*
 * Runs the title screen: the first Update calls Start, which loads the picture and opens the
 * commands, and later ones act on the chosen line. Started tells whether that setup is done, and
 * FirstTime separates the first showing from a return. Leave fades out and resets the scene, so
 * the next Update after a return runs Start again. The fades, the logo and the waits are modal and
 * keep control inside Update until they end.
 */
#include "scenes/vyr_title_scene.h"

#include <algorithm>
#include <string>

#include "data/edition.h"
#include "data/game_folder.h"
#include "data/vyr_system.h"
#include "data/vyr_vocabulary.h"
#include "game/vyrg_save_data.h"
#include "game/vyrg_save_header.h"
#include "game/vyrg_system.h"
#include "media/embedded_assets.h"
#include "media/multi_input.h"
#include "media/nimbra_draw.h"
#include "scenes/main_form.h"
#include "scenes/vyr_field_scene.h"
#include "scenes/vyr_save_file_scene.h"

namespace golvin {

TVyrTitleScene* TitleScene = nullptr;

namespace {

constexpr int32_t kLineNewGame = 0, kLineContinue = 1, kLineShutdown = 2;

}  // namespace

TVyrTitleScene::TVyrTitleScene(const Edition& edition) : edition_(edition) {
  // The first instance takes the global pointer, and the destructor clears it only if it is still
  // its own.
  if (!TitleScene) TitleScene = this;
  TVyrTitleScene::Reset();
}

TVyrTitleScene::~TVyrTitleScene() {
  if (TitleScene == this) TitleScene = nullptr;
}

void TVyrTitleScene::Reset() {
  TVyrScene::Reset();
  Started = false;
  FirstTime = true;
  TitleSheet.FreeImage();
  CommandWindow.Hide();
}

void TVyrTitleScene::Start() {
  // Set before the modal frames below, because Draw puts nothing on the board while it is false.
  Started = true;
  TitleSheet.SetSize(320, 240);
  if (FirstTime && ShowLogoPending) {
    for (int i = 0; i < 10; ++i) RenderFrame();
    const EmbeddedAsset logo = LogoAsset(edition_);
    TitleSheet.LoadFromXyzData(logo.Data, logo.Size, true);
    ShowLogo();
    // Cleared only after the logo is over: Draw shows the sheet while it is set, even with
    // ShowTitleScreen off.
    ShowLogoPending = false;
  }
  ContinueEnabled = false;
  // Stops at the first slot with a save, so one valid header is enough to enable the line.
  for (int slot = kFirstSlot; slot <= kLastSlot && !ContinueEnabled && GameSaveData; ++slot) {
    // A damaged or missing file counts as an empty slot.
    ContinueEnabled = GameSaveData->LoadHeader(slot) && GameSaveHeader && GameSaveHeader->SaveTime > 0;
  }
  TitleSheet.LoadFromFile(FindAssetFile(DbSystem->TitleName, "Title", PictureExtensions), true);
  if (ShowTitleScreen) GameSystem->PlayMusic(GameSystem->GetTitleMusic(), false);
  const std::string* texts[3] = {&DbVocabulary->NewGame, &DbVocabulary->Continue, &DbVocabulary->Shutdown};
  size_t longest = 0;
  for (const std::string* t : texts) longest = std::max(longest, t->size());
  // Counts bytes at 6 pixels each plus 8 for each side: a longest text of 8 bytes gives 64, placed
  // at x = 160 - 32 = 128.
  const int32_t w = static_cast<int32_t>(longest) * 6 + 16;
  // Runs before the window opens, so the picture is first seen alone; 3 percent a frame takes
  // about 34 frames.
  if (ShowTitleScreen && FirstTime) FadeIn(3);
  if (ShowTitleScreen) {
    CommandWindow.Open(160 - w / 2, 148, w, 64, FirstTime);
  } else {
    // Without the title picture the window is centred: 88 + 64 / 2 = 120, half of the 240 lines.
    CommandWindow.Open(160 - w / 2, 88, w, 64, false);
  }
  CommandWindow.DrawText(8, 8, *texts[kLineNewGame], 0, true);
  // Greyed by colour 3 but still selectable; choosing it then plays the buzzer.
  CommandWindow.DrawText(8, 24, *texts[kLineContinue], ContinueEnabled ? 0 : 3, true);
  CommandWindow.DrawText(8, 40, *texts[kLineShutdown], 0, true);
  CommandWindow.SetActive(true);
  if (!FirstTime) CommandWindow.SetIndex(kLineContinue);
  FadeIn(20);
}

void TVyrTitleScene::ShowLogo() {
  FadeIn(10);
  GameDraw->ResetTiming();
  for (int i = 0; i < 20; ++i) RenderFrame();
  // The logo stays at least 20 frames and at most 80 between its fades. Held is read rather than
  // Pressed, so a key already down after the first 20 frames ends it at once.
  for (int i = 0; i < 60; ++i) {
    GameInput->Update();
    if (GameInput->Held & InputDecision) break;
    RenderFrame();
  }
  // Drops the key that ended the logo before the command window starts to read input.
  GameInput->Flush();
  FadeOut(10);
}

void TVyrTitleScene::Update() {
  if (!Started) Start();
  CommandWindow.Update();
  // A decision pressed while the window is still opening is ignored.
  if (!CommandWindow.IsReady() || !(GameInput->Pressed & InputDecision)) return;
  switch (CommandWindow.Index) {
    case kLineNewGame:
      GameSystem->PlaySound(GameSystem->GetDecisionSound());
      GameSystem->FadeOutMusic(800);
      Leave();
      // Leave has presented an empty board, so the screen stays black while the music fades;
      // StopMusic comes only after this wait.
      for (int i = 0; i < 48; ++i) GameDraw->WaitFrame();
      GameSystem->StopMusic();
      for (int i = 0; i < 16; ++i) GameDraw->WaitFrame();
      GameSystem->SceneRequest = kSceneField;
      if (GameSaveData) GameSaveData->NewGame();
      if (FieldScene) FieldScene->FadeIn(3);
      break;
    case kLineContinue:
      if (ContinueEnabled) {
        GameSystem->PlaySound(GameSystem->GetDecisionSound());
        Leave();
        GameSystem->SceneRequest = kSceneSaveFile;
        if (SaveFileScene) {
          SaveFileScene->SaveMode = false;
          SaveFileScene->FromMenu = false;
        }
      } else {
        GameSystem->PlaySound(GameSystem->GetBuzzerSound());
      }
      break;
    case kLineShutdown:
      GameSystem->PlaySound(GameSystem->GetDecisionSound());
      GameSystem->FadeOutMusic(400);
      FadeOut(4);
      // The scene number stays: the program ends through the form's closing.
      if (FormVyrGameMain) FormVyrGameMain->Application().PostClose();
      break;
    default:
      break;
  }
}

void TVyrTitleScene::Leave() {
  // The fade needs the picture and window that Reset frees, so it comes first.
  FadeOut(20);
  GameDraw->Board->Clear();
  GameDraw->Present();
  Reset();
  // Has to follow Reset, which sets it to true. The next Start then skips the logo and slow fade,
  // and puts the cursor on continue.
  FirstTime = false;
}

void TVyrTitleScene::Draw() {
  if (!Started) return;
  TNimbraBoard& board = *GameDraw->Board;
  board.FillRect(Rect{0, 0, 320, 240}, GameSystem->SystemGraphic ? GameSystem->SystemGraphic->BackgroundColor() : Color{});
  if (ShowLogoPending || ShowTitleScreen) board.Draw(0, 0, TitleSheet, TitleSheet.BoundsRect());
  CommandWindow.Draw();
}

}  // namespace golvin
