// How the screen effects and the pictures meet the live map: the walkers a map animation plays
// on, found by their reference code, and the scrolls of the view that move the weather and the
// pictures that follow the map.
#include "game/screen_links.h"

#include "game/vyrg_map.h"
#include "game/vyrg_party.h"
#include "game/vyrg_picture.h"
#include "game/vyrg_screen.h"
#include "game/vyrg_ship.h"

namespace golvin {

namespace {

// The walker of a code now, or none: 10001 the hero, 10002 to 10004 the vehicles, else an active
// live event of the map (an erased one counts as gone).
TVyrgCharacter* WalkerOfCode(int32_t code) {
  if (code == 10001) return GameParty;
  if (code >= 10002 && code <= 10004) return VehicleOfKind(code - 10001);
  if (GameMap == nullptr) return nullptr;
  TVyrgEventItem* event = GameMap->Events.FindByID(code);
  return event != nullptr && event->Active ? event : nullptr;
}

class TWalkerTargets : public TAnimationTargets {
 public:
  bool Exists(int32_t code) const override { return WalkerOfCode(code) != nullptr; }
  Point ScreenPosition(int32_t code) const override {
    const TVyrgCharacter* walker = WalkerOfCode(code);
    return walker != nullptr ? Point{walker->ScreenX(), walker->ScreenY()} : Point{};
  }
  void Flash(int32_t code, int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames) override {
    if (TVyrgCharacter* walker = WalkerOfCode(code)) walker->SetFlash(red, green, blue, level, frames);
  }
};

class TOverlayScrolls : public TMapScrollHook {
 public:
  void ScrollDown(int32_t n) override {
    if (GameScreen != nullptr) GameScreen->ScrollDown(n);
    if (GamePictures != nullptr) GamePictures->ScrollDown(n);
  }
  void ScrollUp(int32_t n) override {
    if (GameScreen != nullptr) GameScreen->ScrollUp(n);
    if (GamePictures != nullptr) GamePictures->ScrollUp(n);
  }
  void ScrollLeft(int32_t n) override {
    if (GameScreen != nullptr) GameScreen->ScrollLeft(n);
    if (GamePictures != nullptr) GamePictures->ScrollLeft(n);
  }
  void ScrollRight(int32_t n) override {
    if (GameScreen != nullptr) GameScreen->ScrollRight(n);
    if (GamePictures != nullptr) GamePictures->ScrollRight(n);
  }
};

}  // namespace

TAnimationTargets& WalkerAnimationTargets() {
  static TWalkerTargets targets;
  return targets;
}

void HookOverlaysToMap() {
  static TOverlayScrolls scrolls;
  if (GameMap != nullptr) GameMap->AddScrollHook(&scrolls);
}

}  // namespace golvin
