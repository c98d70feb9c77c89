#pragma once
// The equipment screen's parameter box: attack, defense, spirit and agility now, and beside an
// arrow what they would be with the candidate under the list cursor, coloured by the change.
#include <cstdint>

#include "scenes/vyr_window.h"

namespace golvin {

class TVyrEquipWindow;

// 3 when the new value is lower, 2 when higher, 0 when equal.
int32_t ParameterChangeColor(int32_t newValue, int32_t oldValue);

class TVyrEquipSubWindow1 : public TVyrWindow {
 public:
  void Refresh() override;
  void Preview();

  TVyrEquipWindow* Owner = nullptr;
  int32_t OldAttack = 0, OldDefense = 0, OldSpirit = 0, OldAgility = 0;
};

}  // namespace golvin
