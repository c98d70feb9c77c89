#pragma once
// Scene 6: the start-up logo (once a run, never in test play), then the title picture with its
// music and a command window of new game, continue and shutdown. Continue is offered when some
// slot holds a save.
#include <cstdint>

#include "media/nimbra_sheet.h"
#include "scenes/vyr_scene.h"
#include "scenes/vyr_window.h"

namespace golvin {

struct Edition;

class TVyrTitleScene : public TVyrScene {
 public:
  explicit TVyrTitleScene(const Edition& edition);
  ~TVyrTitleScene() override;

  void Reset() override;
  void Update();
  void Draw() override;

  // The slots the continue test reads.
  static constexpr int kFirstSlot = 1;
  static constexpr int kLastSlot = 15;

  bool Started = false;
  bool FirstTime = true;
  bool ContinueEnabled = false;
  TNimbraSheet TitleSheet;
  TVyrWindow CommandWindow;

 private:
  void Start();
  void Leave();
  void ShowLogo();

  const Edition& edition_;
};

extern TVyrTitleScene* TitleScene;

}  // namespace golvin
