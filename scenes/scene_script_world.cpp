/*
 * Carries the interpreter's calls to the message window, the field scene, the save screen and the
 * drawing board through their global pointers. Each call tests its pointer first, so a missing
 * object gives a query a fixed answer and leaves most commands without effect. The only state held
 * here is the key device pointer; everything else is read from or written to the live objects.
 */
#include "scenes/scene_script_world.h"

#include <algorithm>

#include "media/nimbra_draw.h"
#include "scenes/main_form.h"
#include "scenes/vyr_field_scene.h"
#include "scenes/vyr_message_window.h"
#include "scenes/vyr_save_file_scene.h"

namespace golvin {

bool TSceneScriptWorld::TestPlay() { return TestPlayMode; }
// With no key device the key counts as released.
bool TSceneScriptWorld::F10Held() { return keys_ && keys_->KeyDown(vk::F10); }
bool TSceneScriptWorld::WindowVisible() { return MessageWindow && MessageWindow->IsVisible(); }
int32_t TSceneScriptWorld::WindowCloseStep() { return MessageWindow ? MessageWindow->CloseStep : 0; }
bool TSceneScriptWorld::WindowWasOpen() { return MessageWindow && MessageWindow->WasOpen; }

void TSceneScriptWorld::OpenWindow() {
  if (MessageWindow) MessageWindow->Open();
}

void TSceneScriptWorld::CloseWindow() {
  if (MessageWindow) MessageWindow->Close();
}

void TSceneScriptWorld::ResetWindowToBattle() {
  if (MessageWindow) MessageWindow->Reset();
}

void TSceneScriptWorld::AddWindowLine(const std::string& text) {
  if (MessageWindow) MessageWindow->AddLine(text);
}

void TSceneScriptWorld::AddWindowChoice(const std::string& text) {
  if (MessageWindow) MessageWindow->AddChoice(text);
}

int32_t TSceneScriptWorld::WindowLineCount() { return MessageWindow ? MessageWindow->LineCount() : 0; }

void TSceneScriptWorld::SetWindowChoice(int32_t cancelBranch, TFrameByte result) {
  if (!MessageWindow) return;
  MessageWindow->CancelBranch = cancelBranch;
  // InnChoice reads the answer back through this same ChoiceResult.
  MessageWindow->ChoiceResult = result;
}

void TSceneScriptWorld::SetWindowNumberInput(int32_t digits, int32_t variable) {
  if (!MessageWindow) return;
  MessageWindow->NumberDigits = digits;
  MessageWindow->NumberVariable = variable;
}

bool TSceneScriptWorld::PriceCheck() { return MessageWindow && MessageWindow->PriceCheck; }

void TSceneScriptWorld::ClearPriceCheck() {
  if (MessageWindow) MessageWindow->PriceCheck = false;
}

int32_t TSceneScriptWorld::Price() { return MessageWindow ? MessageWindow->Price : 0; }

// The inn's question is its own frame's choice: the byte the window wrote.
uint8_t TSceneScriptWorld::InnChoice() {
  // With no window the answer is 1, unlike the other number queries here, which fall back to 0.
  return MessageWindow ? MessageWindow->ChoiceResult.Read(1) : 1;
}

bool TSceneScriptWorld::ForegroundClear() {
  // F10 counts only in test play, where holding it makes the answer false whatever the other three
  // conditions say.
  return !(TestPlayMode && F10Held()) && PoolLines() == 0 && !WindowVisible() && !HeroInTransitNow();
}

void TSceneScriptWorld::RequestTeleport(int32_t map, int32_t x, int32_t y, int32_t direction) {
  if (FieldScene) FieldScene->RequestTeleport(map, x, y, direction);
}

void TSceneScriptWorld::ProcessTeleport(int32_t map, int32_t x, int32_t y, int32_t direction) {
  // Without a field scene the base class carries out the teleport itself.
  if (!FieldScene) {
    TGameScriptWorld::ProcessTeleport(map, x, y, direction);
    return;
  }
  // The destination has to be requested first, because the scene's ProcessTeleport takes no
  // arguments.
  FieldScene->RequestTeleport(map, x, y, direction);
  FieldScene->ProcessTeleport();
}

void TSceneScriptWorld::RestAtInn() {
  if (FieldScene) FieldScene->RestAtInn();
}

void TSceneScriptWorld::FadeOutScene(int32_t scene, double step) {
  // Negative numbers are refused before the cast to a byte, which would otherwise turn -256 into
  // scene 0. A number with no scene object behind it is passed over by the null test below.
  if (!FormVyrGameMain || scene < 0) return;
  if (TVyrScene* s = FormVyrGameMain->Scene(static_cast<uint8_t>(scene))) s->FadeOut(step);
}

// Without a drawing object the screen counts as not erased.
bool TSceneScriptWorld::ScreenErased() { return GameDraw && GameDraw->Board->Brightness == 0; }

void TSceneScriptWorld::RunScreenTransition(bool in, int32_t type) {
  // Clamping before the cast keeps an outlying type at the nearest end: 300 becomes 255, where a
  // bare cast would give 44.
  if (FieldScene) FieldScene->Transition(in, static_cast<uint8_t>(std::clamp(type, 0, 255)));
}

void TSceneScriptWorld::HideWindow() {
  if (MessageWindow) MessageWindow->Hide();
}

void TSceneScriptWorld::CheckGameOver() {
  if (FieldScene) FieldScene->CheckGameOver();
}

void TSceneScriptWorld::OpenSaveScreen() {
  // The base class's own handling runs even when no save scene exists; the two flags are set after
  // it.
  TGameScriptWorld::OpenSaveScreen();
  if (SaveFileScene) {
    SaveFileScene->SaveMode = true;
    SaveFileScene->FromMenu = false;
  }
}

}  // namespace golvin
