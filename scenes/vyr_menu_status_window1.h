#pragma once
// The party on the menu's main screen: four rows of 58 pixels with name, title, level, condition,
// HP, experience and SP beside each member's face. Back-row faces sit 8 pixels further in.
#include "scenes/vyr_window.h"

namespace golvin {

class TVyrMenuStatusWindow1 : public TVyrWindow {
 public:
  void ShowParty();
  void Draw() override;
};

}  // namespace golvin
