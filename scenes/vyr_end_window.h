#pragma once
// The end-game question with its yes and no rows, both boxes centred on x 160.
#include "scenes/vyr_window.h"

namespace golvin {

class TVyrEndWindow : public TVyrWindow {
 public:
  void Setup();
  void Hide() override;
  void Draw() override;

  TVyrWindow QuestionWindow;
};

}  // namespace golvin
