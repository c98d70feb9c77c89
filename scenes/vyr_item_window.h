#pragma once
// Two columns of items with their counts: the party's inventory in the menu, an actor's battle
// item list in the battle. Its help strip shows the description of the item under the cursor.
#include <cstdint>

#include "scenes/vyr_help_window.h"

namespace golvin {

class TVyrItemWindow : public TVyrWindow {
 public:
  // Actor id 0 or less lists the party inventory.
  void Setup(int32_t actorId);
  void DrawItem(int32_t x, int32_t y, int32_t index) override;
  int32_t GetSelectedItem() const;
  bool IsSelectionValid(int32_t itemId) const;
  void UpdateHelp();
  void Update() override;
  void Draw() override;
  void Hide() override;

  int32_t ActorId = 0;
  TVyrHelpWindow HelpWindow;
  int32_t ListCount = 0;

 private:
  int32_t ItemAt(int32_t index) const;
  int32_t CountAt(int32_t index) const;
};

}  // namespace golvin
