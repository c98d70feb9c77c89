/*
 * Plays transition types 0 to 20 from a single Update call, switching the picture that Draw puts
 * on the board and logging the frame count before each effect. A flash and a close request end the
 * run.
 */
#include "transition_probe.h"

#include "data/game_folder.h"
#include "data/vyr_system.h"
#include "media/nimbra_draw.h"

namespace golvin {

namespace {

constexpr int kLastType = 20;
constexpr int kHoldFrames = 10;

// A picture of the database by its folder; a missing file raises the loader's error.
void LoadPicture(TNimbraSheet& sheet, const std::string& name, const char* folder) {
  sheet.SetSize(320, 240);
  sheet.LoadFromFile(FindAssetFile(name, folder, PictureExtensions), true);
}

}  // namespace

TTransitionProbe::TTransitionProbe(std::ostream& log) : log_(log) {}

void TTransitionProbe::Draw() { GameDraw->Board->Draw(0, 0, *shown_, shown_->BoundsRect()); }

void TTransitionProbe::Note(int type, const char* kind) {
  log_ << GameDraw->FrameWaits << ' ' << type << ' ' << kind << '\n';
  log_.flush();
}

void TTransitionProbe::Update() {
  if (done_) return;
  // Set before the work, so that a call made while the probe is still running returns at once.
  done_ = true;
  LoadPicture(title_, DbSystem->TitleName, "Title");
  LoadPicture(gameOver_, DbSystem->GameOverName, "GameOver");
  for (int type = 0; type <= kLastType; ++type) {
    const auto t = static_cast<uint8_t>(type);
    // Each type leaves the title, enters the game-over picture, then enters the title again with
    // no way out between, so the second entry starts from a visible picture.
    shown_ = &title_;
    Note(type, "out");
    TransitionOut(t);
    shown_ = &gameOver_;
    Note(type, "in-dark");
    TransitionIn(t);
    for (int k = 0; k < kHoldFrames; ++k) RenderFrame();
    shown_ = &title_;
    Note(type, "in-lit");
    TransitionIn(t);
    for (int k = 0; k < kHoldFrames; ++k) RenderFrame();
  }
  Note(0, "flash");
  FlashScreen();
  GameDraw->Application().PostClose();
}

}  // namespace golvin
