#pragma once
// The 88 x 32 box with the party's gold and the currency word, shown by the shop, the menu and the
// message window's gold code. The amount appears once the open animation has ended.
#include "scenes/vyr_window.h"

namespace golvin {

class TVyrGoldWindow : public TVyrWindow {
 public:
  void Refresh() override;
  void Update() override;
};

}  // namespace golvin
