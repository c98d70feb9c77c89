#pragma once
// One save slot on the save and load screen: the slot number, the leader's name, level and HP
// and the faces of up to four members, all from the slot's save header.
#include <cstdint>

#include "media/nimbra_sheet.h"
#include "scenes/vyr_window.h"

namespace golvin {

class TVyrSaveFileWindow : public TVyrWindow {
 public:
  TVyrSaveFileWindow();
  // Fills the window from the slot's header; an empty, missing or damaged slot shows only its
  // number (grey in load mode).
  void ShowSlot(int32_t slot, bool saveMode);
  void Draw() override;

  TNimbraSheet FaceSheets[4];
  int32_t SlotNumber = 0;
  double SlotSaveTime = 0.0;
};

}  // namespace golvin
