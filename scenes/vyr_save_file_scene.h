#pragma once
// Scene 5, the save and load screen: a help line and the 15 save slots, three at a time, in a
// list that scrolls smoothly by whole slots. Save mode writes the chosen slot; load mode reads a
// slot that holds a save and continues in the field.
#include <cstdint>

#include "scenes/vyr_help_window.h"
#include "scenes/vyr_save_file_window.h"
#include "scenes/vyr_scene.h"

namespace golvin {

class TVyrSaveFileScene : public TVyrScene {
 public:
  static constexpr int32_t kSlots = 15;

  TVyrSaveFileScene();
  ~TVyrSaveFileScene() override;
  void Reset() override;
  void Update();
  void Draw() override;

  bool Started = false;
  TVyrHelpWindow HelpWindow;
  TVyrSaveFileWindow SlotWindows[kSlots];
  bool SaveMode = false;
  bool FromMenu = false;
  int32_t TopSlot = 1;
  int32_t CursorSlot = 1;
  int32_t BlinkCounter = 0;
  int32_t ScrollOffset = 0;

 private:
  void Start();
  void Leave();
  void MoveCursor();
  void Save();
  void Load();
  TVyrSaveFileWindow& SlotWindow(int32_t slot) { return SlotWindows[slot - 1]; }
};

extern TVyrSaveFileScene* SaveFileScene;

}  // namespace golvin
