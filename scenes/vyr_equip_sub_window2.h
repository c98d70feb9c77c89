#pragma once
// The equipment screen's five slots with the item in each.
#include "scenes/vyr_window.h"

namespace golvin {

class TVyrEquipWindow;
class TVyrgPlayerItem;

// The five slot words and equipped item names at (8, 8 + 16 k) and (68, 8 + 16 k); the status
// screen shows the same lines.
void DrawEquipmentLines(TVyrWindow& window, const TVyrgPlayerItem& actor);

class TVyrEquipSubWindow2 : public TVyrWindow {
 public:
  void Refresh() override;

  TVyrEquipWindow* Owner = nullptr;
};

}  // namespace golvin
