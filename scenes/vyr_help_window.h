#pragma once
// The one-line description strip at the top of the menu, the shop, the save screen and the
// battle's lists.
#include <string>

#include "scenes/vyr_window.h"

namespace golvin {

class TVyrHelpWindow : public TVyrWindow {
 public:
  // Single-byte spaces become the 3-pixel space (byte 1); the strip redraws only on a change.
  void SetText(const std::string& text);
  void Refresh() override;
  void Hide() override;

  std::string Text;
};

}  // namespace golvin
