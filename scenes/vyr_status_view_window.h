#pragma once
// The status screen of one member: face, row, name, class, title, condition and level on the
// left, with three boxes on the right; left and right change the member.
#include <cstdint>

#include "scenes/vyr_status_view_ability_window.h"
#include "scenes/vyr_status_view_equip_window.h"
#include "scenes/vyr_status_view_hp_window.h"

namespace golvin {

class TVyrgPlayerItem;

class TVyrStatusViewWindow : public TVyrWindow {
 public:
  TVyrStatusViewWindow();
  void Setup(int32_t actorId);
  void Update() override;
  void Draw() override;
  void Hide() override;
  TVyrgPlayerItem* Actor() const;

  int32_t ActorId = 0;
  TVyrStatusViewHpWindow HpWindow;
  TVyrStatusViewAbilityWindow AbilityWindow;
  TVyrStatusViewEquipWindow EquipWindow;
};

}  // namespace golvin
