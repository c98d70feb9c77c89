#pragma once
// The status screen's side boxes: HP, SP and experience; the four parameters; the equipment.
#include "scenes/vyr_window.h"

namespace golvin {

class TVyrStatusViewWindow;

class TVyrStatusViewHpWindow : public TVyrWindow {
 public:
  void Refresh() override;
  TVyrStatusViewWindow* Owner = nullptr;
};

}  // namespace golvin
