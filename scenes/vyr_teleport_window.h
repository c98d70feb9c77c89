#pragma once
// The destinations of a teleport skill: the map names of the teleport list in two columns,
// without its first entry (the escape point).
#include "scenes/vyr_window.h"

namespace golvin {

class TVyrTeleportWindow : public TVyrWindow {
 public:
  void Setup();
  void DrawItem(int32_t x, int32_t y, int32_t index) override;
};

}  // namespace golvin
