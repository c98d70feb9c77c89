#pragma once
// The party-order screen: members are picked one by one into the new order on the right; the
// last pick can be undone, and once all are picked a confirm box applies or restarts the order.
#include <cstdint>

#include "scenes/vyr_window.h"

namespace golvin {

class TVyrSortWindow : public TVyrWindow {
 public:
  void Setup();
  void Update() override;
  void Draw() override;
  void Hide() override;

  TVyrWindow NewOrderWindow;
  TVyrWindow ConfirmWindow;
  bool Done = false;
  int32_t PickedCount = 0;
  int32_t Remaining[4] = {};
  int32_t NewOrder[4] = {};
  int32_t FormerPositions[4] = {};

 private:
  void ResetPicks();
  void RefreshLists();
  void DrawNames();
};

}  // namespace golvin
