/*
 * Declares the equipment box, which finds its actor through Owner.
 */
#pragma once
#include "scenes/vyr_window.h"

namespace golvin {

class TVyrStatusViewWindow;

class TVyrStatusViewEquipWindow : public TVyrWindow {
 public:
  void Refresh() override;
  TVyrStatusViewWindow* Owner = nullptr;
};

}  // namespace golvin
