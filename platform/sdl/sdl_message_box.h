#pragma once
#include "platform/message_box.h"

namespace golvin {

// An SDL error box; the text goes to stderr as well, also when no box can be shown.
class SdlMessageBox : public MessageBox {
 public:
  void ShowError(const std::string& caption, const std::string& text) override;
};

}  // namespace golvin
