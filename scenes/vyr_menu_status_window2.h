#pragma once
// The target of an item or a skill in the menu: the party with faces on the right, and two
// headers on the left that the menu fills with the item or skill, its count or cost.
#include "scenes/vyr_window.h"

namespace golvin {

class TVyrMenuStatusWindow2 : public TVyrWindow {
 public:
  void Setup();
  void Refresh() override;
  void Hide() override;
  void Draw() override;

  TVyrWindow NameHeader;
  TVyrWindow CountHeader;
};

}  // namespace golvin
