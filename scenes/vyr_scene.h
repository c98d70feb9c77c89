#pragma once
// The base of the nine scenes: two full-screen boards for composing transitions, and the modal
// frame effects every scene shares (a frame under the lag rule, fades, the cross-fade, the twenty
// screen transitions and the double white flash). Every effect draws onto GameDraw's board and
// waits through its frame waits; it returns when it is over.
#include <cstdint>
#include <memory>
#include <utility>

#include "media/nimbra_board.h"
#include "media/nimbra_sheet.h"

namespace golvin {

class TVyrScene {
 public:
  // Both boards 320x240, black.
  TVyrScene();
  virtual ~TVyrScene();
  TVyrScene(const TVyrScene&) = delete;
  TVyrScene& operator=(const TVyrScene&) = delete;

  // Clears both boards. Every scene overrides it and calls this one.
  virtual void Reset();
  // Draws the scene onto the frame board.
  virtual void Draw() = 0;
  // Each scene has its own per-frame Update, not virtual: the scene table calls it by number.

  // One frame of a modal loop: drawn and presented unless the clock lags, waited for always.
  void RenderFrame();
  // Step: brightness percent per frame, greater than 0.
  void FadeIn(double step);
  void FadeOut(double step);
  // OldScreen into NewScreen over 41 frames.
  void CrossFade();
  // Type 0 to 20; any other value acts as 20.
  void Transition(bool in, uint8_t type);
  void TransitionIn(uint8_t type);
  void TransitionOut(uint8_t type);
  void FlashScreen();
  // One frame of type 17 and of type 18, drawn onto the frame board.
  void MosaicStep(const TNimbraBoard& source, int32_t n);
  void RasterWaveStep(const TNimbraBoard& source, int32_t n);

  // The picture before a transition, and after it (black for a transition out).
  TNimbraBoard OldScreen;
  TNimbraBoard NewScreen;

 private:
  // Frame i of a type that composes the whole picture (9 to 18; nothing for 20).
  void ComposeFrame(bool in, uint8_t type, int32_t i, Point focus);
};

// One slot of the main form's scene table: a scene object and its own Update.
struct TSceneSlot {
  std::unique_ptr<TVyrScene> Scene;
  void (*Update)(TVyrScene& scene) = nullptr;

  template <class T>
  static TSceneSlot Of(std::unique_ptr<T> scene) {
    return TSceneSlot{std::move(scene), [](TVyrScene& s) { static_cast<T&>(s).Update(); }};
  }
};

}  // namespace golvin
