#pragma once
// The equipment screen: the candidates for the chosen slot in two columns, with the parameter
// box previewing each candidate and the slot box; left and right change the member.
#include <cstdint>

#include "scenes/vyr_equip_sub_window1.h"
#include "scenes/vyr_equip_sub_window2.h"
#include "scenes/vyr_help_window.h"

namespace golvin {

class TVyrgPlayerItem;

class TVyrEquipWindow : public TVyrWindow {
 public:
  TVyrEquipWindow();
  void Setup(int32_t actorId);
  void Refresh() override;
  void DrawItem(int32_t x, int32_t y, int32_t index) override;
  void Update() override;
  void Draw() override;
  void Hide() override;
  TVyrgPlayerItem* Actor() const;

  int32_t ActorId = 0;
  TVyrHelpWindow HelpWindow;
  TVyrEquipSubWindow1 ParameterWindow;
  TVyrEquipSubWindow2 SlotWindow;
  int32_t CurrentSlot = 0;
  int32_t SavedEquipment[5] = {};
  int32_t LastPreviewIndex = -1;

 private:
  void UpdateHelp();
  void PutSavedEquipmentBack();
  void ChangeMember(int32_t step);
};

}  // namespace golvin
