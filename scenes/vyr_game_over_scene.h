#pragma once
// Scene 7: the game-over picture, faded in slowly; the decision or cancel key fades it out slowly
// and returns the program to the title through the drawing object's reset.
#include "media/nimbra_sheet.h"
#include "scenes/vyr_scene.h"

namespace golvin {

class TVyrGameOverScene : public TVyrScene {
 public:
  TVyrGameOverScene();
  ~TVyrGameOverScene() override;

  void Reset() override;
  void Update();
  void Draw() override;

  bool Started = false;
  TNimbraSheet GameOverSheet;

 private:
  void Start();
  [[noreturn]] void Leave();
};

extern TVyrGameOverScene* GameOverScene;

}  // namespace golvin
