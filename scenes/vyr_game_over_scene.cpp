/*
 * Shows one full-screen picture until decision or cancel is pressed. The first Update loads it and
 * fades it in through Start; a key then runs Leave, which fades out, frees the picture and resets
 * the drawing object. Leave does not return to Update.
 */
#include "scenes/vyr_game_over_scene.h"

#include "data/game_folder.h"
#include "data/vyr_system.h"
#include "media/multi_input.h"
#include "media/nimbra_draw.h"

namespace golvin {

TVyrGameOverScene* GameOverScene = nullptr;

TVyrGameOverScene::TVyrGameOverScene() {
  if (!GameOverScene) GameOverScene = this;
  TVyrGameOverScene::Reset();
}

TVyrGameOverScene::~TVyrGameOverScene() {
  if (GameOverScene == this) GameOverScene = nullptr;
}

void TVyrGameOverScene::Reset() {
  TVyrScene::Reset();
  Started = false;
  GameOverSheet.FreeImage();
}

void TVyrGameOverScene::Start() {
  GameOverSheet.SetSize(320, 240);
  GameOverSheet.LoadFromFile(FindAssetFile(DbSystem->GameOverName, "GameOver", PictureExtensions), true);
  Started = true;
  // 100 frames; the fade's flush drops keys pressed meanwhile.
  FadeIn(1);
}

void TVyrGameOverScene::Update() {
  if (!Started) Start();
  if (GameInput->Pressed & (InputDecision | InputCancel)) Leave();
}

void TVyrGameOverScene::Leave() {
  FadeOut(1);
  // Must come before the drawing object's reset, which does not return: the sheet would stay
  // loaded and Started would stay true.
  Reset();
  GameDraw->Reset();
}

void TVyrGameOverScene::Draw() {
  if (!Started) return;
  GameDraw->Board->Clear();
  GameDraw->Board->Draw(0, 0, GameOverSheet, GameOverSheet.BoundsRect());
}

}  // namespace golvin
